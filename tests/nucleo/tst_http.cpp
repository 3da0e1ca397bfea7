// The HTTP requests to the queue server: what reaches the server, what
// counts as a queue server's answer, and a window that keeps working while
// a request waits.
#include "app/cliente.h"
#include "bancadaligacao.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "link/clientehttp.h"
#include "link/urlhttp.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "servidorhttproteirizado.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quorvel;

namespace {

// The value of parameter `nome` in a request line, decoded as a server does.
QString parametro(const QByteArray &linha, const QString &nome)
{
    // A request line reads "GET /quorvel?acao=cnx& HTTP/1.1", so the target is the second piece.
    // value() gives an empty array when no request arrived, and the search then ends at the absent
    // marker instead of running out of range.
    const QByteArray alvo = linha.split(' ').value(1);
    // Without a "?" indexOf gives -1, so mid(0) keeps the whole target.
    const QByteArray consulta = alvo.mid(alvo.indexOf('?') + 1);
    // The client closes its query with "&", so the last piece is empty. It has no "=" and is
    // passed over.
    for (const QByteArray &par : consulta.split('&')) {
        const qsizetype igual = par.indexOf('=');
        // Splitting comes before decoding: an escaped "&" or "=" inside a value must not cut it.
        // The first "=" divides name from value, the first pair with the name wins, and "+" stays
        // a plus sign because fromPercentEncoding does not turn it into a space.
        if (igual > 0 && QString::fromUtf8(QByteArray::fromPercentEncoding(par.left(igual))) == nome)
            return QString::fromUtf8(QByteArray::fromPercentEncoding(par.mid(igual + 1)));
    }
    // The marker tells a parameter that was not sent from one sent empty, such as "nme=", which
    // gives an empty string.
    return QStringLiteral("<ausente>");
}

// A complete client on scripted dialogs, an adjustable clock and recorded processes. The client
// takes pointers to the members above it and the path of the temporary folder, so it must stay the
// last member: it is built after them and destroyed before them.
struct Mesa {
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    QTemporaryDir pasta;
    Cliente cliente { Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta.path()) };

    // The port is the client's TCP setting. The HTTP address is worked out from that same number,
    // which is why the tests pass portaTcpDoCliente() here and to MontarUrlHttp alike.
    explicit Mesa(int portaTcp)
    {
        // The name and the desk number set here return in the expected request lines as ope=ANA
        // and guiche=3, so a change here must be carried into those lines.
        Ajustar(cliente, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ANA"); });
        Ajustar(cliente, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("3"); });
        Ajustar(cliente, [&](TConfiguracao &v) { v.host_ip = QStringLiteral("127.0.0.1"); });
        Ajustar(cliente, [&](TConfiguracao &v) { v.porta_tcp = portaTcp; });
        // GERAL is the name that the scripted replies give code 1, which is how a call made for
        // this desk comes to send atd=1.
        cliente.atendimentosGuiche().Definir({ QStringLiteral("GERAL") }, -1);
    }
    bool mostrou(const QString &texto) const
    {
        // Each message starts with the time as "hh:mm:ss", eight characters. They are dropped and
        // the rest is compared whole, so the text searched for must begin with ": ".
        for (const QString &l : cliente.mensagens().stringList())
            if (l.mid(8) == texto)
                return true;
        return false;
    }
};

} // namespace

// QtTest runs a slot once for each row of the slot with the same name plus "_data". Servers and
// clients are locals of the test body, so recorded request lines do not carry over from one row to
// the next.
class TstHttp : public QObject {
    Q_OBJECT

private slots:
    void valoresChegamIntactos_data()
    {
        QTest::addColumn<QString>("valor");
        // Nearly every value holds something a query could misread: a separator, a percent sign, a
        // space or a letter outside ASCII. The lone space also shows that values are not trimmed.
        for (const char *v : { "ANA", "Ana Maria", "Ana&clas=4", "a=b", "1+1", "#7", "100%", "GUICHÊ", "a/b",
                 "x?y", "<b>|", " " })
            QTest::newRow(v) << QString::fromUtf8(v);
    }
    void valoresChegamIntactos()
    {
        QFETCH(QString, valor);
        ServidorHttpRoteirizado servidor;
        ClienteHttp http;
        // The value under test sits between two fixed parameters. If "Ana&clas=4" went out
        // unescaped, the server would read ope as "Ana" and find an extra clas of "4"; the checks
        // on guiche and clas catch that.
        const QUrl url = MontarUrlHttp(QStringLiteral("127.0.0.1"), servidor.portaTcpDoCliente(), "/quorvel",
            { { "acao", "prx" }, { "ope", valor }, { "guiche", "3" } });
        // Requisitar returns only after the reply or a failure, so the server's list can be read
        // on the next line without waiting.
        QVERIFY(http.Requisitar(url));
        QCOMPARE(servidor.linhas.size(), 1);
        QCOMPARE(parametro(servidor.linhas.at(0), QStringLiteral("ope")), valor);
        QCOMPARE(parametro(servidor.linhas.at(0), QStringLiteral("guiche")), QStringLiteral("3"));
        QCOMPARE(parametro(servidor.linhas.at(0), QStringLiteral("clas")), QStringLiteral("<ausente>"));
    }

    // Plain values go as they are; names, "=", "&" and the closing "&" too.
    void linhaDoPedido()
    {
        ServidorHttpRoteirizado servidor;
        ClienteHttp http;
        // The parameters must leave in the order given. "MESA 3" becomes MESA%203, with %20 and
        // not a plus sign, while the minus of "-3" needs no escape.
        QVERIFY(http.Requisitar(
            MontarUrlHttp(QStringLiteral("127.0.0.1"), servidor.portaTcpDoCliente(), "/quorvel",
                { { "acao", "prx" }, { "atd", "1" }, { "guiche", "-3" }, { "txtgch", "MESA 3" },
                    { "ope", "ANA" } })));
        // value(0) gives an empty array if nothing arrived, so the test fails with a readable
        // difference instead of an index error.
        QCOMPARE(servidor.linhas.value(0),
            QByteArray("GET /quorvel?acao=prx&atd=1&guiche=-3&txtgch=MESA%203&ope=ANA& HTTP/1.1"));
    }

    // A host that is not a plain name or address never becomes a request.
    void hostQueMudariaOPedido_data()
    {
        QTest::addColumn<QString>("host");
        // Pasted into an address as text, each of these would move the request: the first to
        // another path, the second to another port, and the third would turn "a" into a user name.
        QTest::newRow("caminho") << "127.0.0.1/outro";
        QTest::newRow("porta") << "127.0.0.1:80";
        QTest::newRow("usuario") << "a@127.0.0.1";
        QTest::newRow("vazio") << "";
    }
    void hostQueMudariaOPedido()
    {
        QFETCH(QString, host);
        // The refusal shows as an invalid QUrl, and Requisitar must answer false to that same URL,
        // so a caller can pass the result on without testing it first.
        QVERIFY(!MontarUrlHttp(host, 6502, "/quorvel", { { "acao", "cnx" } }).isValid());
        ClienteHttp http;
        QVERIFY(!http.Requisitar(MontarUrlHttp(host, 6502, "/quorvel", { { "acao", "cnx" } })));
    }

    // While a request waits, events keep being handled, a second request is
    // refused at once instead of nesting, and the wait ends at the time-out.
    void esperaSemResposta()
    {
        ServidorHttpRoteirizado servidor;
        // The server still records the request line but sends nothing back, which holds the client
        // in its wait until the time-out.
        servidor.responder = false;
        ClienteHttp http;
        const QUrl url
            = MontarUrlHttp(QStringLiteral("127.0.0.1"), servidor.portaTcpDoCliente(), "/quorvel", {});
        int ticks = 0;
        bool segundoRecusado = false;
        QTimer relogio;
        relogio.setInterval(20);
        // This runs from inside the Requisitar call below, which is possible only because that
        // call keeps an event loop going. The captured locals are declared before the timer and so
        // outlive it.
        connect(&relogio, &QTimer::timeout, this, [&] {
            ++ticks;
            // The second tick comes at about 40 ms, well inside the 600 ms wait, and the attempt
            // is made once. ocupado() is read after the refusal to show that the refused call did
            // not clear the state of the first one.
            if (ticks == 2)
                segundoRecusado = !http.Requisitar(url) && http.ocupado();
        });
        relogio.start();
        QVERIFY(!http.Requisitar(url, 600));
        relogio.stop();
        // A 20 ms timer over 600 ms gives about 30 ticks. Asking for 5 leaves room for a slow
        // machine and still fails if the wait blocks the events.
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QVERIFY(segundoRecusado);
        QVERIFY(!http.ocupado());
        // One line means that the refused request was not queued or sent later.
        QCOMPARE(servidor.linhas.size(), 1);
    }

    // What the connect reply sets, and what a queue server's reply is.
    void respostaDeConexao_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("modoHttp");
        QTest::addColumn<int>("intervalo"); // ms of TimerGeral, 0 when stopped
        QTest::addColumn<QString>("hash");
        // taviso is in seconds and the timer in milliseconds, so 30 gives 30000. The hash is
        // expected between angle brackets, which is why a reply without one gives "<>" in the rows
        // below.
        QTest::newRow("completa") << 200
                                  << QByteArray(
                                         "<hash>0123456789abcdef0123456789abcdef</hash><taviso>30</taviso>"
                                         "<raut>0</raut><atend><codigo>1</codigo><nome_principal>GERAL"
                                         "</nome_principal></atend><ver>3.9.1.0</ver>")
                                  << true << 30000 << "<0123456789abcdef0123456789abcdef>";
        // One known tag is enough to be taken for a queue server. With no taviso the poll runs at
        // its default of 10 seconds.
        QTest::newRow("sem hash nem taviso") << 200 << QByteArray("<ver>1</ver>") << true << 10000 << "<>";
        // A taviso that is not a number falls back to the default, while the readable 0 and -5 of
        // the next rows stop the poll.
        QTest::newRow("taviso ilegível")
            << 200 << QByteArray("<taviso>abc</taviso>") << true << 10000 << "<>";
        QTest::newRow("taviso 0: sem consulta")
            << 200 << QByteArray("<taviso>0</taviso>") << true << 0 << "<>";
        QTest::newRow("taviso negativo") << 200 << QByteArray("<taviso>-5</taviso>") << true << 0 << "<>";
        QTest::newRow("outro serviço web") << 200 << QByteArray("<html>ola</html>") << false << 0 << "<>";
        // The body alone would pass, so this row shows that the status is tested too. The "x" of
        // its hash must not be stored either.
        QTest::newRow("404") << 404 << QByteArray("<hash>x</hash><ver>1</ver>") << false << 0 << "<>";
    }
    void respostaDeConexao()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, modoHttp);
        QFETCH(int, intervalo);
        QFETCH(QString, hash);
        ServidorHttpRoteirizado servidor;
        servidor.status = status;
        servidor.corpo = corpo;
        Mesa mesa(servidor.portaTcpDoCliente());
        Cliente &c = mesa.cliente;
        c.conexao().ConectarDesconectar();
        QCOMPARE(c.servidor().ModoHttp(), modoHttp);
        // HTTP is tried first, and the TCP line appears when the answer is not a queue server's.
        // The two outcomes exclude each other, hence the negation.
        QCOMPARE(mesa.mostrou(QStringLiteral(": Conectando em 127.0.0.1 via TCP...")), !modoHttp);
        // A stopped QTimer keeps its last interval, so the interval is read only while the timer
        // is active and 0 stands for stopped.
        QCOMPARE(
            c.conexaoHttp().TimerGeral.isActive() ? c.conexaoHttp().TimerGeral.interval() : 0, intervalo);
        QCOMPARE(c.servidor().HashSenhaAcesso(), hash);
        // The connect request goes out in every row, even where the reply is then turned down.
        QCOMPARE(parametro(servidor.linhas.value(0), QStringLiteral("acao")), QStringLiteral("cnx"));
        if (modoHttp) // the operator logon follows the connect request
            QCOMPARE(parametro(servidor.linhas.value(1), QStringLiteral("acao")), QStringLiteral("logon"));
    }

    // The connect request, the operator logon after it and the logoff of the
    // toggle and of the close, each seen whole; the access code only when
    // the server asks for it.
    void linhasDeLogonELogoff_data()
    {
        QTest::addColumn<bool>("codigo");
        QTest::newRow("sem codigo de acesso") << false;
        QTest::newRow("com codigo de acesso") << true;
    }
    void linhasDeLogonELogoff()
    {
        QFETCH(bool, codigo);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        ServidorHttpRoteirizado &http = b.servidor->http;
        // This reply serves the cnx action alone. raut 1 makes the client send an access code and
        // raut 0 leaves it empty. taviso 0 keeps the poll stopped; a see request among the lines
        // would upset the exact counts below.
        http.porAcao.insert("cnx",
            { 200,
                "<hash></hash><taviso>0</taviso><raut>" + QByteArray(codigo ? "1" : "0")
                    + "</raut><atend><codigo>1</codigo><nome_principal>GERAL</nome_principal></atend>"
                      "<ver>1</ver>" });
        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp());
        QTRY_VERIFY(b.mostrou(QStringLiteral(": Conexão OK."))); // the TCP link beside it
        // The code comes from the client, so it is read back and encoded the way the client
        // encodes it before the expected lines are built.
        const QByteArray aces = CodificarValorHttp(c.conexaoHttp().CodigoAcesso);
        QCOMPARE(aces.isEmpty(), !codigo);
        const QByteArray logon = "GET /operador?acao=logon&guiche=3&nome=ANA&aces=" + aces + "& HTTP/1.1";
        const QByteArray logoff = "GET /operador?acao=logoff&guiche=3&nome=ANA&aces=" + aces + "& HTTP/1.1";
        // The connect request comes before the logon. The logon uses another path, /operador, and
        // carries the name as nome where the connect request uses ope.
        QCOMPARE(
            http.linhas, QList<QByteArray>({ "GET /quorvel?acao=cnx&guiche=3&ope=ANA& HTTP/1.1", logon }));
        c.conexao().ConectarDesconectar(); // the toggle's logoff
        QCOMPARE(http.linhas.size(), 3);
        QCOMPARE(http.linhas.at(2), logoff);
        // Connecting again adds a cnx at index 3 and a logon at index 4. That logon must equal the
        // first, so the access code stays the same across connections of one client.
        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp());
        c.Encerrar(); // the close's logoff, in HTTP mode
        // Three lines from the first round, then cnx and logon, then the logoff of the close: six
        // in all.
        QCOMPARE(http.linhas.size(), 6);
        QCOMPARE(http.linhas.at(4), logon);
        QCOMPARE(http.linhas.at(5), logoff);
    }

    // The waiting-list poll: its request, and what counts as a list. An
    // error status or a body that is not a list is a failed poll: the list
    // shown stays and the failure line says so.
    void consultaDaListaDeEspera_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("lista");
        QTest::addColumn<QStringList>("senhas");
        const QByteArray b = "G002|1|20261214100100002||";
        QTest::newRow("lista nova") << 200 << "<err>0</err><sen>" + b + "</sen>" << true << QStringList { b };
        QTest::newRow("lista sem err") << 200 << "<sen>" + b + "</sen>" << true << QStringList { b };
        // With err 0 and no sen the queue is empty, so the list shown must be cleared and not
        // kept.
        QTest::newRow("fila vazia") << 200 << QByteArray("<err>0</err>") << true << QStringList {};
        // An empty body counts as an empty list under status 200, but the same body under 500 is a
        // failed poll.
        QTest::newRow("corpo vazio") << 200 << QByteArray() << true << QStringList {};
        QTest::newRow("503 com lista")
            << 503 << "<err>0</err><sen>" + b + "</sen>" << false << QStringList {};
        QTest::newRow("404 de um proxy")
            << 404 << QByteArray("<html><body>404 Not Found</body></html>") << false << QStringList {};
        QTest::newRow("500 vazio") << 500 << QByteArray() << false << QStringList {};
        // Text that holds neither err nor sen is another page. Taking it for an empty queue would
        // wipe the list on screen.
        QTest::newRow("200 de outra pagina")
            << 200 << QByteArray("<html>ola</html>") << false << QStringList {};
        QTest::newRow("err diferente de 0")
            << 200 << "<err>3</err><sen>" + b + "</sen>" << false << QStringList {};
    }
    void consultaDaListaDeEspera()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, lista);
        QFETCH(QStringList, senhas);
        ServidorHttpRoteirizado servidor;
        Mesa mesa(servidor.portaTcpDoCliente());
        Cliente &c = mesa.cliente;
        // Services and mode are set by hand instead of connecting, so the server records the polls
        // and nothing else.
        c.servidor().setAtendimentosServidor({ QStringLiteral("1=GERAL") });
        c.servidor().setModoHttp(true);
        const QString a = QStringLiteral("G001|1|20261214100000001||");
        // A good first poll puts one ticket on screen. Without it, a failed second poll would have
        // nothing to keep and the comparison would prove little.
        servidor.porAcao.insert("see", { 200, "<err>0</err><sen>" + a.toUtf8() + "</sen>" });
        // The timer's handler is called directly, so the test does not wait for an interval.
        c.conexaoHttp().TimerGeralTimer();
        QCOMPARE(servidor.linhas, QList<QByteArray> { "GET /quorvel?acao=see&guiche=3&ope=ANA& HTTP/1.1" });
        QCOMPARE(c.espera().SenhasExibidas(), QStringList { a });
        QCOMPARE(c.atendimentosGuiche().modelo()->index(0, 0).data().toString(), QStringLiteral("GERAL"));
        const QString falha
            = QStringLiteral(": Erro ao carregar lista de senhas em espera de 127.0.0.1 via HTTP.");
        // mostrou searches all messages so far. The failure line must be absent here for the last
        // check to speak of the second poll.
        QVERIFY(!mesa.mostrou(falha));

        servidor.porAcao.insert("see", { status, corpo });
        c.conexaoHttp().TimerGeralTimer();
        QCOMPARE(servidor.linhas.size(), 2);
        // In the failing rows the senhas column is not used; the list from the first poll is
        // expected instead.
        QCOMPARE(c.espera().SenhasExibidas(), lista ? senhas : QStringList { a });
        QCOMPARE(mesa.mostrou(falha), !lista);
    }

    // An operation counts as accepted only on a 2xx reply whose err is "0":
    // an error page never does, whatever its body.
    void respostaDeOperacao_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("aceita") << 200 << QByteArray("<err>0</err>") << true;
        QTest::newRow("500 com err 0") << 500 << QByteArray("<err>0</err>") << false;
        QTest::newRow("404 de um proxy") << 404 << QByteArray("<html>404</html>") << false;
        QTest::newRow("recusada") << 200 << QByteArray("<err>2</err>") << false;
    }
    void respostaDeOperacao()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, aceita);
        ServidorHttpRoteirizado servidor;
        // corpo answers every action without an entry of its own in porAcao, here the connect
        // request and the logon.
        servidor.corpo
            = "<atend><codigo>1</codigo><nome_principal>GERAL</nome_principal></atend><ver>1</ver>";
        Mesa mesa(servidor.portaTcpDoCliente());
        Cliente &c = mesa.cliente;
        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp());
        servidor.porAcao.insert("prx", { status, corpo });
        c.chamador().ChamarProxima();
        // The service name GERAL has been turned into code 1 through the connect reply, and the Ê
        // of the desk text goes out as its two UTF-8 bytes, C3 8A.
        QCOMPARE(servidor.linhas.last(),
            QByteArray("GET /quorvel?acao=prx&atd=1&guiche=3&txtgch=GUICH%C3%8A&ope=ANA& HTTP/1.1"));
        // Just one of the two lines may appear, so a reply cannot count as both accepted and
        // refused.
        QCOMPARE(mesa.mostrou(QStringLiteral(": Comando enviado com sucesso via HTTP.")), aceita);
        QCOMPARE(
            mesa.mostrou(QStringLiteral(": O servidor não confirmou o comando enviado via HTTP.")), !aceita);
    }

    // In HTTP mode a call the server does not accept says so once; nothing
    // goes by TCP instead.
    void operacaoRecusada()
    {
        ServidorHttpRoteirizado servidor;
        servidor.corpo
            = "<atend><codigo>1</codigo><nome_principal>GERAL</nome_principal></atend><ver>1</ver>";
        Mesa mesa(servidor.portaTcpDoCliente());
        Cliente &c = mesa.cliente;
        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp());
        // The mode is settled by now, so changing the common body affects the call and not the
        // connection.
        servidor.corpo = "<err>2</err><msg>Atendimento não chamado por este guichê.</msg>";
        c.chamador().ChamarProxima();
        QVERIFY(mesa.mostrou(QStringLiteral(": O servidor não confirmou o comando enviado via HTTP.")));
        // The success line must still be missing at this point; otherwise the last check could
        // pass without the second call being accepted.
        QVERIFY(!mesa.mostrou(QStringLiteral(": Comando enviado com sucesso via HTTP.")));
        QCOMPARE(parametro(servidor.linhas.last(), QStringLiteral("acao")), QStringLiteral("prx"));
        servidor.corpo = "<err>0</err>";
        c.chamador().ChamarProxima();
        QVERIFY(mesa.mostrou(QStringLiteral(": Comando enviado com sucesso via HTTP.")));
    }
};

// The guiless main gives the test a core application, whose events the timers and sockets need,
// without a display. The moc file is included below because the Q_OBJECT class is declared in this
// source and not in a header.
QTEST_GUILESS_MAIN(TstHttp)
#include "tst_http.moc"
