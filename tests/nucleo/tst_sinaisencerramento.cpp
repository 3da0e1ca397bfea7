/*
 * Checks that SIGTERM, SIGINT and SIGHUP reach the program as a Qt signal while a
 * SinaisEncerramento object is alive. Signal handlers belong to the whole process, so the tests
 * share them, and each relies on the previous object having restored the defaults when it was
 * destroyed.
 */
#include "app/sinaisencerramento.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace quorvel;

class TstSinaisEncerramento : public QObject {
    Q_OBJECT
private slots:
    void sinalViraPedido_data();
    void sinalViraPedido();
    void destruirDevolveOPadrao();
    void soUmDonoPorProcesso();
};

void TstSinaisEncerramento::sinalViraPedido_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TstSinaisEncerramento::sinalViraPedido()
{
    QFETCH(int, sinal);
    SinaisEncerramento sinais;
    QVERIFY(sinais.ativo());
    QSignalSpy pedidos(&sinais, &SinaisEncerramento::encerramentoPedido);
    QCOMPARE(::raise(sinal), 0); // the process survives: the handler only writes a byte
    // The handler only writes a byte, so the Qt signal needs a running event loop, which wait
    // provides.
    QVERIFY(pedidos.wait(5000));
    QCOMPARE(pedidos.size(), 1);
    QCOMPARE(pedidos.at(0).at(0).toInt(), sinal);
}

void TstSinaisEncerramento::destruirDevolveOPadrao()
{
    {
        SinaisEncerramento sinais;
        struct sigaction atual = {};
        QCOMPARE(::sigaction(SIGTERM, nullptr, &atual), 0);
        QVERIFY(atual.sa_handler != SIG_DFL);
    }
    // The object died with the block above, so all three signals must be back at their default.
    for (int sinal : { SIGTERM, SIGINT, SIGHUP }) {
        struct sigaction atual = {};
        QCOMPARE(::sigaction(sinal, nullptr, &atual), 0);
        QVERIFY(atual.sa_handler == SIG_DFL);
    }
}

void TstSinaisEncerramento::soUmDonoPorProcesso()
{
    SinaisEncerramento primeiro;
    SinaisEncerramento segundo;
    QVERIFY(primeiro.ativo());
    QVERIFY(!segundo.ativo());
    QSignalSpy pedidos(&primeiro, &SinaisEncerramento::encerramentoPedido);
    // The refused second object must not have disturbed the first one's handler.
    QCOMPARE(::raise(SIGHUP), 0);
    QVERIFY(pedidos.wait(5000));
}

QTEST_GUILESS_MAIN(TstSinaisEncerramento)
#include "tst_sinaisencerramento.moc"
