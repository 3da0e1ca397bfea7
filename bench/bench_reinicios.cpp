// The restart soak: a desk calls, repeats and confirms while the real
// queue-server simulator is killed (SIGKILL) and started again on the same
// port at random moments, first by TCP and then in HTTP mode. Reports, for
// each mode, the presses and what the operator was told about each, whether
// the server got every press reported as sent exactly once and none that was
// refused, how long the desk took to reconnect once the server answered
// again (against tempo_auto_conexao + 1 s), and whether the desk's log and
// QuorvelCli.sto agree with what the simulator recorded. Takes minutes.
//
//   bench_reinicios [path of quorvel-simulador] [restarts per mode] [tempo_auto_conexao s] [seed]
//
// Exits with 1 when a mode shows a fault.
#include "ensaioreinicios.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace quorvel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString simulador = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/simulador/quorvel-simulador");
    qputenv("QUORVEL_SIMULADOR", QFile::encodeName(simulador));
    OpcoesEnsaio opcoes;
    opcoes.reinicios = argc > 2 ? QByteArray(argv[2]).toInt() : 20;
    opcoes.tempoAutoConexaoS = argc > 3 ? QByteArray(argv[3]).toInt() : 10;
    opcoes.semente = argc > 4 ? QByteArray(argv[4]).toUInt() : quint32(QDateTime::currentSecsSinceEpoch());

    std::printf("semente %u, %d reinícios por modo, tempo_auto_conexao %d s (limite de reconexão %d ms)\n",
        opcoes.semente, opcoes.reinicios, opcoes.tempoAutoConexaoS, opcoes.tempoAutoConexaoS * 1000 + 1000);
    int faltas = 0;
    for (const bool http : { false, true }) {
        opcoes.http = http;
        ResultadoEnsaio r;
        QElapsedTimer tempo;
        tempo.start();
        const bool executou = EnsaioReinicios::Executar(opcoes, r);
        std::printf("%s (%.0f s): %s\n", http ? "HTTP" : "TCP", double(tempo.elapsed()) / 1000.0,
            qPrintable(r.resumo()));
        std::fflush(stdout);
        faltas += executou ? r.faltas() : 1;
    }
    return faltas == 0 ? 0 : 1;
}
