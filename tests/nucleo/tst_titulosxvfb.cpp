// The real quorvel-cliente on an X display of its own (Xvfb): the title the
// window system gets is the window's own text, with nothing added to it.
#include "displayxvfb.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace quorvel;

// Runs the real client on a private X display and compares the titles its window hands to the
// window system with the text expected for the operator name. initTestCase() must succeed first:
// it puts a copy of the program in m_pasta and starts m_x, which the data rows share. A row then
// rewrites the ini beside that copy, builds an environment, starts the client, waits for its
// window, reads the title properties and ends the client with a signal.
class TstTitulosXvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tituloJanelaPrincipal_data();
    void tituloJanelaPrincipal();

private:
    QTemporaryDir m_pasta; // program and portable data
    QTemporaryDir m_runtime; // the user's runtime directory
    QTemporaryDir m_casa; // HOME, kept apart from the portable data
    QString m_programa;
    DisplayXvfb m_x;
};

void TstTitulosXvfb::initTestCase()
{
    const QString original = qEnvironmentVariable("QUORVEL_CLIENTE");
    if (original.isEmpty())
        QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");

    QVERIFY(m_pasta.isValid());
    m_programa = m_pasta.filePath(QStringLiteral("quorvel-cliente"));
    QVERIFY(QFile::copy(original, m_programa));

    // Clients are started only once the display answers one.
    QString erro;
    QVERIFY2(
        m_x.iniciar(&erro), qPrintable(QStringLiteral("o teste precisa de um display X próprio: ") + erro));
}

void TstTitulosXvfb::tituloJanelaPrincipal_data()
{
    QTest::addColumn<QByteArray>("operador");
    QTest::addColumn<QStringList>("variaveis"); // NAME=value, NAME alone to unset
    QTest::addColumn<QString>("nome");
    // A plain operator name wins over the environment: USERNAME is bia here, yet the title must
    // end in ANA.
    QTest::newRow("operator named") << QByteArray("ANA") << QStringList { "USERNAME=bia" } << "ANA";
    // On Linux the login name is mostly in USER and LOGNAME only.
    QTest::newRow("login name from USER")
        << QByteArray("%USERNAME%") << QStringList { "USERNAME", "USER=maria", "LOGNAME=outro" } << "maria";
    // USERNAME is set to a single blank and USER is absent, so the expected jose requires a blank
    // value to count as no name.
    QTest::newRow("login name from LOGNAME")
        << QByteArray("%USERNAME%") << QStringList { "USERNAME= ", "USER", "LOGNAME=jose" } << "jose";
}

void TstTitulosXvfb::tituloJanelaPrincipal()
{
    QFETCH(QByteArray, operador);
    QFETCH(QStringList, variaveis);
    QFETCH(QString, nome);
    QFile ini(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")));
    // WriteOnly truncates, so the operator of the previous row does not linger in the shared ini.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("guiche_id = 1\noperador_nome = " + operador + "\n");
    ini.close();

    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString &v : variaveis) {
        // The value is everything after the first equals sign: "USER=maria" sets maria and
        // "USERNAME= " sets a blank, while a bare "USERNAME" removes the variable.
        if (v.contains(QLatin1Char('=')))
            ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        else
            ambiente.remove(v);
    }
    ambiente.insert(QStringLiteral("DISPLAY"), m_x.display);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    ambiente.insert(QStringLiteral("HOME"), m_casa.path());
    ambiente.remove(QStringLiteral("XAUTHORITY"));
    cliente.setProcessEnvironment(ambiente);
    cliente.setWorkingDirectory(m_pasta.path());
    cliente.start(m_programa, { QStringLiteral("portavel") });
    QVERIFY(cliente.waitForStarted(10000));

    QStringList janelas;
    // A client that dies at start ends the wait at once, and the next check then shows its error
    // output.
    QTRY_VERIFY_WITH_TIMEOUT(!(janelas = m_x.janelasVisiveis(cliente.processId())).isEmpty()
            || cliente.state() == QProcess::NotRunning,
        20000);
    QVERIFY2(cliente.state() == QProcess::Running,
        qPrintable(
            QString::fromLocal8Bit(cliente.readAllStandardError()) + QLatin1Char('\n') + m_x.relato()));
    QCOMPARE(janelas.size(), 1);
    const QString titulo = QStringLiteral("Quorvel Cliente 3.9.1 - 1 - ") + nome;
    QCOMPARE(m_x.propriedade(janelas.first(), QStringLiteral("_NET_WM_NAME")), titulo);
    QCOMPARE(m_x.propriedade(janelas.first(), QStringLiteral("WM_NAME")), titulo);

    // SIGTERM runs the orderly close.
    QCOMPARE(::kill(pid_t(cliente.processId()), SIGTERM), 0);
    QVERIFY(cliente.waitForFinished(15000));
    // Death by an unhandled signal would be reported as CrashExit, so this proves the client
    // caught SIGTERM.
    QCOMPARE(cliente.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cliente.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TstTitulosXvfb)
#include "tst_titulosxvfb.moc"
