// The button box end to end: presses on a FIFO standing in for the joystick
// node print a ticket, call it and repeat it at the real queue-server
// simulator started as a child process.
#include "bancadaligacao.h"
#include "joystickfifo.h"
#include "simuladorprocesso.h"
#include "state/acaobotao.h"

#include <QtTest>

using namespace quorvel;

namespace {

// Builds the stored text of one button's action, for service 1 and desk 3 throughout. The default
// of -1 leaves the button without a printer, which only printing needs.
QString acao(const QString &botao, int indice, int impressora = -1)
{
    TAcaoBotao a;
    a.descricao = botao;
    a.acao = indice;
    a.atendimento = QStringLiteral("1");
    a.guiche = QStringLiteral("3");
    a.impressora = impressora;
    return a.Texto();
}

} // namespace

class TstBotoeiraPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Fails instead of skipping, so a run without the simulator cannot pass unnoticed.
        if (qEnvironmentVariableIsEmpty("QUORVEL_SIMULADOR"))
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
    }

    void imprimirChamarRepetir()
    {
        // Declared before the bench, so the client is destroyed while the server object still
        // exists.
        Simulador sim;
        sim.opcoes << QStringLiteral("--impressora") << QStringLiteral("BALCAO");
        QVERIFY(sim.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // The port is read from the simulator after it has started and must be set before
        // connecting.
        Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = sim.tcp; });
        Ajustar(c, [&](TConfiguracao &v) { v.receptor_usb_com_fio_ativar = true; });
        Ajustar(c, [&](TConfiguracao &v) {
            v.receptor_usb_acao = { acao("botao_a-01", AcaoImprimirSenha, 0),
                acao("botao_a-02", AcaoChamarProxima), acao("botao_a-03", AcaoRepetir) };
        });
        b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL", "CAIXA" });
        c.conexao().ConectarDesconectar();
        QVERIFY(
            QTest::qWaitFor([&b] { return b.mostrou(QStringLiteral(": Lista de atendimentos OK.")); }, 5000));
        // The print button refers to a printer by its index in this list, so index 0 has to be
        // BALCAO.
        QCOMPARE(c.servidor().ImpressorasServidor(), QStringList { "BALCAO" });

        JoystickFifo fifo;
        fifo.estadoInicial(4, { 0, 0 });
        c.botoeira().Dispositivo = fifo.caminho;
        // Created before the start, so the signal cannot be missed.
        QSignalSpy fim(&c.botoeira(), &BotoeiraUsb::inventarioConcluido);
        c.botoeira().IniciarNaAbertura();
        QVERIFY(fim.wait(3000));
        QVERIFY(c.botoeira().TimerReceptorComFio.isActive()); // the real timer polls from here on

        // Writes press and release back to back, so one poll may read both. Buttons count from 0
        // here, so 0 is botao_a-01. Only the bench's clock moves on a second; the polling timer
        // runs in real time.
        const auto toque = [&fifo, &b](int botao) {
            fifo.botao(botao, true);
            fifo.botao(botao, false);
            b.relogio.momento = b.relogio.momento.addSecs(1);
        };
        toque(0);
        // The ticket is printed by another process, so its log is polled for up to five seconds.
        // Calling before G001 exists would find nobody waiting.
        QTRY_VERIFY_WITH_TIMEOUT(
            sim.log().contains(QStringLiteral("impressão em \"BALCAO\": senha G001 (GERAL)")), 5000);
        toque(1);
        QTRY_VERIFY2_WITH_TIMEOUT(c.chamadasNesteGuiche().rowCount() == 1, qPrintable(sim.log()), 5000);
        QVERIFY2(sim.log().contains(QStringLiteral("painel: senha G001")), qPrintable(sim.log()));
        toque(2);
        QTRY_VERIFY2_WITH_TIMEOUT(sim.log().contains(QStringLiteral("painel (repetição): senha G001")),
            qPrintable(sim.log()), 5000);
        // One print and one first call in all. The repeat is logged as "painel (repetição): ",
        // which the second pattern does not match, so it does not raise that count.
        QCOMPARE(sim.log().count(QStringLiteral("impressão em ")), 1);
        QCOMPARE(sim.log().count(QStringLiteral("painel: senha ")), 1);
    }
};

QTEST_GUILESS_MAIN(TstBotoeiraPontaAPonta)
#include "tst_botoeirapontaaponta.moc"
