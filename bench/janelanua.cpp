// The yardsticks of bench_inicio: what any Qt Widgets program pays to put a
// main window on the screen. quorvel-janela-nua shows one line of text (as
// the least a program shows, so its fonts are read before the window is up,
// as the client's must be); quorvel-janela-vazia is the same window empty.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("janela nua"));
#ifndef QUORVEL_JANELA_VAZIA
    janela.setCentralWidget(new QLabel(QStringLiteral("Senhas em espera:"), &janela));
#endif
    janela.resize(640, 480);
    janela.show();
    return app.exec();
}
