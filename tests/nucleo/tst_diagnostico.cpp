// What goes wrong reaches standard error as well as the window, one line per
// fault under a "quorvel.*" category, with no secret in it: read from the
// real quorvel-cliente's standard error, and for what only an operator's
// press reaches (a receipt that failed, a forward's link), from this
// process's own standard error with Qt's default output.
#include "app/cliente.h"
#include "app/diretorios.h"
#include "arquivos.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "relogioajustavel.h"
#include "simuladorprocesso.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

using namespace quorvel;

namespace {

// A loopback port that refuses connections for as long as this lives: bound,
// never listening, so no other program can take it meanwhile.
class PortaRecusada {
public:
    // The address goes to bind with port 0, so the kernel picks a free port and getsockname then
    // reads back which one it chose.
    PortaRecusada()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco {};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        // Each step runs only if the one before it worked. On a failure the constructor leaves
        // with porta still 0, which callers must check before using the port; the destructor
        // closes the socket if one was opened.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&endereco), &tamanho) != 0)
            return;
        porta = ntohs(endereco.sin_port);
    }
    // Closing the socket gives the port back, so the object must outlive every connection attempt
    // that is expected to be refused.
    ~PortaRecusada()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    PortaRecusada(const PortaRecusada &) = delete;
    PortaRecusada &operator=(const PortaRecusada &) = delete;

    // In host byte order; 0 means that no port could be held.
    quint16 porta = 0;

private:
    int m_fd = -1;
};

// This process's standard error while it lives, with Qt's own output (the
// test framework's handler is set aside meanwhile).
class SaidaDeErros {
public:
    // The order matters: the file is opened first so that it has a descriptor, stderr is flushed
    // so that text buffered earlier still goes to the old output, and the old descriptor is
    // duplicated before dup2 replaces it.
    SaidaDeErros()
    {
        m_arquivo.open();
        std::fflush(stderr);
        m_copia = ::dup(STDERR_FILENO);
        ::dup2(m_arquivo.handle(), STDERR_FILENO);
        // Passing null puts Qt's default handler in force and returns the one it replaces, which
        // terminar() needs to put back.
        m_anterior = qInstallMessageHandler(nullptr);
    }
    // Restores standard error even when a failed check returns from the test early; after an
    // explicit terminar() this does nothing more.
    ~SaidaDeErros() { terminar(); }
    SaidaDeErros(const SaidaDeErros &) = delete;
    SaidaDeErros &operator=(const SaidaDeErros &) = delete;

    // Everything written so far; standard error goes back where it was.
    QString terminar()
    {
        // m_copia doubles as the sign that the capture is still on. A second call skips the block
        // and returns the text kept from the first.
        if (m_copia >= 0) {
            // What stdio still buffers has to reach the file before the descriptor is switched
            // back, or it would come out on the real standard error and be missing from the text.
            std::fflush(stderr);
            qInstallMessageHandler(m_anterior);
            ::dup2(m_copia, STDERR_FILENO);
            ::close(m_copia);
            m_copia = -1;
            // Descriptor 2 was a duplicate of the file's own and shares its position, which stands
            // after the last text written; reading has to start from the beginning.
            m_arquivo.seek(0);
            m_texto = QString::fromUtf8(m_arquivo.readAll());
        }
        return m_texto;
    }

private:
    QTemporaryFile m_arquivo;
    // The descriptor of the real standard error during the capture, -1 once it has been given
    // back.
    int m_copia = -1;
    QtMessageHandler m_anterior = nullptr;
    QString m_texto;
};

// The lines of `saida` under a quorvel.* category.
QStringList linhasQuorvel(const QString &saida)
{
    QStringList r;
    // The prefix is looked for at the very start of a line, so this relies on Qt's default message
    // pattern, which prints the category first. Lines from Qt itself or from other libraries are
    // dropped, and a message broken over two lines would lose its second part here.
    for (const QString &linha : saida.split(QLatin1Char('\n')))
        if (linha.startsWith(QLatin1String("quorvel.")))
            r << linha;
    return r;
}

// True once the process has its SIGTERM handler: the start is behind it.
bool trataSigterm(qint64 pid)
{
    // The Linux status file lists the caught signals as a hexadecimal mask in which signal n is
    // bit n - 1.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &linha : status.readAll().split('\n'))
        if (linha.startsWith("SigCgt:")) {
            bool ok = false;
            // mid(7) drops "SigCgt:" and trimmed() the tab after it. SIGTERM is 15, so its bit is
            // 1 << 14, or 4000 in hexadecimal: a mask of 0000000000004000 gives true,
            // 0000000000000002 gives false.
            const qulonglong mascara = linha.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mascara & (1ull << (SIGTERM - 1)));
        }
    return false;
}

// This and Segredo are written to QuorvelCli.xml by erroDeConexao, which then searches the whole
// output for them.
const QByteArray Digesto = "0123456789abcdef0123456789abcdef";
const QByteArray Segredo = "SegredoDoGuiche7";

} // namespace

// The first tests run a copy of the program as a child process and read its standard error through
// iniciar() and encerrarApos() or encerrar(). The later ones build their objects in this process
// and capture the output with SaidaDeErros. Qt Test calls init() and cleanup() around each test
// and each data row, so no settings file or child process passes from one to the next.
class TstDiagnostico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void erroDeConexao();
    void conexaoFechadaPeloServidor();
    void pastaDeDadosInexistente_data();
    void pastaDeDadosInexistente();
    void configuracaoIlegivel();
    void argumentosDesconhecidos();

    void pastaDeDadosInexistenteNaJanela();
    void primeiraExecucaoDoAdministradorIlegivel();
    void impressaoQueFalhou_data();
    void impressaoQueFalhou();
    void ligacoesDasOperacoes();

private:
    // The process returned stays owned by m_processo and is deleted by cleanup(). One call per
    // test: a second would overwrite the pointer to the first process.
    QProcess *iniciar(const QStringList &argumentos);
    // Waits until standard error holds `trecho` (or the program ended), then
    // closes the program as a signal does; its whole standard error.
    QString encerrarApos(QProcess *p, const QString &trecho);
    QString encerrar(QProcess *p);

    QTemporaryDir m_pasta; // program and portable data
    QTemporaryDir m_casa; // HOME
    QTemporaryDir m_configuracao; // the installed client's configuration folder
    QTemporaryDir m_runtime;
    QString m_programa;
    // Null between tests; cleanup() deletes it.
    QProcess *m_processo = nullptr;
    // Raw bytes of the child's standard error gathered over several reads, since each read empties
    // QProcess's buffer. Cleared by init().
    QByteArray m_erros;
};

// Runs once, before the tests; a failure here keeps them from running at all.
void TstDiagnostico::initTestCase()
{
    const QString original = qEnvironmentVariable("QUORVEL_CLIENTE");
    if (original.isEmpty())
        QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");
    // The program is run from a copy, so that the folder it sits in belongs to the test and files
    // can be placed beside it. QFile::copy also carries over the permissions, so the copy can be
    // executed.
    m_programa = m_pasta.filePath(QStringLiteral("quorvel-cliente"));
    QVERIFY(QFile::copy(original, m_programa));
}

void TstDiagnostico::init()
{
    // The copied program is spared because initTestCase() makes it only once for the whole run.
    for (const QString &pasta : { m_pasta.path(), m_casa.path(), m_configuracao.path() }) {
        QDir d(pasta);
        for (const QString &nome : d.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            if (nome != QLatin1String("quorvel-cliente"))
                QFileInfo(d.filePath(nome)).isDir() ? QDir(d.filePath(nome)).removeRecursively()
                                                    : QFile::remove(d.filePath(nome));
    }
    m_erros.clear();
}

void TstDiagnostico::cleanup()
{
    // Reached also when a check failed halfway and left the program running, so the process is
    // killed and waited for before its QProcess goes away.
    if (m_processo && m_processo->state() != QProcess::NotRunning) {
        m_processo->kill();
        m_processo->waitForFinished(5000);
    }
    delete m_processo;
    m_processo = nullptr;
}

QProcess *TstDiagnostico::iniciar(const QStringList &argumentos)
{
    m_processo = new QProcess;
    // Starts from the real environment, so that things such as library paths still hold, and then
    // replaces what would lead the program to the user's own folders or display.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    ambiente.insert(QStringLiteral("HOME"), m_casa.path());
    ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), m_configuracao.path());
    // A custom pattern could move the category away from the start of the line, where
    // linhasQuorvel() looks for it, and logging rules could switch quorvel.* messages off.
    ambiente.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    ambiente.remove(QStringLiteral("QT_LOGGING_RULES"));
    m_processo->setProcessEnvironment(ambiente);
    m_processo->setWorkingDirectory(m_pasta.path());
    m_processo->start(m_programa, argumentos);
    return m_processo;
}

// Ends at the first of three events: the text appears, the program stops, or 15 seconds pass. In
// each case encerrar() then closes the program and returns the output, so a missing message shows
// up in the caller's comparison.
QString TstDiagnostico::encerrarApos(QProcess *p, const QString &trecho)
{
    const bool viu = QTest::qWaitFor(
        [&] {
            m_erros += p->readAllStandardError();
            // The whole buffer is searched again on each round, because the text may arrive split
            // between two reads. Decoding from the gathered bytes also mends an accented letter
            // cut in the middle.
            return QString::fromUtf8(m_erros).contains(trecho) || p->state() == QProcess::NotRunning;
        },
        15000);
    Q_UNUSED(viu) // what was seen is compared by the caller
    return encerrar(p);
}

QString TstDiagnostico::encerrar(QProcess *p)
{
    if (p->state() == QProcess::Running) {
        // Before the handler is installed, SIGTERM would kill the program outright: the exit would
        // not be clean and the settings would not be saved. If the handler does not appear in time
        // no signal is sent, and cleanup() kills the process later.
        if (QTest::qWaitFor([p] { return trataSigterm(p->processId()); }, 15000))
            ::kill(pid_t(p->processId()), SIGTERM);
    }
    p->waitForFinished(15000);
    // Picks up what was written while closing, after the last read in encerrarApos().
    m_erros += p->readAllStandardError();
    return QString::fromUtf8(m_erros);
}

// --- the real program ------------------------------------------------------

void TstDiagnostico::erroDeConexao()
{
    PortaRecusada recusada;
    QVERIFY(recusada.porta != 0);
    // The program must try to connect by itself, since nothing here presses a button. The port is
    // the held one, so the attempt is refused at once.
    QVERIFY(gravar(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")),
        "host_ip = 127.0.0.1\nporta_tcp = " + QByteArray::number(recusada.porta)
            + "\nconectar_iniciar = 1\nauto_conectar = 0\n"));
    // Secrets the program knows: none of them may reach the output.
    QVERIFY(gravar(m_pasta.filePath(QStringLiteral("QuorvelCli.xml")),
        "<hash_senha_administrador>" + Digesto + "</hash_senha_administrador><segredo_acesso>" + Segredo
            + "</segredo_acesso>"));
    QProcess *p = iniciar({ QStringLiteral("portavel") });
    const QString saida = encerrarApos(p, QStringLiteral("quorvel.ligacao: "));
    // An exit code of 0 shows that the program handled the signal and closed in its own way.
    QCOMPARE(p->exitCode(), 0);
    const QStringList linhas = linhasQuorvel(saida);
    // One fault, one line: a repeat of the same error would fail here.
    QCOMPARE(linhas.size(), 1);
    const QRegularExpression esperado(
        QStringLiteral("^quorvel\\.ligacao: Erro na conexão com 127\\.0\\.0\\.1:%1: \\S.*$")
            .arg(recusada.porta));
    QVERIFY2(esperado.match(linhas.first()).hasMatch(), qPrintable(linhas.first()));
    // Searched in the whole output, not just the quorvel.* lines, so that a secret printed by any
    // other route is caught too.
    QVERIFY(!saida.contains(QString::fromLatin1(Digesto)));
    QVERIFY(!saida.contains(QString::fromLatin1(Segredo)));
}

void TstDiagnostico::conexaoFechadaPeloServidor()
{
    Simulador sim;
    QVERIFY(sim.iniciar());
    QVERIFY(gravar(m_pasta.filePath(QStringLiteral("QuorvelCli.ini")),
        "host_ip = 127.0.0.1\nporta_tcp = " + QByteArray::number(sim.tcp)
            + "\nconectar_iniciar = 1\nauto_conectar = 0\ntipo_atendimento = GERAL\n"));
    QProcess *p = iniciar({ QStringLiteral("portavel") });
    // The client's command in the simulator's log proves that the connection is up. Stopping the
    // server sooner could give a failed connection instead of one closed by the server.
    QVERIFY(QTest::qWaitFor([&sim] { return sim.log().contains(QStringLiteral("QV@CMD;ATD;1;")); }, 15000));
    sim.matar();
    const QString saida = encerrarApos(p, QStringLiteral("quorvel.ligacao: "));
    QCOMPARE(linhasQuorvel(saida),
        QStringList { QStringLiteral("quorvel.ligacao: Conexão com 127.0.0.1:%1 fechada pelo servidor.")
                          .arg(sim.tcp) });
}

void TstDiagnostico::pastaDeDadosInexistente_data()
{
    QTest::addColumn<bool>("instalado"); // QuorvelCli.xml in the configuration folder, not beside the program
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("beside the program") << false << "/nao/existe/quorvel"
                                        << "não existe";
    QTest::newRow("configuration folder") << true << "/nao/existe/quorvel"
                                          << "não existe";
    QTest::newRow("a file, not a folder") << false << "%PROGRAMA%"
                                          << "não é uma pasta";
}

void TstDiagnostico::pastaDeDadosInexistente()
{
    QFETCH(bool, instalado);
    QFETCH(QString, dir);
    QFETCH(QString, motivo);
    // Only the third row holds the mark. The program's own path exists but is a file, which leads
    // to the other reason; the remaining rows keep their folder unchanged.
    dir.replace(QLatin1String("%PROGRAMA%"), m_programa);
    // init() emptied both folders, so this is the one QuorvelCli.xml the program can find there,
    // and the message must name it by its full path.
    const QString xml
        = (instalado ? m_configuracao.path() : m_pasta.path()) + QStringLiteral("/QuorvelCli.xml");
    QVERIFY(gravar(xml, "<dir>" + dir.toUtf8() + "</dir>"));
    // With conectar_iniciar = 0 there is no connection attempt at start, whose failure would add a
    // quorvel.ligacao line to the one expected.
    QVERIFY(
        gravar(m_casa.filePath(QStringLiteral("QuorvelCli.ini")), "conectar_iniciar = 0\nguiche_id = 6\n"));
    QProcess *p = iniciar({});
    const QString saida = encerrarApos(p, QStringLiteral("quorvel.configuracao: "));
    QCOMPARE(p->exitCode(), 0);
    // The arg() that takes four strings fills the markers in a single pass, so a percent sign
    // inside a path cannot be mistaken for another marker.
    QCOMPARE(linhasQuorvel(saida),
        QStringList {
            QStringLiteral("quorvel.configuracao: A pasta de dados \"%1\" indicada em %2 %3; os dados "
                           "ficam em %4/.")
                .arg(dir, xml, motivo, m_casa.path()) });
    // And so they did: the close saved the settings there.
    QFile ini(m_casa.filePath(QStringLiteral("QuorvelCli.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The file written above began with conectar_iniciar, so this heading can only come from a
    // save made by the program.
    QVERIFY(ini.readAll().startsWith("# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em "));
}

void TstDiagnostico::configuracaoIlegivel()
{
    // A folder under the settings file's name makes reading fail even for root, whom permission
    // bits would not stop.
    QVERIFY(QDir(m_pasta.path()).mkdir(QStringLiteral("QuorvelCli.ini")));
    QProcess *p = iniciar({ QStringLiteral("portavel") });
    const QString saida = encerrarApos(p, QStringLiteral("quorvel.configuracao: "));
    QCOMPARE(p->exitCode(), 0);
    QCOMPARE(linhasQuorvel(saida),
        QStringList { QStringLiteral("quorvel.configuracao: Não foi possível ler %1/QuorvelCli.ini: as "
                                     "configurações desta execução não serão salvas nele.")
                          .arg(m_pasta.path()) });
}

void TstDiagnostico::argumentosDesconhecidos()
{
    // HOME is where the data must go, since "--portavel" is not accepted as "portavel".
    QVERIFY(gravar(m_casa.filePath(QStringLiteral("QuorvelCli.ini")), "conectar_iniciar = 0\n"));
    // Qt's own options are not the program's to warn about.
    QProcess *p
        = iniciar({ QStringLiteral("--portavel"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
            QStringLiteral(" Cartorio "), QStringLiteral("-CARTORIO"), QStringLiteral("guiche=3") });
    // encerrar() sends the signal only to a process in the Running state, so the start has to be
    // waited for. There is no text to wait for here: the warnings come before the program is ready
    // to close, and the last read gathers them all.
    QVERIFY(p->waitForStarted(10000));
    const QString saida = encerrar(p);
    QCOMPARE(p->exitCode(), 0);
    // Three warnings, in the order of the arguments and quoting them as typed. " Cartorio " draws
    // none, so spaces around a word and capitals are accepted; a leading dash is not. The first
    // two get a hint because the word without dashes is a known one, "guiche=3" only the pointer
    // to --help.
    QCOMPARE(linhasQuorvel(saida),
        (QStringList {
            QStringLiteral("quorvel.configuracao: Argumento desconhecido ignorado: \"--portavel\"; sem "
                           "traços, \"portavel\" guarda os dados na pasta do programa."),
            QStringLiteral(
                "quorvel.configuracao: Argumento desconhecido ignorado: \"-CARTORIO\"; sem traços, "
                "\"cartorio\" usa o modelo de impressão de uma só linha."),
            QStringLiteral(
                "quorvel.configuracao: Argumento desconhecido ignorado: \"guiche=3\" (veja --help).") }));
    // Ignored as before: the data stayed in HOME.
    QVERIFY(!QFile::exists(m_pasta.filePath(QStringLiteral("QuorvelCli.ini"))));
    QFile ini(m_casa.filePath(QStringLiteral("QuorvelCli.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().startsWith("# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em "));
}

// --- inside this process ---------------------------------------------------

void TstDiagnostico::pastaDeDadosInexistenteNaJanela()
{
    QTemporaryDir programa;
    QTemporaryDir casa;
    QVERIFY(gravar(programa.filePath(QStringLiteral("QuorvelCli.xml")), "<dir>/nao/existe/quorvel</dir>"));
    QVERIFY(gravar(casa.filePath(QStringLiteral("QuorvelCli.ini")), "conectar_iniciar = 0\n"));
    // Built empty, not from the system's, so the decision sees just the two variables set below.
    QProcessEnvironment ambiente;
    ambiente.insert(QStringLiteral("HOME"), casa.path());
    ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), m_configuracao.path());
    Execucao execucao = ExecucaoTeste();
    qsizetype linhasErro = 0;
    {
        SaidaDeErros erros;
        // The line on standard error is written during this call, before any window exists. The
        // capture covers this call alone, so the count compared at the end cannot include anything
        // from Cliente.
        execucao.diretorios = Diretorios::Decidir(programa.path(), {}, ambiente);
        linhasErro = linhasQuorvel(erros.terminar()).size();
    }
    DialogosRoteirizados dialogos;
    RelogioAjustavel relogio;
    // Cliente is handed the addresses of dialogos and relogio, so both are declared before it and
    // are destroyed after it.
    Cliente cliente(Portas { &dialogos, &relogio, nullptr }, execucao);
    cliente.PrimeiraExibicao({});
    // Compared with the end of a window line, so whatever stands before the colon does not matter.
    // The window names just QuorvelCli.xml, while standard error gives the full path.
    const QString linha = QStringLiteral(": A pasta de dados \"/nao/existe/quorvel\" indicada em "
                                         "QuorvelCli.xml não existe: os dados ficam em %1/.")
                              .arg(casa.path());
    const QStringList mensagens = cliente.mensagens().stringList();
    QVERIFY2(std::any_of(
                 mensagens.cbegin(), mensagens.cend(), [&](const QString &l) { return l.endsWith(linha); }),
        qPrintable(mensagens.join(QLatin1Char('\n'))));
    QCOMPARE(linhasErro, 1); // and once on standard error
}

void TstDiagnostico::primeiraExecucaoDoAdministradorIlegivel()
{
    QTemporaryDir dados;
    QTemporaryDir configuracao;
    QVERIFY(QDir(configuracao.path()).mkdir(QStringLiteral("QuorvelCli.ini"))); // a folder: cannot be read
    Execucao execucao = ExecucaoTeste(dados.path(), QStringLiteral("ana"));
    // Only the configuration folder is redirected. dados holds no settings file, which makes this
    // a first run, and the file it would start from is the unreadable one.
    execucao.diretorios.DiretorioConfiguracao = configuracao.path() + QLatin1Char('/');
    DialogosRoteirizados dialogos;
    RelogioAjustavel relogio;
    Cliente c(Portas { &dialogos, &relogio, nullptr }, execucao);
    SaidaDeErros erros;
    c.configuracao().Carregar({});
    const QStringList linhas = linhasQuorvel(erros.terminar());
    QCOMPARE(linhas.size(), 1);
    // The system's reason stands between the brackets and may vary, so the text before and after
    // it is compared instead.
    const QString inicio = QStringLiteral("quorvel.configuracao: Não foi possível ler %1/QuorvelCli.ini (")
                               .arg(configuracao.path());
    const QString fim = QStringLiteral("): a primeira execução usa as configurações do programa.");
    QVERIFY2(linhas.first().startsWith(inicio) && linhas.first().endsWith(fim), qPrintable(linhas.first()));
    QCOMPARE(c.atendimentosGuiche().Nomes(), (QStringList { "PREFERENCIAL", "GERAL" })); // the built-in file
}

void TstDiagnostico::impressaoQueFalhou_data()
{
    QTest::addColumn<bool>("arquivo"); // print into a file (in a folder that does not exist)
    QTest::newRow("print file") << true;
    QTest::newRow("printer") << false;
}

void TstDiagnostico::impressaoQueFalhou()
{
    QFETCH(bool, arquivo);
    QTemporaryDir pasta;
    DialogosRoteirizados dialogos;
    RelogioAjustavel relogio;
    Cliente c(Portas { &dialogos, &relogio, nullptr }, ExecucaoTeste(pasta.path(), QStringLiteral("ana")));
    // The folder nao-existe is not created, so opening the file must fail. The printer row sets
    // the same name, but with printing to a file switched off.
    const QString destino = pasta.filePath(QStringLiteral("nao-existe/impressao_cliente.txt"));
    Ajustar(c, [&](TConfiguracao &v) {
        v.imprimir_arquivo_ativar = arquivo;
        v.imprimir_arquivo_nome = destino;
    });
    // The template includes the confirmation code, so the text to print really carries what must
    // stay out of standard error.
    c.DefinirModeloImpressao({ QStringLiteral("%SENHA% %CONFIRMACAO%") });
    DadosRecibo dados;
    dados.senha = QStringLiteral("G001");
    dados.confirmacao = QStringLiteral("ABCD1234EFGH5678");
    SaidaDeErros erros;
    QVERIFY(!c.impressaoConfirmacao().ImprimirConfirmacao(dados));
    const QString saida = erros.terminar();
    const QStringList linhas = linhasQuorvel(saida);
    QCOMPARE(linhas.size(), 1);
    // The file row ends in a colon and a space, with the system's reason to follow; the printer
    // row is the complete line and expects that no printer is available.
    const QString esperado = arquivo
        ? QStringLiteral(
            "quorvel.impressao: Não foi possível gravar a impressão da confirmação da senha G001 em %1: ")
              .arg(destino)
        : QStringLiteral(
            "quorvel.impressao: Não foi possível imprimir a confirmação da senha G001 na impressora "
            "padrão: nenhuma impressora disponível.");
    // The size test makes sure that a reason does follow the file's name.
    QVERIFY2(arquivo ? linhas.first().startsWith(esperado) && linhas.first().size() > esperado.size()
                     : linhas.first() == esperado,
        qPrintable(linhas.first()));
    // The confirmation code is for the window only.
    QVERIFY(!saida.contains(dados.confirmacao));
    // With a file the window has to name the path; with a printer it has to show the confirmation
    // code itself.
    const QString janela = c.mensagens().stringList().join(QLatin1Char('\n'));
    QVERIFY2(janela.contains(arquivo ? destino : dados.confirmacao), qPrintable(janela));
}

void TstDiagnostico::ligacoesDasOperacoes()
{
    QTemporaryDir pasta;
    DialogosRoteirizados dialogos;
    RelogioAjustavel relogio;
    Cliente c(Portas { &dialogos, &relogio, nullptr }, ExecucaoTeste(pasta.path(), QStringLiteral("ana")));
    // No connection is opened to this address. It is there to be named in the messages, and the
    // write below fails because there is no link.
    Ajustar(c, [](TConfiguracao &v) {
        v.host_ip = QStringLiteral("10.9.8.7");
        v.porta_tcp = 7002;
    });
    PortaRecusada recusada;
    QVERIFY(recusada.porta != 0);
    SaidaDeErros erros;
    // A command that could not be written whole; an error text of two
    // lines on the server's link; a forward to a server that refuses.
    QVERIFY(!c.transporte().EscreverTcp(QStringLiteral("<cmd><des>prx</des></cmd>")));
    // Called directly, as if the link had failed. The line break must come out as a space, or
    // linhasQuorvel() would drop the second half.
    c.conexao().LTCPError(QStringLiteral("primeira\nsegunda"));
    // Created before the command is queued, so that the signal cannot be missed.
    QSignalSpy descartado(&c.servidorSecundario(), &ServidorSecundario::comandoDescartado);
    ComandoSecundario comando;
    comando.host = QStringLiteral("127.0.0.1");
    comando.porta = recusada.porta;
    comando.comando = QStringLiteral("<cmd><des>enc</des></cmd>");
    c.servidorSecundario().Enfileirar(comando);
    // The wait runs the event loop in which the forward is tried. Its result is checked after the
    // capture has ended, so the lines are collected first.
    const bool recusou = descartado.wait(10000);
    const QStringList linhas = linhasQuorvel(erros.terminar());
    QVERIFY(recusou);
    QCOMPARE(linhas.size(), 3);
    // The command has 5 + 5 + 3 + 6 + 6 = 25 bytes, and without a link none of them is written.
    QCOMPARE(linhas.at(0),
        QStringLiteral("quorvel.ligacao: Erro ao enviar comando a 10.9.8.7:7002: 0 de 25 bytes escritos."));
    QCOMPARE(
        linhas.at(1), QStringLiteral("quorvel.ligacao: Erro na conexão com 10.9.8.7:7002: primeira segunda"));
    const QString secundario
        = QStringLiteral("quorvel.ligacao: Erro na conexão com o servidor secundário 127.0.0.1:%1: ")
              .arg(recusada.porta);
    QVERIFY2(linhas.at(2).startsWith(secundario) && linhas.at(2).size() > secundario.size(),
        qPrintable(linhas.at(2)));
}

// Gives the tests a QCoreApplication, enough for sockets, processes and timed waits without a
// display.
QTEST_GUILESS_MAIN(TstDiagnostico)
#include "tst_diagnostico.moc"
