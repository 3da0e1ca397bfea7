// Writes that fail: the file writer through its own seam (the system calls it
// goes through), for what a real filesystem cannot stage on demand (a short
// write, a full disk at sync or at close, a failed rename); the activity log,
// its journal and the desk call list on top of it; the pending writes that
// retry them and tell the operator once.
#include "arquivos.h"
#include "records/gravacaoarquivo.h"
#include "records/gravacoespendentes.h"
#include "records/registroatividades.h"
#include "relogioajustavel.h"
#include "state/listachamadasguiche.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quorvel;

namespace {

// What the staged system calls do: writes stop after `escreverAte` bytes
// (the first one that crosses the mark is cut short) with `erroEscrita`,
// only on the file `soNoArquivo` when it is set; sync, close and rename fail
// with their error when it is not 0.
struct Falhas {
    qint64 escreverAte = -1;
    int erroEscrita = ENOSPC;
    int erroSincronizar = 0;
    int erroFechar = 0;
    int erroRenomear = 0;
    QString soNoArquivo;
    qint64 escritos = 0;
};
Falhas falhas;

bool atingido(int fd)
{
    if (falhas.soNoArquivo.isEmpty())
        return true;
    struct stat aberto {
    }, nomeado {};
    return ::fstat(fd, &aberto) == 0
        && ::stat(QFile::encodeName(falhas.soNoArquivo).constData(), &nomeado) == 0
        && aberto.st_ino == nomeado.st_ino && aberto.st_dev == nomeado.st_dev;
}

ssize_t escrever(int fd, const void *dados, size_t tamanho)
{
    if (falhas.escreverAte >= 0 && atingido(fd)) {
        const qint64 resta = falhas.escreverAte - falhas.escritos;
        if (resta <= 0) {
            errno = falhas.erroEscrita;
            return -1;
        }
        tamanho = std::min(tamanho, size_t(resta));
    }
    const ssize_t r = ::write(fd, dados, tamanho);
    if (r > 0)
        falhas.escritos += r;
    return r;
}

int sincronizar(int fd)
{
    if (falhas.erroSincronizar != 0 && atingido(fd)) {
        errno = falhas.erroSincronizar;
        return -1;
    }
    return ::fdatasync(fd);
}

int fechar(int fd)
{
    const bool falha = falhas.erroFechar != 0 && atingido(fd);
    const int r = ::close(fd);
    if (falha) {
        errno = falhas.erroFechar;
        return -1;
    }
    return r;
}

int renomear(const char *de, const char *para)
{
    if (falhas.erroRenomear != 0) {
        errno = falhas.erroRenomear;
        return -1;
    }
    return ::rename(de, para);
}

void escreverArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QString diarioDe(const QString &log)
{
    const QDir pasta = QFileInfo(log).absoluteDir();
    const QStringList nomes = pasta.entryList({ QFileInfo(log).fileName() + QStringLiteral(".*.pendente") });
    return nomes.size() == 1 ? pasta.filePath(nomes.first()) : QString();
}

TRegistroLog registro(const QString &senha)
{
    return { QStringLiteral("127.0.0.1"), QStringLiteral("3"), senha, QStringLiteral("ID") + senha,
        QStringLiteral("chamado"), QStringLiteral("GERAL"), {}, QStringLiteral("ANA") };
}

// Every line of `texto` is a whole record.
bool linhasInteiras(const QByteArray &texto)
{
    if (!texto.isEmpty() && !texto.endsWith('\n'))
        return false;
    const QList<QByteArray> linhas = texto.split('\n');
    return std::all_of(linhas.cbegin(), linhas.cend() - 1, [](const QByteArray &l) {
        return (l.startsWith("<reg>") && l.endsWith("</reg>"))
            || (l.startsWith("<salvo>") && l.endsWith("</salvo>"));
    });
}

} // namespace

class TstGravacaoArquivo : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        falhas = Falhas {};
        GravacaoArquivo::sistema() = { escrever, sincronizar, fechar, renomear, ::ftruncate,
            [](const char *caminho, int opcoes, mode_t modo) { return ::open(caminho, opcoes, modo); } };
    }
    void cleanup() { GravacaoArquivo::sistema() = GravacaoArquivo::real(); }

    void substituirGravaTudo()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("QuorvelCli.sto"));
        escreverArquivo(caminho, "antigo\n");
        QVERIFY(QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QByteArray grande(300000, 'x');
        QVERIFY(GravacaoArquivo::Substituir(caminho, grande).ok());
        QCOMPARE(ler(caminho), grande);
        struct stat info { };
        QCOMPARE(::stat(QFile::encodeName(caminho).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, mode_t(0600));

        // A link keeps pointing at its file, which gets the new content.
        const QString link = pasta.filePath(QStringLiteral("ligacao.txt"));
        QVERIFY(QFile::link(caminho, link));
        QVERIFY(GravacaoArquivo::Substituir(link, "novo\n").ok());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ler(caminho), QByteArray("novo\n"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
    }

    void substituirComFalhaMantemOAnterior_data()
    {
        QTest::addColumn<qint64>("escreverAte");
        QTest::addColumn<int>("erroEscrita");
        QTest::addColumn<int>("erroSincronizar");
        QTest::addColumn<int>("erroFechar");
        QTest::addColumn<int>("erroRenomear");
        QTest::addColumn<int>("esperado");
        QTest::newRow("disco cheio já na primeira escrita") << 0ll << ENOSPC << 0 << 0 << 0 << ENOSPC;
        QTest::newRow("escrita curta e depois disco cheio") << 10ll << ENOSPC << 0 << 0 << 0 << ENOSPC;
        QTest::newRow("cota esgotada no meio") << 5000ll << EDQUOT << 0 << 0 << 0 << EDQUOT;
        QTest::newRow("erro ao sincronizar") << -1ll << 0 << EIO << 0 << 0 << EIO;
        QTest::newRow("cota esgotada ao fechar") << -1ll << 0 << 0 << EDQUOT << 0 << EDQUOT;
        QTest::newRow("renomear falha") << -1ll << 0 << 0 << 0 << EACCES << EACCES;
    }

    void substituirComFalhaMantemOAnterior()
    {
        QFETCH(qint64, escreverAte);
        QFETCH(int, erroEscrita);
        QFETCH(int, erroSincronizar);
        QFETCH(int, erroFechar);
        QFETCH(int, erroRenomear);
        QFETCH(int, esperado);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("QuorvelCli.ini"));
        escreverArquivo(caminho, "guiche_id = 3\n");
        falhas.escreverAte = escreverAte;
        falhas.erroEscrita = erroEscrita;
        falhas.erroSincronizar = erroSincronizar;
        falhas.erroFechar = erroFechar;
        falhas.erroRenomear = erroRenomear;

        const ResultadoGravacao r = GravacaoArquivo::Substituir(caminho, QByteArray(20000, 'n'));
        QCOMPARE(r.erro, esperado);
        QCOMPARE(ler(caminho), QByteArray("guiche_id = 3\n"));
        // Nothing is left beside it.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("QuorvelCli.ini") });
    }

    void anexarComFalhaNaoDeixaLinhaPartida_data()
    {
        QTest::addColumn<qint64>("escreverAte");
        QTest::addColumn<int>("erroSincronizar");
        QTest::newRow("escrita curta") << 3ll << 0;
        QTest::newRow("nada escrito") << 0ll << 0;
        QTest::newRow("erro ao sincronizar") << -1ll << EIO;
    }

    void anexarComFalhaNaoDeixaLinhaPartida()
    {
        QFETCH(qint64, escreverAte);
        QFETCH(int, erroSincronizar);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("diario"));
        escreverArquivo(caminho, "<reg>1</reg>\n");
        const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_APPEND | O_CLOEXEC);
        QVERIFY(fd >= 0);
        falhas.escreverAte = escreverAte;
        falhas.erroSincronizar = erroSincronizar;
        QVERIFY(!GravacaoArquivo::Anexar(fd, "<reg>2</reg>\n").ok());
        QCOMPARE(ler(caminho), QByteArray("<reg>1</reg>\n"));

        falhas = Falhas {};
        QVERIFY(GravacaoArquivo::Anexar(fd, "<reg>3</reg>\n").ok());
        ::close(fd);
        QCOMPARE(ler(caminho), QByteArray("<reg>1</reg>\n<reg>3</reg>\n"));
    }

    void motivos()
    {
        QVERIFY(ResultadoGravacao { ENOSPC }.semEspaco());
        QVERIFY(ResultadoGravacao { EDQUOT }.semEspaco());
        QVERIFY(!ResultadoGravacao { EACCES }.semEspaco());
        QCOMPARE(ResultadoGravacao { ENOSPC }.motivo(), QStringLiteral("disco cheio"));
        QCOMPARE(ResultadoGravacao { EDQUOT }.motivo(), QStringLiteral("cota de disco esgotada"));
        QVERIFY(!ResultadoGravacao { EACCES }.motivo().isEmpty());
    }

    // One line when the first write fails, none for the ones after it, one
    // when everything is written again; a new failure starts over.
    void pendenciasAvisamUmaVez()
    {
        GravacoesPendentes pendencias;
        QSignalSpy avisos(&pendencias, &GravacoesPendentes::avisoGravacao);
        bool stoGrava = false, logGrava = false;
        pendencias.Adiar(QStringLiteral("/d/QuorvelCli.sto"), { ENOSPC }, [&] { return stoGrava; });
        pendencias.Adiar(QStringLiteral("/d/QuorvelCli.log"), { ENOSPC }, [&] { return logGrava; });
        pendencias.Adiar(QStringLiteral("/d/QuorvelCli.sto"), { ENOSPC }, [&] { return stoGrava; });
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(avisos.at(0).at(0).toString(),
            GravacoesPendentes::TextoAdiada(QStringLiteral("/d/QuorvelCli.sto"), { ENOSPC }));
        QVERIFY(avisos.at(0).at(0).toString().contains(QStringLiteral("disco cheio")));
        QVERIFY(pendencias.TimerNovaTentativa.isActive());

        pendencias.TentarDeNovo();
        QCOMPARE(pendencias.Arquivos().size(), 2);
        stoGrava = true;
        pendencias.TentarDeNovo();
        QCOMPARE(pendencias.Arquivos(), QStringList { QStringLiteral("/d/QuorvelCli.log") });
        QCOMPARE(avisos.size(), 1);
        logGrava = true;
        pendencias.TentarDeNovo();
        QVERIFY(!pendencias.Pendente());
        QVERIFY(!pendencias.TimerNovaTentativa.isActive());
        QCOMPARE(avisos.size(), 2);
        QCOMPARE(avisos.at(1).at(0).toString(), GravacoesPendentes::TextoEmDia());

        pendencias.Adiar(QStringLiteral("/d/QuorvelCli.ini"), { EACCES }, [] { return false; });
        QCOMPARE(avisos.size(), 3);
        QVERIFY(avisos.at(2).at(0).toString().contains(QStringLiteral("assim que for possível")));
    }

    // The journal keeps whole records while the disk is full; the records stay
    // pending, in order, and reach the journal and the log once there is room.
    void registrosSemEspacoFicamPendentes()
    {
        QTemporaryDir pasta;
        RelogioAjustavel relogio;
        GravacoesPendentes pendencias;
        QSignalSpy avisos(&pendencias, &GravacoesPendentes::avisoGravacao);
        RegistroAtividades log(relogio);
        log.UsarPendencias(&pendencias);
        const QString arquivo = pasta.filePath(QStringLiteral("QuorvelCli.log"));
        log.AbrirArquivoLog(arquivo);
        log.Gravar(registro(QStringLiteral("G001")));
        const QString diario = diarioDe(arquivo);
        QVERIFY(!diario.isEmpty());
        const QByteArray antes = ler(diario);

        falhas.escreverAte = 40; // the next record is cut short, and then nothing goes in
        log.Gravar(registro(QStringLiteral("G002")));
        log.Gravar(registro(QStringLiteral("G003")));
        QCOMPARE(ler(diario), antes);
        QCOMPARE(log.LogPendente().size(), 3);
        QVERIFY(!log.SalvarLog());
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(ler(diario), antes);
        QVERIFY(!log.EmDia());
        QCOMPARE(avisos.size(), 1);
        QCOMPARE(pendencias.Arquivos(), QStringList { arquivo });

        falhas = Falhas {};
        pendencias.TentarDeNovo();
        QVERIFY(log.EmDia());
        QVERIFY(log.LogPendente().isEmpty());
        const QByteArray salvo = ler(arquivo);
        QVERIFY(linhasInteiras(salvo));
        const QList<QByteArray> linhas = salvo.trimmed().split('\n');
        QCOMPARE(linhas.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(linhas.at(i).contains(QByteArray("<senha>G00") + QByteArray::number(i + 1) + "</senha>"));
        QVERIFY(ler(diario).isEmpty());
        QCOMPARE(avisos.size(), 2);
        QVERIFY(!pendencias.Pendente());
    }

    // Records that the journal took while the log could not be written come
    // back at the next start when the program ends first.
    void registrosDoDiarioVoltamNaProximaAbertura()
    {
        QTemporaryDir pasta;
        RelogioAjustavel relogio;
        const QString arquivo = pasta.filePath(QStringLiteral("QuorvelCli.log"));
        {
            RegistroAtividades log(relogio);
            log.AbrirArquivoLog(arquivo);
            log.Gravar(registro(QStringLiteral("G001")));
            falhas.erroRenomear = ENOSPC; // only the log's replacement fails: the journal takes records
            log.Gravar(registro(QStringLiteral("G002")));
            QVERIFY(!log.SalvarLog());
            QVERIFY(linhasInteiras(ler(diarioDe(arquivo))));
        }
        falhas = Falhas {};
        RegistroAtividades seguinte(relogio);
        QCOMPARE(seguinte.AbrirArquivoLog(arquivo), 2);
        const QByteArray salvo = ler(arquivo);
        QVERIFY(salvo.contains("<senha>G001</senha>"));
        QVERIFY(salvo.contains("<senha>G002</senha>"));
    }

    // The journal must hold the mark of a save before the log changes: when
    // the mark cannot be written, the log is left alone and the records stay
    // pending, so a crash cannot replay them a second time.
    void semMarcaNoDiarioOLogNaoMuda()
    {
        QTemporaryDir pasta;
        RelogioAjustavel relogio;
        RegistroAtividades log(relogio);
        const QString arquivo = pasta.filePath(QStringLiteral("QuorvelCli.log"));
        log.AbrirArquivoLog(arquivo);
        log.Gravar(registro(QStringLiteral("G001")));
        const QString diario = diarioDe(arquivo);
        falhas.soNoArquivo = diario;
        falhas.escreverAte = 0;
        QVERIFY(!log.SalvarLog());
        QVERIFY(!QFile::exists(arquivo));
        QCOMPARE(log.LogPendente().size(), 1);
        QVERIFY(linhasInteiras(ler(diario)));

        falhas = Falhas {};
        QVERIFY(log.SalvarLog());
        QVERIFY(ler(arquivo).contains("<senha>G001</senha>"));
    }

    // The desk call list keeps its file as it was while the disk is full, and
    // writes the rows once there is room.
    void chamadasSemEspaco()
    {
        QTemporaryDir pasta;
        GravacoesPendentes pendencias;
        ListaChamadasGuiche chamadas;
        chamadas.UsarPendencias(&pendencias);
        const QString sto = pasta.filePath(QStringLiteral("QuorvelCli.sto"));
        chamadas.inserirNoTopo(ListaChamadasGuiche::MontarEntrada("G001", "GERAL", "1", "ID1", {}), "G001");
        QVERIFY(chamadas.SalvarSeMudou(sto));
        const QByteArray antes = ler(sto);
        QVERIFY(!antes.isEmpty());

        falhas.escreverAte = 10;
        chamadas.inserirNoTopo(ListaChamadasGuiche::MontarEntrada("G002", "GERAL", "1", "ID2", {}), "G002");
        QVERIFY(!chamadas.SalvarSeMudou(sto));
        QCOMPARE(ler(sto), antes);
        QVERIFY(chamadas.AlteracoesNaoGravadas());
        QCOMPARE(pendencias.Arquivos(), QStringList { sto });

        falhas = Falhas {};
        pendencias.TentarDeNovo();
        QVERIFY(!chamadas.AlteracoesNaoGravadas());
        QVERIFY(!pendencias.Pendente());
        const QByteArray depois = ler(sto);
        QVERIFY(depois.startsWith("<sng><sen>G002</sen>"));
        QVERIFY(depois.endsWith(antes));
    }
};

QTEST_GUILESS_MAIN(TstGravacaoArquivo)
#include "tst_gravacaoarquivo.moc"
