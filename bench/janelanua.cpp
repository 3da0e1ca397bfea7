// A bare Qt Widgets window, the yardstick of bench_inicio: what any Qt
// program pays to put a main window on the screen.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("janela nua"));
    janela.resize(640, 480);
    janela.show();
    return app.exec();
}
