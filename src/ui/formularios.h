#pragma once

namespace quorvel {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;

// The thirteen windows of the process, created once at start in this order.
// The main window reaches the others through here.
//
//   TForm1   main window: the desk's buttons, waiting list, services, calls, messages
//   TForm2   configuration dialog (OK hands an EdicaoConfiguracao to the core)
//   TForm3   about: images and the client's and server's versions
//   TForm4   administrator password prompt
//   TForm5   activity-log viewer
//   TForm6   what changed, newest first
//   TForm7   forwarding, and association of a name with a waiting ticket
//   TForm8   printing tickets at the server (not modal)
//   TForm9   import of associated names
//   TForm10  special call of a chosen ticket
//   TForm11  waiting for the served person's rating on the button box
//   TForm12  change of service of a waiting ticket
//   TForm13  the server's last HTTP reply (not modal)
//
// Windows read the core through its owners' const views and signals, and act
// through the client's intents; none of them writes core state directly.
struct Formularios {
    TForm1 *Form1 = nullptr;
    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm4 *Form4 = nullptr;
    TForm5 *Form5 = nullptr;
    TForm6 *Form6 = nullptr;
    TForm7 *Form7 = nullptr;
    TForm8 *Form8 = nullptr;
    TForm9 *Form9 = nullptr;
    TForm10 *Form10 = nullptr;
    TForm11 *Form11 = nullptr;
    TForm12 *Form12 = nullptr;
    TForm13 *Form13 = nullptr;
};

} // namespace quorvel
