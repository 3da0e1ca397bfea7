/*
 * Exercises the simulator's ticket centre through the requests a desk sends. A test builds a
 * Pedido from a code and its fields, hands it to executar, then reads the error and messages in
 * the Resultado and the state of the queues in linhasEspera. Queue lines are split at "|", and a
 * ticket waiting for two services has one line in each queue, both with the same identity. Tests
 * that need another configuration change cfg before creating the centre.
 */
#include "centraldesenhas.h"

#include "link/codec.h"

#include <QtTest>

using namespace quorvel;
using namespace quorvel::simulador;

namespace {

// The fields are a list of pairs and not a map because names may repeat: a request for two
// services carries "atd" twice.
Pedido Comando(const QString &des, const QList<QPair<QString, QString>> &campos)
{
    Pedido p;
    p.des = des;
    p.campos = campos;
    return p;
}

// Positions used in this file: 1 is the ticket, 2 the service code, 3 the identity, 4 the name, 5
// the state and 7 the name again.
QString Campo(const QString &linha, int n)
{
    return ExtrairCampo(linha, n, QLatin1Char('|'));
}

// The chm texts a result sends.
QStringList Chamadas(const Resultado &r)
{
    // Other messages, such as FILA LIMPA or msg, are left out, so an empty list means that no
    // ticket was called, not that nothing was sent.
    QStringList c;
    for (const Envio &e : r.envios) {
        if (ExtrairTag(QStringLiteral("des"), e.texto) == QLatin1String("chm"))
            c << e.texto;
    }
    return c;
}

} // namespace

class TstCentralDeSenhas : public QObject {
    Q_OBJECT

    ConfiguracaoSimulador cfg;
    // No test moves this clock, so all tickets are issued in the same second and their order
    // cannot come from the time.
    QDateTime agora { QDate(2026, 3, 4), QTime(10, 15, 30) };

    // The clock function reads agora through this object at each call, so a centre must not
    // outlive the test object.
    std::unique_ptr<CentralDeSenhas> nova()
    {
        auto c = std::make_unique<CentralDeSenhas>(cfg);
        c->definirRelogio([this] { return agora; });
        return c;
    }

    // Returns the identity of the new ticket, taken from the id tag of the result. Services may be
    // given by code or by name, and several of them put one ticket in several queues.
    QString emitir(CentralDeSenhas &c, const QStringList &servicos, const QString &nome = {})
    {
        const Resultado r = c.emitir(servicos, nome, QString(), QString(), QStringLiteral("teste"));
        return ExtrairTag(QStringLiteral("id"), r.complemento);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so a changed limit or desk
    // list does not leak into the next one.
    void init()
    {
        cfg = ConfiguracaoSimulador();
        cfg.servicos = { { QStringLiteral("1"), QStringLiteral("GERAL"), QString(), false },
            { QStringLiteral("2"), QStringLiteral("PREFERENCIAL"), QString(), false },
            { QStringLiteral("3"), QStringLiteral("CAIXA"), QString(), false } };
        QString erro;
        QVERIFY2(ValidarConfiguracao(cfg, &erro), qPrintable(erro));
    }

    void numerosPorServicoEIdentidadeComAHora()
    {
        auto c = nova();
        emitir(*c, { QStringLiteral("1") });
        // The name GERAL leads to the same queue as code 1, which is why this ticket becomes G002.
        emitir(*c, { QStringLiteral("GERAL") }, QStringLiteral("MARIA"));
        emitir(*c, { QStringLiteral("2") });
        const QStringList linhas = c->linhasEspera();
        QCOMPARE(linhas.size(), 3);
        QCOMPARE(Campo(linhas.at(0), 1), QStringLiteral("G001"));
        QCOMPARE(Campo(linhas.at(1), 1), QStringLiteral("G002"));
        // Each service counts for itself: the third ticket issued is the first one of service 2,
        // so it is P001 and not P003.
        QCOMPARE(Campo(linhas.at(2), 1), QStringLiteral("P001"));
        QCOMPARE(Campo(linhas.at(2), 2), QStringLiteral("2"));
        QCOMPARE(Campo(linhas.at(1), 4), QStringLiteral("MARIA"));
        QCOMPARE(Campo(linhas.at(1), 7), QStringLiteral("MARIA")); // the name again, for the special call
        QSet<QString> ids;
        for (const QString &l : linhas) {
            // Six characters from position 8 hold the time as hhmmss, so 10:15:30 gives 101530.
            QCOMPARE(Campo(l, 3).mid(8, 6), QStringLiteral("101530"));
            QCOMPARE(Campo(l, 5), QString()); // waiting, never called
            ids.insert(Campo(l, 3));
        }
        // The time is the same in all three, so the rest of the identity has to tell the tickets
        // apart.
        QCOMPARE(ids.size(), 3);
    }

    void proximaEFilaLimpa()
    {
        auto c = nova();
        // Service 2 gets its ticket first, so it must win below although the request names service
        // 1 first.
        emitir(*c, { QStringLiteral("2") });
        emitir(*c, { QStringLiteral("1") });
        // Several services: the one that has waited longest, whichever queue.
        Resultado r = c->executar(Comando(QStringLiteral("prx"),
            { { "ope", "ANA" }, { "txt_gch", "GUICHÊ" }, { "gch", "-03" }, { "atd", "1" }, { "atd", "2" } }));
        QCOMPARE(r.err, 0);
        QCOMPARE(Chamadas(r).size(), 1);
        const QString chm = Chamadas(r).first();
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), chm), QStringLiteral("P001"));
        QCOMPARE(ExtrairTag(QStringLiteral("gch"), chm), QStringLiteral("03")); // without the hiding mark
        // The request used codes; the call carries the service name here and the code in cod_atd.
        QCOMPARE(ExtrairTag(QStringLiteral("atd"), chm), QStringLiteral("PREFERENCIAL"));
        QCOMPARE(ExtrairTag(QStringLiteral("cod_atd"), chm), QStringLiteral("2"));
        QCOMPARE(ExtrairTag(QStringLiteral("txt_gch"), chm), QStringLiteral("GUICHÊ"));
        QVERIFY(r.filasMudaram);
        // The desk number is normalised here, so "-03" becomes "3", while the call text above
        // keeps "03".
        QCOMPARE(r.guiche, QStringLiteral("3"));

        // Service 2 is empty now, and the ticket still waiting for service 1 must not be offered
        // in its place.
        r = c->executar(Comando(QStringLiteral("prx"), { { "gch", "3" }, { "atd", "PREFERENCIAL" } }));
        QVERIFY(Chamadas(r).isEmpty());
        QCOMPARE(r.envios.size(), 1);
        // Only the desk that asked hears about an empty queue.
        QCOMPARE(r.envios.first().destino, Envio::Destino::Remetente);
        QCOMPARE(r.envios.first().texto,
            QStringLiteral("<cmd><des>FILA LIMPA</des><atd>PREFERENCIAL</atd><gch>3</gch></cmd>"));

        // Without a label (button box): the desk's last label.
        r = c->executar(Comando(QStringLiteral("prx"), { { "gch", "3" }, { "atd", "1" } }));
        QCOMPARE(ExtrairTag(QStringLiteral("txt_gch"), Chamadas(r).value(0)), QStringLiteral("GUICHÊ"));
        QVERIFY(c->linhasEspera().isEmpty());
    }

    void numeroDigitado()
    {
        auto c = nova();
        for (int i = 0; i < 3; ++i)
            emitir(*c, { QStringLiteral("1") });
        // A bare number is completed with the letter of the service: "2" finds G002 and passes
        // over G001, which has waited longer.
        Resultado r
            = c->executar(Comando(QStringLiteral("prx"), { { "sen", "2" }, { "gch", "1" }, { "atd", "1" } }));
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), Chamadas(r).value(0)), QStringLiteral("G002"));
        QCOMPARE(c->linhasEspera().size(), 2);
        r = c->executar(
            Comando(QStringLiteral("prx"), { { "sen", "G009" }, { "gch", "1" }, { "atd", "1" } }));
        QVERIFY(Chamadas(r).isEmpty());
        // Only G001 to G003 were issued, so G009 is answered with a message of its own instead of
        // a call.
        QCOMPARE(ExtrairTag(QStringLiteral("des"), r.envios.value(0).texto), QStringLiteral("FORA DE FAIXA"));
        // Issued but no longer waiting: called again by hand.
        r = c->executar(Comando(QStringLiteral("prx"), { { "sen", "002" }, { "gch", "1" }, { "atd", "1" } }));
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), Chamadas(r).value(0)), QStringLiteral("G002"));
        // The ticket called again had already left the queue, so G001 and G003 are still waiting.
        QCOMPARE(c->linhasEspera().size(), 2);
    }

    // One ticket in two queues, called by its identity with each rem.
    void chamadaPorIdentidade_data()
    {
        QTest::addColumn<QString>("rem");
        QTest::addColumn<QString>("rtd");
        QTest::addColumn<QStringList>("restantes"); // codes still waiting, with their state
        // State 0 marks a ticket in attendance. Both lines show it, although the desk called only
        // for GERAL, because they belong to the same ticket.
        QTest::newRow("rem 0 keeps it waiting") << "0"
                                                << "" << QStringList { "1:0", "2:0" };
        QTest::newRow("rem 2 takes it out everywhere") << "2"
                                                       << "" << QStringList {};
        QTest::newRow("rem 3 takes it out of its service") << "3"
                                                           << "" << QStringList { "2:0" };
        // rtd names further queues to leave: rem 3 clears service 1, the one called, and rtd
        // clears service 2.
        QTest::newRow("rem 3 with rtd by name") << "3"
                                                << "PREFERENCIAL" << QStringList {};
        // The list may hold a code that is not configured, here 9; the result is the same as with
        // 2 alone.
        QTest::newRow("rem 3 with rtd by codes") << "3"
                                                 << "2,9" << QStringList {};
    }
    void chamadaPorIdentidade()
    {
        QFETCH(QString, rem);
        QFETCH(QString, rtd);
        QFETCH(QStringList, restantes);
        auto c = nova();
        const QString id = emitir(*c, { QStringLiteral("1"), QStringLiteral("2") });
        QCOMPARE(c->linhasEspera().size(), 2);
        const Resultado r = c->executar(Comando(QStringLiteral("prx"),
            { { "sen", "" }, { "rem", rem }, { "gch", "5" }, { "atd", "GERAL" }, { "id", id },
                { "rtd", rtd } }));
        QCOMPARE(r.err, 0);
        QCOMPARE(ExtrairTag(QStringLiteral("id"), Chamadas(r).value(0)), id);
        // Reduces each line to code and state, so a ticket in attendance for service 1 reads
        // "1:0".
        QStringList linhas;
        for (const QString &l : c->linhasEspera())
            linhas << Campo(l, 2) + QLatin1Char(':') + Campo(l, 5);
        QCOMPARE(linhas, restantes);
        // A ticket in attendance is not "next" for another desk.
        if (!restantes.isEmpty()) {
            // Each row that leaves a line behind has one for service 2, but with state 0, so desk
            // 6 gets no call.
            const Resultado outra
                = c->executar(Comando(QStringLiteral("prx"), { { "gch", "6" }, { "atd", "2" } }));
            QVERIFY(Chamadas(outra).isEmpty());
            // Once confirmed it is free again ("1").
            c->executar(Comando(
                QStringLiteral("con"), { { "gch", "5" }, { "id", id }, { "con", "abc" }, { "clas", "0" } }));
            QCOMPARE(Campo(c->linhasEspera().last(), 5), QStringLiteral("1"));
        }
    }

    void pedidosRecusados_data()
    {
        QTest::addColumn<QString>("des");
        QTest::addColumn<QStringList>("campos"); // name=value
        QTest::addColumn<int>("err");
        QTest::newRow("unknown service")
            << "prx" << QStringList { "gch=1", "atd=NADA" } << int(CentralDeSenhas::PedidoInvalido);
        QTest::newRow("no desk") << "prx" << QStringList { "atd=1" } << int(CentralDeSenhas::PedidoInvalido);
        QTest::newRow("no service") << "prx" << QStringList { "gch=1" }
                                    << int(CentralDeSenhas::PedidoInvalido);
        // The service exists but desk 7 is limited to service 1 in the test body, hence an error
        // different from the one for an unknown service.
        QTest::newRow("service not for the desk")
            << "prx" << QStringList { "gch=7", "atd=3" } << int(CentralDeSenhas::AtendimentoNaoLiberado);
        // With rem and an unknown identity the request fails; it does not fall back to the next
        // ticket in the queue.
        QTest::newRow("chosen ticket gone") << "prx" << QStringList { "gch=1", "atd=1", "rem=3", "id=nada" }
                                            << int(CentralDeSenhas::SenhaNaoEncontrada);
        QTest::newRow("delete unknown") << "DEL" << QStringList { "gch=1", "sen=G1", "cod_atd=1", "id=x" }
                                        << int(CentralDeSenhas::SenhaNaoEncontrada);
        QTest::newRow("unknown code")
            << "xyz" << QStringList { "gch=1" } << int(CentralDeSenhas::AcaoDesconhecida);
        QTest::newRow("repeat without a call")
            << "rep" << QStringList { "gch=1" } << int(CentralDeSenhas::SenhaNaoEncontrada);
    }
    void pedidosRecusados()
    {
        QFETCH(QString, des);
        QFETCH(QStringList, campos);
        QFETCH(int, err);
        // Only desk 7 is restricted; the rows that use desk 1 are not affected.
        cfg.servicosPorGuiche.insert(QStringLiteral("7"), { QStringLiteral("1") });
        auto c = nova();
        // One ticket has to be waiting, so that the last check can show that a refused request
        // took nothing from the queue.
        emitir(*c, { QStringLiteral("1") });
        // Each "name=value" text is split at its first equals sign, so "rem=3" gives rem and 3,
        // and a value could itself contain the sign.
        Pedido p;
        p.des = des;
        for (const QString &campo : campos)
            p.acrescentar(campo.section(QLatin1Char('='), 0, 0), campo.section(QLatin1Char('='), 1));
        const Resultado r = c->executar(p);
        QCOMPARE(r.err, err);
        // A refusal must bring a reason as well as a code, and must not report changed queues.
        QVERIFY(!r.motivo.isEmpty());
        QVERIFY(!r.filasMudaram);
        QCOMPARE(c->linhasEspera().size(), 1);
    }

    void bloqueioReinicioEAlteracao()
    {
        auto c = nova();
        // While service 1 is blocked, the print request below is refused and leaves no ticket
        // behind.
        c->executar(Comando(QStringLiteral("blq"), { { "gch", "1" }, { "atd", "1" } }));
        Resultado r = c->executar(Comando(QStringLiteral("imp"),
            { { "gch", "1" }, { "sen", "0" }, { "nme", "" }, { "atd", "1" }, { "prn", "0" } }));
        QCOMPARE(r.err, int(CentralDeSenhas::ImpressaoBloqueada));
        QVERIFY(c->linhasEspera().isEmpty());
        c->executar(Comando(QStringLiteral("dbq"), { { "gch", "1" }, { "atd", "1" } }));
        // The number given is the next one to be issued, so the following ticket is G050 and not
        // G051.
        c->executar(Comando(QStringLiteral("rst"), { { "gch", "1" }, { "atd", "GERAL" }, { "sen", "50" } }));
        r = c->executar(Comando(QStringLiteral("imp"),
            { { "gch", "1" }, { "sen", "0" }, { "nme", "JOÃO <b>" }, { "atd", "1" }, { "atd", "3" },
                { "mul", "1" }, { "prn", "0" } }));
        QCOMPARE(r.err, 0);
        QStringList linhas = c->linhasEspera();
        QCOMPARE(linhas.size(), 2); // one ticket, two queues
        QCOMPARE(Campo(linhas.at(0), 1), QStringLiteral("G050"));
        QCOMPARE(Campo(linhas.at(1), 1), QStringLiteral("G050"));
        // Equal identities prove that the two lines are one ticket and not two that happen to
        // share a number.
        QCOMPARE(Campo(linhas.at(0), 3), Campo(linhas.at(1), 3));
        QCOMPARE(Campo(linhas.at(0), 4), QStringLiteral("JOÃO b")); // no tag characters in a name
        const QString id = Campo(linhas.at(0), 3);

        // The change replaces both queues, 1 and 3, by service 2, so two lines become one.
        c->executar(Comando(QStringLiteral("alt"),
            { { "gch", "1" }, { "sen", "G050" }, { "id", id }, { "cod_atd", "2" },
                { "atd", "PREFERENCIAL" } }));
        linhas = c->linhasEspera();
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(Campo(linhas.at(0), 2), QStringLiteral("2"));

        // Changes only the name; the ticket keeps its place in queue 2 under the same identity.
        c->executar(Comando(QStringLiteral("ASC"),
            { { "gch", "1" }, { "sen", "G050" }, { "cod_atd", "2" }, { "id", id }, { "nme", "ANA" } }));
        QCOMPARE(Campo(c->linhasEspera().value(0), 4), QStringLiteral("ANA"));
        r = c->executar(Comando(QStringLiteral("DEL"),
            { { "gch", "1" }, { "sen", "G050" }, { "cod_atd", "2" }, { "id", id }, { "nme", "ANA" } }));
        QCOMPARE(r.err, 0);
        QVERIFY(c->linhasEspera().isEmpty());
    }

    void encaminharEUltimoNumero()
    {
        auto c = nova();
        emitir(*c, { QStringLiteral("1") });
        Resultado r = c->executar(Comando(QStringLiteral("prx"), { { "gch", "2" }, { "atd", "1" } }));
        // The call took the ticket out of the queue, so its identity is kept from the call text to
        // forward it later.
        const QString id = ExtrairTag(QStringLiteral("id"), Chamadas(r).value(0));
        // Asks for the last ticket this desk called; the answer comes as a message and not as a
        // new call.
        r = c->executar(Comando(QStringLiteral("CST"), { { "gch", "2" } }));
        QCOMPARE(r.envios.value(0).texto,
            QStringLiteral(
                "<cmd><des>msg</des><gch>2</gch><msg>Última senha chamada: G001 (GERAL).</msg></cmd>"));
        // The called ticket returns to two queues at once, with its old number and identity and a
        // new name.
        r = c->executar(Comando(QStringLiteral("enc"),
            { { "sen", "G001" }, { "gch", "2" }, { "nme", "PEDRO" }, { "id", id }, { "con", "" },
                { "mul", "1" }, { "cod_atd", "2" }, { "cod_atd", "3" } }));
        QCOMPARE(r.err, 0);
        const QStringList linhas = c->linhasEspera();
        QCOMPARE(linhas.size(), 2);
        for (const QString &l : linhas) {
            QCOMPARE(Campo(l, 1), QStringLiteral("G001"));
            QCOMPARE(Campo(l, 3), id);
            QCOMPARE(Campo(l, 4), QStringLiteral("PEDRO"));
            QCOMPARE(Campo(l, 5), QStringLiteral("1")); // forwarded: free to be called
        }
        // Desk 9 has called nothing, and what desk 2 called must not show up here.
        r = c->executar(Comando(QStringLiteral("CST"), { { "gch", "9" } }));
        QCOMPARE(ExtrairTag(QStringLiteral("msg"), r.envios.value(0).texto),
            QStringLiteral("Nenhuma senha chamada neste guichê."));
    }

    void demonstracaoParaNoLimite()
    {
        // Ten attempts against a limit of four: the six beyond it must add nothing.
        cfg.limiteDemonstracao = 4;
        auto c = nova();
        for (int i = 0; i < 10; ++i)
            c->emitirDemonstracao();
        const QStringList linhas = c->linhasEspera();
        QCOMPARE(linhas.size(), 4);
        // Demonstration tickets go round the configured services in order: 1, 2, then 3.
        QCOMPARE(Campo(linhas.at(0), 2), QStringLiteral("1"));
        QCOMPARE(Campo(linhas.at(1), 2), QStringLiteral("2"));
        QCOMPARE(Campo(linhas.at(2), 2), QStringLiteral("3"));
        QVERIFY(!Campo(linhas.at(2), 4).isEmpty()); // every third ticket has a name
    }

    void servicosDoGuiche()
    {
        // The desk is written "04" here and asked for as "4" below, so leading zeros do not count.
        // The services are listed as 3, 1 but come out as 1, 3.
        cfg.servicosPorGuiche.insert(QStringLiteral("04"), { QStringLiteral("3"), QStringLiteral("1") });
        // Configured without angle brackets: the QV@ATO frame adds them, while the connection
        // reply gives the digest bare in its hash tag.
        cfg.hashSenha = QStringLiteral("0123456789abcdef0123456789abcdef");
        cfg.impressoras = { QStringLiteral("P1") };
        auto c = nova();
        QCOMPARE(c->quadroAto(QStringLiteral("4")),
            QStringLiteral("QV@ATO;<0123456789abcdef0123456789abcdef>;|4|2|1=GERAL|3=CAIXA|<prn>P1</"
                           "prn><ver>3.9.1.0</ver>"));
        // Cut at "|", part 0 is the head with the digest, part 1 the desk and part 2 the number of
        // services. Desk 1 has no list of its own, so it gets all three.
        QCOMPARE(c->quadroAto(QStringLiteral("1")).section(QLatin1Char('|'), 2, 2), QStringLiteral("3"));
        const QString cnx = c->respostaConexao(QStringLiteral("4"));
        QCOMPARE(ExtrairTag(QStringLiteral("hash"), cnx), cfg.hashSenha);
        // The reply has one atend block for each service allowed at the desk, so two for desk 4.
        QCOMPARE(cnx.count(QStringLiteral("<atend>")), 2);
    }
};

QTEST_GUILESS_MAIN(TstCentralDeSenhas)
#include "tst_centraldesenhas.moc"
