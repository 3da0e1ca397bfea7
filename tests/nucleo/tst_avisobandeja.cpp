// The desktop notice of tickets waiting too long while the window is out of
// sight: decided by the core, once per alert episode.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/calculoespera.h"

#include <QtTest>

using namespace quorvel;

namespace {

// A waiting-list entry of ticket `senha`, service `codigo`, issued at hhnnss.
QString entrada(const QString &senha, const QString &codigo, const QString &hhnnss)
{
    // The fixed date is the day init() puts on the clock, so a wait is just the difference between
    // two times of that day: 101000 read at 10:30 gives 20 minutes.
    return senha + QLatin1Char('|') + codigo + QStringLiteral("|20261214") + hhnnss
        + QStringLiteral("0001||2");
}

// Wraps entries the way ReceberEsperaTcp takes them. The comma separates entries, so none may
// contain one; no entries at all would give "<l></l>".
QString listaTcp(const QStringList &entradas)
{
    return QStringLiteral("<l>") + entradas.join(QLatin1Char(',')) + QStringLiteral("</l>");
}

} // namespace

// Each test delivers waiting lists to a whole Cliente and counts the notices its AlertaEspera asks
// for. The clock moves only when a test sets it, so the minutes in the texts are exact.
class TstAvisoBandeja : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    // Declared after the three doubles whose addresses it receives, so it is destroyed before
    // them.
    std::unique_ptr<Cliente> c;

    // At 10:30 with tempo_alerta 15: issued 10:00 waited 30 min, 10:10 20
    // min, 10:25 5 min.
    const QString atrasadas = listaTcp({ entrada("A1", "1", "101000"), entrada("P1", "2", "100000") });
    const QString emDia = listaTcp({ entrada("A2", "1", "102500") });

private slots:
    // Runs before each test and each data row, so no alert episode carries over from one to the
    // next.
    void init()
    {
        // Assigned, not recreated: the address handed to Cliente stays the same, and a
        // duranteDialogo left behind by a test that failed halfway is dropped.
        dialogos = DialogosRoteirizados();
        relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
        c = std::make_unique<Cliente>(Portas { &dialogos, &relogio, &processos }, ExecucaoTeste());
        // Maps the codes in the entries to the names shown to the operator; code 2 appears in a
        // notice as PREFERENCIAL.
        c->servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        c->atendimentosGuiche().Definir({ "GERAL", "PREFERENCIAL" }, -1);
        Ajustar(*c, [&](TConfiguracao &v) { v.tempo_alerta = 15; });
    }
    void cleanup() { c.reset(); }

    void quandoAvisar_data()
    {
        QTest::addColumn<bool>("oculta");
        QTest::addColumn<bool>("restaurar");
        QTest::addColumn<bool>("livre");
        QTest::addColumn<bool>("encaminhando");
        QTest::addColumn<bool>("atrasada");
        QTest::addColumn<int>("avisos");
        // The only row that expects a notice. The rows below take away one or more of its
        // conditions and expect none.
        QTest::newRow("hidden or minimised") << true << false << true << false << true << 1;
        QTest::newRow("window in sight") << false << false << true << false << true << 0;
        QTest::newRow("restaurar_janela brings it back") << true << true << true << false << true << 0;
        QTest::newRow("menu window up, restaurar_janela on") << true << true << false << false << true << 0;
        QTest::newRow("menu window up") << true << false << false << false << true << 0;
        QTest::newRow("forwarding dialog open") << true << false << true << true << true << 0;
        QTest::newRow("nobody waited too long") << true << false << true << false << false << 0;
    }
    void quandoAvisar()
    {
        QFETCH(bool, oculta);
        QFETCH(bool, restaurar);
        QFETCH(bool, livre);
        QFETCH(bool, encaminhando);
        QFETCH(bool, atrasada);
        QFETCH(int, avisos);
        c->alerta().definirJanelaOculta(oculta);
        Ajustar(*c, [&](TConfiguracao &v) { v.restaurar_janela = restaurar; });
        // Both marks stay in named locals until the end of the test, so the windows still count as
        // open when the list arrives below.
        const auto ocupada = AbrirSe(*c, JanelasAbertas::Aberta::JanelaOcupada, !livre);
        const auto encaminhamentoAberto = AbrirSe(*c, JanelasAbertas::Aberta::Encaminhamento, encaminhando);
        QSignalSpy aviso(&c->alerta(), &AlertaEspera::avisoBandejaSolicitado);
        // The count is read right after this call with no event loop in between, so the notice has
        // to be decided while the list is being received.
        c->espera().ReceberEsperaTcp(atrasada ? atrasadas : emDia);
        QCOMPARE(aviso.count(), avisos);
    }

    void umAvisoPorEpisodio()
    {
        c->alerta().definirJanelaOculta(true);
        QSignalSpy aviso(&c->alerta(), &AlertaEspera::avisoBandejaSolicitado);
        for (int i = 0; i < 3; ++i)
            c->espera().ReceberEsperaTcp(atrasadas); // every refresh of the same episode
        // The first list opens the episode and gives the notice; the other two find it already
        // told.
        QCOMPARE(aviso.count(), 1);
        QCOMPARE(aviso.at(0).at(0).toString(), QStringLiteral("Quorvel Cliente"));
        // The count covers both late tickets. P1 is named though it comes second in the list,
        // because it was issued at 10:00, 30 minutes ago, against 20 for A1.
        QCOMPARE(aviso.at(0).at(1).toString(),
            QStringLiteral(
                "2 senhas com mais de 15 min de espera. A mais antiga, do atendimento PREFERENCIAL, espera "
                "há 30 min."));

        // Its ticket has waited 5 of the 15 minutes, so nobody is late. Ending an episode gives no
        // notice of its own, hence the unchanged count.
        c->espera().ReceberEsperaTcp(emDia); // the episode ends
        QCOMPARE(aviso.count(), 1);
        // A new episode with one late ticket, which also checks the singular wording, "1 senha".
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("A3", "1", "101000") }));
        QCOMPARE(aviso.count(), 2);
        QCOMPARE(aviso.at(1).at(1).toString(),
            QStringLiteral("1 senha com mais de 15 min de espera. A mais antiga, do atendimento GERAL, "
                           "espera há 20 min."));

        c->espera().ReceberEsperaTcp(QStringLiteral("<l></l>")); // an empty list ends it too
        c->espera().ReceberEsperaTcp(atrasadas);
        QCOMPARE(aviso.count(), 3);
    }

    // An episode that began in sight is told once the window leaves it.
    void avisoAdiadoAteOcultar()
    {
        QSignalSpy aviso(&c->alerta(), &AlertaEspera::avisoBandejaSolicitado);
        c->espera().ReceberEsperaTcp(atrasadas);
        QCOMPARE(aviso.count(), 0);
        // Two lists follow the hiding and the total is still one, so the episode is told late but
        // not twice.
        c->alerta().definirJanelaOculta(true);
        c->espera().ReceberEsperaTcp(atrasadas);
        c->espera().ReceberEsperaTcp(atrasadas);
        QCOMPARE(aviso.count(), 1);
    }

    // A list arriving while a question of the core is up gives no notice;
    // the next one after it does.
    void nadaDuranteDialogo()
    {
        c->alerta().definirJanelaOculta(true);
        QSignalSpy aviso(&c->alerta(), &AlertaEspera::avisoBandejaSolicitado);
        // The hook runs inside perguntar(), so the list is received while the question is still
        // unanswered.
        dialogos.duranteDialogo = [this] { c->espera().ReceberEsperaTcp(atrasadas); };
        c->dialogos().perguntar(QStringLiteral("Atenção"), QStringLiteral("?"));
        // Shows that the question was really asked; otherwise a count of zero below would prove
        // nothing.
        QCOMPARE(dialogos.perguntas.size(), 1);
        QCOMPARE(aviso.count(), 0);
        dialogos.duranteDialogo = nullptr;
        // The list held back by the question did not use up the episode's single notice.
        c->espera().ReceberEsperaTcp(atrasadas);
        QCOMPARE(aviso.count(), 1);
    }

    void atendimentoMaisAntigo_data()
    {
        QTest::addColumn<QStringList>("recebidas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("none too long") << QStringList { entrada("A", "1", "102500") } << QString();
        // Waits of 20, 40 and 30 minutes: the middle entry wins, so position in the list does not
        // decide.
        QTest::newRow("the longest wait") << QStringList { entrada("A", "1", "101000"),
            entrada("P", "2", "095000"), entrada("B", "1", "100000") }
                                          << "PREFERENCIAL";
        QTest::newRow("first of equals")
            << QStringList { entrada("A", "1", "100000"), entrada("P", "2", "100000") } << "GERAL";
        // Waits of 1 and 16 minutes: the first entry is within the limit, and the second is just
        // past it.
        QTest::newRow("longest is in time only")
            << QStringList { entrada("A", "1", "102900"), entrada("P", "2", "101400") } << "PREFERENCIAL";
        // Code 7 has no description, so after 90 minutes of waiting the code itself stands in for
        // the name.
        QTest::newRow("unknown service: its code")
            << QStringList { entrada("X", "7", "090000"), entrada("A", "1", "100000") } << "7";
        // "curta" cannot be read as a time. The entry neither wins nor spoils the list, and the
        // 20-minute ticket is named.
        QTest::newRow("unreadable time counts as none")
            << QStringList { QStringLiteral("Z|2|curta"), entrada("A", "1", "101000") } << "GERAL";
    }
    void atendimentoMaisAntigo()
    {
        QFETCH(QStringList, recebidas);
        QFETCH(QString, esperado);
        // Calls the calculation directly, without the Cliente, using the same names, clock and
        // limit as init().
        ParametrosEspera p;
        p.atendimentosGuiche = { "GERAL", "PREFERENCIAL" };
        p.descricoes = DescricoesAtendimento({ "1=GERAL", "2=PREFERENCIAL" });
        p.agora = relogio.momento;
        p.tempoAlerta = 15;
        const ResultadoEspera r = CalcularListaEspera(recebidas, p);
        // The service is compared only when some ticket is over the limit; otherwise the row
        // expects an empty name.
        QCOMPARE(r.excedidas > 0 ? r.atendimentoMaisAntigo : QString(), esperado);
    }

    // The same list again, once its tickets have waited too long, names the
    // oldest one's service though the list's lines are reused.
    void mesmaListaAtrasadaDepois()
    {
        c->espera().ReceberEsperaTcp(emDia);
        QVERIFY(c->espera().AtendimentoMaisAntigo().isEmpty());
        // 10:30 becomes 10:50, which takes the 10:25 ticket from 5 to 25 minutes while the list
        // text stays identical. A shortcut for unchanged lists must still work out the lateness
        // again.
        relogio.momento = relogio.momento.addSecs(20 * 60);
        c->espera().ReceberEsperaTcp(emDia);
        QCOMPARE(c->espera().AtendimentoMaisAntigo(), QStringLiteral("GERAL"));
        // Issued 10:25, now 10:50; the wait follows the clock too.
        QCOMPARE(c->espera().MinutosMaisAntigo(), 25);
        relogio.momento = relogio.momento.addSecs(7 * 60);
        c->espera().ReceberEsperaTcp(emDia);
        QCOMPARE(c->espera().MinutosMaisAntigo(), 32);
        // An episode's end clears it.
        relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
        // Back at 10:30 the ticket has waited 5 minutes, yet the result is 0: the minutes are kept
        // only for a ticket over the limit.
        c->espera().ReceberEsperaTcp(emDia);
        QCOMPARE(c->espera().MinutosMaisAntigo(), 0);
    }
};

QTEST_GUILESS_MAIN(TstAvisoBandeja)
#include "tst_avisobandeja.moc"
