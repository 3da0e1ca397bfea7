// A full disk under a working desk: the data folder is a small tmpfs the test
// mounts and fills. QuorvelCli.sto, QuorvelCli.ini, the receipt file, the log
// and its journal are never left cut short or empty; what could not be
// written waits in memory or in the journal and is written once there is
// room (or at the next start); the operator is told once. The desk in this
// process first, then the real program.
//
// Needs root (mount); skipped without it.
#include "arquivos.h"
#include "guicheensaio.h"
#include "records/gravacoespendentes.h"
#include "servidorroteirizado.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

using namespace quorvel;

namespace {

// A tmpfs of a few hundred KiB mounted on a temporary folder.
class DiscoPequeno {
public:
    // The size goes to mount in KiB, so the default becomes size=256k. If mount fails or does not
    // finish in time, montado() stays false and erro holds the reason.
    explicit DiscoPequeno(int kib = 256)
    {
        QProcess mount;
        mount.start(QStringLiteral("mount"),
            { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                QStringLiteral("size=%1k,mode=0700").arg(kib), QStringLiteral("tmpfs"), m_ponto.path() });
        // The exit code means something only once the process has finished, hence the order of the
        // two tests.
        m_montado = mount.waitForFinished(10000) && mount.exitCode() == 0;
        if (!m_montado)
            erro = QString::fromLocal8Bit(mount.readAllStandardError()).trimmed() + mount.errorString();
    }
    // Runs before the m_ponto member is destroyed, so the folder is no longer a mount point when
    // QTemporaryDir removes it. The -l option detaches the disk even if a file on it is still
    // open.
    ~DiscoPequeno()
    {
        if (m_montado)
            QProcess::execute(QStringLiteral("umount"), { QStringLiteral("-l"), m_ponto.path() });
    }
    bool montado() const { return m_montado; }
    // Ends in a slash, so callers can append a file name directly.
    QString caminho() const { return m_ponto.path() + QLatin1Char('/'); }

    // Takes every free byte.
    void encher()
    {
        QFile f(caminho() + QStringLiteral("enchimento"));
        // Unbuffered, so that each write reports at once whether the disk took it; with a buffer
        // the loops below would not see the disk fill up.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        // Whole blocks first, at most 64 of them in 256 KiB, then single bytes for any rest
        // smaller than a block.
        const QByteArray bloco(4096, 'x');
        while (f.write(bloco) == bloco.size()) { }
        while (f.write("x", 1) == 1) { }
    }
    // Frees the room by removing the filler alone; the client's files stay as they were.
    void esvaziar() { QFile::remove(caminho() + QStringLiteral("enchimento")); }

    QString erro;

private:
    QTemporaryDir m_ponto;
    bool m_montado = false;
};

QByteArray chamada(const char *sen, const char *id)
{
    // The call is for desk 3, the one used throughout these tests. The accented word is encoded
    // explicitly as UTF-8, the rest being plain ASCII.
    return QByteArray("<cmd><des>chm</des><sen>") + sen
        + "</sen><gch>3</gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>" + id + "</id><nme></nme><txt_gch>"
        + QStringLiteral("GUICHÊ").toUtf8() + "</txt_gch></cmd>";
}

// The journals beside the log, all of their text.
QByteArray diarios(const QString &pasta)
{
    QByteArray texto;
    const QDir dir(pasta);
    // There may be several journals, so the middle of the name is left open and their texts are
    // joined. With none left the result is empty, which the last test relies on.
    for (const QString &nome : dir.entryList({ QStringLiteral("QuorvelCli.log.*.pendente") }, QDir::Files))
        texto += ler(dir.filePath(nome));
    return texto;
}

// Counts the notice that tells the operator about delayed writing. The second condition is needed
// because the receipt's own failure line begins with the same words.
int linhasAdiadas(const QStringList &linhas)
{
    return int(std::count_if(linhas.cbegin(), linhas.cend(), [](const QString &l) {
        return l.startsWith(QStringLiteral(": Não foi possível gravar "))
            && l.contains(QLatin1String("Nada se perdeu"));
    }));
}

} // namespace

class TstDiscoCheio : public QObject {
    Q_OBJECT

private:
    // A new disk for each test: init() mounts it and cleanup() unmounts it, after the test's local
    // objects are gone.
    std::unique_ptr<DiscoPequeno> m_disco;

    // Connects `g` to `servidor`, which answers with the service list.
    static bool conectar(GuicheEnsaio &g, ServidorRoteirizado &servidor)
    {
        g.configurar(QStringLiteral("127.0.0.1"), servidor.porta(), false, 10);
        g.executar(AcaoOperador::ConectarDesconectar);
        // The request is complete when it ends in the terminator; the service list is sent only
        // then.
        if (!QTest::qWaitFor([&] { return servidor.recebido.endsWith("%FDM%"); }, 5000))
            return false;
        servidor.enviar(QStringLiteral("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.1.0</ver>%FDM%"));
        return g.esperarServicos(0, 5000);
    }
    static bool anunciar(GuicheEnsaio &g, ServidorRoteirizado &servidor, const char *sen, const char *id)
    {
        // Taken before sending, so a line already shown for an earlier call cannot satisfy the
        // wait. For G002 the line looked for is ": Senha G002 encaminhada ao guiche 3".
        const qsizetype desde = g.linhas.size();
        servidor.enviar(chamada(sen, id));
        return g.esperarLinha(
            QStringLiteral(": Senha %1 encaminhada ao guiche 3").arg(QLatin1String(sen)), desde, 5000);
    }

private slots:
    void init()
    {
        // Skipping here, before the mount is tried, skips the test about to run.
        if (::geteuid() != 0)
            QSKIP("Precisa de root (monta um tmpfs pequeno como pasta de dados).");
        m_disco = std::make_unique<DiscoPequeno>();
        QVERIFY2(m_disco->montado(), qPrintable(QStringLiteral("mount tmpfs: ") + m_disco->erro));
    }
    void cleanup() { m_disco.reset(); }

    // The disk fills while the desk works and empties again: nothing is cut
    // short meanwhile, the operator is told once, and what waited is written.
    void encheEEsvazia()
    {
        GuicheEnsaio g(m_disco->caminho());
        QCOMPARE(g.dados(), m_disco->caminho());
        ServidorRoteirizado servidor;
        QVERIFY(conectar(g, servidor));
        // Saved while there is room, to have a whole file to compare with later.
        QVERIFY(g.cliente->configuracao().Salvar());
        const QByteArray ini = g.ler(QStringLiteral("QuorvelCli.ini"));
        // This is the file's last line, so finding it at the end shows that the file was not cut
        // short.
        QVERIFY(ini.endsWith("tocador_som_linux = play\n"));
        const QString recibo = g.arquivo(QStringLiteral("impressao_cliente.txt"));
        g.setImprimirEmArquivo(recibo);
        // An earlier receipt is put in place so that a failed print that emptied or shortened the
        // file would be noticed.
        QFile anterior(recibo);
        QVERIFY(anterior.open(QIODevice::WriteOnly));
        anterior.write("recibo anterior\n");
        anterior.close();
        QVERIFY(anunciar(g, servidor, "G001", "ID1"));
        const QByteArray sto = g.ler(QStringLiteral("QuorvelCli.sto"));
        QVERIFY(sto.contains("<sen>G001</sen>"));

        m_disco->encher();
        // Marks where the lines shown after the disk filled begin; later searches start from here.
        const qsizetype cheio = g.linhas.size();
        QVERIFY(anunciar(g, servidor, "G002", "ID2"));
        QVERIFY(anunciar(g, servidor, "G003", "ID3"));
        // Byte for byte the file from before: G002 and G003 are held in memory, where the count
        // below finds all three calls.
        QCOMPARE(g.ler(QStringLiteral("QuorvelCli.sto")), sto);
        QCOMPARE(g.cliente->chamadasNesteGuiche().count(), 3);

        // Emptied so that the confirmation found below must come from this press. It has to reach
        // the server although nothing can be saved.
        servidor.recebido.clear();
        g.executar(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(QTest::qWaitFor([&] { return servidor.recebido.contains("<des>con</des>"); }, 5000));
        QCOMPARE(g.vezes(QStringLiteral(": Não foi possível gravar a impressão da confirmação em ") + recibo
                         + QLatin1Char('.'),
                     cheio),
            1);
        QCOMPARE(ler(recibo), QByteArray("recibo anterior\n"));
        // The settings report their own failure by a dialog and a false result, and leave the
        // former file whole.
        QVERIFY(!g.cliente->configuracao().Salvar());
        QCOMPARE(g.dialogos.avisos, QStringList { QStringLiteral("Erro ao salvar configuração!") });
        QCOMPARE(g.ler(QStringLiteral("QuorvelCli.ini")), ini);
        QCOMPARE(g.ler(QStringLiteral("QuorvelCli.sto")), sto);
        QVERIFY(g.cliente->gravacoes().Pendente());
        // Two calls, a confirmation and a failed save later, the operator has still seen a single
        // notice.
        QCOMPARE(linhasAdiadas(g.linhas), 1);

        m_disco->esvaziar();
        // Nothing in the test asks for another attempt: the client has to notice the free room by
        // itself and say that it has caught up.
        QVERIFY2(g.esperarLinha(GravacoesPendentes::TextoEmDia(), cheio, 20000),
            qPrintable(g.linhas.mid(cheio).join(QLatin1Char('\n'))));
        const QByteArray depois = g.ler(QStringLiteral("QuorvelCli.sto"));
        // New records go on top, so G003 comes first and the content saved before the disk filled
        // is still the unbroken end of the file.
        QVERIFY(depois.startsWith("<sng><sen>G003</sen>"));
        QVERIFY(depois.contains("<con>"));
        QVERIFY(depois.contains("<sen>G002</sen>"));
        QVERIFY(depois.endsWith(sto));
        const QByteArray log = g.ler(QStringLiteral("QuorvelCli.log"));
        // Records from before, during and after the shortage must all be in the log, G003 with its
        // identity and operation together.
        for (const char *esperado : { "<operacao>conectado</operacao>", "<senha>G001</senha>",
                 "<senha>G002</senha>", "<senha>G003</senha><identidade>ID3</identidade><operacao>chamado",
                 "<operacao>confirmacao</operacao>" })
            QVERIFY2(log.contains(esperado), esperado);
        QVERIFY(g.cliente->registro().LogPendente().isEmpty());
        // Catching up must not bring a second notice.
        QCOMPARE(linhasAdiadas(g.linhas), 1);
        QVERIFY(g.cliente->configuracao().Salvar());
    }

    // Closed while the disk is full (the settings and the log cannot be
    // written): the call store keeps its call, the settings file its values,
    // and the records made before the disk filled reach the log at the next
    // start, once there is room.
    void fechadoComODiscoCheio()
    {
        // Declared outside the block, because they are compared after the desk inside it has been
        // destroyed.
        QByteArray sto, ini;
        {
            GuicheEnsaio g(m_disco->caminho());
            ServidorRoteirizado servidor;
            QVERIFY(conectar(g, servidor));
            QVERIFY(g.cliente->configuracao().Salvar());
            ini = g.ler(QStringLiteral("QuorvelCli.ini"));
            QVERIFY(anunciar(g, servidor, "G001", "ID1"));
            sto = g.ler(QStringLiteral("QuorvelCli.sto"));
            QVERIFY(sto.contains("<sen>G001</sen>"));

            m_disco->encher();
            QVERIFY(anunciar(g, servidor, "G002", "ID2"));
            // The close of the main window.
            QVERIFY(!g.cliente->configuracao().Salvar());
            // Same sequence as the lines around it: settings, connection, log. Both saves must
            // report failure instead of hiding it.
            g.cliente->conexao().Encerrar();
            QVERIFY(!g.cliente->registro().SalvarLog());
        }
        QCOMPARE(ler(m_disco->caminho() + QStringLiteral("QuorvelCli.sto")), sto);
        QCOMPARE(ler(m_disco->caminho() + QStringLiteral("QuorvelCli.ini")), ini);
        // These records were already on the disk before it filled, so the failed log save must not
        // have removed the journal.
        QVERIFY(diarios(m_disco->caminho()).contains("<operacao>conectado</operacao>"));

        m_disco->esvaziar();
        // Nothing is called on this second desk before the log is read, so starting it has to be
        // what moves the journal's records there.
        GuicheEnsaio seguinte(m_disco->caminho());
        const QByteArray log = seguinte.ler(QStringLiteral("QuorvelCli.log"));
        QVERIFY2(log.contains("<operacao>conectado</operacao>"), log.constData());
        // G001 was announced while there was room. G002 came later and is not asked for here.
        QVERIFY(log.contains("<senha>G001</senha><identidade>ID1</identidade><operacao>chamado"));
    }

    // The real program with its data folder on the small disk (QuorvelCli.xml's dir).
    void programaInteiro()
    {
        const QString original = qEnvironmentVariable("QUORVEL_CLIENTE");
        if (original.isEmpty())
            QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");
        QTemporaryDir programa, casa, runtime;
        const QString exe = programa.filePath(QStringLiteral("quorvel-cliente"));
        QVERIFY(QFile::copy(original, exe));
        const QString dados = m_disco->caminho();
        QFile xml(programa.filePath(QStringLiteral("QuorvelCli.xml")));
        QVERIFY(xml.open(QIODevice::WriteOnly));
        // The dir element sends the program's data to the small disk, while the program itself
        // stays in another folder.
        xml.write("<quorvel><versao_construcao>0</versao_construcao><dir>" + QFile::encodeName(dados)
            + "</dir></quorvel>\n");
        xml.close();
        ServidorRoteirizado servidor;
        // Written after the server exists, since its port goes into the settings. guiche_id = 3
        // matches the desk in the calls sent.
        QFile ini(dados + QStringLiteral("QuorvelCli.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("guiche_id = 3\nhost_ip = 127.0.0.1\nporta_tcp = %1\nconectar_iniciar = 1\n"
                                 "auto_conectar = 0\ntipo_atendimento = GERAL\n")
                      .arg(servidor.porta())
                      .toUtf8());
        ini.close();

        QProcess cliente;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        cliente.setProcessEnvironment(ambiente);
        cliente.start(exe, {});
        QVERIFY(cliente.waitForStarted(10000));
        // Kills the program if a check returns early. Being declared after cliente it runs first,
        // and the program is gone before cleanup() unmounts the disk.
        const auto fim = qScopeGuard([&cliente] {
            if (cliente.state() != QProcess::NotRunning) {
                cliente.kill();
                cliente.waitForFinished(5000);
            }
        });
        QVERIFY(QTest::qWaitFor([&] { return servidor.recebido.endsWith("%FDM%"); }, 20000));
        servidor.enviar(QStringLiteral("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.1.0</ver>%FDM%"));
        // The record has to be in the journal before the disk is filled, as the log is checked for
        // it at the end.
        QVERIFY(QTest::qWaitFor(
            [&] { return diarios(dados).contains("<operacao>conectado</operacao>"); }, 10000));
        const QString sto = dados + QStringLiteral("QuorvelCli.sto");
        servidor.enviar(chamada("G001", "ID1"));
        QVERIFY2(QTest::qWaitFor([&] { return ler(sto).contains("<sen>G001</sen>"); }, 10000),
            diarios(dados).constData());
        // The store with one call, the reference for the full disk and for the end of the later
        // file.
        const QByteArray antes = ler(sto);

        m_disco->encher();
        servidor.enviar(chamada("G002", "ID2"));
        // While the disk stays full the file keeps its call, whole.
        for (int i = 0; i < 10; ++i) {
            // Looked at ten times over about a second, so that a rewrite that first empties the
            // file has a chance to be caught.
            QCOMPARE(ler(sto), antes);
            QTest::qWait(100);
        }

        m_disco->esvaziar();
        // As in the first test, no new event pushes the program: G002 has to be written by its own
        // retry, on top of the old content.
        QVERIFY(QTest::qWaitFor([&] { return ler(sto).contains("<sen>G002</sen>"); }, 20000));
        QVERIFY(ler(sto).endsWith(antes));

        QCOMPARE(::kill(pid_t(cliente.processId()), SIGTERM), 0);
        QVERIFY(cliente.waitForFinished(15000));
        // A clean exit means the close ran to its end, so the log and settings checked below are
        // the ones it left.
        QCOMPARE(cliente.exitCode(), 0);
        const QByteArray log = ler(dados + QStringLiteral("QuorvelCli.log"));
        QVERIFY(log.contains("<operacao>conectado</operacao>"));
        QVERIFY(log.contains("<senha>G001</senha><identidade>ID1</identidade><operacao>chamado"));
        // This call arrived while the disk was full, and its record must still get to the log.
        QVERIFY(log.contains("<senha>G002</senha><identidade>ID2</identidade><operacao>chamado"));
        // Once the records are in the log, no journal text may remain for the next start to add
        // again.
        QVERIFY(diarios(dados).isEmpty());
        QVERIFY(ler(dados + QStringLiteral("QuorvelCli.ini")).endsWith("tocador_som_linux = play\n"));
    }
};

// No display is needed here either; the program in the last test gets its own offscreen one.
QTEST_GUILESS_MAIN(TstDiscoCheio)
#include "tst_discocheio.moc"
