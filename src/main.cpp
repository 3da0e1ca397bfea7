#include "app/cliente.h"
#include "app/processos.h"
#include "app/relogio.h"
#include "ui/tform1.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    quorvel::Relogio relogio;
    quorvel::Processos processos;
    quorvel::Portas portas;
    portas.relogio = &relogio;
    portas.processos = &processos;
    quorvel::Cliente cliente(portas);
    quorvel::TForm1 janela(cliente);
    janela.show();
    return app.exec();
}
