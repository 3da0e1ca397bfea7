// What a screen reader reads of the real quorvel-cliente: the program runs on
// an X display of its own (Xvfb) with a session bus of its own, where the
// accessibility bus launcher says a screen reader is running (as Orca does);
// the test reads the tree the program publishes through AT-SPI, as a screen
// reader does, from the registry down.
#include "barramentoprivado.h"
#include "displayxvfb.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

using namespace quorvel;

namespace {

// Used in two ways: as the interface of the method calls, and as the first argument of
// Properties.Get, which names the interface that owns the property.
const QString Acessivel = QStringLiteral("org.a11y.atspi.Accessible");

// One node of the tree: the bus name of the program that serves it and its path.
struct No {
    // Both parts are needed to address a node: the registry's children live under the bus names of
    // their own programs, so a path alone does not tell whom to ask.
    QString servico;
    QString caminho;
};

// What the tree says of one node.
struct Leitura {
    QString nome;
    QString papel;
    QStringList rotulos; // the nodes that label it ("labelled-by")
    bool focavel = false;
    QList<No> filhos;
};

// AT-SPI's numbers: the "focusable" state bit, the "labelled-by" relation.
constexpr uint EstadoFocavel = 11;
// Compared with the type that leads each entry of GetRelationSet.
constexpr uint RelacaoRotuladoPor = 2;

// The roles that only hold other nodes; the others are controls, read whole.
bool ehRecipiente(const QString &papel)
{
    // percorrer() goes below a node only when its role is listed here. A container with another
    // role is recorded itself, but its children go unchecked until the role is added.
    static const QStringList recipientes { QStringLiteral("application"), QStringLiteral("frame"),
        QStringLiteral("dialog"), QStringLiteral("filler"), QStringLiteral("panel"),
        QStringLiteral("layered pane"), QStringLiteral("split pane"), QStringLiteral("page tab list") };
    return recipientes.contains(papel);
}

// Written as code writes names ("ListBoxSenha", "qt_spinbox", "BitBtn1").
bool pareceIdentificador(const QString &texto)
{
    // Two conditions together. The text must be a single word of ASCII letters, digits and
    // underscores, and must contain a lower-case letter followed by a capital, an underscore, or
    // two letters followed by a digit. "BitBtn1" meets both; "Ausente" fails the second, and "F8
    // Chamar" fails the first because of its blank.
    static const QRegularExpression palavra(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression codigo(QStringLiteral("[a-z][A-Z]|_|[A-Za-z]{2}[0-9]"));
    return palavra.match(texto).hasMatch() && codigo.match(texto).hasMatch();
}

// The object names of the main window's controls, which no screen reader may hear.
const QStringList NomesDeObjeto { "Form1", "Fundo", "ConectarDesconectarBitBtn", "EditGuiche",
    "ButtonGuicheDecrementa", "ButtonGuicheIncrementa", "ChamarBitBtn", "ButtonRepetir", "LabelSenhaEmEspera",
    "ListBoxSenha", "LabelTipoAtendimento", "ListBoxAtendimento", "SpeedButtonSalvar",
    "SpeedButtonMoverAcima", "SpeedButtonMoverAbaixo", "LabelNesteGuiche", "ComboBoxNesteGuiche",
    "ButtonNesteGuicheRepetir", "ButtonEncaminharSenha", "ChamarNumeroLabel", "EditChamar",
    "ButtonConfirmarAtendimento", "EditConfirmacao", "ComboBoxConfirmarAtendimento", "ButtonAusente",
    "MsgListBox" };

} // namespace

class TstAtspiXvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void arvoreDaJanelaPrincipal();

private:
    // Every question to the tree goes through here, over m_a11y, so nothing can be read before
    // initTestCase() has connected it.
    QDBusMessage chamar(
        const No &no, const QString &interface, const QString &metodo, const QVariantList &argumentos = {});
    Leitura ler(const No &no);
    QString nome(const No &no);
    // The program's node among the registry's children, once it is there.
    std::optional<No> aplicacao(const QString &nomeAplicacao);
    // falhas and lidos are only appended to, so one walk gathers all problems instead of stopping
    // at the first.
    void percorrer(
        const No &no, const QString &caminho, QStringList &falhas, QStringList &lidos, int profundidade);

    QTemporaryDir m_pasta; // program and portable data
    QTemporaryDir m_runtime; // the user's runtime directory (the accessibility bus's socket)
    QTemporaryDir m_casa; // HOME
    QString m_programa;
    // Completed step by step in initTestCase(). The launcher receives it as it stands after the
    // session bus address is added; the client gets a copy with the display.
    QProcessEnvironment m_ambiente; // the desktop session's: the buses, no display yet
    DisplayXvfb m_x;
    BarramentoPrivado m_sessao; // the private session bus
    QProcess m_lancador; // the accessibility bus launcher
    // QDBusConnection has no default constructor, so the member starts unconnected and is assigned
    // once the accessibility bus has given its address.
    QDBusConnection m_a11y { QString() };
};

// The order follows the dependencies: a clean environment, the session bus, the launcher on that
// bus, the address asked of the launcher, the connection to the accessibility bus, and the X
// display for the client.
void TstAtspiXvfb::initTestCase()
{
    const QString original = qEnvironmentVariable("QUORVEL_CLIENTE");
    if (original.isEmpty())
        QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");
    const QString lancador = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    if (!QFile::exists(lancador))
        QFAIL("at-spi-bus-launcher não encontrado (pacote at-spi2-core): o teste precisa do barramento de "
              "acessibilidade");
    QVERIFY(m_pasta.isValid() && m_runtime.isValid() && m_casa.isValid());
    // The owner alone gets access, as is required of a directory named by XDG_RUNTIME_DIR.
    QVERIFY(QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_programa = m_pasta.filePath(QStringLiteral("quorvel-cliente"));
    // The test runs a copy, so that the settings file and the portable data lie in the temporary
    // folder and not beside the built program.
    QVERIFY(QFile::copy(original, m_programa));

    // Nothing of the machine's own desktop session reaches the buses.
    m_ambiente = QProcessEnvironment::systemEnvironment();
    // An inherited address would lead to the desktop's own buses, and a Qt variable that forces
    // accessibility on would hide a client that fails to notice the screen reader.
    for (const char *variavel : { "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS",
             "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY" })
        m_ambiente.remove(QString::fromLatin1(variavel));
    m_ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_ambiente.insert(QStringLiteral("HOME"), m_casa.path());

    QString erro;
    QVERIFY2(m_sessao.iniciar(&erro),
        qPrintable(QStringLiteral("o teste precisa de um barramento de sessão próprio: ") + erro));
    // Has to come before the launcher starts, because QProcess takes the environment as it is at
    // that moment.
    m_ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_sessao.endereco);

    // The launcher owns org.a11y.Bus on the session bus, starts the
    // accessibility bus and says that a screen reader is running.
    m_lancador.setProcessEnvironment(m_ambiente);
    m_lancador.start(lancador,
        { QStringLiteral("--launch-immediately"), QStringLiteral("--a11y=1"),
            QStringLiteral("--screen-reader=1") });
    QVERIFY2(m_lancador.waitForStarted(10000), qPrintable(m_lancador.errorString()));
    QDBusConnection sessao = QDBusConnection::connectToBus(m_sessao.endereco, QStringLiteral("sessao"));
    QVERIFY2(sessao.isConnected(), qPrintable(sessao.lastError().message()));
    // waitForStarted() only tells that the process exists; the bus name appears some time later,
    // hence the polling for up to 15 seconds.
    QTRY_VERIFY2_WITH_TIMEOUT(sessao.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")),
        "o lançador não registrou org.a11y.Bus", 15000);
    // The accessibility bus is separate from the session bus, and its address is known only by
    // asking for it here.
    const QDBusMessage endereco = sessao.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QVERIFY2(endereco.type() == QDBusMessage::ReplyMessage && !endereco.arguments().isEmpty(),
        qPrintable(endereco.errorMessage()));
    m_a11y
        = QDBusConnection::connectToBus(endereco.arguments().constFirst().toString(), QStringLiteral("a11y"));
    QVERIFY2(m_a11y.isConnected(), qPrintable(m_a11y.lastError().message()));

    QVERIFY2(
        m_x.iniciar(&erro), qPrintable(QStringLiteral("o teste precisa de um display X próprio: ") + erro));
}

// Qt Test calls this slot even when initTestCase() failed, so it cannot assume that each part was
// started.
void TstAtspiXvfb::cleanupTestCase()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("a11y"));
    QDBusConnection::disconnectFromBus(QStringLiteral("sessao"));
    m_x.parar();
    // The launcher takes the accessibility bus and the registry with it.
    if (m_lancador.state() != QProcess::NotRunning) {
        // Asked to end first, so that it can take its children down; killed only if it is still
        // there after five seconds.
        m_lancador.terminate();
        if (!m_lancador.waitForFinished(5000)) {
            m_lancador.kill();
            m_lancador.waitForFinished(5000);
        }
    }
    // Last, because the launcher is a client of this bus and should end while the bus is still
    // there.
    m_sessao.parar();
}

// Blocks for at most five seconds. A failed call comes back as a message too, not as an exception,
// so the callers look at the arguments before using them.
QDBusMessage TstAtspiXvfb::chamar(
    const No &no, const QString &interface, const QString &metodo, const QVariantList &argumentos)
{
    QDBusMessage m = QDBusMessage::createMethodCall(no.servico, no.caminho, interface, metodo);
    m.setArguments(argumentos);
    return m_a11y.call(m, QDBus::Block, 5000);
}

QString TstAtspiXvfb::nome(const No &no)
{
    const QDBusMessage r = chamar(no, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), { Acessivel, QStringLiteral("Name") });
    // Properties.Get wraps the value in a D-Bus variant, which has to be opened before the string
    // can be taken. A reply without arguments counts as an empty name.
    return r.arguments().isEmpty() ? QString()
                                   : r.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

// The node is read with several separate calls, so this is no snapshot: a window still being built
// may change between them. A part whose reply has no arguments keeps its default.
Leitura TstAtspiXvfb::ler(const No &no)
{
    Leitura l;
    l.nome = nome(no);
    const QDBusMessage papel = chamar(no, Acessivel, QStringLiteral("GetRoleName"));
    if (!papel.arguments().isEmpty())
        l.papel = papel.arguments().constFirst().toString();

    const QDBusMessage estado = chamar(no, Acessivel, QStringLiteral("GetState"));
    if (!estado.arguments().isEmpty()) {
        const QList<uint> bits = qdbus_cast<QList<uint>>(estado.arguments().constFirst());
        // The states arrive as an array of 32-bit words, lowest bits first. State 11 therefore
        // lies in the first word, under the mask 1 << 11 = 2048.
        l.focavel = !bits.isEmpty() && (bits.constFirst() & (1u << EstadoFocavel));
    }

    const QDBusMessage filhos = chamar(no, Acessivel, QStringLiteral("GetChildren"));
    if (!filhos.arguments().isEmpty()) {
        // The const matters: QDBusArgument reads through its const functions, while the non-const
        // beginStructure() is for writing. The reply is an array of (bus name, path) structures,
        // read strictly in that order.
        const QDBusArgument a = filhos.arguments().constFirst().value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            No filho;
            QDBusObjectPath caminho;
            a.beginStructure();
            a >> filho.servico >> caminho;
            a.endStructure();
            filho.caminho = caminho.path();
            l.filhos << filho;
        }
        a.endArray();
    }

    const QDBusMessage relacoes = chamar(no, Acessivel, QStringLiteral("GetRelationSet"));
    if (!relacoes.arguments().isEmpty()) {
        // One level deeper than the children: an array of structures, each with a relation type
        // and an array of target nodes.
        const QDBusArgument a = relacoes.arguments().constFirst().value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            uint tipo = 0;
            a.beginStructure();
            a >> tipo;
            a.beginArray();
            // The targets are read to the end for the other relation types as well, since the
            // reading position must be past the inner array before it and the structure are
            // closed. Only the labels are kept.
            while (!a.atEnd()) {
                No alvo;
                QDBusObjectPath caminho;
                a.beginStructure();
                a >> alvo.servico >> caminho;
                a.endStructure();
                alvo.caminho = caminho.path();
                // Stores the label's name, not its node, at the cost of one more call for each
                // label.
                if (tipo == RelacaoRotuladoPor)
                    l.rotulos << nome(alvo);
            }
            a.endArray();
            a.endStructure();
        }
        a.endArray();
    }
    return l;
}

// Makes a single attempt. An empty result means "not yet", and the test repeats the call until the
// window shows up or the time is over.
std::optional<No> TstAtspiXvfb::aplicacao(const QString &nomeAplicacao)
{
    const No raiz { QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/accessible/root") };
    // The name alone is not enough: a program can be registered before its window is in the tree,
    // and a walk started then would find nearly nothing.
    for (const No &app : ler(raiz).filhos) {
        if (nome(app) != nomeAplicacao)
            continue;
        // Registered, and its main window is in its tree.
        for (const No &janela : ler(app).filhos)
            if (nome(janela).startsWith(QLatin1String("Quorvel Cliente")))
                return app;
    }
    return std::nullopt;
}

// Goes depth first and builds the place of each node from the roles above it, as in
// "/application/frame/filler/list". The first call passes an empty path and the application node.
void TstAtspiXvfb::percorrer(
    const No &no, const QString &caminho, QStringList &falhas, QStringList &lidos, int profundidade)
{
    const Leitura l = ler(no);
    const QString onde = caminho + QLatin1Char('/') + l.papel;
    // A combo box reads its current row as name; the label beside it is
    // announced through the relation.
    const QString ouvido = l.papel == QLatin1String("combo box") && !l.rotulos.isEmpty()
        ? l.rotulos.join(QLatin1Char(' '))
        : l.nome.trimmed();
    // The format is part of the test: arvoreDaJanelaPrincipal() looks for whole entries such as
    // /application/frame/filler/text "Guichê".
    lidos << onde + QStringLiteral(" \"") + ouvido + QLatin1Char('"');
    // For a labelled combo box both the current row and the label are checked. For other nodes the
    // two are the same text, and removing the duplicate avoids reporting one problem twice.
    QStringList textos { l.nome.trimmed(), ouvido };
    textos.removeDuplicates();
    for (const QString &texto : std::as_const(textos)) {
        // Asked first because some object names, such as "Fundo", look like ordinary words and
        // would pass the pattern check.
        if (NomesDeObjeto.contains(texto))
            falhas << onde + QStringLiteral(": lido pelo nome de objeto \"") + texto + QLatin1Char('"');
        else if (pareceIdentificador(texto))
            falhas << onde + QStringLiteral(": lido como identificador \"") + texto + QLatin1Char('"');
    }
    // An empty name is a failure only where the keyboard can land; frames and panels may stay
    // unnamed.
    if (l.focavel && ouvido.isEmpty())
        falhas << onde + QStringLiteral(": recebe o foco e não tem nome");
    // Controls are read but not entered, so the rows of a list are not checked. The depth limit
    // ends the walk even if the tree should loop.
    if (profundidade < 12 && ehRecipiente(l.papel))
        for (const No &filho : l.filhos)
            percorrer(filho, onde, falhas, lidos, profundidade + 1);
}

void TstAtspiXvfb::arvoreDaJanelaPrincipal()
{
    // Written before the start, in the folder of the copied program, where the "portavel" argument
    // makes the client keep its data.
    QFile ini(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("guiche_id = 1\noperador_nome = ANA\nchamar_numero_especifico = 1\n");
    ini.close();

    QProcess cliente;
    QProcessEnvironment ambiente = m_ambiente;
    // Set on a copy of the environment, so that only the client gets the display. The explicit xcb
    // replaces a platform the caller may have chosen, which might not use the X display at all.
    ambiente.insert(QStringLiteral("DISPLAY"), m_x.display);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    cliente.setProcessEnvironment(ambiente);
    cliente.setWorkingDirectory(m_pasta.path());
    cliente.start(m_programa, { QStringLiteral("portavel") });
    QVERIFY(cliente.waitForStarted(10000));

    std::optional<No> app;
    // Also ends the wait when the client has exited, so a crash at start fails at once instead of
    // after 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT((app = aplicacao(QStringLiteral("quorvel-cliente"))).has_value()
            || cliente.state() == QProcess::NotRunning,
        20000);
    // Tells the two ways out of the wait apart: a client still running means that app was found,
    // which the *app below relies on. Otherwise its error output becomes the failure text.
    QVERIFY2(cliente.state() == QProcess::Running,
        qPrintable(QString::fromLocal8Bit(cliente.readAllStandardError())));

    QStringList falhas, lidos;
    percorrer(*app, QString(), falhas, lidos, 0);
    // Both checks below print this report, so a missing entry can be compared with what was really
    // read.
    const QString relato
        = falhas.join(QLatin1Char('\n')) + QStringLiteral("\n-- lidos:\n") + lidos.join(QLatin1Char('\n'));
    QVERIFY2(falhas.isEmpty(), qPrintable(relato));
    // The names the operator's words give.
    for (const char *esperado : { "/application/frame/filler/list \"Senhas em espera\"",
             "/application/frame/filler/list \"Tipo de Atendimento\"",
             "/application/frame/filler/list \"Mensagens\"", "/application/frame/filler/text \"Guichê\"",
             "/application/frame/filler/text \"Código de confirmação\"",
             "/application/frame/filler/push button \"Subir atendimento\"",
             "/application/frame/filler/push button \"Descer atendimento\"",
             "/application/frame/filler/push button \"Salvar ordem\"",
             "/application/frame/filler/push button \"F8 Chamar\"",
             "/application/frame/filler/push button \"Ausente\"",
             "/application/frame/filler/combo box \"Neste guichê:\"" })
        QVERIFY2(lidos.contains(QString::fromUtf8(esperado)),
            qPrintable(QString::fromUtf8(esperado) + QLatin1Char('\n') + relato));

    // SIGTERM runs the orderly close.
    QCOMPARE(::kill(pid_t(cliente.processId()), SIGTERM), 0);
    // A process that the signal simply killed would be reported as CrashExit, so NormalExit shows
    // that the client handled SIGTERM and left by itself.
    QVERIFY(cliente.waitForFinished(15000));
    QCOMPARE(cliente.exitStatus(), QProcess::NormalExit);
}

// The test opens no window of its own, so it needs no display; only the client connects to the
// private one.
QTEST_GUILESS_MAIN(TstAtspiXvfb)
#include "tst_atspixvfb.moc"
