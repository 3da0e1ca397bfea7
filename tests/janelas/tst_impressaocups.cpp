// Receipts as raw CUPS jobs, against a cupsd of the test's own: its
// configuration, spool, logs and socket live in a temporary folder, its three
// raw queues hand each job to a backend that writes the bytes to a file, and
// the client reaches it through CUPS_SERVER. Nothing of the machine's own
// printing is read or written.
#include "arquivos.h"
#include "operations/impressaoconfirmacao.h"
#include "ports/relogio.h"
#include "records/impressoraescolhida.h"
#include "state/configuracao.h"
#include "state/listamensagens.h"
#include "ui/impressaobrutacups.h"
#include "ui/impressorascups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cups/cups.h>

using namespace quorvel;

namespace {

const QStringList Filas { "a_fila", "b_fila", "c_fila" };

} // namespace

class TstImpressaoCups : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    QProcess cupsd;

    QString caminho(const QString &nome) const { return pasta.filePath(nome); }

    // lpadmin against the test's own server (CUPS_SERVER).
    static bool lpadmin(const QStringList &argumentos)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("lpadmin"), argumentos);
        if (!p.waitForFinished(20000)) {
            qWarning("lpadmin não terminou");
            return false;
        }
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            qWarning("lpadmin %s: %s", qPrintable(argumentos.join(u' ')), p.readAll().constData());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // A raw queue whose jobs land in saida(fila).
    QStringList definirFila(const QString &fila) const
    {
        return { QStringLiteral("-p"), fila, QStringLiteral("-E"), QStringLiteral("-v"),
            QStringLiteral("saida:") + saida(fila) };
    }
    QString saida(const QString &fila) const { return caminho(QStringLiteral("saida_") + fila); }

    // The title and format of the last job of `fila`.
    static std::pair<QString, QString> ultimoTrabalho(const QString &fila)
    {
        cups_job_t *trabalhos = nullptr;
        const int n
            = cupsGetJobs2(CUPS_HTTP_DEFAULT, &trabalhos, fila.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        std::pair<QString, QString> r;
        int maior = -1;
        for (int i = 0; i < n; ++i) {
            if (trabalhos[i].id > maior) {
                maior = trabalhos[i].id;
                r = { QString::fromUtf8(trabalhos[i].title), QString::fromUtf8(trabalhos[i].format) };
            }
        }
        cupsFreeJobs(n, trabalhos);
        return r;
    }

private slots:
    void initTestCase()
    {
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
            { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"), QStringLiteral("/usr/local/sbin") });
        if (programa.isEmpty())
            QSKIP("cupsd não está instalado (pacote cups-daemon): sem servidor de impressão para o teste.");
        const QString execucao = QStringLiteral("/usr/lib/cups/daemon/cups-exec");
        QVERIFY2(QFile::exists(execucao), "cups-exec do cups-daemon não encontrado");
        QVERIFY(pasta.isValid());
        const QString d = pasta.path();
        for (const char *sub :
            { "etc", "spool", "cache", "state", "tmp", "log", "bin/daemon", "bin/backend", "bin/filter" })
            QVERIFY(QDir(d).mkpath(QLatin1String(sub)));
        QVERIFY(QFile::link(execucao, caminho(QStringLiteral("bin/daemon/cups-exec"))));

        // The backend of the test's queues: the job's bytes, unchanged, into
        // the file its device names. Run as the server's user (0700).
        const QString backend = caminho(QStringLiteral("bin/backend/saida"));
        QVERIFY(gravar(backend,
            "#!/bin/sh\n"
            "[ $# -eq 0 ] && { echo 'direct saida \"Unknown\" \"saida\"'; exit 0; }\n"
            "f=\"${DEVICE_URI#saida:}\"\n"
            "if [ -n \"$6\" ]; then cat \"$6\" > \"$f\"; else cat > \"$f\"; fi\n"));
        QVERIFY(QFile::setPermissions(backend, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        const QByteArray raiz = d.toUtf8();
        QVERIFY(gravar(caminho(QStringLiteral("etc/cups-files.conf")),
            "ServerRoot " + raiz + "/etc\nServerBin " + raiz + "/bin\nRequestRoot " + raiz
                + "/spool\nCacheDir " + raiz + "/cache\nStateDir " + raiz + "/state\nTempDir " + raiz
                + "/tmp\nErrorLog " + raiz + "/log/error_log\nAccessLog " + raiz + "/log/access_log\nPageLog "
                + raiz + "/log/page_log\nPrintcap " + raiz + "/printcap\nSystemGroup root\n"));
        QVERIFY(gravar(caminho(QStringLiteral("etc/cupsd.conf")),
            "Listen " + raiz
                + "/cups.sock\nBrowsing No\nWebInterface No\nDefaultShared No\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"));
        QByteArray impressoras;
        // Written out of order: the list is the server's, sorted by name.
        for (const QString &fila : { Filas.at(2), Filas.at(0), Filas.at(1) })
            impressoras += "<Printer " + fila.toUtf8() + ">\nInfo " + fila.toUtf8() + "\nDeviceURI saida:"
                + saida(fila).toUtf8() + "\nState Idle\nAccepting Yes\nShared No\n</Printer>\n";
        QVERIFY(gravar(caminho(QStringLiteral("etc/printers.conf")), impressoras));

        // Before libcups is first asked anything: it keeps the server it found.
        qputenv("CUPS_SERVER", caminho(QStringLiteral("cups.sock")).toUtf8());
        cupsd.setProcessChannelMode(QProcess::MergedChannels);
        cupsd.start(programa,
            { QStringLiteral("-f"), QStringLiteral("-c"), caminho(QStringLiteral("etc/cupsd.conf")),
                QStringLiteral("-s"), caminho(QStringLiteral("etc/cups-files.conf")) });
        QVERIFY2(cupsd.waitForStarted(5000), qPrintable(cupsd.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(caminho(QStringLiteral("cups.sock"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(ImpressorasCups().nomes(), Filas, 10000);
    }

    void cleanupTestCase()
    {
        if (cupsd.state() == QProcess::NotRunning)
            return;
        cupsd.terminate();
        if (!cupsd.waitForFinished(5000)) {
            cupsd.kill();
            cupsd.waitForFinished(2000);
        }
    }

    // The bytes that reach the printer: NUL, ESC, bytes above 127, CR LF after
    // each line, UTF-8 text or its accent-free form; values never become bytes
    // a printer would obey.
    void bytesDoTrabalho_data()
    {
        QTest::addColumn<bool>("acentos");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray comum = QByteArray("\0\x1b@\r\n", 5);
        QTest::newRow("acentos mantidos")
            << false << comum + "      GUICHÊ 3\r\n\xc8\xff\r\nJOÃO %ASCII[27]%|ATENÇÃO\r\n";
        QTest::newRow("acentos removidos")
            << true << comum + "      GUICHE 3\r\n\xc8\xff\r\nJOAO %ASCII[27]%|ATENCAO\r\n";
    }
    void bytesDoTrabalho()
    {
        QFETCH(bool, acentos);
        QFETCH(QByteArray, bytes);
        TConfiguracao cfg;
        cfg.impressora = 0;
        cfg.imprimir_substituir_acentos = acentos;
        const QStringList modelo { QStringLiteral("%ASCII[0]%%ASCII[27]%@"),
            QStringLiteral("%CENT[20]%GUICHÊ %GUICHE%"), QStringLiteral("%ASCII[200]%%ASCII[255]%"),
            QStringLiteral("%NOME_ASSOCIADO%|%ATENDIMENTO%") };
        const Relogio relogio;
        ListaMensagens mensagens(relogio);
        ImpressorasCups impressoras;
        ImpressaoBrutaCups bruta;
        ImpressaoConfirmacao impressao(cfg, modelo, mensagens, impressoras, bruta);
        QFile::remove(saida(Filas.at(0)));
        const DadosRecibo dados { QDateTime(QDate(2026, 12, 14), QTime(9, 5)), QStringLiteral("A001"),
            QStringLiteral("900150983cd24fb1"), QStringLiteral("3"), QStringLiteral("ANA"),
            QStringLiteral("ATENÇÃO"), QStringLiteral("JOÃO\x1b%ASCII[27]%"), 2 };
        QVERIFY2(impressao.ImprimirConfirmacao(dados), qPrintable(mensagens.stringList().join(u'\n')));
        QTRY_COMPARE_WITH_TIMEOUT(ler(saida(Filas.at(0))), bytes, 10000);
        const auto [titulo, formato] = ultimoTrabalho(Filas.at(0));
        QCOMPARE(titulo, QStringLiteral("Impressao da confirmação 900150983cd24fb1 da senha A001"));
        QCOMPARE(formato, QStringLiteral("application/vnd.cups-raw"));
    }

    // `impressora` is a row of the sorted queue list; no row, or a row past
    // the list, keeps the queue chosen before; with nothing chosen and no default queue, one line says so.
    void escolhaDaFila()
    {
        TConfiguracao cfg;
        const Relogio relogio;
        ListaMensagens mensagens(relogio);
        ImpressorasCups impressoras;
        ImpressaoBrutaCups bruta;
        const QStringList modelo { QStringLiteral("%SENHA%") };
        ImpressaoConfirmacao impressao(cfg, modelo, mensagens, impressoras, bruta);
        DadosRecibo dados;
        dados.confirmacao = QStringLiteral("c0d");

        cfg.impressora = -1;
        dados.senha = QStringLiteral("S0");
        QVERIFY(!impressao.ImprimirConfirmacao(dados));
        QVERIFY(mensagens.stringList().value(0).endsWith(QStringLiteral(
            ": Não foi possível imprimir a confirmação c0d: nenhuma impressora padrão no sistema.")));

        const struct {
            int indice;
            const char *fila;
        } casos[] = {
            { 1, "b_fila" }, { 2, "c_fila" }, { -1, "c_fila" }, // no row: the queue chosen before
            { 7, "c_fila" }, // a row past the list: likewise
        };
        int n = 1;
        for (const auto &caso : casos) {
            cfg.impressora = qint16(caso.indice);
            dados.senha = QStringLiteral("S%1").arg(n++);
            const QString arquivo = saida(QLatin1String(caso.fila));
            QFile::remove(arquivo);
            QVERIFY(impressao.ImprimirConfirmacao(dados));
            QTRY_COMPARE_WITH_TIMEOUT(ler(arquivo), dados.senha.toUtf8() + "\r\n", 10000);
        }
    }

    // `impressora` is a row, and the queue that row was is remembered beside
    // the settings: a queue added before it makes the receipts go on to the
    // queue chosen; that queue removed, nothing is printed and one line says
    // so. QuorvelCli.ini is never rewritten for it.
    void filaEscolhidaContinuaAUsada()
    {
        QTemporaryDir dados;
        const QString memoria = ImpressoraEscolhida::Arquivo(dados.path() + QLatin1Char('/'));
        TConfiguracao cfg;
        cfg.impressora = 1;
        const Relogio relogio;
        ListaMensagens mensagens(relogio);
        ImpressorasCups impressoras;
        ImpressaoBrutaCups bruta;
        const QStringList modelo { QStringLiteral("%SENHA%") };
        ImpressaoConfirmacao impressao(cfg, modelo, mensagens, impressoras, bruta, memoria);
        DadosRecibo dados1;
        dados1.confirmacao = QStringLiteral("c0d");
        const auto imprimir = [&](const char *senha) {
            dados1.senha = QLatin1String(senha);
            return impressao.ImprimirConfirmacao(dados1);
        };
        const auto tituloDe = [](const char *senha) {
            return QStringLiteral("Impressao da confirmação c0d da senha ") + QLatin1String(senha);
        };
        const auto restaurar = qScopeGuard([&] {
            lpadmin({ QStringLiteral("-x"), QStringLiteral("a0_fila") });
            if (!ImpressorasCups().nomes().contains(Filas.at(1)))
                lpadmin(definirFila(Filas.at(1)));
        });

        // Row 1 as it is when it is first used: b_fila, remembered.
        QVERIFY(imprimir("S1"));
        QTRY_COMPARE_WITH_TIMEOUT(ler(saida(Filas.at(1))), QByteArray("S1\r\n"), 10000);
        QCOMPARE(ImpressoraEscolhida::Ler(memoria).value_or(ImpressoraEscolhida {}).fila, Filas.at(1));

        // A queue sorted before it: row 1 is now a_fila, the receipt goes on to b_fila.
        QVERIFY(lpadmin(definirFila(QStringLiteral("a0_fila"))));
        QTRY_COMPARE_WITH_TIMEOUT(ImpressorasCups().nomes().value(1), Filas.at(0), 10000);
        QVERIFY2(imprimir("S2"), qPrintable(mensagens.stringList().join(u'\n')));
        QTRY_COMPARE_WITH_TIMEOUT(ler(saida(Filas.at(1))), QByteArray("S2\r\n"), 10000);
        QCOMPARE(ultimoTrabalho(Filas.at(1)).first, tituloDe("S2"));
        QVERIFY(ultimoTrabalho(Filas.at(0)).first != tituloDe("S2"));
        QCOMPARE(cfg.impressora, qint16(1));

        // b_fila removed: nothing printed anywhere, one line.
        QVERIFY(lpadmin({ QStringLiteral("-x"), Filas.at(1) }));
        QTRY_VERIFY_WITH_TIMEOUT(!ImpressorasCups().nomes().contains(Filas.at(1)), 10000);
        const int linhas = mensagens.rowCount();
        QVERIFY(!imprimir("S3"));
        QCOMPARE(mensagens.rowCount(), linhas + 1);
        QVERIFY2(mensagens.stringList().value(0).endsWith(
                     QStringLiteral(": A impressora b_fila escolhida na configuração não existe mais: a "
                                    "confirmação c0d não foi impressa.")),
            qPrintable(mensagens.stringList().value(0)));
        for (const QString &fila : ImpressorasCups().nomes())
            QVERIFY2(ultimoTrabalho(fila).first != tituloDe("S3"), qPrintable(fila));
    }
};

QTEST_GUILESS_MAIN(TstImpressaoCups)
#include "tst_impressaocups.moc"
