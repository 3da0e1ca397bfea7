// The client on a private session bus: the freedesktop Application
// interface under br.com.quorvel.Cliente, each action run as its key or
// button runs it, refusals as errors with the reason, called from a second
// connection as another program would.
#include "bancadaligacao.h"
#include "barramentoprivado.h"
#include "desktop/aplicacaodbus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>
#include <optional>

using namespace quorvel;

namespace {

// A call message for desk 3 as the server writes it. Both values go into one arg() call, so a "%2"
// inside the ticket text would not be substituted again.
QString chamada(const char *sen, const char *id)
{
    return QStringLiteral(
        "<cmd><des>chm</des><sen>%1</sen><gch>3</gch><txt_gch>GUICHÊ</txt_gch><atd>GERAL</atd>"
        "<cod_atd>1</cod_atd><id>%2</id><nme></nme></cmd>")
        .arg(QLatin1String(sen), QLatin1String(id));
}

// The methods of `interface` in an introspection text, as "Nome(tipo,tipo)".
QStringList metodosDe(const QString &xml, const char *interface)
{
    // `dentro` and a non-empty `metodo` tell where the reader stands: an arg counts only inside a
    // method of the wanted interface, so the args of signals are left out. The direction is not
    // looked at; an out argument would be listed like an in one.
    QStringList metodos;
    QXmlStreamReader leitor(xml);
    bool dentro = false;
    QString metodo;
    QStringList tipos;
    // Malformed or empty text ends the loop too, since atEnd() is true after an error; what was
    // complete by then is returned.
    while (!leitor.atEnd()) {
        leitor.readNext();
        const QStringView nome = leitor.name();
        if (leitor.isStartElement() && nome == u"interface")
            dentro = leitor.attributes().value(QLatin1String("name")) == QLatin1String(interface);
        else if (dentro && leitor.isStartElement() && nome == u"method")
            metodo = leitor.attributes().value(QLatin1String("name")).toString();
        else if (dentro && !metodo.isEmpty() && leitor.isStartElement() && nome == u"arg")
            tipos << leitor.attributes().value(QLatin1String("type")).toString();
        else if (dentro && leitor.isEndElement() && nome == u"method") {
            // For args s, av and a{sv} this gives "ActivateAction(s,av,a{sv})". Name and types are
            // cleared so that the next method does not inherit them.
            metodos << metodo + QLatin1Char('(') + tipos.join(QLatin1Char(',')) + QLatin1Char(')');
            metodo.clear();
            tipos.clear();
        } else if (leitor.isEndElement() && nome == u"interface")
            dentro = false;
    }
    return metodos;
}

} // namespace

// The client and its callers share this process and thread, each caller on a bus connection of its
// own. A blocking D-Bus call would therefore wait for an answer that the blocked thread itself has
// to give; calls go out asynchronously and the event loop runs until they finish.
class TstAplicacaoDBus : public QObject {
    Q_OBJECT
    BarramentoPrivado barramento;
    int conexoes = 0;

    // A connection of its own per client, so the name goes with it.
    QDBusConnection novaConexao()
    {
        // Connection names are shared by the whole process and a repeated one returns the existing
        // connection, so the counter gives c1, c2, c3 and so on across the tests.
        return QDBusConnection::connectToBus(barramento.endereco, QStringLiteral("c%1").arg(++conexoes));
    }

    // The answer to `metodo` from another program's connection, the event
    // loop running meanwhile (the client answers in this same process).
    static QDBusMessage chamar(
        const QDBusConnection &de, const QString &metodo, const QVariantList &argumentos)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("br.com.quorvel.Cliente"),
            QStringLiteral("/br/com/quorvel/Cliente"), QStringLiteral("org.freedesktop.Application"), metodo);
        m.setArguments(argumentos);
        // The call gives up after 20 s, before the wait does at 25 s, so an unanswered call comes
        // back as a D-Bus error. The empty message returned below is the last resort; its type is
        // InvalidMessage, which matches neither type the tests compare with.
        QDBusPendingCallWatcher espera(de.asyncCall(m, 20000));
        if (!QTest::qWaitFor([&] { return espera.isFinished(); }, 25000))
            return {};
        return espera.reply();
    }
    static QDBusMessage acao(
        const QDBusConnection &de, const QString &nome, const QVariantList &parametro = {})
    {
        // fromValue keeps the list as one argument, which makes the signature (s,av,a{sv}). An
        // empty list is how "no parameter" is told; the map is the platform data, empty here.
        return chamar(de, QStringLiteral("ActivateAction"),
            { nome, QVariant::fromValue(parametro), QVariant::fromValue(QVariantMap()) });
    }

    // A connected desk with one call, its client published on the bus.
    struct Guiche {
        // The order of these members matters: `aplicacao` is built from the actions of b.cliente,
        // so `b` comes first, and on destruction `aplicacao` goes before the client it refers to.
        BancadaLigacao b;
        QDBusConnection conexao;
        AplicacaoDBus aplicacao;
        explicit Guiche(const QDBusConnection &c)
            : conexao(c)
            , aplicacao(b.cliente->acoes())
        {
        }
        // Reports failure as a bool because QVERIFY returns without a value and works only in void
        // functions; the test itself wraps this call in QVERIFY.
        bool preparar()
        {
            b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
            b.cliente->atendimentosGuiche().selecao()->select(
                b.cliente->atendimentosGuiche().modelo()->index(0, 0), QItemSelectionModel::ClearAndSelect);
            if (!aplicacao.Publicar(conexao) || !b.conectarPronto())
                return false;
            // The call has to be in the client's list before a test goes on, so that there is a
            // ticket to repeat, confirm or mark as absent.
            b.servidor->enviar(chamada("G001", "202612141000000001"));
            if (!QTest::qWaitFor([this] { return b.cliente->chamadasNesteGuiche().count() == 1; }, 5000))
                return false;
            // Drops what connecting wrote, so that a test finds in `recebido` only what its own
            // action sent. acaoInvalida compares the whole buffer and depends on this.
            b.servidor->recebido.clear();
            return true;
        }
    };

private slots:
    void initTestCase()
    {
        QString erro;
        QVERIFY2(barramento.iniciar(&erro), qPrintable(erro));
    }

    void caminhoObjeto_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("caminho");
        QTest::newRow("the program") << "br.com.quorvel.Cliente"
                                     << "/br/com/quorvel/Cliente";
        // A D-Bus object path takes only letters, digits and underscores between its slashes, so
        // the hyphen of an id cannot stay.
        QTest::newRow("hyphen") << "org.exemplo.meu-app"
                                << "/org/exemplo/meu_app";
    }
    void caminhoObjeto()
    {
        QFETCH(QString, id);
        QFETCH(QString, caminho);
        QCOMPARE(AplicacaoDBus::CaminhoObjeto(id), caminho);
    }

    // What another program sees: the name, the object, the three methods.
    void interfacePublicada()
    {
        // Built without preparar(): the interface has to be there before any connection to the
        // queue server.
        Guiche g(novaConexao());
        QVERIFY(g.aplicacao.Publicar(g.conexao));
        const QDBusConnection outro = novaConexao();
        QVERIFY(outro.interface()->isServiceRegistered(QStringLiteral("br.com.quorvel.Cliente")));
        QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("br.com.quorvel.Cliente"),
            QStringLiteral("/br/com/quorvel/Cliente"), QStringLiteral("org.freedesktop.DBus.Introspectable"),
            QStringLiteral("Introspect"));
        QDBusPendingCallWatcher espera(outro.asyncCall(m));
        QVERIFY(QTest::qWaitFor([&] { return espera.isFinished(); }, 10000));
        // value(0) gives an invalid QVariant when the reply is an error without arguments, so the
        // comparison fails on an empty list instead of reading out of range. The order compared is
        // that of the introspection text.
        QCOMPARE(metodosDe(espera.reply().arguments().value(0).toString(), "org.freedesktop.Application"),
            QStringList({ "Activate(a{sv})", "ActivateAction(s,av,a{sv})", "Open(as,a{sv})" }));

        // A second client in the session runs without the name.
        Guiche segundo(novaConexao());
        // `g` is still alive and owns the name, which is what makes this one fail.
        QVERIFY(!segundo.aplicacao.Publicar(segundo.conexao));
    }

    // Each action reaches the server as its key or button sends it.
    void acoesNoServidor_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("des");
        QTest::newRow("chamar") << "chamar"
                                << "<des>prx</des>";
        QTest::newRow("repetir") << "repetir"
                                 << "<des>rep</des>";
        QTest::newRow("ausente") << "ausente"
                                 << "<des>aus</des>";
        QTest::newRow("confirmar") << "confirmar"
                                   << "<des>con</des>";
    }
    void acoesNoServidor()
    {
        QFETCH(QString, nome);
        QFETCH(QString, des);
        Guiche g(novaConexao());
        QVERIFY(g.preparar());
        // Queued for each row, though it is "ausente" that asks this question; without an answer
        // ready that row could not finish.
        g.b.dialogos.respostasSimNao.enqueue(true); // "Deseja informar a senha G001 como ausente?"
        const QDBusMessage r = acao(novaConexao(), nome);
        QCOMPARE(r.type(), QDBusMessage::ReplyMessage);
        // The reply travels over the bus and the command over TCP, so the reply may be here before
        // the server has read the command.
        QTRY_VERIFY2(
            QString::fromUtf8(g.b.servidor->recebido).contains(des), g.b.servidor->recebido.constData());
    }

    // While the operator is asked something the window takes no key: a
    // request then is refused with the reason, and the question's own
    // action answers once it is answered.
    void recusadaComModalAberto()
    {
        Guiche g(novaConexao());
        QVERIFY(g.preparar());
        const QDBusConnection desktop = novaConexao();
        // Empty until the dialog hook runs, which tells "the question never came up" from "the
        // request was answered wrongly".
        std::optional<QDBusMessage> durante;
        // Runs while the question is up, with the "ausente" request below still pending: the
        // second request is sent and answered inside the first one.
        g.b.dialogos.duranteDialogo = [&] { durante = acao(desktop, QStringLiteral("chamar")); };
        g.b.dialogos.respostasSimNao.enqueue(true);
        const QDBusMessage ausente = acao(desktop, QStringLiteral("ausente"));

        QVERIFY(durante.has_value());
        QCOMPARE(durante->type(), QDBusMessage::ErrorMessage);
        QCOMPARE(durante->errorName(), QStringLiteral("br.com.quorvel.Cliente.AcaoRecusada"));
        QCOMPARE(durante->errorMessage(),
            QStringLiteral("Há uma janela aberta no Quorvel Cliente; feche-a primeiro."));
        QVERIFY(g.b.mostrou(QStringLiteral(": Há uma janela aberta no Quorvel Cliente; feche-a primeiro.")));
        QCOMPARE(ausente.type(), QDBusMessage::ReplyMessage);
        // Waiting for "aus" first gives the next check its worth: TCP keeps the order, so a "prx"
        // sent during the question would have arrived already.
        QTRY_VERIFY(g.b.servidor->recebido.contains("<des>aus</des>"));
        QVERIFY(!g.b.servidor->recebido.contains("<des>prx</des>"));
    }

    // The desk has its service set and only the connection is missing, so the refusal can be put
    // down to that alone.
    void recusadaSemConexao()
    {
        Guiche g(novaConexao());
        g.b.setAtendimentosGuiche({ "GERAL" });
        QVERIFY(g.aplicacao.Publicar(g.conexao));
        const QDBusMessage r = acao(novaConexao(), QStringLiteral("chamar"));
        QCOMPARE(r.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(r.errorName(), QStringLiteral("br.com.quorvel.Cliente.AcaoRecusada"));
        QCOMPARE(r.errorMessage(), QStringLiteral("É necessário conectar-se ao servidor primeiro."));
    }

    // Activate (the launcher), Open and "exibir" show the window.
    void exibirJanela_data()
    {
        QTest::addColumn<QString>("metodo");
        QTest::newRow("Activate") << "Activate";
        QTest::newRow("Open") << "Open";
        QTest::newRow("ActivateAction exibir") << "exibir";
    }
    void exibirJanela()
    {
        QFETCH(QString, metodo);
        Guiche g(novaConexao());
        QVERIFY(g.aplicacao.Publicar(g.conexao));
        // The spy is in place before the request, and the count is read right after the reply
        // without waiting: the signal has to come before the answer.
        QSignalSpy exibir(g.b.cliente.get(), &Cliente::exibicaoJanelaPedida);
        const QDBusConnection desktop = novaConexao();
        QDBusMessage r;
        if (metodo == QLatin1String("Activate"))
            r = chamar(desktop, metodo, { QVariant::fromValue(QVariantMap()) });
        else if (metodo == QLatin1String("Open"))
            r = chamar(desktop, metodo,
                { QStringList { QStringLiteral("file:///tmp/x.txt") }, QVariant::fromValue(QVariantMap()) });
        else
            r = acao(desktop, metodo);
        QCOMPARE(r.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(exibir.count(), 1);
    }

    // Nothing but the actions of the desktop entry, without parameters.
    void acaoInvalida_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QVariantList>("parametro");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("unknown") << "excluir" << QVariantList {}
                                 << "Ação desconhecida: \"excluir\". As ações são: chamar, repetir, ausente, "
                                    "confirmar, exibir.";
        // Action names are compared with case, and the message repeats the name as it was given.
        QTest::newRow("other case")
            << "Chamar" << QVariantList {}
            << "Ação desconhecida: \"Chamar\". As ações são: chamar, repetir, ausente, "
               "confirmar, exibir.";
        QTest::newRow("a parameter") << "chamar" << QVariantList { QStringLiteral("G001") }
                                     << "A ação \"chamar\" não recebe parâmetro.";
    }
    void acaoInvalida()
    {
        QFETCH(QString, nome);
        QFETCH(QVariantList, parametro);
        QFETCH(QString, mensagem);
        Guiche g(novaConexao());
        QVERIFY(g.preparar());
        const QDBusMessage r = acao(novaConexao(), nome, parametro);
        QCOMPARE(r.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(r.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        QCOMPARE(r.errorMessage(), mensagem);
        // Shows that nothing was sent without waiting for a silence: the marker follows on the
        // same stream, so a command from the refused action would stand before it and the buffer
        // would not equal the marker alone.
        QVERIFY(
            g.b.cliente->transporte().EnviarComando(QStringLiteral("<cmd><des>marcador</des></cmd>"), false));
        QTRY_COMPARE(g.b.servidor->recebido, QByteArray("<cmd><des>marcador</des></cmd>"));
    }
};

// No window is opened here, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TstAplicacaoDBus)
#include "tst_aplicacaodbus.moc"
