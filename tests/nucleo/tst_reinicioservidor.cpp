// A queue server that restarts under a working desk: the short form of the
// restart soak (bench/bench_reinicios runs the long one), by TCP and in HTTP
// mode, and the two cases it found: a press made after the server closed the
// link but before the desk had handled the close, and the desk in HTTP mode
// that never reconnected by itself.
#include "ensaioreinicios.h"
#include "guicheensaio.h"
#include "servidorroteirizado.h"
#include "simuladorprocesso.h"

#include <QThread>
#include <QtTest>

using namespace quorvel;

class TstReinicioServidor : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("QUORVEL_SIMULADOR"))
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
    }

    void ensaioCurto_data()
    {
        QTest::addColumn<bool>("http");
        QTest::newRow("TCP") << false;
        QTest::newRow("HTTP") << true;
    }

    // Three restarts at random moments while the desk calls, repeats and
    // confirms: every press reported as sent reached the server once, none
    // refused reached it later, the desk came back after each restart, and
    // its log and QuorvelCli.sto agree with what the server recorded.
    void ensaioCurto()
    {
        QFETCH(bool, http);
        OpcoesEnsaio o;
        o.http = http;
        o.reinicios = 3;
        o.tempoAutoConexaoS = 1;
        o.vidaMinMs = 200;
        o.vidaMaxMs = 1200;
        o.quedaMinMs = 50;
        o.quedaMaxMs = 600;
        o.semente = 28;
        ResultadoEnsaio r;
        QVERIFY2(EnsaioReinicios::Executar(o, r), qPrintable(r.resumo()));
        QVERIFY2(r.faltas() == 0, qPrintable(r.resumo()));
        QCOMPARE(r.reinicios, 3);
        QCOMPARE(r.reconexoes, 3);
        QVERIFY2(r.enviadas > 0 && r.recusadas + r.naoEnviadas > 0, qPrintable(r.resumo()));
        QVERIFY2(r.confirmacoesServidor > 0, qPrintable(r.resumo()));
    }

    // The server closed the link and the close is on its way to the desk,
    // which has not handled it yet: a press then must not be reported as
    // sent (the server will never read it); the disconnection follows.
    void pressaoAntesDeTratarOFechamento()
    {
        GuicheEnsaio g;
        ServidorRoteirizado servidor;
        g.configurar(QStringLiteral("127.0.0.1"), servidor.porta(), false, 10);
        g.executar(AcaoOperador::ConectarDesconectar);
        QVERIFY(QTest::qWaitFor([&] { return servidor.recebido.endsWith("%FDM%"); }, 5000));
        servidor.enviar(QStringLiteral("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.1.0</ver>%FDM%"));
        QVERIFY(g.esperarServicos(0, 5000));

        servidor.recebido.clear();
        servidor.fecharCliente();
        QThread::msleep(100); // the close reaches the desk's socket; no event is handled meanwhile
        const qsizetype desde = g.linhas.size();
        g.executar(AcaoOperador::ChamarProxima);
        QCOMPARE(g.vezes(QStringLiteral(": Comando enviado com sucesso (1)."), desde), 0);
        QCOMPARE(g.vezes(QStringLiteral(": Erro ao enviar comando."), desde), 1);
        QVERIFY(g.esperarLinha(QStringLiteral(": Desconectado do host."), desde, 5000));
        QVERIFY(servidor.recebido.isEmpty());
    }

    // In HTTP mode a server that goes away and comes back: the desk
    // reconnects by itself (HTTP logon and the TCP link beside it), and a
    // press while it is away is refused, not sent later.
    void reconexaoEmModoHttp()
    {
        Simulador sim;
        sim.opcoes = { QStringLiteral("--modo-http"), QStringLiteral("1") };
        QVERIFY(sim.iniciar());
        GuicheEnsaio g;
        g.configurar(QStringLiteral("127.0.0.1"), sim.tcp, true, 1);
        g.executar(AcaoOperador::ConectarDesconectar);
        QVERIFY(g.esperarLinha(
            QStringLiteral(": Lista de atendimentos carregada com sucesso via HTTP."), 0, 10000));
        QVERIFY(g.esperarLinha(QStringLiteral(": Conexão OK."), 0, 5000));

        const quint16 porta = sim.tcp;
        sim.matar();
        const qsizetype queda = g.linhas.size();
        QVERIFY(g.esperarLinha(QStringLiteral(": Desconectado do host."), queda, 5000));
        g.setOperador(QStringLiteral("AUSENTE"));
        const qsizetype pressao = g.linhas.size();
        g.executar(AcaoOperador::ChamarProxima);
        QCOMPARE(g.vezes(QStringLiteral(": É necessário conectar-se ao servidor primeiro."), pressao), 1);
        g.setOperador(QStringLiteral("ENS"));

        QVERIFY(sim.iniciar(porta));
        const qsizetype volta = g.linhas.size();
        QVERIFY2(g.esperarLinha(
                     QStringLiteral(": Lista de atendimentos carregada com sucesso via HTTP."), volta, 15000),
            qPrintable(g.linhas.mid(queda).join(QLatin1Char('\n'))));
        QVERIFY(g.esperarLinha(QStringLiteral(": Conexão OK."), volta, 5000));
        QVERIFY(!sim.log().contains(QStringLiteral("AUSENTE")));
    }
};

QTEST_GUILESS_MAIN(TstReinicioServidor)
#include "tst_reinicioservidor.moc"
