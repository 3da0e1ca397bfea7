#include "configuracaosimulador.h"
#include "servidorsimulado.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace quorvel::simulador;

// The log is written line by line, so SIGINT and SIGTERM may simply end the
// process: nothing else is kept.

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-simulador"));
    QTextStream saida(stdout);
    QTextStream erros(stderr);

    ConfiguracaoSimulador cfg;
    cfg.segredo = qEnvironmentVariable("QUORVEL_SIMULADOR_SEGREDO");
    QString erro;
    bool ajuda = false;
    bool versao = false;
    if (!LerArgumentos(app.arguments().mid(1), cfg, &erro, &ajuda, &versao)) {
        erros << "quorvel-simulador: " << erro << "\n"
              << "Use --help para ver as opções.\n";
        return 2;
    }
    if (ajuda) {
        saida << TextoAjuda();
        return 0;
    }
    if (versao) {
        saida << "quorvel-simulador " << QStringLiteral(QUORVEL_VERSAO) << "\n";
        return 0;
    }
    if (!ValidarConfiguracao(cfg, &erro)) {
        erros << "quorvel-simulador: " << erro << "\n";
        return 2;
    }

    ServidorSimulado servidor(cfg);
    if (!servidor.iniciar(&erro)) {
        erros << "quorvel-simulador: " << erro << "\n";
        return 1;
    }
    // One line that scripts and tests read for the ports actually in use.
    std::printf("quorvel-simulador: tcp=%s:%u http=%s:%u\n", qPrintable(servidor.endereco()),
        unsigned(servidor.portaTcp()), qPrintable(servidor.endereco()), unsigned(servidor.portaHttp()));
    std::fflush(stdout);
    return app.exec();
}
