// The real quorvel-cliente as a child process: command line, the orderly
// close on signals and the single-instance guard.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// True once the process has its SIGTERM handler, which the client installs
// after the single-instance guard has let it through.
bool trataSigterm(qint64 pid)
{
    // A process that is not running has no status file under its id, so the open fails and the
    // answer is false. That lets callers poll this until the child is ready.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("SigCgt:")) {
            bool ok = false;
            // The seven characters of "SigCgt:" are skipped and the rest is read as a hexadecimal
            // mask in which bit n - 1 stands for signal n. SIGTERM is 15 on Linux, so the test is
            // on bit 14, 0x4000.
            const qulonglong mascara = linha.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mascara & (1ull << (SIGTERM - 1)));
        }
    }
    return false;
}

} // namespace

class TstProcessoCliente : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void versaoSemXml();
    void versaoComXml();
    void ajuda();
    void xmlDaPastaDeConfiguracao_data();
    void xmlDaPastaDeConfiguracao();
    void sinalFechaEmOrdem_data();
    void sinalFechaEmOrdem();
    void segundaInstanciaTerminaJa();
    void semAOpcaoDuasInstancias();

private:
    // A list given by the caller replaces the default whole, so a test with its own arguments that
    // needs the data beside the program must include "portavel" itself.
    QProcess *iniciar(const QStringList &argumentos = { QStringLiteral("portavel") });
    void escreverIni(const QByteArray &conteudo);

    QTemporaryDir m_pasta; // program and portable data
    QTemporaryDir m_runtime; // the user's runtime directory
    QTemporaryDir m_casa; // HOME, kept apart from the portable data
    QTemporaryDir m_configuracao; // the configuration folder of an installed client
    QString m_programa;
    // Owns the children started by the current test; cleanup() deletes them, so tests never delete
    // the pointers they get.
    QList<QProcess *> m_processos;
};

// The program is copied, not run in place, so that the files it keeps beside itself land in
// m_pasta. QFile::copy keeps the permissions, so the copy stays executable.
void TstProcessoCliente::initTestCase()
{
    const QString original = qEnvironmentVariable("QUORVEL_CLIENTE");
    if (original.isEmpty())
        QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");
    QVERIFY(m_pasta.isValid());
    m_programa = m_pasta.filePath(QStringLiteral("quorvel-cliente"));
    QVERIFY(QFile::copy(original, m_programa));
}

void TstProcessoCliente::init()
{
    QFile::remove(m_pasta.filePath(QStringLiteral("QuorvelCli.xml")));
    QFile::remove(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")));
    QFile::remove(m_pasta.filePath(QStringLiteral("modelo_impressao_cliente.txt")));
    QFile::remove(m_configuracao.filePath(QStringLiteral("QuorvelCli.xml")));
}

// Also runs after a failed check, which leaves the test function at once. A child still alive then
// must be killed here, or it would run on into the next test, which uses the same directories.
void TstProcessoCliente::cleanup()
{
    for (QProcess *p : std::as_const(m_processos)) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
        delete p;
    }
    m_processos.clear();
}

QProcess *TstProcessoCliente::iniciar(const QStringList &argumentos)
{
    auto *p = new QProcess;
    m_processos << p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    ambiente.insert(QStringLiteral("HOME"), m_casa.path());
    ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), m_configuracao.path());
    p->setProcessEnvironment(ambiente);
    p->setWorkingDirectory(m_pasta.path());
    p->start(m_programa, argumentos);
    return p;
}

void TstProcessoCliente::escreverIni(const QByteArray &conteudo)
{
    // The destructor closes the file, so the contents are on disk before the caller starts the
    // program.
    QFile ini(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(conteudo);
}

void TstProcessoCliente::versaoSemXml()
{
    QProcess *p = iniciar({ QStringLiteral("--version") });
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
        QStringLiteral("Quorvel Cliente 3.9.1 (construção 0)\n"));
}

void TstProcessoCliente::versaoComXml()
{
    QFile xml(m_pasta.filePath(QStringLiteral("QuorvelCli.xml")));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    xml.write("<quorvel><versao_construcao>417</versao_construcao></quorvel>\n");
    // Closed before the start, since buffered text would not be visible to the child.
    xml.close();
    QProcess *p = iniciar({ QStringLiteral(" PORTAVEL "), QStringLiteral("--version") });
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
        QStringLiteral("Quorvel Cliente 3.9.1 (construção 417)\n"));
}

void TstProcessoCliente::ajuda()
{
    QProcess *p = iniciar({ QStringLiteral("--help") });
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitCode(), 0);
    const QString saida = QString::fromUtf8(p->readAllStandardOutput());
    QVERIFY2(saida.startsWith(QStringLiteral("Uso: quorvel-cliente")), qPrintable(saida));
    QVERIFY(saida.contains(QStringLiteral("portavel")));
}

void TstProcessoCliente::xmlDaPastaDeConfiguracao_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QByteArray>("aoLado"); // QuorvelCli.xml beside the program, if any
    QTest::addColumn<QString>("construcao");
    QTest::newRow("installed") << QStringList {} << QByteArray() << "88";
    QTest::newRow("beside the program wins")
        << QStringList {} << QByteArray("<versao_construcao>5</versao_construcao>") << "5";
    QTest::newRow("portable: beside the program only") << QStringList { "portavel" } << QByteArray() << "0";
}

void TstProcessoCliente::xmlDaPastaDeConfiguracao()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QByteArray, aoLado);
    QFETCH(QString, construcao);
    QFile xml(m_configuracao.filePath(QStringLiteral("QuorvelCli.xml")));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    xml.write("<quorvel><versao_construcao>88</versao_construcao></quorvel>\n");
    xml.close();
    if (!aoLado.isEmpty()) {
        QFile proprio(m_pasta.filePath(QStringLiteral("QuorvelCli.xml")));
        QVERIFY(proprio.open(QIODevice::WriteOnly));
        proprio.write(aoLado);
    }
    QProcess *p = iniciar(argumentos << QStringLiteral("--version"));
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
        QStringLiteral("Quorvel Cliente 3.9.1 (construção %1)\n").arg(construcao));
}

void TstProcessoCliente::sinalFechaEmOrdem_data()
{
    QTest::addColumn<int>("sinal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TstProcessoCliente::sinalFechaEmOrdem()
{
    QFETCH(int, sinal);
    QProcess *p = iniciar();
    QVERIFY(p->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(trataSigterm(p->processId()), 15000);
    QCOMPARE(::kill(pid_t(p->processId()), sinal), 0);
    QVERIFY(p->waitForFinished(15000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);

    // The orderly close saved the settings over the first-run file, with the
    // running values, which are the first-run file's: the desk connects at
    // the next start and reconnects by itself.
    QFile ini(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(ini.readAll());
    QVERIFY2(
        texto.startsWith(QStringLiteral("# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em ")),
        qPrintable(texto.left(100)));
    QVERIFY(texto.contains(QStringLiteral("\nconectar_iniciar =1\n")));
    QVERIFY(texto.contains(QStringLiteral("\nauto_conectar = 1\n")));
    QVERIFY(texto.contains(QStringLiteral("\nclassificar_som_aviso_fim = ClassificarAvisoFim.wav\n")));
    QVERIFY(texto.endsWith(QStringLiteral("\ntocador_som_linux = play\n")));

    // The first start also wrote the built-in receipt template.
    QFile modelo(m_pasta.filePath(QStringLiteral("modelo_impressao_cliente.txt")));
    QVERIFY(modelo.open(QIODevice::ReadOnly));
    QVERIFY(modelo.readAll().startsWith(QByteArray(39, '-') + "\n%CENT[40]%CONFIRMAÇÃO EM: %DATAHORA%\n"));
}

void TstProcessoCliente::segundaInstanciaTerminaJa()
{
    // The settings beside the program, found through "portavel" in any case.
    escreverIni("guiche_id = 1\npermitir_uma_instancia = 1\n");
    QProcess *primeira = iniciar({ QStringLiteral("cartorio"), QStringLiteral(" PORTAVEL ") });
    QVERIFY(primeira->waitForStarted(10000));
    // The first must be past the guard before the second starts; otherwise either of them could be
    // the one that stays.
    QTRY_VERIFY_WITH_TIMEOUT(trataSigterm(primeira->processId()), 15000);

    QProcess *segunda = iniciar({ QStringLiteral("Portavel") });
    QVERIFY(segunda->waitForFinished(15000));
    QCOMPARE(segunda->exitStatus(), QProcess::NormalExit);
    QCOMPARE(segunda->exitCode(), 0);
    QCOMPARE(primeira->state(), QProcess::Running);

    // Once the first one is gone, a new start runs.
    ::kill(pid_t(primeira->processId()), SIGTERM);
    QVERIFY(primeira->waitForFinished(15000));
    QCOMPARE(primeira->exitCode(), 0);
    QProcess *terceira = iniciar();
    QVERIFY(terceira->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(trataSigterm(terceira->processId()), 15000);
    ::kill(pid_t(terceira->processId()), SIGTERM);
    QVERIFY(terceira->waitForFinished(15000));
    QCOMPARE(terceira->exitCode(), 0);
}

void TstProcessoCliente::semAOpcaoDuasInstancias()
{
    // Same scene as the single-instance test with the option off; both children are started before
    // either is waited for.
    escreverIni("permitir_uma_instancia = 0\n");
    QProcess *primeira = iniciar();
    QProcess *segunda = iniciar();
    QVERIFY(primeira->waitForStarted(10000));
    QVERIFY(segunda->waitForStarted(10000));
    // Both get past the guard and run.
    QTRY_VERIFY_WITH_TIMEOUT(
        trataSigterm(primeira->processId()) && trataSigterm(segunda->processId()), 15000);
    for (QProcess *p : { primeira, segunda }) {
        ::kill(pid_t(p->processId()), SIGTERM);
        QVERIFY(p->waitForFinished(15000));
        QCOMPARE(p->exitCode(), 0);
    }
}

QTEST_GUILESS_MAIN(TstProcessoCliente)
#include "tst_processocliente.moc"
