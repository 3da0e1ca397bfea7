/*
 * Checks the path of an activity record from memory to the log file, and what is left of it when
 * the program dies on the way. A record is kept in a pending list and in a journal beside the log;
 * a save adds the pending ones to the log, and the next run that opens the log replays journals
 * left by runs that have ended. The tests look at the files themselves, byte by byte, and one
 * starts this same executable as a child process and kills it. The rest covers the flag that keeps
 * two writers apart, the log viewer, and the table that reads the log and exports it.
 */
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "processosgravados.h"
#include "records/registroatividades.h"
#include "records/tabelalog.h"
#include "records/travalog.h"
#include "relogioajustavel.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quorvel;

namespace {

// A file that cannot be opened gives a marker text, so that a missing file and an empty one, such
// as a cleared log, do not compare equal.
QByteArray ler(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
}

// A failed check leaves only this helper, not the test that called it, though the test is still
// marked as failed. The file is flushed and closed on return, so the caller can use it at once.
void escrever(const QString &caminho, const QByteArray &conteudo)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(conteudo);
}

// Journals are named after the log with a further suffix. The pattern needs the dot after "log",
// so the log itself is not counted, and hidden files are included so that none is overlooked.
QStringList diarios(const QTemporaryDir &pasta)
{
    return QDir(pasta.path()).entryList({ "QuorvelCli.log.*" }, QDir::Files | QDir::Hidden);
}

// The values follow the field order of the record: host, counter, ticket, identity, operation,
// service, confirmation, operator. The identity comes from the ticket, so A1 gives id-A1.
TRegistroLog registro(const QString &senha, const QString &operacao = QStringLiteral("chamar"))
{
    return { "127.0.0.1", "3", senha, "id-" + senha, operacao, "GERAL", "", "ANA" };
}

// Builds the expected line with the code under test; its exact form is checked separately in
// formaDoRegistro. The time has to agree, to the minute, with the one init gives to the clock.
QString linha(const QString &senha, const QString &operacao = QStringLiteral("chamar"))
{
    return RegistroAtividades::MontarRegistro(
        registro(senha, operacao), QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)));
}

// Mark a save writes in the journal just before the log is replaced.
QByteArray marca(qsizetype inicio, const QByteArray &bloco)
{
    // The mark holds the position in the log where the block was to start, its length in bytes and
    // its SHA-1. That is enough to find out later whether the block did reach the log.
    return "<salvo>" + QByteArray::number(inicio) + ';' + QByteArray::number(bloco.size()) + ';'
        + QCryptographicHash::hash(bloco, QCryptographicHash::Sha1).toHex() + "</salvo>\n";
}

// The child run: writes records (the first one saved) and waits to be killed.
int filho(const QString &arquivo)
{
    // This clock belongs to the child and is not set by init, so its own starting time is what
    // ends up in the records that the parent compares.
    RelogioAjustavel relogio;
    RegistroAtividades log(relogio);
    log.AbrirArquivoLog(arquivo);
    log.Gravar(registro("F1"));
    log.SalvarLog();
    log.Gravar(registro("F2"));
    log.Gravar(registro("F3"));
    log.Gravar(registro("F4"));
    // Written directly and unbuffered once the last record is made, so the parent cannot kill the
    // child before all four records exist.
    if (::write(STDOUT_FILENO, "pronto\n", 7) != 7)
        return 1;
    char c;
    // Blocks until the parent kills the process. If the parent ends first, the input closes, the
    // read returns zero and the child ends too instead of staying behind.
    while (::read(STDIN_FILENO, &c, 1) > 0) { }
    return 0;
}

} // namespace

// The clock is shared by all tests and some of them rely on its exact time, so init sets it again
// before each one.
class TstRegistroAtividades : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    ProcessosGravados processos;

private slots:
    void init() { relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33)); }

    void formaDoRegistro()
    {
        DialogosRoteirizados dialogos;
        Cliente cliente(Portas { &dialogos, &relogio, &processos }, ExecucaoTeste());
        Ajustar(cliente, [&](TConfiguracao &v) { v.host_ip = QStringLiteral("192.168.0.10"); });
        Ajustar(cliente, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("3"); });
        Ajustar(cliente, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("JOÃO"); });
        relogio.momento = QDateTime(QDate(2012, 3, 28), QTime(14, 5, 59));
        // The short form takes ticket, service, identity and confirmation in that order, which is
        // not the order in the record. Host, counter and operator are filled in from the
        // configuration.
        cliente.contexto().GravarLog("confirmacao", { "P001", "GERAL", "77", "A1B2C3D4E5F6G7H8" });
        cliente.registro().Gravar(
            { "h", "g", "s", "i", "o", "a", "c", cliente.configuracao().NomeOperador() });
        // The operator changes after two records were made. Those two must keep the old name,
        // which shows that the values are fixed when a record is written and not when it is saved.
        Ajustar(cliente, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ANA"); });
        // A CR LF pair becomes one space and not two, and a single LF becomes one as well. A break
        // left in a value would split the record in two when the log is read by lines.
        cliente.contexto().GravarLog("letreiro", { {}, {}, "linha 1\r\nlinha 2\nfim" });

        QCOMPARE(cliente.registro().LogPendente().size(), 3);
        // The seconds are cut off, not rounded: 14:05:59 is stored as 14:05.
        QCOMPARE(cliente.registro().LogPendente()[0],
            QStringLiteral("<reg><host>192.168.0.10</host><guiche>3</guiche><senha>P001</senha>"
                           "<identidade>77</identidade><operacao>confirmacao</operacao>"
                           "<atendimento>GERAL</atendimento><confirmacao>A1B2C3D4E5F6G7H8</confirmacao>"
                           "<operador>JOÃO</operador><data_hora>2012-03-28 14:05</data_hora></reg>"));
        QCOMPARE(cliente.registro().LogPendente()[1],
            QStringLiteral("<reg><host>h</host><guiche>g</guiche><senha>s</senha><identidade>i</identidade>"
                           "<operacao>o</operacao><atendimento>a</atendimento><confirmacao>c</confirmacao>"
                           "<operador>JOÃO</operador><data_hora>2012-03-28 14:05</data_hora></reg>"));
        // One record is one line, whatever its values hold.
        QVERIFY(cliente.registro().LogPendente()[2].contains("<identidade>linha 1 linha 2 fim</identidade>"));
        QVERIFY(cliente.registro().LogPendente()[2].contains("<operador>ANA</operador>"));
    }

    void salvarAnexaEEsvazia()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        RegistroAtividades log(relogio);
        // The return value is the number of records recovered from earlier runs, which is zero in
        // an empty folder.
        QCOMPARE(log.AbrirArquivoLog(arquivo), 0);
        log.Gravar(registro("A1"));
        QCOMPARE(ler(arquivo), QByteArray("<ausente>")); // writing a record never touches the log
        QVERIFY(log.SalvarLog());
        QVERIFY(log.LogPendente().isEmpty());
        QCOMPARE(ler(arquivo), linha("A1").toUtf8() + '\n');

        // Lines of any line end (last one unterminated) are kept and written back with LF.
        escrever(arquivo, "velha 1\r\nvelha 2\rvelha 3");
        log.Gravar(registro("A2"));
        log.Gravar(registro("A3"));
        QVERIFY(log.SalvarLog());
        // The three old lines ended in CR LF, in CR and in nothing. Without an end added to the
        // third, the first new record would be glued to it.
        QCOMPARE(
            ler(arquivo), "velha 1\nvelha 2\nvelha 3\n" + (linha("A2") + '\n' + linha("A3") + '\n').toUtf8());

        // Nothing pending: the file is left as it is.
        escrever(arquivo, "intacta");
        // Success with nothing to do. The content has no line end, so even a rewrite that changed
        // nothing but the ends would show.
        QVERIFY(log.SalvarLog());
        QCOMPARE(ler(arquivo), QByteArray("intacta"));
    }

    void logIlegivelNaoPerdeRegistros()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        QVERIFY(QDir().mkdir(arquivo)); // exists, cannot be read as a file
        RegistroAtividades log(relogio);
        log.AbrirArquivoLog(arquivo);
        log.Gravar(registro("B1"));
        // If the old log cannot be read, replacing it would lose its content, so the save has to
        // fail and keep the record pending.
        QVERIFY(!log.SalvarLog());
        QCOMPARE(log.LogPendente().size(), 1);
        QVERIFY(QDir().rmdir(arquivo));
        log.Gravar(registro("B2"));
        QVERIFY(log.SalvarLog());
        // Both records arrive, oldest first: the one kept by the failed save and the one written
        // afterwards.
        QCOMPARE(ler(arquivo), (linha("B1") + '\n' + linha("B2") + '\n').toUtf8());
    }

    void reescritaAtomica()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        const QString copia = pasta.filePath("copia");
        escrever(arquivo, "velha\n");
        // A hard link is a second name for the same file. If a save wrote into the file, the text
        // would change under both names; if it puts a new file in place, the link keeps the old
        // text.
        QCOMPARE(::link(QFile::encodeName(arquivo).constData(), QFile::encodeName(copia).constData()), 0);
        RegistroAtividades log(relogio);
        log.AbrirArquivoLog(arquivo);
        log.Gravar(registro("C1"));
        QVERIFY(log.SalvarLog());
        // The new log was written aside and renamed over the old one: the old
        // file was never truncated or written in place.
        QCOMPARE(ler(copia), QByteArray("velha\n"));
        QCOMPARE(ler(arquivo), "velha\n" + linha("C1").toUtf8() + '\n');
        struct stat a {
        }, b {};
        QCOMPARE(::stat(QFile::encodeName(arquivo).constData(), &a), 0);
        QCOMPARE(::stat(QFile::encodeName(copia).constData(), &b), 0);
        // Different inode numbers confirm that the log is now another file and not the old one
        // with new content.
        QVERIFY(a.st_ino != b.st_ino);

        QVERIFY(log.LimparArquivoLog());
        QCOMPARE(ler(arquivo), QByteArray());
        QCOMPARE(ler(copia), QByteArray("velha\n"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 3); // log, copy, this run's journal
    }

    void limparMantemPendentes()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        escrever(arquivo, linha("D0").toUtf8() + '\n');
        RegistroAtividades log(relogio);
        log.AbrirArquivoLog(arquivo);
        log.Gravar(registro("D1"));
        // Clearing empties the file only. The record not yet saved stays pending and is written by
        // the next save, without the old line coming back.
        QVERIFY(log.LimparArquivoLog());
        QCOMPARE(ler(arquivo), QByteArray());
        QCOMPARE(log.LogPendente().size(), 1);
        QVERIFY(log.SalvarLog());
        QCOMPARE(ler(arquivo), linha("D1").toUtf8() + '\n');
    }

    void diarioSobreviveAoFimSemSalvar()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        {
            RegistroAtividades log(relogio);
            log.Gravar(registro("E1")); // before the file is named: goes into the journal at opening
            log.AbrirArquivoLog(arquivo);
            log.Gravar(registro("E2"));
            log.SalvarLog();
            log.Gravar(registro("E3"));
            log.Gravar(registro("E4"));
        } // ends without saving
        // E1 and E2 were saved. E3 and E4 exist only in the journal, which is why the journal file
        // stays after the object is gone.
        QCOMPARE(ler(arquivo), (linha("E1") + '\n' + linha("E2") + '\n').toUtf8());
        QCOMPARE(diarios(pasta).size(), 1);

        RegistroAtividades seguinte(relogio);
        // Two and not four: the records that were already saved must not be counted or written
        // again.
        QCOMPARE(seguinte.AbrirArquivoLog(arquivo), 2);
        QCOMPARE(ler(arquivo),
            (linha("E1") + '\n' + linha("E2") + '\n' + linha("E3") + '\n' + linha("E4") + '\n').toUtf8());
        QVERIFY(seguinte.LogPendente().isEmpty());
        QCOMPARE(diarios(pasta).size(), 1); // only the new run's own journal

        RegistroAtividades terceiro(relogio);
        // The second object is still alive, so its journal is in use and must not be replayed or
        // removed by the third.
        QCOMPARE(terceiro.AbrirArquivoLog(arquivo), 0); // replayed once, and the running one is left alone
    }

    void fimNormalNaoDeixaDiario()
    {
        QTemporaryDir pasta;
        {
            RegistroAtividades log(relogio);
            log.AbrirArquivoLog(pasta.filePath("QuorvelCli.log"));
            log.Gravar(registro("G1"));
            QVERIFY(log.SalvarLog());
        }
        // Everything was saved, so the journal has no more use and goes away with the object.
        // Hidden files are listed too, so no leftover of another kind can pass unnoticed.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "QuorvelCli.log" });
    }

    void sobreviveAoSigkill()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        QProcess processo;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // The variable makes main run filho in the new process. Without it the child would start
        // the whole test run again, this test included.
        ambiente.insert("QUORVEL_FILHO_REGISTRO", arquivo);
        processo.setProcessEnvironment(ambiente);
        processo.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(processo.waitForStarted(5000));
        // Either part is enough: the line may already have been read in, or it is waited for in
        // steps of 100 ms. Killing the child before this line would leave an unknown number of
        // records.
        QTRY_VERIFY_WITH_TIMEOUT(processo.canReadLine() || processo.waitForReadyRead(100), 10000);
        QCOMPARE(processo.readLine(), QByteArray("pronto\n"));

        {
            // The child still runs: its journal is not someone else's to replay.
            RegistroAtividades vizinho(relogio);
            // Zero shows that the journal of a running process is left alone, and the log still
            // has only the record the child saved.
            QCOMPARE(vizinho.AbrirArquivoLog(arquivo), 0);
            QCOMPARE(ler(arquivo), linha("F1").toUtf8() + '\n');
        }

        // With this signal no destructor runs and nothing can be saved, so what is recovered next
        // comes from what the journal already held.
        processo.kill(); // SIGKILL
        QVERIFY(processo.waitForFinished(5000));
        QCOMPARE(processo.exitStatus(), QProcess::CrashExit);

        RegistroAtividades seguinte(relogio);
        // F1 was saved by the child, so only F2, F3 and F4 are replayed, and they follow it in
        // their order.
        QCOMPARE(seguinte.AbrirArquivoLog(arquivo), 3);
        QCOMPARE(ler(arquivo),
            (linha("F1") + '\n' + linha("F2") + '\n' + linha("F3") + '\n' + linha("F4") + '\n').toUtf8());
    }

    // Each row gives a journal and the log found beside it, and expects the records still to be
    // added. The old text is 6 bytes long, so a mark for a block saved behind it starts at 6.
    // Records before a mark are left out only if the log holds the same bytes at that place.
    void registrosNaoSalvos_data()
    {
        QTest::addColumn<QByteArray>("diario");
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray r1 = linha("R1").toUtf8() + '\n';
        const QByteArray r2 = linha("R2").toUtf8() + '\n';
        const QByteArray r3 = linha("R3").toUtf8() + '\n';
        const QByteArray velho = "velho\n";
        QTest::newRow("no mark") << r1 + r2 << velho << r1 + r2;
        QTest::newRow("saved, crash before truncating")
            << r1 + r2 + marca(velho.size(), r1 + r2) << velho + r1 + r2 << QByteArray();
        QTest::newRow("save failed") << r1 + r2 + marca(velho.size(), r1 + r2) << velho << r1 + r2;
        // The record is in the log, but not at byte 6, so the mark cannot confirm it and the
        // record is returned. In doubt a record may be written twice, but it is not lost.
        QTest::newRow("log changed since")
            << r1 + marca(velho.size(), r1) << "outro, mais longo\n" + r1 << r1;
        // Text added behind the block does not move it, so the mark still matches and nothing is
        // repeated.
        QTest::newRow("appended to by another client after")
            << r1 + marca(velho.size(), r1) << velho + r1 + "de outro\n"
            << QByteArray();
        QTest::newRow("records after the save")
            << r1 + marca(velho.size(), r1) + r2 + r3 << velho + r1 << r2 + r3;
        // The first save failed, so its record stayed pending and the second block contains both.
        // The later mark confirms the two together, although the first one matches nothing.
        QTest::newRow("failed save, then a good one")
            << r1 + marca(0, r1) + r2 + marca(velho.size(), r1 + r2) << velho + r1 + r2 << QByteArray();
        // Only 40 bytes of the second record were written. Without its line end it is not a record
        // and is dropped, while the complete one before it is kept.
        QTest::newRow("line cut short by the crash") << r1 + r2.left(40) << velho << r1;
        // The damaged line is skipped by itself; reading goes on, and the record behind it is
        // recovered.
        QTest::newRow("zeros after a power cut") << r1 + QByteArray(30, '\0') + '\n' + r2 << velho << r1 + r2;
        // A mark that cannot be read confirms nothing, and it must not be returned as if it were a
        // record.
        QTest::newRow("bad mark") << r1 + "<salvo>9;x;00</salvo>\n" << velho << r1;
        // The place it names, 100, lies beyond a log of 6 bytes. That has to be found out before
        // comparing, and counts as not saved.
        QTest::newRow("mark past the end") << r1 + marca(100, r1) << velho << r1;
    }
    void registrosNaoSalvos()
    {
        QFETCH(QByteArray, diario);
        QFETCH(QByteArray, log);
        QFETCH(QByteArray, esperado);
        QCOMPARE(RegistroAtividades::RegistrosNaoSalvos(diario, log), esperado);
    }

    void diarioComMarcaNaoDuplica()
    {
        // A run killed after replacing the log and before truncating its journal.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        const QByteArray bloco = (linha("H1") + '\n' + linha("H2") + '\n').toUtf8();
        escrever(arquivo, "velho\n" + bloco);
        // A journal left by another run: two records, the mark of their save, and one more written
        // later. The 6 is the length of the old line including its LF, just where the block stands
        // in the log.
        escrever(arquivo + ".1-1.pendente", bloco + marca(6, bloco) + linha("H3").toUtf8() + '\n');
        RegistroAtividades log(relogio);
        // Only H3 is added. Once its records are in the log the journal is deleted, or the next
        // start would replay it.
        QCOMPARE(log.AbrirArquivoLog(arquivo), 1);
        QCOMPARE(ler(arquivo), "velho\n" + bloco + linha("H3").toUtf8() + '\n');
        QVERIFY(!QFile::exists(arquivo + ".1-1.pendente"));
    }

    void momentoDoVisualizador()
    {
        QTemporaryDir pasta;
        DialogosRoteirizados dialogos;
        Cliente cliente(Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta.path() + '/'));
        // Opening the log through the client fixes its path inside the given folder, so this comes
        // before the file is filled and the path is compared.
        QCOMPARE(cliente.RecuperarLog(), 0);
        const QString arquivo = pasta.filePath("QuorvelCli.log");
        QCOMPARE(cliente.registro().ArquivoLog(), arquivo);
        escrever(arquivo, "<reg>1</reg>\n<reg>2</reg>\n");
        cliente.contexto().GravarLog("chamar", { "P003", "GERAL", "9" });
        // Only the digest of the password is stored, so the dialog's answer has to be turned into
        // a digest before the two can be compared.
        cliente.servidor().setHashSenhaAcesso(DigestoSenhaAcesso("segredo"));

        int exibicoes = 0;
        bool livreDurante = true;
        QByteArray logDurante;
        // Stands in for the viewer window and notes how things are while it is shown: whether
        // another window could open, and what the log contains at that moment.
        const auto exibir = [&] {
            ++exibicoes;
            livreDurante = cliente.janelas().JanelaLivre();
            logDurante = ler(arquivo);
        };
        dialogos.senhas.enqueue({ "errada", true });
        // With the wrong password the viewer is not run, the window slot is free again and the
        // pending record is not saved, so a refusal leaves no trace.
        QVERIFY(!cliente.AbrirVisualizadorLog(exibir));
        QCOMPARE(exibicoes, 0);
        QVERIFY(cliente.janelas().JanelaLivre());
        QCOMPARE(cliente.registro().LogPendente().size(), 1); // refused: nothing saved

        dialogos.senhas.enqueue({ "segredo", true });
        QVERIFY(cliente.AbrirVisualizadorLog(exibir));
        QCOMPARE(exibicoes, 1);
        // The slot is taken while the viewer is shown and given back afterwards, so a second
        // window cannot open over it.
        QVERIFY(!livreDurante);
        QVERIFY(cliente.janelas().JanelaLivre());
        QVERIFY(cliente.registro().LogPendente().isEmpty());
        const TabelaLog tabela(logDurante);
        // Two lines were in the file, and the third is the pending record. It was therefore saved
        // before the viewer was shown and not after.
        QCOMPARE(tabela.quantidade(), 3);
        // The table shows the last line of the log first. The code is just the row counted from 1
        // in that order, so row 2 has code 3.
        QCOMPARE(tabela.campo(0, TabelaLog::Senha), QStringLiteral("P003"));
        QCOMPARE(tabela.campo(2, TabelaLog::Codigo), QStringLiteral("3"));
    }

    void travaEsperaOutroEscritor()
    {
        RegistroAtividades log(relogio);
        log.LogOcupado = true;
        // The timer can fire only if the waiting lock lets the event loop run. A wait that blocked
        // the thread would last the full 5000 ms with the flag never cleared.
        QTimer::singleShot(30, [&] { log.LogOcupado = false; });
        {
            TravaLog trava(log, 5000);
            // The flag is set again, now by this lock; the timer had cleared it for the former
            // writer.
            QVERIFY(log.LogOcupado);
        }
        QVERIFY(!log.LogOcupado);
    }

    void travaAninhadaNaoCongela()
    {
        RegistroAtividades log(relogio);
        TravaLog externa(log);
        {
            bool eventoRodou = false;
            QTimer::singleShot(0, [&eventoRodou] { eventoRodou = true; });
            TravaLog interna(log, 50); // the holder is up the stack: waiting cannot help
            QVERIFY(eventoRodou); // it waited, letting events run, then went on
            log.Gravar(registro("T1"));
        }
        // The inner lock gave up waiting and never took the flag, so it must not clear it when it
        // ends. Otherwise the outer writer would go on without protection.
        QVERIFY(log.LogOcupado); // still the outer writer's
        QCOMPARE(log.LogPendente().size(), 1);
    }

    // Row 0 is the last line of the text, so a one-line case describes that line, and in longer
    // ones the earlier lines only add to the count.
    void tabela_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QStringList>("linha0");
        QTest::addColumn<int>("quantidade");
        const QByteArray completa
            = "<reg><host>h</host><guiche>3</guiche><senha>P1</senha><identidade>i</identidade>"
              "<operacao>chamar</operacao><atendimento>GERAL</atendimento>"
              "<confirmacao>c</confirmacao><operador>ANA</operador>"
              "<data_hora>2012-03-28 14:05</data_hora></reg>";
        // The operator comes before the time in the record but after it in the table, so the
        // columns follow their own order and not that of the tags.
        QTest::newRow("all fields, display order")
            << "<reg>velha</reg>\n" + completa + "\n"
            << QStringList { "1", "h", "3", "P1", "i", "chamar", "GERAL", "c", "2012-03-28 14:05", "ANA" }
            << 2;
        QTest::newRow("no operador") << QByteArray("<reg><host>h</host><data_hora>d</data_hora></reg>")
                                     << QStringList { "1", "h", "", "", "", "", "", "", "d", "" } << 1;
        // The last line, "next", has no tags and gives a row with just its code. The unclosed line
        // is row 1, examined in semFechamentoDaORestoDaLinha.
        QTest::newRow("no closing tag: rest of the line")
            << QByteArray("<host>h<senha>P1\r\nnext")
            << QStringList { "1", "", "", "", "", "", "", "", "", "" } << 2;
        // A CR alone ends a line, so there are three: "a", an empty one and the ticket. The CR at
        // the very end closes the last line and does not add a fourth.
        QTest::newRow("CR line ends, empty line kept")
            << QByteArray("a\r\r<senha>S</senha>\r")
            << QStringList { "1", "", "", "S", "", "", "", "", "", "" } << 3;
        QTest::newRow("accents") << QByteArray("<atendimento>AÇÃO</atendimento>\n")
                                 << QStringList { "1", "", "", "", "", "", "AÇÃO", "", "", "" } << 1;
        QTest::newRow("empty") << QByteArray() << QStringList {} << 0;
    }
    void tabela()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, linha0);
        QFETCH(int, quantidade);
        const TabelaLog tabela(conteudo);
        QCOMPARE(tabela.quantidade(), quantidade);
        QStringList campos;
        // The count is checked first so that an empty table gives an empty list instead of ten
        // empty fields.
        for (int coluna = 0; quantidade > 0 && coluna < TabelaLog::NumeroColunas; ++coluna)
            campos << tabela.campo(0, coluna);
        QCOMPARE(campos, linha0);
    }

    void semFechamentoDaORestoDaLinha()
    {
        const TabelaLog tabela(QByteArray("<host>h<senha>P1\r\nseguinte"));
        // The host has no closing tag and takes everything up to the line end, while the ticket is
        // still found inside that same text. Each field is searched for in the whole line, so one
        // broken field does not hide the others.
        QCOMPARE(tabela.campo(1, TabelaLog::Host), QStringLiteral("h<senha>P1"));
        QCOMPARE(tabela.campo(1, TabelaLog::Senha), QStringLiteral("P1"));
        QCOMPARE(tabela.campo(0, TabelaLog::Host), QString());
        QCOMPARE(tabela.campo(1, TabelaLog::Codigo), QStringLiteral("2"));
    }

    void exportar_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cabecalho");
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray cab
            = "\"codigo\";\"host\";\"guiche\";\"senha\";\"identidade\";\"operacao\";\"atendimento\";"
              "\"confirmacao\";\"data_hora\";\"operador\"\n";
        // The text delimiter inside a value is doubled, so SALA "B" gets two quotes on each side
        // of the B. The semicolon in A;B needs no change because the value is quoted.
        QTest::newRow("defaults, header") << ";"
                                          << "\"" << true
                                          << cab
                + "\"1\";\"h2\";\"3\";\"P2\";\"\";\"chamar\";\"SALA \"\"B\"\"\";\"\";\"d2\";\"ANA\"\n"
                  "\"2\";\"h1\";\"3\";\"P1\";\"\";\"chamar\";\"A;B\";\"\";\"d1\";\"JOÃO\"\n";
        // Both delimiters may be longer than one character. The double quotes in the value stay
        // single here, since only the chosen text delimiter is doubled.
        QTest::newRow("no header, two-character delimiters")
            << "||"
            << "''" << false
            << QByteArray(
                   "''1''||''h2''||''3''||''P2''||''''||''chamar''||''SALA \"B\"''||''''||''d2''||''ANA''\n"
                   "''2''||''h1''||''3''||''P1''||''''||''chamar''||''A;B''||''''||''d1''||''JOÃO''\n");
        // With no delimiters the fields simply follow each other, and empty ones leave nothing
        // behind. An empty text delimiter must not be searched for in the values either.
        QTest::newRow("both empty: run together")
            << ""
            << "" << true
            << QByteArray("codigohostguichesenhaidentidadeoperacaoatendimentoconfirmacaodata_horaoperador\n"
                          "1h23P2chamarSALA \"B\"d2ANA\n"
                          "2h13P1chamarA;Bd1JOÃO\n");
        QTest::newRow("single quote doubled")
            << ","
            << "'" << false
            << QByteArray("'1','h2','3','P2','','chamar','SALA \"B\"','','d2','ANA'\n"
                          "'2','h1','3','P1','','chamar','A;B','','d1','JOÃO'\n");
    }
    void exportar()
    {
        QFETCH(QString, campo);
        QFETCH(QString, texto);
        QFETCH(bool, cabecalho);
        QFETCH(QByteArray, esperado);
        const TabelaLog tabela(QByteArray("<reg><host>h1</host><guiche>3</guiche><senha>P1</senha>"
                                          "<operacao>chamar</operacao><atendimento>A;B</atendimento>"
                                          "<operador>JOÃO</operador><data_hora>d1</data_hora></reg>\n"
                                          "<reg><host>h2</host><guiche>3</guiche><senha>P2</senha>"
                                          "<operacao>chamar</operacao><atendimento>SALA \"B\"</atendimento>"
                                          "<operador>ANA</operador><data_hora>d2</data_hora></reg>\n"));
        QCOMPARE(tabela.exportar(campo, texto, cabecalho), esperado);

        QTemporaryDir pasta;
        const QString destino = pasta.filePath("saida.csv");
        // The old content must disappear entirely; if the file were written over without being
        // cut, a longer one would leave its tail behind.
        escrever(destino, "antigo conteúdo mais longo que o novo? não: substituído");
        QVERIFY(tabela.exportarArquivo(destino, campo, texto, cabecalho));
        QCOMPARE(ler(destino), esperado);
    }

    void exportarValorVoltaComoEra()
    {
        // A spreadsheet reading the export back gets the values as they were.
        const QByteArray valor = "diz \"oi\"; \"\" e 'x'";
        const TabelaLog tabela("<atendimento>" + valor + "</atendimento>");
        const QByteArray saida = tabela.exportar(";", "\"", false);
        // The service is the seventh field, index 6. Its own semicolon splits it into pieces 6 and
        // 7, which are joined again here.
        QByteArray campo = saida.split(';').mid(6, 2).join(';'); // the value holds one ";"
        QVERIFY(campo.startsWith('"') && campo.endsWith('"'));
        // Undoes the export as a reader would: the outer quotes go first, then each pair becomes
        // one. The two quotes side by side in the value were written as four and come back as two.
        campo = campo.mid(1, campo.size() - 2).replace("\"\"", "\"");
        QCOMPARE(campo, valor);
    }
};

// Written by hand because the executable has two roles: with the variable set it is the child of
// sobreviveAoSigkill, otherwise it runs the tests. The choice is made before any test object
// exists, and both roles need the application object for Qt.
int main(int argc, char **argv)
{
    const QString arquivo = qEnvironmentVariable("QUORVEL_FILHO_REGISTRO");
    QCoreApplication app(argc, argv);
    if (!arquivo.isEmpty())
        return filho(arquivo);
    TstRegistroAtividades teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_registroatividades.moc"
