/*
 * Feeds server bytes to the message receiver of a client and checks what comes out: lines in the
 * message list, calls in the call list, service lists, log records and signals. Most tests hand
 * the bytes straight to the receiver, so that one call stands for one read; the others write them
 * from the bench's server and wait for the event loop to bring them in. The input has three
 * shapes: tagged commands, frames that start with QV@, and chunks that carry a longer message in
 * pieces. Input that is not yet complete stays counted in pendentes, which is why many tests end
 * by expecting it to be zero. Both the message list and the call list put the newest entry first,
 * so expected orders read backwards.
 */
#include "bancadaligacao.h"
#include "link/codec.h"
#include "link/receptormensagens.h"
#include "operations/chamador.h"

#include <QThread>
#include <QtTest>

using namespace quorvel;

namespace {
// An empty gch, the default, addresses the text to every counter, so tests that only care about
// delivery can leave it out.
QByteArray msg(const char *texto, const char *gch = "")
{
    return QByteArray("<cmd><des>msg</des><gch>") + gch + "</gch><msg>" + texto + "</msg></cmd>";
}
// The id is derived from the ticket, so ticket 12 gets ID12 and different tickets never share an
// id. The default label is one the bench's client accepts; a call with another label is announced
// but not inserted.
QByteArray chm(const char *sen, const char *gch, const char *txt = "GUICHÊ")
{
    return QByteArray("<cmd><des>chm</des><sen>") + sen + "</sen><gch>" + gch + "</gch><txt_gch>" + txt
        + "</txt_gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>ID" + sen + "</id><nme></nme></cmd>";
}
} // namespace

// The class keeps no data of its own: each test, and each data row, builds a new bench, so no
// buffered bytes or calls pass from one to the next.
class TstReceptorMensagens : public QObject {
    Q_OBJECT

    static void receber(BancadaLigacao &b, const QByteArray &dados) { b.cliente->receptor().receber(dados); }
    // For frames written without an end mark. Such a frame is held back because more of it may
    // follow, and concluirQuadro makes the receiver treat what it holds as complete, so the test
    // need not wait for the quiet time to run out.
    static void receberQuadro(BancadaLigacao &b, const QByteArray &dados)
    {
        b.cliente->receptor().receber(dados);
        b.cliente->receptor().concluirQuadro();
    }

private slots:
    // Numbers are compared by value, so "03" and "+3" both match counter 3, while equal texts
    // match even when they are not numbers or are empty.
    void testeDoGuiche_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("guiche");
        QTest::addColumn<bool>("esteGuiche");
        QTest::newRow("igual") << "3"
                               << "3" << true;
        QTest::newRow("zero a esquerda") << "03"
                                         << "3" << true;
        QTest::newRow("sinal") << "+3"
                               << "3" << true;
        QTest::newRow("negativo") << "-3"
                                  << "3" << false;
        QTest::newRow("outro") << "4"
                               << "3" << false;
        QTest::newRow("vazio") << ""
                               << "3" << false;
        QTest::newRow("nomes iguais") << "A"
                                      << "A" << true;
        QTest::newRow("nomes diferentes") << "A"
                                          << "B" << false; // -1 and -2 never meet
        // A name used as the counter must not turn into -1 when it fails to parse, or the received
        // value "-1" would match counter "B".
        QTest::newRow("nome e -1") << "-1"
                                   << "B" << false;
        QTest::newRow("vazios") << ""
                                << "" << true;
        // A value too large for a 32-bit integer must end up as no match, not as some other
        // counter's number.
        QTest::newRow("estouro") << "99999999999"
                                 << "3" << false;
        QTest::newRow("espaco depois") << "3 "
                                       << "3" << false;
    }
    void testeDoGuiche()
    {
        QFETCH(QString, valor);
        QFETCH(QString, guiche);
        QFETCH(bool, esteGuiche);
        QCOMPARE(EhEsteGuiche(valor, guiche), esteGuiche);
    }

    // True is a number other than zero, negative ones included, or the word "true" in either case.
    // Other words, "sim" among them, count as false, and so does an empty value.
    void valorVerdadeiro_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("verdadeiro");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("-2") << "-2" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("sim") << "sim" << false;
        QTest::newRow("false") << "false" << false;
    }
    void valorVerdadeiro()
    {
        QFETCH(QString, texto);
        QFETCH(bool, verdadeiro);
        QCOMPARE(Verdadeiro(texto), verdadeiro);
    }

    // A counter that is empty or only spaces means the text is for everybody; otherwise the number
    // has to be this counter's, with "03" read as 3.
    void mensagemDeTexto_data()
    {
        QTest::addColumn<QByteArray>("gch");
        QTest::addColumn<bool>("mostrada");
        QTest::newRow("este") << QByteArray("3") << true;
        QTest::newRow("vazio") << QByteArray("") << true;
        QTest::newRow("em branco") << QByteArray("  ") << true;
        QTest::newRow("03") << QByteArray("03") << true;
        QTest::newRow("outro") << QByteArray("4") << false;
    }
    void mensagemDeTexto()
    {
        QFETCH(QByteArray, gch);
        QFETCH(bool, mostrada);
        BancadaLigacao b;
        receber(b, msg("Bom dia", gch.constData()));
        QCOMPARE(b.mostrou(QStringLiteral(": Bom dia")), mostrada);
    }

    // A call enters the list only if both the number and the label are this counter's. The number
    // is compared by value, the label exactly, so "guichê" in lower case is refused.
    void anuncioDeChamada_data()
    {
        QTest::addColumn<QByteArray>("gch");
        QTest::addColumn<QByteArray>("txt");
        QTest::addColumn<bool>("inserida");
        QTest::newRow("este guiche") << QByteArray("3") << QByteArray("GUICHÊ") << true;
        QTest::newRow("03") << QByteArray("03") << QByteArray("GUICHÊ") << true;
        QTest::newRow("outro guiche") << QByteArray("4") << QByteArray("GUICHÊ") << false;
        QTest::newRow("outro rotulo") << QByteArray("3") << QByteArray("MESA") << false;
        QTest::newRow("rotulo minusculo") << QByteArray("3") << QByteArray("guichê") << false;
    }
    void anuncioDeChamada()
    {
        QFETCH(QByteArray, gch);
        QFETCH(QByteArray, txt);
        QFETCH(bool, inserida);
        BancadaLigacao b;
        receber(b, chm("12", gch.constData(), txt.constData()));
        // An accepted call has two effects that must go together: one entry in the call list and
        // one new log record. A refused one has neither.
        QCOMPARE(b.cliente->chamadasNesteGuiche().count(), inserida ? 1 : 0);
        QCOMPARE(b.logNovo().size(), inserida ? 1 : 0);
        // The announcement is shown for every row, refused calls included, and repeats the counter
        // as it was received: "03" stays "03" in the text.
        QVERIFY(b.mostrou(QLatin1String(": Senha 12 encaminhada ao guiche ") + QString::fromUtf8(gch)));
    }

    // A rep command only tells the operator where a ticket went. It must not add a call, whichever
    // counter it names.
    void avisoDeEncaminhamento()
    {
        BancadaLigacao b;
        receber(b, "<cmd><des>rep</des><sen>5</sen><gch>7</gch></cmd>");
        QVERIFY(b.mostrou(QStringLiteral(": Senha 5 encaminhada ao guiche 7")));
        QCOMPARE(b.cliente->chamadasNesteGuiche().count(), 0);
    }

    // With three services, an empty queue moves the rotation one step and wraps: 0 becomes 1, and
    // 2 becomes 0. It moves only with behaviour 2, for exactly this counter, and when the last
    // call was not for a typed number. The text is shown in every case.
    void filaLimpaERodizio_data()
    {
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<QByteArray>("comando");
        QTest::addColumn<bool>("numeroDigitado");
        QTest::addColumn<int>("inicial");
        QTest::addColumn<int>("final");
        QTest::addColumn<QString>("linha");
        const QByteArray limpa("<cmd><des>FILA LIMPA</des><atd>GERAL</atd><gch>3</gch></cmd>");
        QTest::newRow("comportamento 2") << 2 << limpa << false << 0 << 1 << ": FILA LIMPA (GERAL)";
        QTest::newRow("volta ao primeiro") << 2 << limpa << false << 2 << 0 << ": FILA LIMPA (GERAL)";
        QTest::newRow("comportamento 0") << 0 << limpa << false << 0 << 0 << ": FILA LIMPA (GERAL)";
        QTest::newRow("apos numero digitado") << 2 << limpa << true << 0 << 0 << ": FILA LIMPA (GERAL)";
        QTest::newRow("outro guiche")
            << 2 << QByteArray("<cmd><des>FILA LIMPA</des><atd>A</atd><gch>4</gch></cmd>") << false << 0 << 0
            << ": FILA LIMPA (A)";
        // Unlike calls and texts, this command compares the counter as text, so "03" is not
        // counter "3" and the rotation stays where it was.
        QTest::newRow("guiche 03 nao e exato")
            << 2 << QByteArray("<cmd><des>FILA LIMPA</des><atd>A</atd><gch>03</gch></cmd>") << false << 0 << 0
            << ": FILA LIMPA (A)";
        // In a tagged command the name is accepted in lower case and shown as it came. The framed
        // form of the same notice is stricter, as filaLimpaPorQuadro checks.
        QTest::newRow("minusculas") << 2
                                    << QByteArray("<cmd><des>fila limpa</des><atd>A</atd><gch>3</gch></cmd>")
                                    << false << 1 << 2 << ": fila limpa (A)";
        QTest::newRow("fora de faixa")
            << 2 << QByteArray("<cmd><des>FORA DE FAIXA</des><atd>A</atd><gch>3</gch></cmd>") << false << 0
            << 0 << ": FORA DE FAIXA (A)";
        QTest::newRow("marca fil") << 2
                                   << QByteArray(
                                          "<cmd><des>X</des><fil>1</fil><atd>A</atd><gch>3</gch></cmd>")
                                   << false << 0 << 0 << ": X (A)";
    }
    void filaLimpaERodizio()
    {
        QFETCH(int, comportamento);
        QFETCH(QByteArray, comando);
        QFETCH(bool, numeroDigitado);
        QFETCH(int, inicial);
        QFETCH(int, final);
        QFETCH(QString, linha);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.comportamento = qint8(comportamento); });
        // The services go in before the rotation is pointed at one of them, and there are three so
        // that a starting index of 2 is the last one and shows the wrap to 0.
        b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL", "CAIXA" });
        c.atendimentosGuiche().ApontarRodizio(inicial);
        c.chamador().ChamouNumeroEspecifico = numeroDigitado;
        receber(b, comando);
        QVERIFY(b.mostrou(linha));
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), final);
        // The caller's own index is compared only when the rotation moved, since otherwise nothing
        // in this test has set it to the starting value.
        if (final != inicial)
            QCOMPARE(c.chamador().IndiceAtendimento(), final);
    }

    // The b field marks the first chunk, f the last one, and c holds the piece. Until a chunk with
    // a true f arrives, the pieces are only joined, even if the text inside already looks
    // finished.
    void mensagemEmPedacos()
    {
        BancadaLigacao b;
        ReceptorMensagens &r = b.cliente->receptor();
        receber(b, "<m><b>1</b><c><cmd><des>msg</des><msg>Ola</c><f>0</f></m>");
        receber(b, "<m><b>0</b><c> mundo</msg></c><f>false</f></m>");
        // The joined text now has its closing msg tag but not the closing cmd tag. Nothing may be
        // shown yet, because a chunked message is handled when its last chunk arrives and not when
        // its content seems complete.
        QCOMPARE(r.FragmentosMensagem(), QStringLiteral("<cmd><des>msg</des><msg>Ola mundo</msg>"));
        QCOMPARE(b.vezes(QStringLiteral(": Ola mundo")), 0);
        receber(b, "<m><b>0</b><c></cmd></c><f>1</f></m>");
        QCOMPARE(b.vezes(QStringLiteral(": Ola mundo")), 1);
        // The joined text is cleared once the message is handled, or the next message would be
        // appended to this one.
        QVERIFY(r.FragmentosMensagem().isEmpty());
    }

    // A server cuts chunks by bytes: a character split between two chunks is
    // whole again once the message is complete.
    void caracterCortadoEntrePedacos()
    {
        BancadaLigacao b;
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.txt_guiche = QStringLiteral("GUICHÊ"); });
        const QByteArray comando = chm("77", "3");
        const qsizetype corte = comando.indexOf("\xC3\x8A") + 1; // between the two bytes of "Ê"
        receber(b, "<m><b>1</b><c>" + comando.left(corte) + "</c><f>0</f></m>");
        receber(b, "<m><b>0</b><c>" + comando.mid(corte) + "</c><f>1</f></m>");
        // The label doubles as the proof: had each piece been decoded on its own, the split letter
        // would be damaged, the label would no longer equal the configured one, and the call would
        // not be inserted.
        QCOMPARE(b.cliente->chamadasNesteGuiche().count(), 1);
        QCOMPARE(b.cliente->chamadasNesteGuiche().legenda(0), QStringLiteral("77"));
    }

    void pedacoInicialNoMeioDescartaOJuntado()
    {
        BancadaLigacao b;
        receber(b,
            "<m><b>1</b><c><cmd><des>msg</des><msg>perdido</c><f>0</f></m>"
            "<m><b>1</b><c><cmd><des>msg</des><msg>novo</c><f>0</f></m>"); // two chunks in one read
        // The value 2 continues the message. If it were taken as a new start, as a test for any
        // nonzero number would do, "novo" would be thrown away and only two closing tags would be
        // left.
        receber(b, "<m><b>2</b><c></msg></cmd></c><f>1</f></m>");
        QVERIFY(b.mostrou(QStringLiteral(": novo")));
        QVERIFY(!b.mostrou(QStringLiteral(": perdido")));
    }

    // A server that keeps writing while the client handles a batch: every
    // command is handled once, in order.
    void fluxoContinuoDeComandos()
    {
        BancadaLigacao b;
        QVERIFY(b.conectarPronto());
        const int total = 3000;
        QByteArray lote;
        for (int i = 1; i <= total; ++i) {
            lote += chm(QByteArray::number(i).constData(), "3");
            // Every hundredth command triggers a write that keeps back the last seven bytes, which
            // are one more than the closing cmd tag. Each write but the last therefore ends in an
            // unfinished command, and the next one begins with its tail.
            if (i % 100 == 0) {
                b.servidor->enviar(lote.left(lote.size() - 7)); // split inside the last command
                lote = lote.right(7);
            }
        }
        // As 3000 is a multiple of 100, the loop leaves just those seven bytes, and this write
        // completes the last command.
        b.servidor->enviar(lote);
        const ListaChamadasGuiche &lista = b.cliente->chamadasNesteGuiche();
        QTRY_COMPARE_WITH_TIMEOUT(lista.count(), total, 20000);
        // Position alone proves the order: the newest call, 3000, is at the top and call 1 at the
        // bottom. With the exact count, this also shows that no command was lost or handled twice.
        QCOMPARE(lista.legenda(0), QString::number(total));
        QCOMPARE(lista.legenda(total - 1), QStringLiteral("1"));
        QCOMPARE(b.cliente->receptor().pendentes(), 0);
    }

    void comandoPartidoEmDuasEscritas()
    {
        BancadaLigacao b;
        QVERIFY(b.conectarPronto());
        b.servidor->enviar(QByteArray("<cmd><des>msg</des><msg>partida"));
        // Waiting here until the first half has been read keeps the two writes apart. Without it
        // both could arrive in one read and the test would no longer cover a split command.
        QTRY_VERIFY(b.cliente->receptor().pendentes() > 0);
        b.servidor->enviar(QByteArray(" ao meio</msg><gch></gch></cmd>"));
        QTRY_VERIFY(b.mostrou(QStringLiteral(": partida ao meio")));
        QCOMPARE(b.cliente->receptor().pendentes(), 0);
    }

    void quadroSemFimEsperaOResto()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(b.conectar());
        // The cut falls inside the second service name. Handling the frame too early would store
        // "2=PRE" and leave the rest as stray bytes.
        b.servidor->enviar(QByteArray("QV@ATO;<>;|3|2|1=GERAL|2=PRE"));
        // Read and held for the rest, which follows well within the quiet time.
        QVERIFY(QTest::qWaitFor([&c] { return c.receptor().pendentes() > 0; }, 5000));
        b.servidor->enviar(QByteArray("FERENCIAL|<ver>3.9.1.0</ver>"));
        QTRY_VERIFY(b.mostrou(QStringLiteral(": Lista de atendimentos OK.")));
        QCOMPARE(c.servidor().AtendimentosServidor(), QStringList({ "1=GERAL", "2=PREFERENCIAL" }));
    }

    // The same stream gives the same result whether it arrives whole or one
    // byte per read.
    void fluxoByteAByte()
    {
        // The stream mixes everything the receiver must tell apart: noise before the first frame,
        // frames closed by the end mark, plain commands, a command inside a chunk, and at the end
        // a frame without an end mark directly followed by a command.
        const QByteArray fluxo
            = QByteArray("lixo\r\nQV@ATO;<x>;|3|2|1=GERAL|2=PREFERENCIAL|<ver>3.9.1.0</ver>%FDM%")
            + chm("31", "3") + "QV@CLI;FILA LIMPA;3;GERAL;%FDM%" + msg("meio") + "<m><b>1</b><c>"
            + msg("em pedacos") + "</c><f>1</f></m>" + chm("32", "3") + "QV@RPT;x;" + msg("fim");
        BancadaLigacao inteiro;
        inteiro.setAtendimentosGuiche({ "GERAL" });
        receber(inteiro, fluxo);
        BancadaLigacao picado;
        picado.setAtendimentosGuiche({ "GERAL" });
        // One byte per call is the hardest case, because each tag, frame start and end mark, and
        // the two-byte letter in the label, is cut at every possible place.
        for (char byte : fluxo)
            receber(picado, QByteArray(1, byte));
        const QStringList linhas = inteiro.cliente->mensagens().stringList();
        QVERIFY(linhas.contains(inteiro.linha(QStringLiteral(": Lista de atendimentos OK."))));
        QVERIFY(linhas.contains(inteiro.linha(QStringLiteral(": FILA LIMPA (GERAL)"))));
        QVERIFY(linhas.contains(inteiro.linha(QStringLiteral(": em pedacos"))));
        // The final text being at the top shows that the unclosed frame before it did not swallow
        // the command.
        QCOMPARE(linhas.first(), inteiro.linha(QStringLiteral(": fim")));
        QCOMPARE(picado.cliente->mensagens().stringList(), linhas);
        QCOMPARE(inteiro.cliente->chamadasNesteGuiche().legendas(), QStringList({ "32", "31" }));
        // Whole entries are compared here, not only the tickets, so a value that was cut or
        // altered by the slow delivery would be noticed.
        QCOMPARE(picado.cliente->chamadasNesteGuiche().entradas(),
            inteiro.cliente->chamadasNesteGuiche().entradas());
        QCOMPARE(picado.cliente->receptor().pendentes(), 0);
    }

    void variosComandosNumaLeituraSalvamUmaVez()
    {
        BancadaLigacao b;
        // The spy is attached before any input, since saving happens inside receber and a later
        // spy would miss it.
        QSignalSpy salvas(&b.cliente->chamador(), &Chamador::chamadasSalvas);
        receber(b, chm("1", "3") + chm("2", "3") + msg("oi"));
        QCOMPARE(salvas.count(), 1);
        QCOMPARE(b.cliente->chamadasNesteGuiche().legendas(), QStringList({ "2", "1" }));
        QFile sto(b.cliente->chamador().ArquivoChamadas());
        QVERIFY(sto.open(QIODevice::ReadOnly));
        // The store holds one line per call, so two lines mean that the single save came after
        // both calls of the read.
        QCOMPARE(sto.readAll().count('\n'), 2);
        // A chunk that is not the last one saves nothing.
        receber(b, "<m><b>1</b><c>x</c><f>0</f></m>");
        // The count is still one: the read above ended with an unfinished message, and so had no
        // change to save.
        QCOMPARE(salvas.count(), 1);
    }

    void mensagemGrandeDemaisEDescartada()
    {
        BancadaLigacao b;
        QVERIFY(b.conectarPronto());
        const QString aviso
            = QStringLiteral(": Mensagem do servidor descartada por passar de 4096 KiB sem terminar.");
        // Five MiB without a closing tag pass the limit of 4096 KiB, so the message is dropped
        // while it is still arriving and the buffer cannot grow with whatever the server sends.
        b.servidor->enviar(QByteArray("<cmd><des>msg</des><msg>") + QByteArray(5 * 1024 * 1024, 'A'));
        QTRY_COMPARE_WITH_TIMEOUT(b.vezes(aviso), 1, 10000);
        QVERIFY(b.cliente->receptor().pendentes() <= ReceptorMensagens::LimitePadrao);
        // Another MiB of the same dropped message comes first, followed by its closing tags. The
        // receiver has to skip all of that and pick up again at the next command.
        b.servidor->enviar(QByteArray(1024 * 1024, 'B') + "</msg></cmd>" + msg("depois"));
        QTRY_VERIFY(b.mostrou(QStringLiteral(": depois")));
        // One dropped message gives one notice, however many further reads its remains take.
        QCOMPARE(b.vezes(aviso), 1);
        // The B bytes must be discarded as they arrive. If they were collected until the closing
        // tag, the buffer would still be large here. The connection also stays open, because an
        // oversized message is no reason to leave the server.
        QVERIFY(b.cliente->receptor().pendentes() < 1024);
        QVERIFY(b.cliente->conexao().Conectado());
    }

    void pedacosGrandesDemaisSaoDescartados()
    {
        BancadaLigacao b;
        ReceptorMensagens &r = b.cliente->receptor();
        r.setLimite(1024);
        // Three pieces of 300 bytes make 900 and still fit in 1024; the fourth makes 1200, which
        // passes the limit and empties the joined text.
        for (int i = 0; i < 4; ++i)
            receber(b, "<m><b>0</b><c>" + QByteArray(300, 'x') + "</c><f>0</f></m>");
        QVERIFY(r.FragmentosMensagem().isEmpty());
        // The tail of the dropped message is not taken for a message.
        receber(b, "<m><b>0</b><c>" + msg("cauda") + "</c><f>1</f></m>");
        // The last chunk held a command that is complete in itself. It stays unhandled because the
        // receiver remembers that it is in the middle of a dropped message.
        QVERIFY(!b.mostrou(QStringLiteral(": cauda")));
        QCOMPARE(
            b.vezes(QStringLiteral(": Mensagem do servidor descartada por passar de 1 KiB sem terminar.")),
            1);
        // A chunk marked as first ends the skipping, so a drop costs one message and not those
        // after it.
        receber(b, "<m><b>1</b><c>" + msg("nova") + "</c><f>1</f></m>");
        QVERIFY(b.mostrou(QStringLiteral(": nova")));
    }

    void filaLimpaPorQuadro()
    {
        BancadaLigacao b;
        // In the frame the counter comes before the service, and the text shown is put together
        // from the first and third fields.
        receberQuadro(b, "QV@CLI;FILA LIMPA;3;GERAL");
        QVERIFY(b.mostrou(QStringLiteral(": FILA LIMPA (GERAL)")));
        receberQuadro(b, "QV@CLI;fila limpa;3;GERAL");
        QVERIFY(!b.mostrou(QStringLiteral(": fila limpa (GERAL)"))); // case-sensitive
    }

    void quadrosCliEAtoNaMesmaLeitura()
    {
        BancadaLigacao b;
        // There is no end mark between the two frames, so the start of the second one is what
        // closes the first. The service of the first must come out as "A", with nothing of the
        // next frame in it.
        receberQuadro(b, "QV@CLI;FORA DE FAIXA;3;A;QV@ATO;<>;|3|1|1=A|<ver>3.9.1.0</ver>");
        const QStringList linhas = b.cliente->mensagens().stringList();
        const auto cli = linhas.indexOf(b.linha(QStringLiteral(": FORA DE FAIXA (A)")));
        const auto ato = linhas.indexOf(b.linha(QStringLiteral(": Lista de atendimentos OK.")));
        QVERIFY(cli >= 0 && ato >= 0);
        QVERIFY(ato < cli); // newest first: CLI was handled first
        QCOMPARE(b.cliente->servidor().HashSenhaAcesso(), QStringLiteral("<>"));
    }

    void modoHttpIgnoraListaDeAtendimentos()
    {
        BancadaLigacao b;
        QSignalSpy espera(&b.cliente->espera(), &ListaEspera::listaProcessada);
        // HTTP mode has to be on before the input comes, since it decides which input is taken.
        // The service list set next matters too: without one a waiting list would be held back
        // anyway, and the zero count below would prove nothing about the mode.
        b.cliente->servidor().setModoHttp(true);
        b.cliente->servidor().setAtendimentosServidor({ "1=GERAL" });
        receberQuadro(b, "QV@CLI;FILA LIMPA;3;A;QV@ATO;<z>;|3|1|9=OUTRO|<ver>1</ver>");
        receber(b, "<espera><l>a</l></espera>");
        // Queue notices are still handled in HTTP mode; only the service list, with its version
        // and password hash, and the waiting list are ignored.
        QVERIFY(b.mostrou(QStringLiteral(": FILA LIMPA (A)")));
        QCOMPARE(b.cliente->servidor().AtendimentosServidor(), QStringList({ "1=GERAL" }));
        QCOMPARE(b.cliente->servidor().VersaoServidor(), QStringLiteral("0"));
        QCOMPARE(b.cliente->servidor().HashSenhaAcesso(), QStringLiteral("<>")); // the start value
        QCOMPARE(espera.count(), 0);
    }

    void listaDeEsperaEntregue()
    {
        BancadaLigacao b;
        QSignalSpy espera(&b.cliente->espera(), &ListaEspera::listaProcessada);
        receber(b, "<espera><l>1|1|x</l></espera>");
        QCOMPARE(espera.count(), 0); // no service list yet
        b.cliente->servidor().setAtendimentosServidor({ "1=GERAL" });
        // The cut falls inside the opening tag, so the receiver must keep a beginning it cannot
        // recognise yet instead of dropping it as noise.
        receber(b, "<esp");
        receber(b, "era><l>1|1|x,\"2 b\"</l></espera>");
        QCOMPARE(espera.count(), 1);
        // The items are separated by commas, and the quotes keep "2 b" together as one item
        // despite its space.
        QCOMPARE(b.cliente->espera().SenhasRecebidas(), QStringList({ "1|1|x", "2 b" }));
    }

    void quantidadeDeAtendimentos_data()
    {
        QTest::addColumn<QByteArray>("quadro");
        QTest::addColumn<QStringList>("servidor");
        QTest::addColumn<bool>("erro");
        QTest::newRow("exata") << QByteArray("QV@ATO;D;|3|2|1=A|2=B|") << QStringList { "1=A", "2=B" }
                               << false;
        // The announced count decides the size, not the entries found. With a count of 3 and two
        // entries, the last entry fills the remaining place, so "2=B" appears twice.
        QTest::newRow("maior que as entradas")
            << QByteArray("QV@ATO;D;|3|3|1=A|2=B") << QStringList { "1=A", "2=B", "2=B" } << false;
        QTest::newRow("sem codigo") << QByteArray("QV@ATO;D;|3|1|LIVRE|") << QStringList { "LIVRE" } << false;
        // A count that is not a number, or is zero, is an error and leaves the list empty.
        QTest::newRow("nao numerica") << QByteArray("QV@ATO;D;|3|x|1=A|") << QStringList {} << true;
        QTest::newRow("zero") << QByteArray("QV@ATO;D;|3|0|1=A|") << QStringList {} << true;
    }
    void quantidadeDeAtendimentos()
    {
        QFETCH(QByteArray, quadro);
        QFETCH(QStringList, servidor);
        QFETCH(bool, erro);
        BancadaLigacao b;
        // The old entry shows that the previous list is replaced even when the new one fails: on
        // an error the result is empty, not "9=VELHO", and the operation buttons are off.
        b.cliente->servidor().setAtendimentosServidor({ "9=VELHO" });
        receberQuadro(b, quadro);
        QCOMPARE(b.cliente->servidor().AtendimentosServidor(), servidor);
        QCOMPARE(b.mostrou(QStringLiteral(": Erro ao carregar Lista de atendimentos.")), erro);
        QCOMPARE(b.cliente->painel().botoesOperacao(), !erro);
    }

    void quantidadeEnormeELimitada()
    {
        BancadaLigacao b;
        // The count is the largest 32-bit integer with a single entry behind it. As missing places
        // are filled with the last entry, only the cap keeps this from building a list of two
        // thousand million items.
        receberQuadro(b, "QV@ATO;D;|3|2147483647|1=A|");
        QCOMPARE(b.cliente->servidor().AtendimentosServidor().size(), ReceptorMensagens::MaximoAtendimentos);
    }

    void senhaDoServidorEmBrancoNaoSubstitui()
    {
        BancadaLigacao b;
        b.cliente->servidor().setHashSenhaAcesso(QStringLiteral("<antes>"));
        // A password field holding just a space leaves the stored hash alone, while the rest of
        // the frame is still read.
        receberQuadro(b, "QV@ATO; ;|3|1|1=A|");
        QCOMPARE(b.cliente->servidor().HashSenhaAcesso(), QStringLiteral("<antes>"));
    }

    // A window opened by an event that comes between two messages of a long
    // batch (a menu, a key, a timer) does not hold the batch up: the rest of
    // it, and what the server sends while the window is up, are handled
    // before the window closes.
    void janelaEntreMensagensNaoSeguraOLote()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(b.conectar());
        bool aberta = false;
        bool restoDoLote = false;
        bool durante = false;
        connect(&c.mensagens(), &ListaMensagens::mensagemExibida, this, [&](const QString &linha) {
            // The handler acts on the first "um" only; the flag is set before anything else, so
            // the messages shown later cannot open a second window.
            if (aberta || !linha.endsWith(QLatin1String(": um")))
                return;
            aberta = true;
            // A slow handler: the batch gives the event loop its turn next.
            QThread::msleep(ReceptorMensagens::IntervaloEventosMs + 5);
            // A timer of zero runs only when the event loop gets a turn. The sleep above is longer
            // than the interval between such turns, so this fires while the batch is still
            // unfinished.
            QTimer::singleShot(0, this, [&] {
                // The window: its own event loop until it is closed.
                b.servidor->enviar(msg("tres"));
                durante = QTest::qWaitFor([&] { return b.mostrou(QStringLiteral(": tres")); }, 5000);
                // Read after "tres" has arrived but before the window closes, so it tells whether
                // the rest of the batch was handled in the meantime.
                restoDoLote = b.mostrou(QStringLiteral(": dois"));
            });
        });
        b.servidor->enviar(msg("um") + msg("dois"));
        QTRY_VERIFY(aberta);
        // "tres" is sent by the window itself, so seeing it means the window was opened. The
        // window runs nested in this wait, so it has returned, and set both results, before
        // control comes back here.
        QTRY_VERIFY(b.mostrou(QStringLiteral(": tres")));
        QVERIFY(durante);
        QVERIFY(restoDoLote);
    }

    // A command handled while the event loop runs between the commands of a
    // batch joins the batch in order, without disturbing the buffer.
    void recebimentoAninhado()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        bool uma = false;
        connect(&c.mensagens(), &ListaMensagens::mensagemExibida, this, [&](const QString &linha) {
            if (!uma && linha.endsWith(QLatin1String(": um"))) {
                uma = true;
                // This call happens while the outer receber is still handling "um". Its bytes must
                // go behind "dois", which is already waiting, and the unfinished "qua" must
                // survive until the outer call has ended.
                c.receptor().receber(msg("tres") + "<cmd><des>msg</des><msg>qua");
                QVERIFY(c.receptor().ocupado());
            }
        });
        receber(b, msg("um") + msg("dois"));
        receber(b, "tro</msg></cmd>");
        // The newest four lines are taken and reversed into the order of handling, which must be
        // the order of arrival although "tres" was received before "dois" was handled.
        QStringList linhas = c.mensagens().stringList().mid(0, 4);
        std::reverse(linhas.begin(), linhas.end());
        QCOMPARE(linhas,
            QStringList({ b.linha(": um"), b.linha(": dois"), b.linha(": tres"), b.linha(": quatro") }));
        QCOMPARE(c.receptor().pendentes(), 0);
        QVERIFY(!c.receptor().ocupado());
    }
    // A waiting list that arrives again byte for byte is handed over again,
    // with the same value; one that holds a command is read as a command.
    void esperaRepetida()
    {
        BancadaLigacao b;
        ReceptorMensagens &r = b.cliente->receptor();
        // The spy listens to the receiver and not to the waiting list object, so no service list
        // is needed for the signal to count.
        QSignalSpy espera(&r, &ReceptorMensagens::esperaRecebida);
        const QByteArray lista = "<espera><l>1|1|x,\"2 b\"</l></espera>";
        // Two equal lists in one read, a third in the next and then a different one make four
        // signals. Repeats are not filtered out.
        receber(b, lista + lista);
        receber(b, lista);
        receber(b, "<espera><l>3|1|x</l></espera>");
        QCOMPARE(espera.count(), 4);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(espera.at(i).at(0).toString(), QStringLiteral("<l>1|1|x,\"2 b\"</l>"));
        QCOMPARE(espera.at(3).at(0).toString(), QStringLiteral("<l>3|1|x</l>"));

        const QByteArray comComando = "<espera><l>1</l>" + msg("dentro") + "</espera>";
        receber(b, comComando);
        receber(b, comComando);
        // A list with a command inside gives no signal at all, but the command runs both times.
        // The count staying at four covers the second arrival as well, when the same bytes have
        // been seen before.
        QCOMPARE(espera.count(), 4);
        QCOMPARE(b.vezes(QStringLiteral(": dentro")), 2);

        // A new connection forgets the last list.
        r.reiniciar();
        receber(b, lista);
        QCOMPARE(espera.count(), 5);
        QCOMPARE(espera.last().at(0).toString(), QStringLiteral("<l>1|1|x,\"2 b\"</l>"));
    }

    // The call store is written when the calls change (or the file is gone),
    // not at the end of every batch.
    void armazemRegravadoSoComMudanca()
    {
        BancadaLigacao b;
        const QString arquivo = b.cliente->chamador().ArquivoChamadas();
        receber(b, chm("1", "3"));
        QFile sto(arquivo);
        QVERIFY(sto.open(QIODevice::ReadWrite));
        const QByteArray gravado = sto.readAll();
        QCOMPARE(gravado.count('\n'), 1);
        sto.seek(sto.size());
        sto.write("marca\n"); // would be lost by a rewrite
        sto.close();

        // This batch shows a text and announces a call for counter 9, so the calls of counter 3 do
        // not change and the added line must survive.
        receber(b, msg("oi") + chm("2", "9"));
        QVERIFY(sto.open(QIODevice::ReadOnly));
        QCOMPARE(sto.readAll(), gravado + "marca\n");
        sto.close();

        QVERIFY(QFile::remove(arquivo));
        receber(b, msg("de novo"));
        QVERIFY(sto.open(QIODevice::ReadOnly));
        // The file is rebuilt from the calls in memory, so it matches the first save and the added
        // line is gone. A text alone was enough to trigger this, because the file was missing.
        QCOMPARE(sto.readAll(), gravado);
        sto.close();

        receber(b, chm("2", "3"));
        QVERIFY(sto.open(QIODevice::ReadOnly));
        QCOMPARE(sto.readAll().count('\n'), 2);
    }
};

// Runs without a graphical session but still provides an event loop, which the socket, timer and
// waiting tests depend on.
QTEST_GUILESS_MAIN(TstReceptorMensagens)
#include "tst_receptormensagens.moc"
