#pragma once

#include "ui/formularios.h"

namespace quorvel {

class Cliente;
class Impressoras;

// The windows of the program: the main window given, and the other twelve
// each built the first time it is needed, as a child of the main window.
// Only the main window is needed for the first showing; most operators never
// open most of the others, and each costs start-up time to build.
Formularios FormulariosDoPrograma(TForm1 &principal, Cliente &cliente, const Impressoras &impressoras);

} // namespace quorvel
