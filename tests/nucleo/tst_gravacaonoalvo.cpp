// Files the operator names (the receipt's print file, the receipt template)
// that are not plain files in a folder of their own: a named pipe read by a
// spooler, a printer's device node, a file in a folder that takes no new
// file. They are written into and stay what they are; a plain file in a
// writable folder is still replaced whole.
#include "arquivos.h"
#include "operations/impressaoconfirmacao.h"
#include "ports/impressaobruta.h"
#include "ports/impressoras.h"
#include "ports/relogio.h"
#include "records/arquivomodeloimpressao.h"
#include "records/gravacaoarquivo.h"
#include "state/configuracao.h"
#include "state/listamensagens.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using namespace quorvel;

namespace {

mode_t tipo(const QString &caminho)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// The reader of a named pipe, in a thread of its own, as a spooling program
// would be: it is open before anything is written and takes `quantos` bytes
// (or gives up after ten seconds without any).
class LeitorFifo {
public:
    LeitorFifo(const QString &caminho, qsizetype quantos)
    {
        // Read and write: a reader that exists before any writer, which never
        // sees the end of the pipe when a writer closes.
        m_fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0)
            return;
        m_linha = std::thread([this, quantos] {
            char bloco[4096];
            while (m_lidos.size() < quantos) {
                pollfd pronto { m_fd, POLLIN, 0 };
                if (::poll(&pronto, 1, 10000) <= 0)
                    break;
                const ssize_t n = ::read(m_fd, bloco, sizeof bloco);
                if (n > 0)
                    m_lidos.append(bloco, n);
                else if (n == 0 || errno != EINTR)
                    break;
            }
        });
    }
    ~LeitorFifo()
    {
        if (m_linha.joinable())
            m_linha.join();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LeitorFifo(const LeitorFifo &) = delete;
    LeitorFifo &operator=(const LeitorFifo &) = delete;

    bool aberto() const { return m_fd >= 0; }
    // What it read, once it has read all or given up.
    QByteArray lidos()
    {
        if (m_linha.joinable())
            m_linha.join();
        return m_lidos;
    }

private:
    int m_fd = -1;
    std::thread m_linha;
    QByteArray m_lidos;
};

// How a test writes into the target: the writer itself, the receipt of a
// confirmation in print-to-file mode, or the receipt template.
enum class Escritor { Gravar, Recibo, Modelo };

// The bytes `escritor` puts into its target for `dados`.
QByteArray esperado(Escritor escritor, const QByteArray &dados)
{
    switch (escritor) {
    case Escritor::Gravar:
        return dados;
    case Escritor::Recibo:
        return "SENHA A001\n" + dados + '\n';
    case Escritor::Modelo:
        return "%CENT[40]%SENHA: %SENHA%\n" + dados + '\n';
    }
    return {};
}

// Writes `dados` into `caminho` with `escritor`; whether it said it succeeded.
bool gravarCom(Escritor escritor, const QString &caminho, const QByteArray &dados)
{
    switch (escritor) {
    case Escritor::Gravar:
        return GravacaoArquivo::Gravar(caminho, dados).ok();
    case Escritor::Recibo: {
        TConfiguracao cfg;
        cfg.imprimir_arquivo_ativar = true;
        cfg.imprimir_arquivo_nome = caminho;
        cfg.imprimir_substituir_acentos = false;
        const QStringList modelo { QStringLiteral("SENHA %SENHA%"), QString::fromLatin1(dados) };
        const Relogio relogio;
        ListaMensagens mensagens(relogio);
        ImpressorasAusentes impressoras;
        ImpressaoBrutaAusente bruta;
        ImpressaoConfirmacao impressao(cfg, modelo, mensagens, impressoras, bruta);
        DadosRecibo recibo;
        recibo.senha = QStringLiteral("A001");
        return impressao.ImprimirConfirmacao(recibo);
    }
    case Escritor::Modelo:
        return ArquivoModeloImpressao::Escrever(
            caminho, { QStringLiteral("%CENT[40]%SENHA: %SENHA%"), QString::fromLatin1(dados) });
    }
    return false;
}

// The names in `pasta`, hidden ones included.
QStringList nomes(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void escritores()
{
    QTest::addColumn<Escritor>("escritor");
    QTest::addColumn<QByteArray>("dados");
    QTest::newRow("gravação") << Escritor::Gravar << QByteArray("linha 1\nlinha 2\n");
    QTest::newRow("gravação maior que o pipe") << Escritor::Gravar << QByteArray(300000, 'x');
    QTest::newRow("recibo") << Escritor::Recibo << QByteArray("GUICHE 3");
    QTest::newRow("modelo do recibo") << Escritor::Modelo << QByteArray("%CENT[40]%GUICHE: %GUICHE%");
}

// The test's own open call: refuses to make a new file, as a folder the
// operator may not write to does (root ignores its permissions).
std::atomic<bool> recusarCriar { false };
int abrirSemCriar(const char *caminho, int opcoes, mode_t modo)
{
    if (recusarCriar && (opcoes & O_CREAT)) {
        errno = EACCES;
        return -1;
    }
    return ::open(caminho, opcoes, modo);
}

} // namespace

Q_DECLARE_METATYPE(Escritor)

class TstGravacaoNoAlvo : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        recusarCriar = false;
        GravacaoArquivo::sistema() = GravacaoArquivo::real();
        GravacaoArquivo::sistema().abrir = abrirSemCriar;
    }
    void cleanup() { GravacaoArquivo::sistema() = GravacaoArquivo::real(); }

    // A named pipe gets the bytes through its reader and stays a pipe.
    void fifoComLeitor_data() { escritores(); }
    void fifoComLeitor()
    {
        QFETCH(Escritor, escritor);
        QFETCH(QByteArray, dados);
        QTemporaryDir pasta;
        const QString fifo = pasta.filePath(QStringLiteral("impressora"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QByteArray previsto = esperado(escritor, dados);
        LeitorFifo leitor(fifo, previsto.size());
        QVERIFY(leitor.aberto());
        QVERIFY(gravarCom(escritor, fifo, dados));
        const QByteArray lidos = leitor.lidos();
        QCOMPARE(lidos.size(), previsto.size());
        QCOMPARE(lidos, previsto);
        QCOMPARE(tipo(fifo), mode_t(S_IFIFO));
        QCOMPARE(nomes(pasta.path()), QStringList { QStringLiteral("impressora") });
    }

    // Nobody reads the pipe: the write fails at once, nothing is created or
    // replaced, and the receipt's failure is one line.
    void fifoSemLeitor()
    {
        QTemporaryDir pasta;
        const QString fifo = pasta.filePath(QStringLiteral("impressora"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(GravacaoArquivo::Gravar(fifo, "recibo\n").erro, ENXIO);
        QVERIFY(!gravarCom(Escritor::Recibo, fifo, "x"));
        QCOMPARE(tipo(fifo), mode_t(S_IFIFO));
        QCOMPARE(nomes(pasta.path()), QStringList { QStringLiteral("impressora") });
    }

    // A character device node of the test's own (the null and the full
    // device) is written into and stays a device; a device that refuses the
    // bytes is an error.
    void dispositivo()
    {
        QTemporaryDir pasta;
        const QString nulo = pasta.filePath(QStringLiteral("lp0"));
        const QString cheio = pasta.filePath(QStringLiteral("lp1"));
        if (::mknod(QFile::encodeName(nulo).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0
            || ::mknod(QFile::encodeName(cheio).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("Sem permissão para criar um nó de dispositivo aqui (mknod).");
        for (Escritor escritor : { Escritor::Gravar, Escritor::Recibo, Escritor::Modelo })
            QVERIFY(gravarCom(escritor, nulo, "GUICHE 3"));
        QCOMPARE(tipo(nulo), mode_t(S_IFCHR));
        QCOMPARE(GravacaoArquivo::Gravar(cheio, "recibo\n").erro, ENOSPC);
        QCOMPARE(tipo(cheio), mode_t(S_IFCHR));
        QCOMPARE(nomes(pasta.path()), (QStringList { QStringLiteral("lp0"), QStringLiteral("lp1") }));
    }

    // A writable file in a folder that takes no new file: written into, cut
    // to the new content, nothing left beside it. Staged with an immutable
    // folder (which refuses root too), or through the writer's open call.
    void pastaQueNaoAceitaArquivos_data()
    {
        QTest::addColumn<Escritor>("escritor");
        QTest::addColumn<bool>("imutavel");
        for (const bool imutavel : { true, false }) {
            const char *como = imutavel ? "pasta imutável" : "criação recusada";
            QTest::addRow("%s, gravação", como) << Escritor::Gravar << imutavel;
            QTest::addRow("%s, recibo", como) << Escritor::Recibo << imutavel;
            QTest::addRow("%s, modelo do recibo", como) << Escritor::Modelo << imutavel;
        }
    }
    void pastaQueNaoAceitaArquivos()
    {
        QFETCH(Escritor, escritor);
        QFETCH(bool, imutavel);
        QTemporaryDir raiz;
        const QString pasta = raiz.filePath(QStringLiteral("recibos"));
        QVERIFY(QDir().mkpath(pasta));
        const QString arquivo = pasta + QStringLiteral("/impressao_cliente.txt");
        QVERIFY(gravar(arquivo, QByteArray(5000, 'a')));
        const auto chattr = [&pasta](const char *opcao) {
            return QProcess::execute(QStringLiteral("chattr"), { QLatin1String(opcao), pasta }) == 0;
        };
        const auto liberar = qScopeGuard([&] {
            if (imutavel)
                chattr("-i");
        });
        if (imutavel) {
            if (QStandardPaths::findExecutable(QStringLiteral("chattr")).isEmpty())
                QSKIP("chattr não está instalado (pacote e2fsprogs).");
            if (!chattr("+i"))
                QSKIP("Este sistema de arquivos não aceita pastas imutáveis (chattr +i).");
            // Proof that the folder refuses a new file here.
            QVERIFY(!gravar(pasta + QStringLiteral("/outro"), "x"));
        } else {
            recusarCriar = true;
        }
        const bool ok = gravarCom(escritor, arquivo, "GUICHE 3");
        recusarCriar = false;
        QVERIFY(ok);
        QCOMPARE(ler(arquivo), esperado(escritor, "GUICHE 3"));
        QCOMPARE(tipo(arquivo), mode_t(S_IFREG));
        QCOMPARE(nomes(pasta), QStringList { QStringLiteral("impressao_cliente.txt") });
    }

    // A plain file in a writable folder is still replaced whole: a new file
    // takes its name (the old one, still open elsewhere, keeps its bytes).
    void arquivoComumESubstituido()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("impressao_cliente.txt"));
        QVERIFY(gravar(arquivo, "anterior\n"));
        QFile aberto(arquivo);
        QVERIFY(aberto.open(QIODevice::ReadOnly));
        QVERIFY(GravacaoArquivo::Gravar(arquivo, "novo\n").ok());
        QCOMPARE(ler(arquivo), QByteArray("novo\n"));
        QCOMPARE(aberto.readAll(), QByteArray("anterior\n"));
        QVERIFY(GravacaoArquivo::Gravar(pasta.filePath(QStringLiteral("novo.txt")), "x").ok());
        QCOMPARE(ler(pasta.filePath(QStringLiteral("novo.txt"))), QByteArray("x"));
    }
};

QTEST_GUILESS_MAIN(TstGravacaoNoAlvo)
#include "tst_gravacaonoalvo.moc"
