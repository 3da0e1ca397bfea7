// Forwarding a desk call: to this desk's own server (TCP "enc", HTTP
// acao=enc) and to other servers through the secondary link, with two real
// simulators as the other servers; the server list and its file; the desk
// call list, QuorvelCli.sto and the log afterwards.
#include "bancadaligacao.h"
#include "link/codec.h"
#include "operations/encaminhamentosenha.h"
#include "operations/pedidossenha.h"
#include "operations/servidorsecundario.h"
#include "portarecusada.h"
#include "servidorhttproteirizado.h"
#include "simuladorprocesso.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"

#include <QFile>
#include <QTcpServer>
#include <QtTest>

using namespace quorvel;

// Drives forwards through the operator action EncaminharSenha, with the dialog replaced by answers
// queued beforehand, and then checks the commands that arrived, the messages, the call list, the
// .sto file and the log. Most tests follow one path: preparar leaves G009 selected above G008,
// escolha fills the dialog's answer, the action consumes it, and recebidoAteMarcador or
// encRecebidos gives what a server got. comandoEnc builds the expected command apart from the code
// under test. A forward to another server goes on in the event loop after the action returns, so
// those tests wait with the QTRY macros, usually until ocioso holds. The metatype declaration lets
// a PedidoServidor be a column of test data.
Q_DECLARE_METATYPE(quorvel::PedidoServidor)

namespace {

// Differs from the own server's ": Senha G009 com sucesso.", so the message alone tells which
// route a forward took.
const QString Sucesso = QStringLiteral(": Comando enviado com sucesso p/ servidor secundário.");

// Operator ANA and desk 3 are fixed, so only the call and its targets vary. The targets come as
// ready markup, one cod_atd per service in the expected order. The mul tag is left out when false,
// unlike the HTTP form, which carries mul=0; an empty con or nme still gives an empty tag.
QString comandoEnc(const QString &sen, const QString &id, const QString &nme, const QString &con,
    const QString &alvos, bool mul = false)
{
    return "<cmd><des>enc</des><sen>" + sen + "</sen><ope>ANA</ope><gch>3</gch><nme>" + nme + "</nme><id>"
        + id + "</id><con>" + con + "</con>" + (mul ? "<mul>1</mul>" : "") + alvos + "</cmd>";
}

// A file that cannot be opened gives "<ausente>" and an empty one gives "", so comparisons tell
// the two apart. listaServidores relies on this to show that loading the list does not create the
// file.
QString lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
}

// The rows in linhas are positions in the service list shown by the dialog, not service codes:
// with GERAL (1) and PREFERENCIAL (2), { 1 } means the second row, code 2. The index -1 goes with
// a server given as text; a test that picks a row of the server list sets indiceServidor
// afterwards.
EscolhaEncaminhamento escolha(const QString &servidor, const QList<int> &linhas,
    const QString &nome = QStringLiteral("MARIA"), bool mul = false)
{
    EscolhaEncaminhamento e;
    e.ok = true;
    e.nome = nome;
    e.servidor = servidor;
    e.indiceServidor = -1;
    e.multiplasFilas = mul;
    e.selecionados = linhas;
    return e;
}

} // namespace

// Keeps no data members: each test that needs a client makes its own bench. Simulators are
// declared before the bench, so they are destroyed after it and the client is gone before the
// servers it talked to.
class TstEncaminhamento : public QObject {
    Q_OBJECT

    // Desk 3 connected to a scripted server offering GERAL (1) and
    // PREFERENCIAL (2); desk calls G008 and, on top and selected, G009.
    static bool preparar(BancadaLigacao &b, bool conectar = true)
    {
        Cliente &c = *b.cliente;
        b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
        if (conectar && !b.conectarPronto())
            return false;
        // Without a connection no server announces its services, so the same list is set by hand.
        if (!conectar)
            c.servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        // The tests choose services by row, so a different list or order here would make every
        // later row number mean something else; stopping now gives a clearer failure.
        if (c.servidor().AtendimentosServidor() != QStringList({ "1=GERAL", "2=PREFERENCIAL" }))
            return false;
        // The later insertion goes on top, so G008 must come first for G009 to end up at row 0,
        // the row the return value checks as selected.
        c.chamador().InserirChamadaNesteGuiche("G008", "GERAL", "1", "ID8", "");
        c.chamador().InserirChamadaNesteGuiche("G009", "GERAL", "1", "ID9", "MARIA");
        // The server list is read from its file here, so a test that wants a file on disk has to
        // write it before calling preparar.
        c.encaminhamento().CarregarServidoresEncaminhamento();
        // Connecting and inserting the calls may leave bytes and log records behind. Dropping the
        // first and marking the log limits recebidoAteMarcador and registros to what the test
        // itself causes.
        b.servidor->recebido.clear();
        b.marcarLog();
        return c.chamadasNesteGuiche().indiceAtual() == 0;
    }

    // Reads the port at the time of the call, so it follows a test that changes porta_tcp.
    static QString proprio(const BancadaLigacao &b)
    {
        return "127.0.0.1:" + QString::number(b.cliente->configuracao().Valores().porta_tcp);
    }

    // Reduces each new log record to a short text. A forward becomes "G009|ID9|PREFERENCIAL"; a
    // record of another kind becomes its operation name and is kept, so an unexpected record
    // breaks an exact comparison and does not slip by.
    static QStringList registros(const BancadaLigacao &b)
    {
        QStringList r;
        for (const QString &reg : b.logNovo()) {
            if (ExtrairTag(QStringLiteral("operacao"), reg) == QLatin1String("encaminhamento"))
                r << ExtrairTag(QStringLiteral("senha"), reg) + '|'
                        + ExtrairTag(QStringLiteral("identidade"), reg) + '|'
                        + ExtrairTag(QStringLiteral("atendimento"), reg);
            else
                r << ExtrairTag(QStringLiteral("operacao"), reg);
        }
        return r;
    }

    // Takes the path from the client, so it reads the file the client itself uses. Comparing the
    // result with an empty string asks for a file that exists and has no rows, because a missing
    // one gives "<ausente>".
    static QString sto(const BancadaLigacao &b)
    {
        return lerArquivo(b.cliente->chamador().ArquivoChamadas());
    }

    // Commands a simulator received, in order.
    static QStringList encRecebidos(const Simulador &sim)
    {
        // The simulator's log has tab-separated fields: the third is the direction, "<-" for
        // received, and the fourth is the command. Shorter lines, such as the empty one after the
        // last line break, are skipped. Commands other than enc are not filtered out, so an exact
        // comparison also proves that nothing else came in.
        QStringList r;
        const QStringList linhas = sim.log().split('\n');
        for (const QString &l : linhas) {
            const QStringList campos = l.split('\t');
            if (campos.size() >= 4 && campos.at(2) == QLatin1String("<-"))
                r << campos.at(3);
        }
        return r;
    }

    // Both halves are needed: Pendente covers forwards still waiting, Ocupada the connection
    // itself, which may still be in use once the last success line has been shown.
    static bool ocioso(Cliente &c)
    {
        return !c.servidorSecundario().Pendente() && !c.servidorSecundario().LTCPSec().Ocupada();
    }

private slots:
    // Qt Test calls this before each test and each data row, and a failure here keeps the test
    // body from running. Without the simulator the tests therefore fail; they are not skipped, so
    // the gap cannot pass unnoticed.
    void init()
    {
        if (qEnvironmentVariableIsEmpty("QUORVEL_SIMULADOR"))
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
    }

    // The request: the TCP command and the HTTP form.
    void pedidos_data()
    {
        // Expected HTTP values are written unencoded, since the request object holds plain names
        // and values; proprioServidorHttp checks the percent-encoded form on the wire.
        QTest::addColumn<PedidoServidor>("pedido");
        QTest::addColumn<QString>("tcp");
        QTest::addColumn<QString>("http");
        const IdentificacaoGuiche id { "ANA", "3", "GUICHÊ" };
        const ChamadaEscolhida ch { "G009", "GERAL", "1", "ID9", "MARIA", 0 };
        QTest::newRow("um atendimento")
            << PedidoEncaminhar(id, ch, "", "MARIA", false, { "2" })
            << comandoEnc("G009", "ID9", "MARIA", "", "<cod_atd>2</cod_atd>")
            << "acao=enc&atd=2&guiche=3&txtgch=GUICHÊ&ope=ANA&nme=MARIA&mul=0&id=ID9&"
               "cdc=&sen=G009&";
        // The services are given as 2 then 1 to show that the given order is kept and not sorted.
        // The confirmation travels as con in the TCP command and as cdc in the HTTP form, and the
        // empty name stays in both as an empty field.
        QTest::newRow("multiplas filas, senha confirmada")
            << PedidoEncaminhar(id, ch, "0A1B2C3D4E5F6A7B", "", true, { "2", "1" })
            << comandoEnc(
                   "G009", "ID9", "", "0A1B2C3D4E5F6A7B", "<cod_atd>2</cod_atd><cod_atd>1</cod_atd>", true)
            << "acao=enc&atd=2&atd=1&guiche=3&txtgch=GUICHÊ&ope=ANA&nme=&mul=1&id=ID9&cdc=0A1B2C3D4E5F6A7B&"
               "sen=G009&";
        QTest::newRow("desk number hidden: the plain desk in both")
            << PedidoEncaminhar({ "ANA", "3", "" }, ch, "", "JOSE", false, { "1" })
            << comandoEnc("G009", "ID9", "JOSE", "", "<cod_atd>1</cod_atd>")
            << "acao=enc&atd=1&guiche=3&txtgch=&ope=ANA&nme=JOSE&mul=0&id=ID9&cdc=&sen=G009&";
    }
    void pedidos()
    {
        QFETCH(PedidoServidor, pedido);
        QFETCH(QString, tcp);
        QFETCH(QString, http);
        QCOMPARE(pedido.comando, tcp);
        // Joining the pairs in order keeps repeated names visible, so atd=2&atd=1 is checked both
        // for its count and for its order. Each pair ends in "&", as in the request line that is
        // really sent.
        QString forma = "acao=" + pedido.acaoHttp + "&";
        for (const auto &[nome, valor] : pedido.parametrosHttp)
            forma += nome + "=" + valor + "&";
        QCOMPARE(forma, http);
    }

    // To this desk's own server over TCP.
    void proprioServidorTcp_data()
    {
        QTest::addColumn<bool>("servidorDigitado");
        QTest::addColumn<QList<int>>("linhas");
        QTest::addColumn<bool>("multiplas");
        QTest::addColumn<bool>("confirmada");
        QTest::addColumn<QString>("alvos");
        QTest::addColumn<QString>("registro");
        QTest::newRow("servidor em branco")
            << false << QList<int> { 1 } << false << false << "<cod_atd>2</cod_atd>"
            << "G009|ID9|PREFERENCIAL";
        QTest::newRow("o proprio servidor escolhido")
            << true << QList<int> { 0 } << false << false << "<cod_atd>1</cod_atd>"
            << "G009|ID9|GERAL";
        // Two services give two cod_atd tags in one command, but a single log record, which names
        // the last of them: rows 0 and 1 send codes 1 and 2 and log PREFERENCIAL.
        QTest::newRow("multiplas filas: duas, na ordem da lista")
            << false << QList<int> { 0, 1 } << true << false << "<cod_atd>1</cod_atd><cod_atd>2</cod_atd>"
            << "G009|ID9|PREFERENCIAL";
        QTest::newRow("senha confirmada")
            << false << QList<int> { 1 } << false << true << "<cod_atd>2</cod_atd>"
            << "G009|ID9|PREFERENCIAL";
    }
    void proprioServidorTcp()
    {
        QFETCH(bool, servidorDigitado);
        QFETCH(QList<int>, linhas);
        QFETCH(bool, multiplas);
        QFETCH(bool, confirmada);
        QFETCH(QString, alvos);
        QFETCH(QString, registro);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b));
        const QString con = confirmada ? "0A1B2C3D4E5F6A7B" : "";
        // The confirmation is added to the stored entry at row 0, which is G009. The forward has
        // to pick it up from there for con to appear in the command.
        if (confirmada)
            c.chamadasNesteGuiche().substituirEntrada(0,
                c.chamadasNesteGuiche().entrada(0) + "<con>" + con + "</con><dtcon>15/12/2026 10:00</dtcon>");
        // Text left in the confirmation field, different from the call's own code. It must not
        // reach the command, not even in the rows where con is expected empty, and the forward
        // must leave the field cleared.
        c.painel().setEditConfirmacao(QStringLiteral("0A1B"));
        // The blank server is a single space, not an empty string, so this also covers the
        // trimming; the HTTP test passes a truly empty one.
        b.dialogos.encaminhamentos.enqueue(
            escolha(servidorDigitado ? proprio(b) : " ", linhas, "MARIA", multiplas));
        bool abertoNoDialogo = false;
        // The open state can only be seen from inside the dialog, so the callback samples it
        // there; after the action it must be false again.
        b.dialogos.duranteDialogo = [&] { abertoNoDialogo = c.janelas().EncaminhamentoAberto(); };

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        QVERIFY(abertoNoDialogo);
        QVERIFY(!c.janelas().EncaminhamentoAberto());
        QCOMPARE(b.dialogos.encaminhamentosPedidos.size(), 1);
        // What the dialog was offered: the selected call's name, the own server as the only entry,
        // and the service names without their codes.
        const PedidoEncaminhamento &p = b.dialogos.encaminhamentosPedidos.first();
        QCOMPARE(p.nome, QStringLiteral("MARIA"));
        QCOMPARE(p.servidores, QStringList { proprio(b) });
        QCOMPARE(p.atendimentos, QStringList({ "GERAL", "PREFERENCIAL" }));
        // The comparison covers all the bytes received since preparar, so it proves that exactly
        // one command was sent as well as what it says.
        QCOMPARE(recebidoAteMarcador(b), comandoEnc("G009", "ID9", "MARIA", con, alvos, multiplas).toUtf8());
        // The multiple-queues choice made in the dialog is kept in the configuration, whichever
        // way it was set.
        QCOMPARE(c.configuracao().Valores().encaminhar_multiplas_filas, multiplas);
        QVERIFY(b.mostrou(QStringLiteral(": Senha G009 com sucesso.")));
        QCOMPARE(registros(b), QStringList { registro });
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList { "G008" });
        QCOMPARE(c.chamadasNesteGuiche().indiceAtual(), 0);
        QCOMPARE(c.painel().editConfirmacao(), QString());
        // The file must already hold the shortened list: one row for G008, its entry followed by
        // its caption.
        QCOMPARE(sto(b), "<sng>" + c.chamadasNesteGuiche().entrada(0) + "</sng><cng>G008</cng>\n");
        // A blank server is resolved to the desk's own address before it is remembered, so both
        // ways of choosing it end with the same value.
        QCOMPARE(c.encaminhamento().ServidorEncaminhamento, proprio(b));
        QVERIFY(ocioso(c));
    }

    // To this desk's own server in HTTP mode: the request and the server's answer.
    void proprioServidorHttp_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("aceito") << QByteArray("<err>0</err>") << true;
        // The reply arrives normally in this row too; it is the err value in the body that turns
        // it into a refusal.
        QTest::newRow("recusado") << QByteArray("<err>4</err><msg>Senha G009 não encontrada.</msg>") << false;
    }
    void proprioServidorHttp()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(bool, aceito);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        ServidorHttpRoteirizado http;
        http.corpo = corpo;
        // The port has to point at the scripted HTTP server before preparar, which loads the
        // server list with the own address in it.
        Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = http.portaTcpDoCliente(); });
        QVERIFY(preparar(b, false));
        c.servidor().setModoHttp(true);
        b.dialogos.encaminhamentos.enqueue(escolha({}, { 1 }, "MARIA JOSE"));

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        // One request and no more, encoded as UTF-8: "Ê" becomes %C3%8A and the space in the name
        // %20.
        QCOMPARE(http.linhas,
            QList<QByteArray> {
                "GET /quorvel?acao=enc&atd=2&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&nme=MARIA%20JOSE&"
                "mul=0&id=ID9&cdc=&sen=G009& HTTP/1.1" });
        QCOMPARE(b.mostrou(QStringLiteral(": Comando enviado com sucesso via HTTP.")), aceito);
        QCOMPARE(b.mostrou(QStringLiteral(": Senha G009 com sucesso.")), aceito);
        QCOMPARE(b.mostrou(QStringLiteral(": Erro ao encaminhar senha G009.")), !aceito);
        QCOMPARE(registros(b), aceito ? QStringList { "G009|ID9|PREFERENCIAL" } : QStringList());
        // After a refusal the call stays listed, so the operator can try again; no log record is
        // written either.
        QCOMPARE(c.chamadasNesteGuiche().legendas(),
            aceito ? QStringList { "G008" } : QStringList({ "G009", "G008" }));
        QVERIFY(ocioso(c));
    }

    // confirmar_senha_encaminhar: on Yes the confirmation is asked for with
    // the call's text while the call is still listed; the call leaves the
    // list either way.
    void confirmacaoAposEncaminhar_data()
    {
        QTest::addColumn<bool>("opcao");
        QTest::addColumn<bool>("sim");
        QTest::newRow("sim") << true << true;
        QTest::newRow("nao") << true << false;
        QTest::newRow("opcao desligada") << false << true;
    }
    void confirmacaoAposEncaminhar()
    {
        QFETCH(bool, opcao);
        QFETCH(bool, sim);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b));
        Ajustar(c, [&](TConfiguracao &v) { v.confirmar_senha_encaminhar = opcao; });
        const QString entrada = c.chamadasNesteGuiche().entrada(0);
        // The answer is queued even with the option off. That row then shows that no question was
        // asked, since perguntas stays empty.
        b.dialogos.respostasSimNao.enqueue(sim);
        b.dialogos.encaminhamentos.enqueue(escolha({}, { 1 }));
        QStringList pedidas;
        QStringList listadasNoPedido;
        // The signal comes during the action, and by the time Executar returns the call has left
        // the list. The captions are therefore copied inside the handler, the only point where it
        // can be seen that G009 was still listed.
        connect(
            &c.encaminhamento(), &EncaminhamentoSenha::confirmacaoPedida, this, [&](const QString &chamada) {
                pedidas << chamada;
                listadasNoPedido = c.chamadasNesteGuiche().legendas();
            });

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        QCOMPARE(b.dialogos.perguntas,
            opcao ? QStringList { "Atenção|Deseja confirmar o atendimento da senha G009?" } : QStringList());
        QCOMPARE(pedidas, opcao && sim ? QStringList { entrada } : QStringList());
        if (opcao && sim)
            QCOMPARE(listadasNoPedido, QStringList({ "G009", "G008" }));
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList { "G008" });

        // The confirmation that follows the forward is the forwarded call's.
        const QByteArray recebido = recebidoAteMarcador(b);
        const qsizetype enc = recebido.indexOf("<des>enc</des>");
        // indexOf gives -1 when there is no confirmation. With enc at 0 or more, con > enc is then
        // false, as the "nao" and "opcao desligada" rows expect; the check of con >= 0 also rules
        // out a confirmation sent ahead of the forward.
        const qsizetype con = recebido.indexOf("<des>con</des><sen>G009</sen>");
        QVERIFY(enc >= 0);
        QCOMPARE(con > enc, opcao && sim);
        QCOMPARE(con >= 0, opcao && sim);
    }

    // Each refusal says why, and nothing is sent, logged or removed.
    void recusas_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("linha");
        // Tells whether the refusal comes before the dialog opens or only after its answer. The
        // first three cases must stop without showing it.
        QTest::addColumn<bool>("dialogo");
        QTest::newRow("desconectado") << "desconectado"
                                      << ": É necessário conectar-se ao servidor primeiro." << false;
        QTest::newRow("lista vazia") << "vazia"
                                     << ": Não há senhas a serem encaminhadas." << false;
        QTest::newRow("sem selecao") << "sem selecao"
                                     << ": É necessário selecionar uma senha." << false;
        QTest::newRow("cancelado") << "cancelado"
                                   << "" << true;
        QTest::newRow("sem atendimento") << "sem atendimento"
                                         << ": É necessário selecionar um atendimento." << true;
        QTest::newRow("nome com barra")
            << "nome"
            << ": Texto inválido no campo Nome associado a senha: o caractere | não é permitido." << true;
        QTest::newRow("servidor com <")
            << "servidor"
            << ": Texto inválido no campo Servidor: o caractere < não é permitido." << true;
    }
    void recusas()
    {
        QFETCH(QString, caso);
        QFETCH(QString, linha);
        QFETCH(bool, dialogo);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // The disconnected case still gets its calls and services, so the missing connection is
        // the only reason left for the refusal.
        QVERIFY(preparar(b, caso != QLatin1String("desconectado")));
        if (caso == QLatin1String("vazia"))
            c.chamadasNesteGuiche().limpar();
        if (caso == QLatin1String("sem selecao"))
            c.chamadasNesteGuiche().setIndiceAtual(-1);
        // Starts from a valid answer and spoils one thing per case, so each message can be traced
        // to a single cause.
        EscolhaEncaminhamento e = escolha({}, { 1 });
        e.ok = caso != QLatin1String("cancelado");
        if (caso == QLatin1String("sem atendimento"))
            e.selecionados = {};
        if (caso == QLatin1String("nome"))
            e.nome = QStringLiteral("MARIA|SILVA");
        if (caso == QLatin1String("servidor"))
            e.servidor = QStringLiteral("127.0.0.1:<1>");
        b.dialogos.encaminhamentos.enqueue(e);
        const QStringList antes = c.chamadasNesteGuiche().legendas();

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        QCOMPARE(b.dialogos.encaminhamentosPedidos.size(), dialogo ? 1 : 0);
        if (!linha.isEmpty())
            QVERIFY2(b.mostrou(linha), qPrintable(c.mensagens().stringList().join('\n')));
        // Only the missing connection also raises a warning box; the other refusals keep to the
        // message list.
        QCOMPARE(b.dialogos.avisos,
            caso == QLatin1String("desconectado")
                ? QStringList { QStringLiteral("É necessário conectar-se ao servidor primeiro.") }
                : QStringList());
        // The disconnected case has no connection to read from, so only the others check that
        // nothing was sent.
        if (caso != QLatin1String("desconectado"))
            QCOMPARE(recebidoAteMarcador(b), QByteArray());
        QCOMPARE(registros(b), QStringList());
        QCOMPARE(c.chamadasNesteGuiche().legendas(), antes);
        QVERIFY(!c.janelas().EncaminhamentoAberto());
        QVERIFY(ocioso(c));
    }

    // QuorvelCliEncServidor.txt: whole lines; this desk's server first when
    // no line is exactly it; a new server is added at the end and written.
    void listaServidores_data()
    {
        QTest::addColumn<QString>("arquivo"); // "%P" stands for this desk's "host:port"
        QTest::addColumn<QStringList>("lista");
        QTest::newRow("sem arquivo") << "<ausente>" << QStringList { "%P" };
        QTest::newRow("so um prefixo do proprio") << "%P0\n10.0.0.9:6502\n"
                                                  << QStringList({ "%P", "%P0", "10.0.0.9:6502" });
        // A line that is exactly the own server keeps its place and is not moved to the front; the
        // carriage returns and the empty line are dropped from the list.
        QTest::newRow("proprio no meio, CRLF, linha vazia") << "10.0.0.9:6502\r\n\r\n%P\r\n"
                                                            << QStringList({ "10.0.0.9:6502", "%P" });
    }
    void listaServidores()
    {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, lista);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // The address is worked out and the file written before preparar, because that is where
        // the list is loaded.
        const QString p = "127.0.0.1:" + QString::number(c.configuracao().Valores().porta_tcp);
        const QString caminho = c.encaminhamento().ArquivoServidores();
        if (arquivo != QLatin1String("<ausente>")) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QString(arquivo).replace("%P", p).toUtf8());
        }
        const QString original = lerArquivo(caminho);
        QVERIFY(preparar(b));
        lista.replaceInStrings("%P", p);
        QCOMPARE(c.encaminhamento().ListaServidoresEncaminhamento, lista);
        QCOMPARE(lerArquivo(caminho), original); // loading writes nothing

        // A server typed without a port gets 6502 and joins the list and the
        // file, even when the forward then stops for want of a service.
        EscolhaEncaminhamento e = escolha(QStringLiteral("10.0.0.7"), {});
        e.indiceServidor = -1;
        b.dialogos.encaminhamentos.enqueue(e);
        c.acoes().Executar(AcaoOperador::EncaminharSenha);
        QVERIFY(b.mostrou(QStringLiteral(": É necessário selecionar um atendimento.")));
        QCOMPARE(c.encaminhamento().ServidorEncaminhamento, QStringLiteral("10.0.0.7:6502"));
        lista << QStringLiteral("10.0.0.7:6502");
        QCOMPARE(c.encaminhamento().ListaServidoresEncaminhamento, lista);
        // The whole list is written, not just the new line: the own server put in at loading is
        // now in the file too, and the line ends become plain "\n".
        QCOMPARE(lerArquivo(caminho), lista.join('\n') + '\n');
        QVERIFY(ocioso(c));

        // The row chosen is preselected next time; a known server is not added again.
        e = escolha(p, {});
        e.indiceServidor = int(lista.indexOf(p));
        b.dialogos.encaminhamentos.enqueue(e);
        c.acoes().Executar(AcaoOperador::EncaminharSenha);
        // No answer is queued for this second run; it is there for what the dialog is offered.
        // Requests 0 and 1 belong to the earlier runs, so request 2 shows the row stored by the
        // run just before it.
        c.acoes().Executar(AcaoOperador::EncaminharSenha);
        QCOMPARE(b.dialogos.encaminhamentosPedidos.size(), 3);
        QCOMPARE(b.dialogos.encaminhamentosPedidos.at(2).indiceServidor, lista.indexOf(p));
        QCOMPARE(b.dialogos.encaminhamentosPedidos.at(2).servidores, lista);
        QCOMPARE(lerArquivo(caminho), lista.join('\n') + '\n');
        QCOMPARE(recebidoAteMarcador(b), QByteArray());
    }

    // To another server: the command arrives there whole; only then the
    // success line, the call leaves the list and the record is written.
    void outroServidor()
    {
        Simulador outro;
        QVERIFY(outro.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b));
        const QString servidor = "127.0.0.1:" + QString::number(outro.tcp);
        b.dialogos.encaminhamentos.enqueue(escolha(servidor, { 1 }));

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        // Nothing is done before the bytes have left.
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList({ "G009", "G008" }));
        QCOMPARE(registros(b), QStringList());
        QVERIFY(!b.mostrou(Sucesso));
        QTRY_VERIFY_WITH_TIMEOUT(b.mostrou(Sucesso), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(outro),
            QStringList { comandoEnc("G009", "ID9", "MARIA", "", "<cod_atd>2</cod_atd>") }, 5000);
        // Seen from the other side: that server lists G009 under service 2 with its identity and
        // name, so the command was accepted there and not merely received.
        QTRY_VERIFY_WITH_TIMEOUT(
            outro.get(QStringLiteral("/simulador?acao=lista")).contains(QStringLiteral("G009|2|ID9|MARIA")),
            5000);
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList { "G008" });
        // The file must follow the list once the forward succeeds, just as it does for the own
        // server.
        QCOMPARE(sto(b), "<sng>" + c.chamadasNesteGuiche().entrada(0) + "</sng><cng>G008</cng>\n");
        QCOMPARE(registros(b), QStringList { "G009|ID9|PREFERENCIAL" });
        QCOMPARE(b.vezes(Sucesso), 1);
        QVERIFY(!b.mostrou(QStringLiteral(": Senha G009 com sucesso."))); // the own server's line
        QTRY_VERIFY_WITH_TIMEOUT(ocioso(c), 5000);
        QVERIFY(c.encaminhamento().ListaServidoresEncaminhamento.contains(servidor));
        // The primary server got nothing.
        QCOMPARE(recebidoAteMarcador(b), QByteArray());
    }

    // The program closes while forwards still wait for another server: each
    // is said so in the message list and the log, and its call stays listed.
    void fechadoComEncaminhamentosPendentes()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QCOMPARE(c.RecuperarLog(), 0); // the log file of the data folder, as at start
        QVERIFY(preparar(b));
        // Its port refuses connections, so neither forward could be delivered even if the event
        // loop ran.
        const PortaRecusada outro;
        const QString servidor = "127.0.0.1:" + QString::number(outro.porta());
        b.dialogos.encaminhamentos.enqueue(escolha(servidor, { 1 }));
        b.dialogos.encaminhamentos.enqueue(escolha(servidor, { 0 }, "JOSE"));
        c.acoes().Executar(AcaoOperador::EncaminharSenha); // G009
        // G009 stays listed while its forward waits, so G008 is still at row 1 and has to be
        // selected by hand.
        c.chamadasNesteGuiche().setIndiceAtual(1);
        c.acoes().Executar(AcaoOperador::EncaminharSenha); // G008
        // No event loop has run since the two actions, so both forwards must still be queued here.
        QCOMPARE(c.servidorSecundario().ComandosServidorSecundario().size(), 2);

        c.Encerrar(); // before the event loop has connected anywhere

        for (const char *sen : { "G009", "G008" })
            QCOMPARE(b.vezes(QStringLiteral(": Encaminhamento da senha ") + sen + " para o servidor "
                         + servidor + QStringLiteral(" não concluído: o programa foi fechado.")),
                1);
        // Read back from disk, since after closing only what reached the file is left to tell that
        // the forwards were not completed.
        const QString log = lerArquivo(c.DiretorioDados() + QStringLiteral("QuorvelCli.log"));
        QCOMPARE(log.count(QStringLiteral("<operacao>encaminhamento nao concluido</operacao>")), 2);
        QVERIFY(log.contains(QStringLiteral("<senha>G009</senha><identidade>ID9</identidade>")));
        QVERIFY(log.contains(QStringLiteral("<senha>G008</senha><identidade>ID8</identidade>")));
        QVERIFY(!c.servidorSecundario().Pendente());
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList({ "G009", "G008" }));
    }

    // B cannot be reached, then a forward to C: C receives only its own
    // command; B's ticket is reported and stays listed, and is never retried.
    void servidorInalcancavelDepoisOutro()
    {
        Simulador outro;
        QVERIFY(outro.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b));
        const PortaRecusada recusada;
        const QString fechado = "127.0.0.1:" + QString::number(recusada.porta());
        b.dialogos.encaminhamentos.enqueue(escolha(fechado, { 1 }));
        // The answers are consumed in order, so the first goes with G009 and the closed port, the
        // second with G008 and the simulator.
        b.dialogos.encaminhamentos.enqueue(escolha("127.0.0.1:" + QString::number(outro.tcp), { 0 }, "JOSE"));

        c.acoes().Executar(AcaoOperador::EncaminharSenha); // G009 to B
        c.chamadasNesteGuiche().setIndiceAtual(1);
        c.acoes().Executar(AcaoOperador::EncaminharSenha); // G008 to C

        // Waits longer than the other tests, because the failed connection has to end before the
        // second forward gets its turn.
        QTRY_VERIFY_WITH_TIMEOUT(ocioso(c), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(outro),
            QStringList { comandoEnc("G008", "ID8", "JOSE", "", "<cod_atd>1</cod_atd>") }, 5000);
        QVERIFY(b.mostrou(": Erro em " + fechado));
        // Exactly one failure line: a second one would mean that the forward had been tried again.
        QCOMPARE(b.vezes(": Erro ao encaminhar senha G009 para o servidor " + fechado + "."), 1);
        QCOMPARE(b.vezes(Sucesso), 1);
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList { "G009" });
        QCOMPARE(registros(b), QStringList { "G008|ID8|GERAL" });
        // The file must agree with the list: G009, not delivered, is kept, and G008, delivered, is
        // gone.
        QVERIFY(sto(b).contains(QStringLiteral("<cng>G009</cng>")));
        QVERIFY(!sto(b).contains(QStringLiteral("G008")));
        // Nothing is left to go anywhere later: a later forward to C is the
        // only command C gets next (a G009 still queued would go before it).
        c.chamador().InserirChamadaNesteGuiche("G010", "GERAL", "1", "ID10", "");
        // The new call goes on top, so row 0 is G010, while G009 stays below it and must not be
        // sent along.
        c.chamadasNesteGuiche().setIndiceAtual(0);
        b.dialogos.encaminhamentos.enqueue(escolha("127.0.0.1:" + QString::number(outro.tcp), { 0 }, "ANA"));
        c.acoes().Executar(AcaoOperador::EncaminharSenha);
        QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(outro).size(), 2, 5000);
        QCOMPARE(encRecebidos(outro).at(1), comandoEnc("G010", "ID10", "ANA", "", "<cod_atd>1</cod_atd>"));
        QTRY_VERIFY_WITH_TIMEOUT(ocioso(c), 5000);
        QCOMPARE(encRecebidos(outro).size(), 2);
    }

    // A forward asked for while a secondary connection is open goes
    // afterwards, to its own server only.
    void duranteConexaoAberta_data()
    {
        QTest::addColumn<bool>("mesmoServidor");
        QTest::newRow("outro servidor") << false;
        QTest::newRow("o mesmo servidor") << true;
    }
    void duranteConexaoAberta()
    {
        QFETCH(bool, mesmoServidor);
        Simulador s1, s2;
        // Both simulators run in both rows, so the same-server row can also check that the second
        // one received nothing.
        QVERIFY(s1.iniciar());
        QVERIFY(s2.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b));
        const QString servidor1 = "127.0.0.1:" + QString::number(s1.tcp);
        const QString servidor2 = mesmoServidor ? servidor1 : "127.0.0.1:" + QString::number(s2.tcp);
        b.dialogos.encaminhamentos.enqueue(escolha(servidor1, { 1 }));
        b.dialogos.encaminhamentos.enqueue(escolha(servidor2, { 0 }, "JOSE"));
        bool segundo = false;
        bool conectadoNoSegundo = false;
        connect(&c.servidorSecundario().LTCPSec(), &ConexaoSecundaria::conectado, this, [&] {
            // The signal may come again when the second forward connects. std::exchange returns
            // the old value, so only the first signal starts another forward; without the guard
            // the handler would ask for one on each connection.
            if (std::exchange(segundo, true))
                return;
            // Recorded inside the handler to prove the premise of the test: the second forward
            // really was asked for with the connection open.
            conectadoNoSegundo = c.servidorSecundario().LTCPSec().Conectado();
            // G009 may or may not still be in the list at this moment, so the row of G008 is
            // looked up by its caption.
            c.chamadasNesteGuiche().setIndiceAtual(int(c.chamadasNesteGuiche().legendas().indexOf("G008")));
            c.acoes().Executar(AcaoOperador::EncaminharSenha);
        });

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        QTRY_VERIFY_WITH_TIMEOUT(segundo, 5000);
        QVERIFY(conectadoNoSegundo);
        QTRY_VERIFY_WITH_TIMEOUT(ocioso(c), 5000);
        const QString g9 = comandoEnc("G009", "ID9", "MARIA", "", "<cod_atd>2</cod_atd>");
        const QString g8 = comandoEnc("G008", "ID8", "JOSE", "", "<cod_atd>1</cod_atd>");
        // On the same server the order of arrival matters too: the command asked for first comes
        // first.
        if (mesmoServidor) {
            QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(s1), QStringList({ g9, g8 }), 5000);
            QCOMPARE(encRecebidos(s2), QStringList());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(s1), QStringList { g9 }, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(s2), QStringList { g8 }, 5000);
        }
        QCOMPARE(b.vezes(Sucesso), 2);
        QCOMPARE(c.chamadasNesteGuiche().count(), 0);
        QCOMPARE(registros(b), QStringList({ "G009|ID9|PREFERENCIAL", "G008|ID8|GERAL" }));
        // Both calls have left, so the file must exist and be empty; a missing file would give
        // "<ausente>" and fail.
        QCOMPARE(sto(b), QString());
    }

    // A call announced and a service list received while TForm7 is open, and
    // the new call selected: the original call is forwarded, to the service
    // the operator saw, and it is the one that leaves the list.
    void chmDuranteDialogo_data()
    {
        QTest::addColumn<bool>("outroServidor");
        QTest::newRow("proprio servidor") << false;
        QTest::newRow("outro servidor") << true;
    }
    void chmDuranteDialogo()
    {
        QFETCH(bool, outroServidor);
        Simulador outro;
        // The own-server row needs no second server, so the simulator is started only for the
        // other one.
        if (outroServidor)
            QVERIFY(outro.iniciar());
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b));
        b.dialogos.encaminhamentos.enqueue(
            escolha(outroServidor ? "127.0.0.1:" + QString::number(outro.tcp) : QString(), { 1 }));
        // Runs inside the Executar call below, while the dialog counts as open, and changes what a
        // late lookup would find: the selected row and the service list.
        b.dialogos.duranteDialogo = [&] {
            b.servidor->enviar(QByteArray("<cmd><des>chm</des><sen>G010</sen><gch>3</gch><atd>GERAL</atd>"
                                          "<cod_atd>1</cod_atd><id>ID10</id><nme></nme><txt_gch>GUICHÊ"
                                          "</txt_gch></cmd>"));
            // Waiting here runs the event loop, so the command from the server is handled before
            // the dialog returns. A failed check leaves only this callback, not the test.
            QVERIFY(QTest::qWaitFor([&] { return c.chamadasNesteGuiche().count() == 3; }, 5000));
            // The chosen row 1 was PREFERENCIAL, code 2, when the dialog opened, and is GERAL,
            // code 1, in this new list. Looking the row up after the dialog would send code 1,
            // while the test expects 2.
            c.servidor().setAtendimentosServidor({ "7=CAIXA", "1=GERAL" });
            // Selects G010, now on top. Taking the call from the current selection after the
            // dialog would forward and remove it in place of G009.
            c.chamadasNesteGuiche().setIndiceAtual(0);
        };

        c.acoes().Executar(AcaoOperador::EncaminharSenha);

        const QString esperado = comandoEnc("G009", "ID9", "MARIA", "", "<cod_atd>2</cod_atd>");
        if (outroServidor) {
            QTRY_VERIFY_WITH_TIMEOUT(ocioso(c), 5000);
            QTRY_COMPARE_WITH_TIMEOUT(encRecebidos(outro), QStringList { esperado }, 5000);
            QCOMPARE(recebidoAteMarcador(b), QByteArray());
        } else {
            QCOMPARE(recebidoAteMarcador(b), esperado.toUtf8());
        }
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList({ "G010", "G008" }));
        QVERIFY(sto(b).contains(QStringLiteral("<cng>G010</cng>")));
        QVERIFY(!sto(b).contains(QStringLiteral("G009")));
        // Keeps only the records of G009, so whatever the arrival of G010 logs does not matter
        // here.
        QCOMPARE(registros(b).filter(QStringLiteral("G009|")), QStringList { "G009|ID9|PREFERENCIAL" });
    }
};

// Runs on QCoreApplication, so no display is needed; the dialogs are answered by the bench, and
// the event loop still serves the sockets.
QTEST_GUILESS_MAIN(TstEncaminhamento)
#include "tst_encaminhamento.moc"
