/*
 * Feeds a desk client with waiting lists as raw server text and checks what comes out: display
 * lines, the entries behind them, counts per service, alerts, log messages and model signals. Text
 * enters through ReceberEsperaTcp, or through ReceberRespostaSee when the server is in HTTP mode,
 * and the getters of espera() are read right after. Clock, dialogs and process launcher are test
 * doubles shared by the whole test object, while each test builds its own Cliente from them.
 * Several tests compare a client that followed a sequence of lists with one that saw only the
 * last, since both must show the same. Slots ending in _data fill the table that Qt Test runs the
 * slot of the same name over, one row at a time.
 */
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "link/senhaespera.h"
#include "link/textolista.h"
#include "ports/tocarsom.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/calculoespera.h"
#include "state/listaespera.h"

#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel;

namespace {

// A waiting-list entry: the identity carries the issue time in characters 9-14.
QString entrada(const QString &senha, const QString &codigo, const QString &hhnnss, const QString &nome = {},
    const QString &estado = QStringLiteral("2"))
{
    // The order is number, service code, identity, name, state, so entrada("7", "2", "102100")
    // gives 7|2|202612141021000001||2. The date and the final 0001 are fixed, so two entries with
    // the same time share their identity and differ only in the other fields. The default state 2
    // adds no state text to a line.
    return QStringList { senha, codigo, QStringLiteral("20261214") + hhnnss + QStringLiteral("0001"), nome,
        estado }
        .join(QLatin1Char('|'));
}

// Serves one fixed body over HTTP to every request, optionally after a delay.
class ServidorHttp : public QObject {
public:
    // Read when a request is complete, so a test can change the body or the status between two
    // fetches.
    QByteArray corpo;
    QByteArray status = "200 OK";
    int atrasoMs = 0;
    // Request targets in order of arrival, query included, which lets a test prove that a fetch
    // really reached the server.
    QStringList caminhos;

    ServidorHttp()
    {
        // With no port given the system picks a free one on the loopback interface. Callers must
        // therefore build their URL from porta().
        QVERIFY(m_servidor.listen(QHostAddress::LocalHost));
        // Takes each waiting connection until none is left. The socket is the context of its own
        // readyRead connection, so the handler goes away together with the socket.
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, s, [this, s] { ler(s); });
        });
    }
    quint16 porta() const { return m_servidor.serverPort(); }

private:
    void ler(QTcpSocket *s)
    {
        // A request may arrive in several pieces, and readyRead fires for each of them. The pieces
        // are gathered per socket, and operator[] starts an empty buffer the first time a socket
        // is seen.
        QByteArray &pedido = m_pedidos[s];
        pedido += s->readAll();
        if (!pedido.contains("\r\n\r\n"))
            return;
        // The second word of the request line: "GET /fila?g=1 HTTP/1.1" gives "/fila?g=1". This is
        // reached only once the blank line that ends the headers has come in.
        caminhos << QString::fromLatin1(pedido.split(' ').value(1));
        // Content-Length counts bytes, and corpo is already encoded, so size() is right for
        // accented names too: a four-letter name with one accented letter takes five bytes in
        // UTF-8.
        const QByteArray resposta = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\n"
            + "Content-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
        // The answer is captured by value, so it is the one built when the request came, whatever
        // corpo holds once the delay is over. With the socket as context the timer does nothing if
        // the socket is gone by then, and disconnectFromHost closes only after the written bytes
        // have been sent.
        QTimer::singleShot(atrasoMs, s, [s, resposta] {
            s->write(resposta);
            s->disconnectFromHost();
        });
    }
    QTcpServer m_servidor;
    QHash<QTcpSocket *, QByteArray> m_pedidos;
};

} // namespace

class TstListaEspera : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    // Clients are built on these pointers, so the doubles must outlive them. They do: the doubles
    // are members of the test object, and the clients are locals of the test slots.
    Portas portas { &dialogos, &relogio, &processos };

    // Builds a client in the common starting state: five services known to the server, three of
    // them offered at this desk. Tests that need other services or settings change them
    // afterwards, before sending a list. An Execucao has to be adjusted before the call, since it
    // is handed to the constructor.
    std::unique_ptr<Cliente> novoCliente(const Execucao &execucao = ExecucaoTeste())
    {
        auto c = std::make_unique<Cliente>(portas, execucao);
        // Codes 4 and 9 are known but not offered at the desk. GE is also a piece of the name
        // GERAL, which catches a service filter that compares parts of names.
        c->servidor().setAtendimentosServidor(
            { "1=GERAL", "2=PREFERENCIAL", "3=CAIXA RAPIDO", "4=GE", "9=OUTRO" });
        // The -1 leaves no service selected, a state that filtroServicoSelecionado relies on.
        c->atendimentosGuiche().Definir({ "GERAL", "PREFERENCIAL", "CAIXA RAPIDO" }, -1);
        return c;
    }
    // Returns the log with the newest message first. When one call logs an error and then
    // processes the list again, the alert is therefore at index 0 and the error at index 1.
    static QStringList mensagens(const Cliente &c)
    {
        QStringList textos;
        // Drops the eight leading characters that hold the time. What remains starts with ": ",
        // which is why the expected texts do as well.
        for (const QString &linha : c.mensagens().stringList())
            textos << linha.mid(8); // without the time
        return textos;
    }
    static QStringList linhas(const Cliente &c) { return c.espera().LinhasSenha().linhas(); }
    // Builds the value of a TCP message with the list inline. Each entry goes in quotes, because
    // an unquoted blank or comma would end it, and a quote inside an entry is doubled. An empty
    // list gives <l></l>, which empties the client's list.
    static QString listaTcp(const QStringList &entradas)
    {
        QStringList quoted;
        // The copy is needed because replace() changes the string in place and e is const.
        for (const QString &e : entradas)
            quoted << QLatin1Char('"') + QString(e).replace(QLatin1String("\""), QLatin1String("\"\""))
                    + QLatin1Char('"');
        return QStringLiteral("<l>") + quoted.join(QLatin1Char(',')) + QStringLiteral("</l>");
    }

private slots:
    // Qt Test calls this before each test and before each row of a data-driven one, so no row sees
    // a clock or a recorded launch left by another.
    void init()
    {
        // The same day that entrada() writes, at 10:30:00. Waits in the tests are counted from
        // here: a ticket of 10:14:00 has waited 16 minutes, one of 10:20:00 has waited 10.
        relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
        processos.chamadas.clear();
    }

    // Outside quotes a comma or a blank ends an entry, and blanks next to a comma add nothing, so
    // " a , b " gives two entries. Inside quotes both are plain text.
    void textoVirgulas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("plain") << "a|1,b|2" << QStringList { "a|1", "b|2" };
        QTest::newRow("blank ends entry") << "a b,c" << QStringList { "a", "b", "c" };
        QTest::newRow("blanks around separators") << " a , b " << QStringList { "a", "b" };
        QTest::newRow("quoted blank and comma")
            << "\"0012|1|x|MARIA SILVA|0\",\"a,b\"" << QStringList { "0012|1|x|MARIA SILVA|0", "a,b" };
        QTest::newRow("doubled quote") << "\"di\"\"as\",x" << QStringList { "di\"as", "x" };
        // Each comma separates two entries, even when one of them is empty: three commas give four
        // entries, the last one empty because nothing follows the final comma.
        QTest::newRow("empty entries kept") << "a,,b," << QStringList { "a", "", "b", "" };
        QTest::newRow("leading comma") << ",a" << QStringList { "", "a" };
        // Empty or blank text gives no entry at all, not one empty entry. Otherwise an empty list
        // would turn into a list with one blank ticket.
        QTest::newRow("empty text") << "" << QStringList {};
        QTest::newRow("blanks only") << "  \t " << QStringList {};
        QTest::newRow("tab ends entry") << "a\tb" << QStringList { "a", "b" };
        QTest::newRow("unclosed quote takes the rest") << "a,\"b c" << QStringList { "a", "b c" };
        // A closing quote ends its entry even without a separator after it, so the c that follows
        // starts an entry of its own.
        QTest::newRow("text right after a quoted entry") << "\"a b\"c,d" << QStringList { "a b", "c", "d" };
        QTest::newRow("empty quoted") << "\"\",a" << QStringList { "", "a" };
    }
    void textoVirgulas()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        QCOMPARE(LerTextoVirgulas(texto), esperado);
        // Read against earlier entries, equal or not, the result is the same.
        QCOMPARE(LerTextoVirgulas(texto, esperado), esperado);
        // The earlier list holds pieces that also occur in the rows, in other places or only as
        // part of an entry. For the doubled quote row it offers "di" and "as" where the right
        // answer is the single entry di"as, so an earlier entry may be reused only where it
        // matches the whole new one.
        QCOMPARE(LerTextoVirgulas(texto, QStringList { "x", "di", "as", "b c", "a" }), esperado);
    }

    // LF, CRLF and CR each count as one break. A break at the very end adds no empty line, but an
    // empty line in the middle is kept; leaving blank lines out of a ticket list happens later, as
    // fonteArquivo shows.
    void divisaoLinhas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("LF") << "a\nb\n" << QStringList { "a", "b" };
        QTest::newRow("CRLF") << "a\r\nb" << QStringList { "a", "b" };
        QTest::newRow("CR") << "a\rb\r" << QStringList { "a", "b" };
        QTest::newRow("blank line kept") << "a\n\nb" << QStringList { "a", "", "b" };
        QTest::newRow("empty") << "" << QStringList {};
    }
    void divisaoLinhas()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        QCOMPARE(DividirLinhas(texto), esperado);
    }

    // A line is time, service, number, name and state text, joined by ", ". Only the HTTP way adds
    // the waiting minutes after the time, and of the states only 0 and 1 have a text.
    void formasDaLinha_data()
    {
        QTest::addColumn<bool>("http");
        QTest::addColumn<bool>("ocultarSenha");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("linha");
        const QString maria = entrada("0012", "1", "101530", "MARIA", "0");
        QTest::newRow("name, attended, TCP")
            << false << false << maria << "10:15:30, GERAL, 0012, MARIA, em atendimento";
        // From 10:15:30 to the clock's 10:30:00 is 14 and a half minutes, and the half is dropped.
        QTest::newRow("name, attended, HTTP")
            << true << false << maria << "10:15:30 (14 min), GERAL, 0012, MARIA, em atendimento";
        QTest::newRow("name, number hidden")
            << false << true << maria << "10:15:30, GERAL, MARIA, em atendimento";
        QTest::newRow("no name, free") << false << false << entrada("0013", "2", "102000", "", "1")
                                       << "10:20:00, PREFERENCIAL, 0013, livre";
        // With the number hidden and no name to show, an empty piece stays in its place, so the
        // line ends in ", ". Other tests that hide the number expect the same ending.
        QTest::newRow("no name, number hidden")
            << false << true << entrada("0013", "2", "102000") << "10:20:00, PREFERENCIAL, ";
        QTest::newRow("state not a number")
            << false << false << entrada("7", "1", "102000", "", "x") << "10:20:00, GERAL, 7";
        QTest::newRow("state 5 shows nothing")
            << false << false << entrada("7", "1", "102000", "", "5") << "10:20:00, GERAL, 7";
        // A code the server never listed leaves the service piece empty, but the ticket still gets
        // its line.
        QTest::newRow("unknown service") << false << false << entrada("7", "77", "102000") << "10:20:00, , 7";
        // Too few fields: the missing ones repeat the last one.
        QTest::newRow("three fields") << false << false << "7|1|ABCDEFGH1020"
                                      << "10:20:, GERAL, 7, ABCDEFGH1020";
        // The time is cut from the identity by position, without checking it. ABCDEFGH1020 has 10
        // and 20 after its eighth character and no seconds, hence "10:20:"; ABC has nothing there,
        // hence "::" and a wait of 0.
        QTest::newRow("short identity, HTTP") << true << false << "7|1|ABC||1"
                                              << ":: (0 min), GERAL, 7, livre";
    }
    void formasDaLinha()
    {
        QFETCH(bool, http);
        QFETCH(bool, ocultarSenha);
        // This local hides the helper function entrada(), which cannot be called from here on in
        // this slot.
        QFETCH(QString, entrada);
        QFETCH(QString, linha);
        auto c = novoCliente();
        Ajustar(*c, [&](TConfiguracao &v) { v.nao_exibir_senha_lista_espera = ocultarSenha; });
        // Each way needs its own mode. A TCP list is ignored while the server is in HTTP mode, so
        // the mode has to be set before the list is sent.
        if (http) {
            c->servidor().setModoHttp(true);
            c->espera().ReceberRespostaSee("<sen>" + entrada + "</sen>");
        } else {
            c->espera().ReceberEsperaTcp(listaTcp({ entrada }));
        }
        QCOMPARE(linhas(*c), QStringList { linha });
        // The entry is kept exactly as received, even when fields are missing; only the line is
        // filled in.
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada });
    }

    void minutosEspera_data()
    {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QTime>("agora");
        QTest::addColumn<int>("minutos");
        // 14 minutes and 59.999 seconds count as 14: minutes are cut, not rounded.
        QTest::newRow("fraction dropped") << "10:15:30" << QTime(10, 30, 29, 999) << 14;
        QTest::newRow("whole minutes") << "10:15:30" << QTime(10, 30, 30) << 15;
        // A ticket stamped five minutes after the clock, as when two machines disagree slightly,
        // counts as 5 and not as -5 or almost a day.
        QTest::newRow("ahead of the clock, no sign") << "10:20:00" << QTime(10, 15, 0) << 5;
        // The text carries no date. Taken within one day, 23:55:00 and 00:05:30 are almost 24
        // hours apart; the wait is counted across midnight instead, 10 and a half minutes, cut to
        // 10.
        QTest::newRow("issued before midnight") << "23:55:00" << QTime(0, 5, 30) << 10;
        // 13 hours are 780 minutes. Going round midnight would be shorter, 11 hours or 660
        // minutes, so the shorter way must not be taken when the issue time is already behind the
        // clock.
        QTest::newRow("long wait, same day") << "08:00:00" << QTime(21, 0, 0) << 780;
        // From here down the time is not three valid pairs of digits, and the wait is 0. Such a
        // ticket then never counts as over the limit.
        QTest::newRow("incomplete") << "10:15:" << QTime(10, 30, 0) << 0;
        QTest::newRow("one digit") << "10:15:3" << QTime(10, 30, 0) << 0;
        QTest::newRow("invalid hour") << "25:00:00" << QTime(10, 30, 0) << 0;
        QTest::newRow("not digits") << "1a:00:00" << QTime(10, 30, 0) << 0;
        QTest::newRow("empty pieces") << "::" << QTime(10, 30, 0) << 0;
    }
    void minutosEspera()
    {
        QFETCH(QString, hora);
        QFETCH(QTime, agora);
        QFETCH(int, minutos);
        QCOMPARE(MinutosEspera(hora, QDateTime(QDate(2026, 12, 15), agora)), minutos);
    }

    void meiaNoiteNoRelogio()
    {
        auto c = novoCliente();
        c->servidor().setModoHttp(true);
        // The ticket is stamped 23:55 on the day before. Read within one day the gap would be 1430
        // minutes and the ticket would count as over the limit; across midnight it is 10 and does
        // not.
        relogio.momento = QDateTime(QDate(2026, 12, 15), QTime(0, 5, 0));
        c->espera().ReceberRespostaSee("<sen>" + entrada("0099", "1", "235500") + "</sen>");
        QCOMPARE(linhas(*c), QStringList { "23:55:00 (10 min), GERAL, 0099" });
        QCOMPARE(c->espera().SenhasExcedidas(), 0);
    }

    void contagensAtrasDosNomes()
    {
        auto c = novoCliente();
        // Connected after the client is set up, so only signals caused by the lists below are
        // counted.
        QSignalSpy mudaram(&c->espera(), &ListaEspera::legendasAtendimentoMudaram);
        const QStringList tres { entrada("1", "1", "102000"), entrada("2", "1", "102100"),
            entrada("3", "1", "102200"), entrada("4", "2", "102300") };
        c->espera().ReceberEsperaTcp(listaTcp(tres));
        // The count follows the name in brackets, with "senha" for one and "senhas" for more. A
        // service with nobody waiting shows its bare name.
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("GERAL (3 senhas)"));
        QCOMPARE(c->espera().LegendaAtendimento(1), QString("PREFERENCIAL (1 senha)"));
        QCOMPARE(c->espera().LegendaAtendimento(2), QString("CAIXA RAPIDO"));
        // The counts are added only in the caption. The stored names stay as they were, because
        // services are matched by name.
        QCOMPARE(c->atendimentosGuiche().Nomes(), (QStringList { "GERAL", "PREFERENCIAL", "CAIXA RAPIDO" }));
        QCOMPARE(mudaram.count(), 1);

        c->espera().ReceberEsperaTcp(listaTcp(tres)); // same counts: no repaint asked
        QCOMPARE(mudaram.count(), 1);

        // Two captions change here, from 3 to 1 and from 1 to none, but there is one signal per
        // list, not one per caption.
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000") }));
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("GERAL (1 senha)"));
        QCOMPARE(c->espera().LegendaAtendimento(1), QString("PREFERENCIAL"));
        QCOMPARE(mudaram.count(), 2);

        c->espera().ReceberEsperaTcp("<l></l>");
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("GERAL"));
        QCOMPARE(linhas(*c), QStringList {});
        QCOMPARE(c->espera().SenhasExibidas(), QStringList {});
        QCOMPARE(mudaram.count(), 3);
    }

    // A count belongs to the service name and not to a row number, so it must follow the name when
    // the operator reorders the desk's services, without a new list arriving.
    void contagemSegueONomeDoServico()
    {
        auto c = novoCliente();
        c->atendimentosGuiche().Definir({ "geral", "GERAL", "PREFERENCIAL" }, -1);
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000"), entrada("2", "2", "102000") }));
        // Letter case ignored, the first matching row counts.
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("geral (1 senha)"));
        QCOMPARE(c->espera().LegendaAtendimento(1), QString("GERAL"));
        // Moving a service moves its count with it.
        c->atendimentosGuiche().Selecionar(2);
        // Each call moves the selected service up one row and the selection goes with it. Two
        // calls bring PREFERENCIAL from row 2 to row 0 and push the others down.
        c->atendimentosGuiche().Mover(-1);
        c->atendimentosGuiche().Mover(-1);
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("PREFERENCIAL (1 senha)"));
        QCOMPARE(c->espera().LegendaAtendimento(1), QString("geral (1 senha)"));
        // A row outside the list gives an empty text.
        QCOMPARE(c->espera().LegendaAtendimento(7), QString());
    }

    // A service may be named with a number. With code 5 named "3", the caption must be the name
    // plus its own count, "3 (1 senha)", and the name must not be read as a count of three.
    void servicoNumericoNaoViraContagem()
    {
        auto c = novoCliente();
        c->servidor().setAtendimentosServidor(c->servidor().AtendimentosServidor() + QStringList { "5=3" });
        c->atendimentosGuiche().Definir({ "3", "GERAL" }, -1);
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "5", "102000"), entrada("2", "1", "102000") }));
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("3 (1 senha)"));
        QCOMPARE(c->espera().LegendaAtendimento(1), QString("GERAL (1 senha)"));
    }

    void filtroServicosDoGuiche_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("exibida");
        QTest::newRow("desk service") << "1" << true;
        // The name behind code 3 is two words, so it must be compared as one whole name.
        QTest::newRow("desk service with a blank") << "3" << true;
        QTest::newRow("other service") << "9" << false;
        QTest::newRow("tail of a desk name") << "4" << false; // GE is not GERAL
        // Code 77 has no name on the server, so no desk service can match it.
        QTest::newRow("unknown code") << "77" << false;
    }
    void filtroServicosDoGuiche()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, exibida);
        auto c = novoCliente();
        Ajustar(*c, [&](TConfiguracao &v) { v.exibir_senhas_em_espera_atendimentos = true; });
        // Issued at 10:00, so 30 minutes old against the default limit of 15. It counts as over
        // the limit in each row, shown or not.
        const QString e = entrada("0050", codigo, "100000", "JOAO");
        c->espera().ReceberEsperaTcp(listaTcp({ e }));
        // The filter decides only what is displayed. The checks after this one hold for the hidden
        // rows as well, so an alert can speak of a ticket that the desk does not show.
        QCOMPARE(c->espera().SenhasExibidas(), exibida ? QStringList { e } : QStringList {});
        // Counted and kept whatever the filter shows.
        QCOMPARE(c->espera().SenhasEmAtendimento(), QStringList { e });
        QCOMPARE(c->espera().SenhasExcedidas(), 1);
        QCOMPARE(mensagens(*c).contains(": Há 1 senhas com mais de 15 min de espera."), true);
    }

    void filtroServicoSelecionado()
    {
        auto c = novoCliente();
        const QString resposta
            = "<sen>" + entrada("1", "1", "102000") + "</sen><sen>" + entrada("2", "2", "102000") + "</sen>";
        c->servidor().setModoHttp(true);
        c->espera().AlternarFiltroAtendimentoSelecionado();
        c->espera().ReceberRespostaSee(resposta);
        QCOMPARE(linhas(*c).size(), 0); // nothing selected: nothing passes
        // Counts are taken from the whole list, before the filter, so the caption shows a waiting
        // ticket even while no line is displayed.
        QCOMPARE(c->espera().LegendaAtendimento(0), QString("GERAL (1 senha)"));

        // Row 1 at the desk is PREFERENCIAL, which is code 2 on the server, so only the second
        // ticket passes.
        c->atendimentosGuiche().Selecionar(1);
        c->espera().ReceberRespostaSee(resposta);
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("2", "2", "102000") });

        // The TCP way does not honour the flag.
        c->servidor().setModoHttp(false);
        // The mode had to go back to TCP first, or the list would be ignored. The flag is still on
        // with PREFERENCIAL selected, and yet both tickets are shown.
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000"), entrada("2", "2", "102000") }));
        QCOMPARE(linhas(*c).size(), 2);
    }

    void avisosEmCadaProcessamento()
    {
        auto c = novoCliente();
        // 15 minutes is not over the limit; 16 is.
        const QString lista = listaTcp({ entrada("1", "1", "101500"), entrada("2", "1", "101400"),
            entrada("3", "2", "101000"), entrada("4", "9", "090000") });
        // Only desk services are displayed from here on. Ticket 4 belongs to service 9 and gets no
        // line, but its 90 minutes still count for the warning.
        Ajustar(*c, [&](TConfiguracao &v) { v.exibir_senhas_em_espera_atendimentos = true; });
        c->espera().ReceberEsperaTcp(lista);
        // At 10:30 the waits are 15, 16, 20 and 90 minutes, and three of them are over 15. The
        // line with the count is logged before the alert, so it comes second in a log that has the
        // newest first.
        QCOMPARE(mensagens(*c),
            (QStringList {
                ": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!", ": Há 3 senhas com mais de 15 min de espera." }));
        // A message with neither list nor place processes the last list again, and both lines are
        // logged a second time: two and two make four.
        c->espera().ReceberEsperaTcp(QStringLiteral("<espera/>")); // no list: the last one again
        QCOMPARE(mensagens(*c).size(), 4);
        QCOMPARE(mensagens(*c).first(), QString(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!"));

        Ajustar(*c, [&](TConfiguracao &v) { v.tempo_alerta = 60; });
        // Over 60 minutes there is only the ticket with 90. The new limit counts from the next
        // list processed.
        c->espera().ReceberEsperaTcp(lista);
        QCOMPARE(mensagens(*c).mid(0, 2),
            (QStringList {
                ": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!", ": Há 1 senhas com mais de 60 min de espera." }));
        // Three lists with tickets gave two lines each, and the empty one adds none, so the log
        // stays at six.
        c->espera().ReceberEsperaTcp("<l></l>");
        QCOMPARE(mensagens(*c).size(), 6); // nothing waiting: no alert
    }

    // The window is asked back only when the setting is on, no modal window is up and the
    // forwarding dialog is closed. Each row after the first breaks one of these conditions.
    void restauracaoDaJanela_data()
    {
        QTest::addColumn<bool>("restaurar");
        QTest::addColumn<bool>("livre");
        QTest::addColumn<bool>("encaminhando");
        QTest::addColumn<int>("pedidos");
        QTest::newRow("on") << true << true << false << 1;
        QTest::newRow("setting off") << false << true << false << 0;
        QTest::newRow("modal window up") << true << false << false << 0;
        QTest::newRow("forwarding dialog open") << true << true << true << 0;
    }
    void restauracaoDaJanela()
    {
        QFETCH(bool, restaurar);
        QFETCH(bool, livre);
        QFETCH(bool, encaminhando);
        QFETCH(int, pedidos);
        auto c = novoCliente();
        Ajustar(*c, [&](TConfiguracao &v) { v.restaurar_janela = restaurar; });
        const auto ocupada = AbrirSe(*c, JanelasAbertas::Aberta::JanelaOcupada, !livre);
        const auto encaminhamentoAberto = AbrirSe(*c, JanelasAbertas::Aberta::Encaminhamento, encaminhando);
        QSignalSpy restauracao(&c->alerta(), &AlertaEspera::restauracaoJanelaSolicitada);
        // This ticket has waited only 10 minutes, under the limit, and still brings the window
        // back: any waiting ticket is enough.
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000") }));
        QCOMPARE(restauracao.count(), pedidos);
        c->espera().ReceberEsperaTcp("<l></l>");
        QCOMPARE(restauracao.count(), pedidos); // an empty list restores nothing
    }

    void alertaSonoroSoNoModoHttp()
    {
        QTemporaryDir pasta;
        // The working directory belongs to the whole process. It is saved here and put back at the
        // end, before the temporary folder is removed and so that later tests do not run inside
        // it.
        const QString anterior = QDir::currentPath();
        QVERIFY(QDir::setCurrent(pasta.path()));
        auto c = novoCliente();
        Ajustar(*c, [&](TConfiguracao &v) { v.emitir_alerta_sonoro = true; });
        Ajustar(*c, [&](TConfiguracao &v) { v.tocador_som_linux = "aplay"; });
        const QString sen = "<sen>" + entrada("1", "1", "102000") + "</sen>";

        // The sound is tied to HTTP mode, so the mode must be on before a response can play
        // anything.
        c->servidor().setModoHttp(true);
        c->espera().ReceberRespostaSee(sen);
        QCOMPARE(processos.chamadas.size(), 0); // no alerta.wav here

        // An empty file is enough, because only its presence as a file matters: the player is not
        // really started, processos just records the call.
        QFile som(pasta.filePath("alerta.wav"));
        QVERIFY(som.open(QIODevice::WriteOnly));
        som.close();
        c->espera().ReceberRespostaSee(sen);
        QCOMPARE(processos.chamadas.size(), 1);
        QCOMPARE(processos.chamadas.at(0).programa, QString("aplay"));
        QCOMPARE(processos.chamadas.at(0).argumentos, QStringList { "alerta.wav" });

        // Two cases in a row that must stay silent: first HTTP with the setting off, then the
        // setting on again but with the list coming by TCP. The single call recorded earlier must
        // remain the only one.
        Ajustar(*c, [&](TConfiguracao &v) { v.emitir_alerta_sonoro = false; });
        c->espera().ReceberRespostaSee(sen);
        Ajustar(*c, [&](TConfiguracao &v) { v.emitir_alerta_sonoro = true; });
        c->servidor().setModoHttp(false);
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000") }));
        QCOMPARE(processos.chamadas.size(), 1); // setting off, then the TCP way: silent

        QVERIFY(QDir(pasta.path()).mkdir("pasta.wav"));
        QVERIFY(!TocarSom(processos, c->configuracao().Valores().tocador_som_linux, "pasta.wav",
            QString())); // a folder is not a sound file
        QVERIFY(QDir::setCurrent(anterior));
    }

    // alerta.wav missing from the working directory: the one that comes with
    // the program, by its whole path; the working directory's own still wins.
    void alertaSonoroDosSonsDoPrograma_data()
    {
        QTest::addColumn<bool>("noTrabalho"); // alerta.wav in the working directory
        QTest::addColumn<QString>("nosSons"); // what "alerta.wav" is in the program's sounds
        QTest::addColumn<QString>("tocado"); // "<sons>" stands for that folder
        QTest::newRow("only with the program") << false << "arquivo"
                                               << "<sons>alerta.wav";
        QTest::newRow("the working directory's wins") << true << "arquivo"
                                                      << "alerta.wav";
        QTest::newRow("in neither") << false << ""
                                    << "";
        // A folder named alerta.wav is not a sound, so nothing is played, just as when nothing is
        // there.
        QTest::newRow("a folder of that name") << false << "pasta"
                                               << "";
    }
    void alertaSonoroDosSonsDoPrograma()
    {
        QFETCH(bool, noTrabalho);
        QFETCH(QString, nosSons);
        QFETCH(QString, tocado);
        QTemporaryDir trabalho;
        QTemporaryDir sons;
        const QString anterior = QDir::currentPath();
        QVERIFY(QDir::setCurrent(trabalho.path()));
        // Opening the temporary QFile for writing creates the file, and its destructor closes it.
        // The file stays on disk, empty.
        if (noTrabalho)
            QVERIFY(QFile(trabalho.filePath("alerta.wav")).open(QIODevice::WriteOnly));
        if (nosSons == QLatin1String("arquivo"))
            QVERIFY(QFile(sons.filePath("alerta.wav")).open(QIODevice::WriteOnly));
        else if (nosSons == QLatin1String("pasta"))
            QVERIFY(QDir(sons.path()).mkdir("alerta.wav"));
        Execucao execucao = ExecucaoTeste();
        // The file name is appended directly to this folder, so it has to end with a slash. It
        // also has to be set before novoCliente, which takes the whole Execucao.
        execucao.diretorios.DiretorioSons = sons.path() + QLatin1Char('/');
        auto c = novoCliente(execucao);
        Ajustar(*c, [&](TConfiguracao &v) { v.emitir_alerta_sonoro = true; });
        c->servidor().setModoHttp(true);
        c->espera().ReceberRespostaSee("<sen>" + entrada("1", "1", "102000") + "</sen>");
        // Put back before the comparisons, since a failed one leaves the slot at once.
        QVERIFY(QDir::setCurrent(anterior));
        QCOMPARE(processos.chamadas.size(), tocado.isEmpty() ? 0 : 1);
        // Only paths from the program's sounds carry the mark that is replaced by the folder. The
        // working directory's own file is played under its bare relative name. The copy is needed
        // because replace() changes the string.
        if (!tocado.isEmpty())
            QCOMPARE(processos.chamadas.at(0).argumentos,
                QStringList { QString(tocado).replace("<sons>", execucao.diretorios.DiretorioSons) });
    }

    void listaInalteradaMantemSelecao()
    {
        auto c = novoCliente();
        const QString lista = listaTcp({ entrada("1", "1", "102000"), entrada("2", "1", "102100") });
        c->espera().ReceberEsperaTcp(lista);
        c->espera().SelecaoSenha().setCurrentIndex(
            c->espera().LinhasSenha().index(1), QItemSelectionModel::ClearAndSelect);
        // Watched only after the first list and the selection, so the spies see what the repeated
        // lists do: nothing, neither a reset nor a changed row.
        QSignalSpy reset(&c->espera().LinhasSenha(), &QAbstractItemModel::modelReset);
        QSignalSpy dados(&c->espera().LinhasSenha(), &QAbstractItemModel::dataChanged);
        c->espera().ReceberEsperaTcp(lista);
        // Neither a list nor a place, so the last list is processed again; that must leave the
        // selection alone too.
        c->espera().ReceberEsperaTcp("<x/>");
        QCOMPARE(reset.count(), 0);
        QCOMPARE(dados.count(), 0);
        QCOMPARE(c->espera().SenhaSelecionada(), 1);
        QCOMPARE(c->espera().DicaSenhaSelecionada(), QString("2, 202612141021000001"));

        // The first ticket is gone and none was added at the end. That is a reset, and the
        // selection is lost although the selected ticket is still in the list. Rows move without a
        // reset when tickets are also issued at the end, as in listaQueContinuaMoveLinhas.
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("2", "1", "102100") }));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(c->espera().SenhaSelecionada(), -1);
        QCOMPARE(c->espera().DicaSenhaSelecionada(), QString());
    }

    void mesmasLinhasOutrasSenhasAtras()
    {
        // With the number hidden, two tickets of the same service and second
        // read the same: the entries behind the lines must still follow.
        auto c = novoCliente();
        Ajustar(*c, [&](TConfiguracao &v) { v.nao_exibir_senha_lista_espera = true; });
        // Same service and same second, so with the number hidden both lines read "10:20:00,
        // GERAL, ". Only the number and the last digit of the identity tell the tickets apart.
        const QString a = "0001|1|202612141020000001||2", b = "0002|1|202612141020000002||2";
        c->espera().ReceberEsperaTcp(listaTcp({ a, b }));
        c->espera().SelecaoSenha().setCurrentIndex(
            c->espera().LinhasSenha().index(1), QItemSelectionModel::ClearAndSelect);
        const QString d = "0003|1|202612141020000003||2";
        QSignalSpy dados(&c->espera().LinhasSenha(), &QAbstractItemModel::dataChanged);
        // The second ticket is replaced by another whose line is the same. The lines do not
        // change, so there is no reset and the selection stays on row 1, but the entry behind that
        // row is now a different one.
        c->espera().ReceberEsperaTcp(listaTcp({ a, d }));
        QCOMPARE(c->espera().SenhasExibidas(), (QStringList { a, d }));
        QCOMPARE(c->espera().SenhaSelecionada(), 1);
        // The one changed row must still be announced, or a view would keep working with the old
        // entry for a ticket that is no longer there.
        QCOMPARE(dados.count(), 1);
        QCOMPARE(dados.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(c->espera().LinhasSenha().index(1).data(ModeloListaSenha::PapelEntrada).toString(), d);
    }

    // A list that follows another is read against it (its unchanged entries
    // and lines are taken again); what is shown must be what a client that
    // never saw the first list shows.
    void listaSeguinteIgualAFeitaDoZero_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QStringList>("depois");
        const QString a = entrada("A1", "1", "101000");
        // Quotes in this name and the comma in a later one pass through the quoting of listaTcp,
        // so reuse of earlier entries is also tested where the text sent differs from the entry
        // read.
        const QString b = entrada("B2", "2", "101500", "JOSÉ \"ZÉ\"");
        const QString c = entrada("C3", "3", "102000", {}, "0");
        const QString d = entrada("D4", "9", "102500"); // a service not of this desk
        const QString e = entrada("E5", "1", "103000", "ANA, MARIA", "1");
        QTest::newRow("oldest called, one issued")
            << QStringList { a, b, c, d } << QStringList { b, c, d, e };
        QTest::newRow("one in the middle gone")
            << QStringList { a, b, c, d, e } << QStringList { a, b, d, e };
        QTest::newRow("one put in front") << QStringList { b, c, d } << QStringList { a, b, c, d };
        QTest::newRow("same ticket, now being attended") << QStringList { a, b,
            c } << QStringList { a, entrada("B2", "2", "101500", "JOSÉ \"ZÉ\"", "0"), c };
        QTest::newRow("order reversed") << QStringList { a, b, c, d, e } << QStringList { e, d, c, b, a };
        // Equal entries are separate tickets in a TCP list: none may be merged, and an earlier one
        // may serve for more than one new one. Here b is there once before and twice after.
        QTest::newRow("duplicates") << QStringList { a, a, b } << QStringList { a, b, b, a };
        QTest::newRow("all new") << QStringList { a, b } << QStringList { c, d, e };
        QTest::newRow("emptied") << QStringList { a, b } << QStringList {};
    }
    void listaSeguinteIgualAFeitaDoZero()
    {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        // Run with the number shown and hidden, since hiding it can make the lines of different
        // tickets equal, where comparing lines alone is not enough.
        for (const bool ocultarSenha : { false, true }) {
            auto seguida = novoCliente();
            auto doZero = novoCliente();
            for (Cliente *c : { seguida.get(), doZero.get() }) {
                Ajustar(*c, [&](TConfiguracao &v) { v.nao_exibir_senha_lista_espera = ocultarSenha; });
                Ajustar(*c, [&](TConfiguracao &v) { v.exibir_senhas_em_espera_atendimentos = true; });
            }
            seguida->espera().ReceberEsperaTcp(listaTcp(antes));
            seguida->espera().ReceberEsperaTcp(listaTcp(depois));
            doZero->espera().ReceberEsperaTcp(listaTcp(depois));
            // The received list holds everything sent, also the service that the filter keeps from
            // the display.
            QCOMPARE(seguida->espera().SenhasRecebidas(), depois);
            QCOMPARE(linhas(*seguida), linhas(*doZero));
            QCOMPARE(seguida->espera().SenhasExibidas(), doZero->espera().SenhasExibidas());
            QCOMPARE(seguida->espera().SenhasEmAtendimento(), doZero->espera().SenhasEmAtendimento());
            QCOMPARE(seguida->espera().SenhasExcedidas(), doZero->espera().SenhasExcedidas());
            QCOMPARE(seguida->espera().AtendimentoMaisAntigo(), doZero->espera().AtendimentoMaisAntigo());
            for (int i = 0; i < 3; ++i)
                QCOMPARE(seguida->espera().LegendaAtendimento(i), doZero->espera().LegendaAtendimento(i));
        }
    }

    // A list that goes on from the one shown (tickets called from the front,
    // tickets issued at the end) reaches the view as the rows removed and
    // inserted, never a reset, and the operator's selected ticket stays
    // selected on its new row; what is shown is what a client that never saw
    // the first list shows. Any other change is a reset, as before.
    void listaQueContinuaMoveLinhas_data()
    {
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QStringList>("depois");
        QTest::addColumn<int>("removidas"); // from the front; -1: a reset
        QTest::addColumn<int>("inseridas"); // at the end
        QTest::addColumn<int>("selecionada"); // row selected before
        QTest::addColumn<int>("selecionadaDepois"); // -1: none
        const QString a = entrada("A1", "1", "101000");
        const QString b = entrada("B2", "2", "101500", "JOSÉ \"ZÉ\"");
        const QString c = entrada("C3", "3", "102000", {}, "0");
        // Unlike in the test before, this ticket is for a desk service and the filter stays off,
        // so rows in the model and entries in the list match one to one.
        const QString d = entrada("D4", "1", "102500");
        const QString e = entrada("E5", "1", "103000", "ANA, MARIA", "1");
        const QString f = entrada("F6", "2", "103500");
        // Ticket C3 is selected on row 2. One row goes from the front, so it must be found
        // selected on row 1.
        QTest::newRow("oldest called, one issued")
            << QStringList { a, b, c, d } << QStringList { b, c, d, e } << 1 << 1 << 2 << 1;
        QTest::newRow("two called, two issued")
            << QStringList { a, b, c, d } << QStringList { c, d, e, f } << 2 << 2 << 3 << 1;
        // Nothing called: no removal may be announced, and the selection stays on its row.
        QTest::newRow("one issued") << QStringList { a, b, c } << QStringList { a, b, c, d } << 0 << 1 << 0
                                    << 0;
        // The selected ticket is itself the one called, so nothing is selected afterwards; the
        // selection must not slip to the ticket that takes over row 0.
        QTest::newRow("the selected one called")
            << QStringList { a, b, c, d } << QStringList { b, c, d, e } << 1 << 1 << 0 << -1;
        // The two lists have no ticket in common, so the second does not go on from the first and
        // the model is reset.
        QTest::newRow("all of them called, others issued")
            << QStringList { a, b } << QStringList { c, d } << -1 << 0 << 1 << -1;
        QTest::newRow("one put in front")
            << QStringList { b, c, d } << QStringList { a, b, c, d } << -1 << 0 << 1 << -1;
        QTest::newRow("one gone from the middle, one issued")
            << QStringList { a, b, c, d } << QStringList { a, c, d, e } << -1 << 0 << 2 << -1;
        // The ticket number is the same but its state is not, so the entry differs and breaks the
        // run of unchanged entries. That makes it a reset, even though only one row changed and
        // one was added.
        QTest::newRow("the same ticket, now being attended, one issued")
            << QStringList { a, b, c }
            << QStringList { a, entrada("B2", "2", "101500", "JOSÉ \"ZÉ\"", "0"), c, d } << -1 << 0 << 2
            << -1;
    }
    void listaQueContinuaMoveLinhas()
    {
        QFETCH(QStringList, antes);
        QFETCH(QStringList, depois);
        QFETCH(int, removidas);
        QFETCH(int, inseridas);
        QFETCH(int, selecionada);
        QFETCH(int, selecionadaDepois);
        for (const bool http : { false, true }) {
            // Sends the same entries in either form, so one table covers both ways. The server's
            // mode must match the form sent.
            const auto receber = [http](Cliente &c, const QStringList &lista) {
                if (http) {
                    QString resposta;
                    for (const QString &e : lista)
                        resposta += QStringLiteral("<sen>") + e + QStringLiteral("</sen>");
                    c.espera().ReceberRespostaSee(resposta);
                } else {
                    c.espera().ReceberEsperaTcp(listaTcp(lista));
                }
            };
            auto seguida = novoCliente();
            auto doZero = novoCliente();
            seguida->servidor().setModoHttp(http);
            doZero->servidor().setModoHttp(http);
            receber(*seguida, antes);
            ModeloListaSenha &modelo = seguida->espera().LinhasSenha();
            seguida->espera().SelecaoSenha().setCurrentIndex(
                modelo.index(selecionada), QItemSelectionModel::ClearAndSelect);
            // The entry selected before the second list. It is compared by content afterwards,
            // because a row number alone would not show that the selection followed the ticket.
            const QString ticket = seguida->espera().SenhasExibidas().value(selecionada);
            QSignalSpy reset(&modelo, &QAbstractItemModel::modelReset);
            QSignalSpy retiradas(&modelo, &QAbstractItemModel::rowsRemoved);
            QSignalSpy postas(&modelo, &QAbstractItemModel::rowsInserted);
            receber(*seguida, depois);
            receber(*doZero, depois);

            QCOMPARE(linhas(*seguida), linhas(*doZero));
            QCOMPARE(seguida->espera().SenhasExibidas(), doZero->espera().SenhasExibidas());
            QCOMPARE(modelo.rowCount(), int(depois.size()));
            if (removidas < 0) {
                QCOMPARE(reset.count(), 1);
                // A reset must come alone: row signals on top of it would move the view's rows
                // twice.
                QCOMPARE(retiradas.count() + postas.count(), 0);
            } else {
                QCOMPARE(reset.count(), 0);
                QCOMPARE(retiradas.count(), removidas > 0 ? 1 : 0);
                // The signal carries parent, first row and last row. The removal is one block from
                // the front: two tickets called means rows 0 to 1, in a single signal.
                if (removidas > 0) {
                    QCOMPARE(retiradas.at(0).at(1).toInt(), 0);
                    QCOMPARE(retiradas.at(0).at(2).toInt(), removidas - 1);
                }
                QCOMPARE(postas.count(), 1);
                // The new rows are the last ones, numbered after the removal. With four entries of
                // which two are new, they are rows 2 to 3.
                QCOMPARE(postas.at(0).at(1).toInt(), int(depois.size()) - inseridas);
                QCOMPARE(postas.at(0).at(2).toInt(), int(depois.size()) - 1);
            }
            QCOMPARE(seguida->espera().SenhaSelecionada(), selecionadaDepois);
            if (selecionadaDepois >= 0) {
                QCOMPARE(seguida->espera().SenhasExibidas().value(selecionadaDepois), ticket);
                QCOMPARE(seguida->espera().SelecaoSenha().currentIndex().row(), selecionadaDepois);
                // The tip is built from the selected entry, so it must follow the ticket to its
                // new row as well.
                QCOMPARE(seguida->espera().DicaSenhaSelecionada(), DicaListBoxSenha(ticket));
            }
        }
    }

    // A day of lists, each one step on from the last (called, issued, both,
    // with the settings that shape the lines): the view that followed them
    // all shows what a fresh one shows, row for row.
    void diaDeListasIgualAFeitoDoZero()
    {
        QStringList todas;
        // Forty tickets in order of time, with services, names and states cycling at different
        // steps so that many combinations occur. For i = 37 the time is 113716: hour 10 + 1,
        // minute 37, second 2 * 8. Each fifth ticket has a name, and service 4 is not one of the
        // desk's.
        for (int i = 0; i < 40; ++i)
            todas << entrada(QString::number(100 + i), QString::number(i % 4 + 1),
                QStringLiteral("%1%2%3")
                    .arg(10 + i / 30)
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(i % 7 * 8, 2, 10, QLatin1Char('0')),
                i % 5 ? QString() : QStringLiteral("NOME %1").arg(i), QString::number(i % 3));
        for (const bool ocultarSenha : { false, true }) {
            auto seguida = novoCliente();
            Ajustar(*seguida, [&](TConfiguracao &v) { v.nao_exibir_senha_lista_espera = ocultarSenha; });
            // The list sent is a window on the forty tickets, from inicio up to but not including
            // fim, and starts with the first five. Neither end ever moves back.
            int inicio = 0, fim = 5;
            for (int passo = 0; passo < 30; ++passo) {
                inicio += passo % 3; // 0, 1 or 2 called
                fim += 1 + passo % 2; // 1 or 2 issued
                // fim reaches 41 at step 23, past the last ticket, and mid() then just stops at
                // the end of the list. From step 24 on nothing new is issued: the list repeats or
                // only gets shorter, down to ten tickets, so those changes are covered too.
                const QStringList lista = todas.mid(inicio, fim - inicio);
                seguida->espera().ReceberEsperaTcp(listaTcp(lista));
                // A new client at each step, which has never seen an earlier list and so cannot
                // carry over anything from one.
                auto doZero = novoCliente();
                Ajustar(*doZero, [&](TConfiguracao &v) { v.nao_exibir_senha_lista_espera = ocultarSenha; });
                doZero->espera().ReceberEsperaTcp(listaTcp(lista));
                QCOMPARE(linhas(*seguida), linhas(*doZero));
                QCOMPARE(seguida->espera().SenhasExibidas(), doZero->espera().SenhasExibidas());
                // Text, state and entry are compared row by row through the model, as a view would
                // read them, since a row moved with stale data might still show the right text.
                for (int linha = 0; linha < doZero->espera().LinhasSenha().rowCount(); ++linha)
                    for (const int papel : { int(Qt::DisplayRole), int(ModeloListaSenha::PapelEstado),
                             int(ModeloListaSenha::PapelEntrada) })
                        QCOMPARE(seguida->espera().LinhasSenha().index(linha).data(papel),
                            doZero->espera().LinhasSenha().index(linha).data(papel));
            }
        }
    }

    void estadoComoPapel_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("estado");
        QTest::newRow("attended") << "1|1|x|n|0" << 0;
        QTest::newRow("free") << "1|1|x|n|1" << 1;
        QTest::newRow("other number") << "1|1|x|n|7" << 7;
        // A state that is not a number, or is empty, becomes 2, the state that shows no text.
        // Other numbers are passed on as they are.
        QTest::newRow("not a number") << "1|1|x|n|ab" << 2;
        QTest::newRow("empty") << "1|1|x|n|" << 2;
        // Missing fields repeat the last one, so the service code 1 is read as state 1 here.
        QTest::newRow("two fields: the last one again") << "1|1" << 1;
    }
    void estadoComoPapel()
    {
        QFETCH(QString, entrada);
        QFETCH(int, estado);
        auto c = novoCliente();
        c->espera().ReceberEsperaTcp(listaTcp({ entrada }));
        QCOMPARE(c->espera().LinhasSenha().index(0).data(ModeloListaSenha::PapelEstado).toInt(), estado);
    }

    void dicaDaLinha_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("dica");
        QTest::newRow("with name") << "0012|1|ID1|MARIA|0"
                                   << "0012, ID1, MARIA";
        // A name of blanks only counts as no name and leaves no trailing separator.
        QTest::newRow("blank name") << "0012|1|ID1|  |0"
                                    << "0012, ID1";
        QTest::newRow("no name") << "0012|1|ID1||0"
                                 << "0012, ID1";
        // The rule that a missing field repeats the last one does not reach the tip: the identity
        // is shown once and not again as a name. The display line does repeat it, as the three
        // fields row of formasDaLinha_data shows.
        QTest::newRow("three fields: the identity is no name") << "12|7|ID9"
                                                               << "12, ID9";
    }
    void dicaDaLinha()
    {
        QFETCH(QString, entrada);
        QFETCH(QString, dica);
        QCOMPARE(DicaListBoxSenha(entrada), dica);
    }

    void pluralizar()
    {
        // Zero takes the singular form here; the plural begins at 2.
        QCOMPARE(Pluralizar(0, "a", "b"), QString("a"));
        QCOMPARE(Pluralizar(1, "a", "b"), QString("a"));
        QCOMPARE(Pluralizar(2, "a", "b"), QString("b"));
    }

    void descricoesIguaisADescricaoAtendimento()
    {
        auto c = novoCliente();
        // Awkward items on purpose of comparison: no equals sign, two of them, a repeated code and
        // an empty code. The map made in one go must answer exactly as the lookup one code at a
        // time.
        c->servidor().setAtendimentosServidor({ "1=GERAL", "SEMCODIGO", "3=A=B", "1=REPETIDO", "=VAZIO" });
        const auto descricoes = DescricoesAtendimento(c->servidor().AtendimentosServidor());
        for (const QString codigo : { "1", "", "3", "9" })
            QCOMPARE(descricoes.value(codigo), c->servidor().DescricaoAtendimento(codigo));
    }

    void fonteArquivo()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath("espera lista.txt");
        // QSaveFile writes to a temporary file and puts it in place on commit(), so the file does
        // not exist under its name before that.
        QSaveFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // The path has a blank, the text is UTF-8 with CRLF and there is an empty line between the
        // entries. The path must be taken whole, the accent must survive and the empty line must
        // not become a ticket.
        arquivo.write(
            (entrada("1", "1", "102000", "JOSÉ") + "\r\n\r\n" + entrada("2", "2", "102100") + "\r\n")
                .toUtf8());
        QVERIFY(arquivo.commit());

        auto c = novoCliente();
        c->espera().ReceberEsperaTcp("<a>" + caminho + "</a>");
        QCOMPARE(c->espera().SenhasRecebidas(),
            (QStringList { entrada("1", "1", "102000", "JOSÉ"), entrada("2", "2", "102100") }));
        QCOMPARE(
            c->espera().OrigemListaEspera(), "Lista de senhas em espera enviada via \"" + caminho + "\".");
        // Both tickets carry state 2 and only the first is returned, so this list does not go by
        // the state field, whatever its name suggests.
        QCOMPARE(c->espera().SenhasEmAtendimento(), QStringList { entrada("1", "1", "102000", "JOSÉ") });

        // An unreadable place keeps the previous list, processed again.
        const QString falta = pasta.filePath("nao existe.txt");
        c->espera().ReceberEsperaTcp("<a>" + falta + "</a>");
        // The error is logged first and the alert from processing the old list again comes after
        // it, so the error is at index 1.
        QCOMPARE(mensagens(*c).at(1), ": Erro ao carregar lista de senhas em espera de \"" + falta + "\"");
        QCOMPARE(mensagens(*c).at(0), QString(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!"));
        QCOMPARE(c->espera().SenhasExibidas().size(), 2);
        // With a file the origin names the new place even though reading it failed. A failed HTTP
        // fetch is different and leaves the old origin, as fonteUrlHttp checks.
        QCOMPARE(c->espera().OrigemListaEspera(), "Lista de senhas em espera enviada via \"" + falta + "\".");

        c->espera().ReceberEsperaTcp("<a>" + pasta.path() + "</a>"); // a folder is no list
        QCOMPARE(
            mensagens(*c).at(1), ": Erro ao carregar lista de senhas em espera de \"" + pasta.path() + "\"");
        QCOMPARE(c->espera().SenhasExibidas().size(), 2);

        c->espera().EsquecerOrigemListaEspera();
        QCOMPARE(c->espera().OrigemListaEspera(), QString());
    }

    void fonteMensagemTcp()
    {
        auto c = novoCliente();
        // The blank in the name survives only because listaTcp puts the entry in quotes. The two
        // identities are equal, and both tickets are still kept.
        c->espera().ReceberEsperaTcp(
            listaTcp({ entrada("1", "1", "102000", "ANA MARIA"), entrada("2", "1", "102000") }));
        QCOMPARE(
            c->espera().OrigemListaEspera(), QString("Lista de senhas em espera enviada via mensagem TCP."));
        QCOMPARE(c->espera().SenhasExibidas(),
            (QStringList { entrada("1", "1", "102000", "ANA MARIA"), entrada("2", "1", "102000") }));
        // The inline list wins over a place.
        c->espera().ReceberEsperaTcp("<a>/nada</a><l>" + entrada("3", "1", "102000") + "</l>");
        // This entry was sent without quotes, which works because it holds neither blank nor
        // comma.
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("3", "1", "102000") });
    }

    void fonteUrlHttp()
    {
        ServidorHttp servidor;
        servidor.corpo
            = (entrada("1", "1", "102000", "JOÃO") + "\n" + entrada("2", "2", "102000") + "\n").toUtf8();
        auto c = novoCliente();
        const QString url = QStringLiteral("http://127.0.0.1:%1/fila?g=1").arg(servidor.porta());
        // The server lives in this same thread, so the call has to keep the event loop running
        // while it waits for the answer. The list is already in place when it returns, which is
        // why it can be checked on the next line.
        c->espera().ReceberEsperaTcp("<a>" + url + "</a>");
        QCOMPARE(servidor.caminhos, QStringList { "/fila?g=1" });
        QCOMPARE(c->espera().SenhasExibidas(),
            (QStringList { entrada("1", "1", "102000", "JOÃO"), entrada("2", "2", "102000") }));
        QCOMPARE(c->espera().OrigemListaEspera(), "Lista de senhas em espera enviada via \"" + url + "\".");

        // The marker may be anywhere in the value; a place without a scheme is
        // fetched over plain HTTP.
        servidor.corpo = entrada("3", "1", "102000").toUtf8();
        const QString semEsquema = QStringLiteral("127.0.0.1:%1/x").arg(servidor.porta());
        c->espera().ReceberEsperaTcp("<a>" + semEsquema + "</a><u>HTTP://</u>");
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("3", "1", "102000") });

        // No server: the error line, the previous list and origin stay.
        // The port stays bound without listening, so no other process can
        // take it before the fetch is refused.
        QTcpSocket fechado;
        QVERIFY(fechado.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        const QString morto = QStringLiteral("http://127.0.0.1:%1/fila").arg(fechado.localPort());
        c->espera().ReceberEsperaTcp("<a>" + morto + "</a>");
        QCOMPARE(mensagens(*c).at(1), ": Erro ao carregar lista de senhas em espera de \"" + morto + "\"");
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("3", "1", "102000") });
        QCOMPARE(
            c->espera().OrigemListaEspera(), "Lista de senhas em espera enviada via \"" + semEsquema + "\".");

        // An error page (a body, but not the list) is a failed fetch too.
        servidor.status = "404 Not Found";
        // The body would be a perfectly good list, so only the 404 status can cause it to be
        // turned down.
        servidor.corpo = entrada("9", "1", "102000").toUtf8();
        const QString pagina = QStringLiteral("http://127.0.0.1:%1/sumiu").arg(servidor.porta());
        c->espera().ReceberEsperaTcp("<a>" + pagina + "</a>");
        // Proves that the page was really requested and answered, so the error does not come from
        // a failed connection.
        QCOMPARE(servidor.caminhos.last(), QStringLiteral("/sumiu"));
        QCOMPARE(mensagens(*c).at(1), ": Erro ao carregar lista de senhas em espera de \"" + pagina + "\"");
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("3", "1", "102000") });
        QCOMPARE(
            c->espera().OrigemListaEspera(), "Lista de senhas em espera enviada via \"" + semEsquema + "\".");

        // Only HTTP is fetched.
        c->espera().ReceberEsperaTcp("<a>file:///etc/hostname</a><u>http://</u>");
        // The marker sends this place down the fetching path, but its own scheme is file, so it
        // ends as a failed fetch and the local file is not read as a list.
        QCOMPARE(mensagens(*c).at(1),
            QString(": Erro ao carregar lista de senhas em espera de \"file:///etc/hostname\""));
    }

    void listaQueChegaDuranteABusca()
    {
        ServidorHttp servidor;
        servidor.corpo = entrada("1", "1", "102000").toUtf8();
        // Longer than the 50 ms after which the second message is sent, so that message arrives
        // while the first is still waiting for its answer.
        servidor.atrasoMs = 300;
        auto c = novoCliente();
        const QString inline_ = listaTcp({ entrada("2", "2", "102000") });
        // A message arriving while the fetch waits is processed after it.
        QTimer::singleShot(50, c.get(), [&] { c->espera().ReceberEsperaTcp(inline_); });
        c->espera().ReceberEsperaTcp(QStringLiteral("<a>http://127.0.0.1:%1/</a>").arg(servidor.porta()));
        // The later message has the last word. Were it processed in the middle of the fetch, the
        // older list would arrive after it and replace it.
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("2", "2", "102000") });
        // Two alerts mean that both lists were processed, the fetched one first: waiting drops
        // neither of them.
        QCOMPARE(mensagens(*c).count(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!"), 2);
    }

    void esperaIgnoradaSemServicosOuEmModoHttp()
    {
        auto c = novoCliente();
        c->servidor().setModoHttp(true);
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000") }));
        QCOMPARE(c->espera().SenhasExibidas().size(), 0);
        c->servidor().setModoHttp(false);
        // Without any service known the list is ignored even in TCP mode.
        c->servidor().setAtendimentosServidor({});
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000") }));
        QCOMPARE(c->espera().SenhasExibidas().size(), 0);
        // Ignored means silent too: no alert and no error is logged in either case.
        QCOMPARE(c->mensagens().rowCount(), 0);
    }

    void respostaSeeHttp()
    {
        auto c = novoCliente();
        c->servidor().setModoHttp(true);
        const QString a = entrada("1", "1", "102000"), b = entrada("2", "2", "102000");
        // Blank values are skipped; repeats of one element (any letter case) go with it.
        c->espera().ReceberRespostaSee(
            "<err>0</err><sen>" + a + "</sen><sen>  </sen><SEN>" + a + "</SEN><sen>" + b + "</sen>");
        QCOMPARE(c->espera().SenhasRecebidas(), (QStringList { a, b }));
        // A response without tickets means that nobody is waiting and empties the display. A TCP
        // message without a list is different: it repeats the last one.
        c->espera().ReceberRespostaSee("<err>0</err>");
        QCOMPARE(c->espera().SenhasExibidas(), QStringList {});
        Ajustar(*c, [&](TConfiguracao &v) { v.host_ip = "10.0.0.5"; });
        // A failed request only has its error line checked here; it names the configured host,
        // since there is no place in a message to name.
        c->espera().ReceberFalhaSee();
        QCOMPARE(mensagens(*c).at(0),
            QString(": Erro ao carregar lista de senhas em espera de 10.0.0.5 via HTTP."));
    }

    void limparMantemAUltimaLista()
    {
        auto c = novoCliente();
        c->espera().ReceberEsperaTcp(listaTcp({ entrada("1", "1", "102000") }));
        // Clears what is shown but not what was received, which is what lets a later message bring
        // the same tickets back.
        c->espera().LimparListaSenha();
        QCOMPARE(c->espera().LinhasSenha().rowCount(), 0);
        QCOMPARE(c->espera().SenhasExibidas(), QStringList {});
        QCOMPARE(c->espera().SenhasRecebidas().size(), 1);
        c->espera().ReceberEsperaTcp(QString()); // neither list nor place: the last list again
        QCOMPARE(c->espera().SenhasExibidas(), QStringList { entrada("1", "1", "102000") });
    }
    // The same list again is not read again, but everything that depends on
    // the clock, the settings or the services is worked out anew.
    void mesmaListaSegueRelogioEConfiguracao()
    {
        auto c = novoCliente();
        Ajustar(*c, [&](TConfiguracao &v) { v.tempo_alerta = 15; });
        // At 10:30 these tickets have waited 20 and 5 minutes, so one is over the limit of 15.
        const QString lista = listaTcp({ entrada("1", "1", "101000"), entrada("2", "2", "102500") });
        c->espera().ReceberEsperaTcp(lista);
        QCOMPARE(c->espera().SenhasExcedidas(), 1);
        QCOMPARE(mensagens(*c).count(": Há 1 senhas com mais de 15 min de espera."), 1);

        // At 10:50 the waits are 40 and 25 minutes and both tickets are over. The list text has
        // not changed, so a count kept from the last time would still say one.
        relogio.momento = relogio.momento.addSecs(20 * 60);
        c->espera().ReceberEsperaTcp(QString(lista)); // an equal text, not the same one
        QCOMPARE(c->espera().SenhasExcedidas(), 2);
        QCOMPARE(mensagens(*c).first(), QStringLiteral(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!"));
        QCOMPARE(mensagens(*c).at(1), QStringLiteral(": Há 2 senhas com mais de 15 min de espera."));

        Ajustar(*c, [&](TConfiguracao &v) { v.nao_exibir_senha_lista_espera = true; });
        c->espera().ReceberEsperaTcp(lista);
        QCOMPARE(linhas(*c), QStringList({ "10:10:00, GERAL, ", "10:25:00, PREFERENCIAL, " }));

        // The same codes now carry other names. The lines must take the new ones, although neither
        // the entries nor the settings have changed.
        c->servidor().setAtendimentosServidor({ "1=CAIXA RAPIDO", "2=GERAL" });
        c->espera().ReceberEsperaTcp(lista);
        QCOMPARE(linhas(*c), QStringList({ "10:10:00, CAIXA RAPIDO, ", "10:25:00, GERAL, " }));

        // Emptied by a disconnection: the same list shows its lines again.
        c->espera().LimparListaSenha();
        // Clearing removed the lines but not the memory of the last text. Seeing an equal text
        // must therefore not be a reason to leave the display empty.
        c->espera().ReceberEsperaTcp(lista);
        QCOMPARE(linhas(*c).size(), 2);
    }

    // A list file named again is read again; only a change of its bytes
    // changes the list.
    void arquivoListaRelidoACadaMensagem()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("espera.txt"));
        // Replaces the whole file in one step on commit. QVERIFY returns from the function it
        // stands in, so here a failure leaves the lambda and not the test slot.
        const auto gravar = [&](const QString &texto) {
            QSaveFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texto.toUtf8());
            QVERIFY(f.commit());
        };
        auto c = novoCliente();
        const QString valor = QStringLiteral("<a>") + caminho + QStringLiteral("</a>");
        gravar(entrada("1", "1", "102000") + QLatin1Char('\n'));
        c->espera().ReceberEsperaTcp(valor);
        QCOMPARE(linhas(*c), QStringList({ "10:20:00, GERAL, 1" }));
        // Same file, same bytes: the result must be the same line once, not a second copy of it.
        c->espera().ReceberEsperaTcp(valor);
        QCOMPARE(linhas(*c), QStringList({ "10:20:00, GERAL, 1" }));
        // No line break at the end this time; the last entry must be read all the same. The order
        // in the file decides the order of the lines, not the time of issue.
        gravar(entrada("7", "2", "102100") + QLatin1Char('\n') + entrada("1", "1", "102000"));
        c->espera().ReceberEsperaTcp(valor);
        QCOMPARE(linhas(*c), QStringList({ "10:21:00, PREFERENCIAL, 7", "10:20:00, GERAL, 1" }));
        QFile::remove(caminho);
        c->espera().ReceberEsperaTcp(valor);
        // The message text that names the file is the same as before, so only a fresh attempt to
        // read it can notice that it is gone.
        QCOMPARE(mensagens(*c).at(1),
            QLatin1String(": Erro ao carregar lista de senhas em espera de \"") + caminho + QLatin1Char('"'));
        QCOMPARE(linhas(*c).size(), 2); // the previous list stays
    }
};

// Starts a QCoreApplication without a graphical interface, whose event loop the sockets and timers
// above need. The .moc include after it is required because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_GUILESS_MAIN(TstListaEspera)
#include "tst_listaespera.moc"
