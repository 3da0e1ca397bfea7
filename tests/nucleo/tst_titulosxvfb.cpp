// The real quorvel-cliente on an X display of its own (Xvfb): the title the
// window system gets is the window's own text, with nothing added to it.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

class TstTitulosXvfb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void tituloJanelaPrincipal_data();
    void tituloJanelaPrincipal();

private:
    // Runs an X tool against the test's display; its standard output.
    QString executar(const QString &programa, const QStringList &argumentos);
    // The top-level windows of process `pid` that are mapped and viewable.
    QStringList janelasVisiveis(qint64 pid);
    // The text of property `nome` of window `janela`, as xprop prints it.
    QString propriedade(const QString &janela, const QString &nome);

    QTemporaryDir m_pasta; // program and portable data
    QTemporaryDir m_runtime; // the user's runtime directory
    QTemporaryDir m_casa; // HOME, kept apart from the portable data
    QString m_programa;
    QString m_xprop;
    QString m_xwininfo;
    QProcess m_xvfb;
    QString m_display;
};

void TstTitulosXvfb::initTestCase()
{
    const QString original = qEnvironmentVariable("QUORVEL_CLIENTE");
    if (original.isEmpty())
        QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QFAIL("Xvfb não encontrado (pacote xvfb): o teste precisa de um display X próprio");
    m_xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (m_xprop.isEmpty())
        QFAIL("xprop não encontrado (pacote x11-utils)");
    m_xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (m_xwininfo.isEmpty())
        QFAIL("xwininfo não encontrado (pacote x11-utils)");

    QVERIFY(m_pasta.isValid());
    m_programa = m_pasta.filePath(QStringLiteral("quorvel-cliente"));
    QVERIFY(QFile::copy(original, m_programa));

    // The server takes the first free display number and writes it on its
    // standard output once it accepts connections.
    m_xvfb.start(xvfb,
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1024x768x24") });
    QVERIFY2(m_xvfb.waitForStarted(10000), qPrintable(m_xvfb.errorString()));
    QByteArray saida;
    const bool informou = QTest::qWaitFor(
        [&] {
            saida += m_xvfb.readAllStandardOutput();
            return saida.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
        },
        15000);
    bool ok = false;
    const int numero = saida.trimmed().toInt(&ok);
    QVERIFY2(informou && ok,
        qPrintable(QStringLiteral("Xvfb não informou o display: ")
            + QString::fromLocal8Bit(saida + m_xvfb.readAllStandardError())));
    m_display = QLatin1Char(':') + QString::number(numero);
    // Clients are started only once the display answers one.
    QTRY_VERIFY2_WITH_TIMEOUT(
        executar(m_xwininfo, { QStringLiteral("-root") }).contains(QStringLiteral("Window id")),
        qPrintable(QStringLiteral("o display %1 não responde: ").arg(m_display)
            + QString::fromLocal8Bit(m_xvfb.readAllStandardError())),
        10000);
}

void TstTitulosXvfb::cleanupTestCase()
{
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished(5000);
        }
    }
}

QString TstTitulosXvfb::executar(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DISPLAY"), m_display);
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    ambiente.remove(QStringLiteral("XAUTHORITY"));
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    if (!p.waitForFinished(10000))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList TstTitulosXvfb::janelasVisiveis(qint64 pid)
{
    // No window manager: the top-level windows are the root's children.
    static const QRegularExpression filha(QStringLiteral("^\\s+(0x[0-9a-fA-F]+)\\s"));
    const QString pidTexto = QStringLiteral(" = %1").arg(pid);
    QStringList janelas;
    const QStringList linhas = executar(m_xwininfo, { QStringLiteral("-root"), QStringLiteral("-children") })
                                   .split(QLatin1Char('\n'));
    for (const QString &linha : linhas) {
        const QRegularExpressionMatch m = filha.match(linha);
        if (!m.hasMatch())
            continue;
        const QString id = m.captured(1);
        if (propriedade(id, QStringLiteral("_NET_WM_PID")) != pidTexto)
            continue;
        if (executar(m_xwininfo, { QStringLiteral("-id"), id })
                .contains(QStringLiteral("Map State: IsViewable")))
            janelas << id;
    }
    return janelas;
}

QString TstTitulosXvfb::propriedade(const QString &janela, const QString &nome)
{
    // "NAME = value"; for a text property the value is quoted.
    const QString linha
        = executar(m_xprop, { QStringLiteral("-notype"), QStringLiteral("-id"), janela, nome }).trimmed();
    if (!linha.startsWith(nome))
        return linha;
    const QString valor = linha.mid(nome.size());
    if (valor.startsWith(QLatin1String(" = \"")) && valor.endsWith(QLatin1Char('"')))
        return valor.mid(4, valor.size() - 5);
    return valor;
}

void TstTitulosXvfb::tituloJanelaPrincipal_data()
{
    QTest::addColumn<QByteArray>("operador");
    QTest::addColumn<QStringList>("variaveis"); // NAME=value, NAME alone to unset
    QTest::addColumn<QString>("nome");
    QTest::newRow("operator named") << QByteArray("ANA") << QStringList { "USERNAME=bia" } << "ANA";
    // On Linux the login name is mostly in USER and LOGNAME only.
    QTest::newRow("login name from USER")
        << QByteArray("%USERNAME%") << QStringList { "USERNAME", "USER=maria", "LOGNAME=outro" } << "maria";
    QTest::newRow("login name from LOGNAME")
        << QByteArray("%USERNAME%") << QStringList { "USERNAME= ", "USER", "LOGNAME=jose" } << "jose";
}

void TstTitulosXvfb::tituloJanelaPrincipal()
{
    QFETCH(QByteArray, operador);
    QFETCH(QStringList, variaveis);
    QFETCH(QString, nome);
    QFile ini(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("guiche_id = 1\noperador_nome = " + operador + "\n");
    ini.close();

    QProcess cliente;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString &v : variaveis) {
        if (v.contains(QLatin1Char('=')))
            ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        else
            ambiente.remove(v);
    }
    ambiente.insert(QStringLiteral("DISPLAY"), m_display);
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    ambiente.insert(QStringLiteral("HOME"), m_casa.path());
    ambiente.remove(QStringLiteral("XAUTHORITY"));
    cliente.setProcessEnvironment(ambiente);
    cliente.setWorkingDirectory(m_pasta.path());
    cliente.start(m_programa, { QStringLiteral("portavel") });
    QVERIFY(cliente.waitForStarted(10000));

    QStringList janelas;
    QTRY_VERIFY_WITH_TIMEOUT(!(janelas = janelasVisiveis(cliente.processId())).isEmpty()
            || cliente.state() == QProcess::NotRunning,
        20000);
    QVERIFY2(cliente.state() == QProcess::Running,
        qPrintable(QString::fromLocal8Bit(cliente.readAllStandardError())
            + QStringLiteral("\nXvfb %1: ").arg(m_xvfb.state() == QProcess::Running ? "rodando" : "encerrado")
            + QString::fromLocal8Bit(m_xvfb.readAllStandardError())));
    QCOMPARE(janelas.size(), 1);
    const QString titulo = QStringLiteral("Quorvel Cliente 3.9.1 - 1 - ") + nome;
    QCOMPARE(propriedade(janelas.first(), QStringLiteral("_NET_WM_NAME")), titulo);
    QCOMPARE(propriedade(janelas.first(), QStringLiteral("WM_NAME")), titulo);

    // SIGTERM runs the orderly close.
    QCOMPARE(::kill(pid_t(cliente.processId()), SIGTERM), 0);
    QVERIFY(cliente.waitForFinished(15000));
    QCOMPARE(cliente.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cliente.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TstTitulosXvfb)
#include "tst_titulosxvfb.moc"
