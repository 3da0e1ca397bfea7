// Printing at the server and blocking printing, against the real
// queue-server simulator started as a child process.
#include "bancadaligacao.h"
#include "link/codec.h"
#include "simuladorprocesso.h"

#include <QtTest>

using namespace quorvel;

namespace {

// The waiting-list lines that name `servico`.
QStringList linhasDe(const Cliente &c, const QString &servico)
{
    QStringList r;
    // The separators on both sides keep a service name from matching as part of a longer word. The
    // cut of 10 is the eight characters of the time plus ", ", which leaves for instance
    // "PREFERENCIAL, P041, MARIA SILVA".
    for (const QString &l : c.espera().LinhasSenha().linhas()) {
        if (l.contains(QLatin1String(", ") + servico + QLatin1String(", ")))
            r << l.mid(10); // without the issue time
    }
    return r;
}

// A desk connected to the simulator, with GERAL, PREFERENCIAL and CAIXA.
bool conectar(BancadaLigacao &b, const Simulador &sim)
{
    Cliente &c = *b.cliente;
    // The port is set before the toggle because the connection is opened with the settings as they
    // stand then.
    Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = sim.tcp; });
    Ajustar(c, [&](TConfiguracao &v) { v.comportamento = 1; });
    b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL", "CAIXA" });
    c.conexao().ConectarDesconectar();
    // Being connected is not enough: the tests print by code and import by service name, so they
    // wait for the service list as well. A false result means that it did not come within 5
    // seconds.
    return QTest::qWaitFor([&b] { return b.mostrou(QStringLiteral(": Lista de atendimentos OK.")); }, 5000);
}

} // namespace

class TstImpressaoPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before each test, and a failure here makes QtTest skip the test body, so no
        // simulator is started without a path.
        if (qEnvironmentVariableIsEmpty("QUORVEL_SIMULADOR"))
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
    }

    // A ticket printed at the server shows up in the waiting list, with its
    // name and typed number; a multiple-queue ticket waits in both queues;
    // an imported list issues one ticket per name.
    void senhaImpressaChegaNaListaDeEspera()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(conectar(b, sim));

        // The number given goes on this ticket, shown as P041, and with auto-increment on the
        // result carries the one for the next ticket, 42.
        auto r = c.impressao().ImprimirDaJanela({ "2" }, false, QStringLiteral("MARIA SILVA"), 41, 0, true);
        QVERIFY(r.enviada);
        QCOMPARE(r.numero, qint64(42));
        QTRY_COMPARE_WITH_TIMEOUT(
            linhasDe(c, "PREFERENCIAL"), QStringList { "PREFERENCIAL, P041, MARIA SILVA" }, 5000);
        QVERIFY(b.mostrou(QStringLiteral(": Comando enviado com sucesso (2).")));
        QCOMPARE(ExtrairTag(QStringLiteral("operacao"), c.registro().LogPendente().last()),
            QStringLiteral("impressao"));
        QCOMPARE(ExtrairTag(QStringLiteral("atendimento"), c.registro().LogPendente().last()),
            QStringLiteral("<atd>2</atd>"));

        r = c.impressao().ImprimirDaJanela({ "1", "3" }, true, {}, 0, 0, false);
        QVERIFY(r.enviada);
        QTRY_COMPARE_WITH_TIMEOUT(linhasDe(c, "CAIXA").size(), 1, 5000);
        // GERAL needs no wait of its own, since the same ticket puts the row in both queues.
        QCOMPARE(linhasDe(c, "GERAL").size(), 1);

        // Two of the four rows can go: "SEM SERVIÇO" has no service and "ANA<" holds a refused
        // character. LUIZ shows that "geral" finds GERAL despite the letter case. CAIXA and GERAL
        // therefore each grow from 1 to 2.
        b.dialogos.listasNomes.enqueue({ { { "JOSÉ & FILHOS", "CAIXA" }, { "SEM SERVIÇO", "" },
                                             { "ANA<", "GERAL" }, { "LUIZ", "geral" } },
            true });
        c.acoes().Executar(AcaoOperador::ImportarListaNomes);
        QVERIFY(b.mostrou(QStringLiteral(": Importação de lista de nomes associados efetuada com sucesso.")));
        QTRY_COMPARE_WITH_TIMEOUT(linhasDe(c, "CAIXA").size(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(linhasDe(c, "GERAL").size(), 2, 5000);
        QVERIFY2(linhasDe(c, "CAIXA").last().endsWith(QStringLiteral(", JOSÉ & FILHOS")),
            qPrintable(c.espera().LinhasSenha().linhas().join('\n') + '\n' + sim.log()));
        QVERIFY(linhasDe(c, "GERAL").last().endsWith(QLatin1String(", LUIZ")));
        QVERIFY(!sim.log().contains(QLatin1String("<nme>ANA<")));
    }

    // A blocked service refuses tickets until it is unblocked.
    void servicoBloqueadoRecusaSenhas()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(conectar(b, sim));
        Ajustar(c, [&](TConfiguracao &v) { v.permitir_des_bloquear_impressao = true; });

        // The action works on the selected services. The old selection is cleared first, so only
        // row 1, PREFERENCIAL, is blocked.
        c.atendimentosGuiche().selecao()->clearSelection();
        c.atendimentosGuiche().selecao()->select(
            c.atendimentosGuiche().modelo()->index(1, 0), QItemSelectionModel::Select);
        // The answer must be queued before the action runs, because the question is asked during
        // Executar.
        b.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(AcaoOperador::BloquearImpressao);
        // The simulator must have applied the block before the next print goes out.
        QTRY_VERIFY_WITH_TIMEOUT(
            sim.log().contains(QStringLiteral("impressão bloqueada: PREFERENCIAL")), 5000);

        // Refused while blocked; the GERAL ticket printed after it is the marker.
        QVERIFY(c.impressao().ImprimirDaJanela({ "2" }, false, {}, 0, 0, false).enviada);
        // enviada says that the command left, not that the server issued a ticket, so it is true
        // for the blocked service too. Commands are handled in order: once the GERAL ticket shows,
        // the refusal before it is settled.
        QVERIFY(c.impressao().ImprimirDaJanela({ "1" }, false, {}, 0, 0, false).enviada);
        QTRY_COMPARE_WITH_TIMEOUT(linhasDe(c, "GERAL").size(), 1, 5000);
        QVERIFY(linhasDe(c, "PREFERENCIAL").isEmpty());
        QVERIFY(sim.log().contains(
            QStringLiteral("Impressão de senhas bloqueada para o atendimento PREFERENCIAL.")));

        b.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(AcaoOperador::DesbloquearImpressao);
        QVERIFY(c.impressao().ImprimirDaJanela({ "2" }, false, {}, 0, 0, false).enviada);
        QTRY_COMPARE_WITH_TIMEOUT(linhasDe(c, "PREFERENCIAL").size(), 1, 5000);
        const QStringList log = c.registro().LogPendente();
        // The last record belongs to the print just made, so the unblocking is the one before it.
        // Its service is the bare code 2, where a print records "<atd>2</atd>".
        QCOMPARE(ExtrairTag(QStringLiteral("operacao"), log.at(log.size() - 2)),
            QStringLiteral("desbloquear impressao"));
        QCOMPARE(ExtrairTag(QStringLiteral("atendimento"), log.at(log.size() - 2)), QStringLiteral("2"));
    }
};

// A core application is enough here; the sockets and the child process need its event loop but no
// display.
QTEST_GUILESS_MAIN(TstImpressaoPontaAPonta)
#include "tst_impressaopontaaponta.moc"
