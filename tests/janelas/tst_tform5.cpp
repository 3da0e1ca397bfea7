/*
 * Tests the log viewer window TForm5 against a real Cliente whose dialogs and clock are replaced
 * by scripted objects. Records travel from a pending list and a log file into the grid, from the
 * current row into the read-only fields, and from the records shown into an exported CSV. The
 * fixture rebuilds the client and its temporary folder around each test, so log contents and
 * configuration do not carry over. Dialog answers are queues: an answer has to be queued before
 * the click or call that consumes it, and an empty queue acts as a refusal or a cancel.
 */
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "ui/tform5.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QtTest>

using namespace quorvel;

namespace {

// Returns a marker instead of an empty array when the file cannot be opened, so a comparison with
// QByteArray() passes only for a file that exists and is empty.
QByteArray ler(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<ausente>");
}

// Object names in grid column order. The tests index the result of campos() by position, so index
// 3 is the ticket column and index 6 the service column; reordering this array breaks those
// checks.
const char *const Campos[] = { "LabeledEditCodigo", "LabeledEditServidor", "LabeledEditGuiche",
    "LabeledEditSenha", "LabeledEditIdentidade", "LabeledEditOperacao", "LabeledEditAtendimento",
    "LabeledEditConfirmacao", "LabeledEditDataHora", "LabeledEditOperador" };

} // namespace

// Cliente receives the addresses of the clock, process and dialog members, so they are declared
// before it and outlive it even when the fixture itself is destroyed.
class TstTForm5 : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    ProcessosGravados processos;
    // Holds queued answers and also records what was asked, which lets a test check both the
    // outcome and the exact prompt.
    DialogosRoteirizados dialogos;
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<Cliente> cliente;
    QString arquivoLog;

    // Reads the edits by object name and dereferences each lookup directly, so every name in
    // Campos must exist in the form; aparencia() checks that.
    QStringList campos(TForm5 &form)
    {
        QStringList textos;
        for (const char *nome : Campos)
            textos << form.findChild<QLineEdit *>(nome)->text();
        return textos;
    }

    // Two lines in the log and one pending record, opened through the "Log" item.
    void abrirComRegistros(TForm5 &form)
    {
        // A failed QVERIFY in this helper leaves the helper only; the calling test is marked as
        // failed but keeps running.
        QFile arquivo(arquivoLog);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // The second record omits the confirmation and operator tags and has quotes in its service
        // name, giving later tests empty cells and a value that needs escaping in the export.
        arquivo.write(
            "<reg><host>10.0.0.1</host><guiche>3</guiche><senha>A001</senha><identidade>1</identidade>"
            "<operacao>chamar</operacao><atendimento>GERAL</atendimento><confirmacao></confirmacao>"
            "<operador>ANA</operador><data_hora>2012-03-28 14:00</data_hora></reg>\n"
            "<reg><host>10.0.0.1</host><guiche>3</guiche><senha>A002</senha><identidade>2</identidade>"
            "<operacao>chamar</operacao><atendimento>SALA \"B\"</atendimento>"
            "<data_hora>2012-03-28 14:02</data_hora></reg>\n");
        // Flushes the buffered bytes before the client reads the file.
        arquivo.close();
        // Set before GravarLog so the pending record is stamped 14:05, later than the file's 14:00
        // and 14:02.
        relogio.momento = QDateTime(QDate(2012, 3, 28), QTime(14, 5));
        // The values end up in different columns than their order here suggests: P001 is the
        // ticket, GERAL the service, 77 the identity and the long string the confirmation.
        cliente->contexto().GravarLog("confirmacao", { "P001", "GERAL", "77", "A1B2C3D4E5F6G7H8" });
        // The stored digest and the queued password must match, otherwise AbrirVisualizadorLog
        // returns false and the form is not shown.
        cliente->servidor().setHashSenhaAcesso(DigestoSenhaAcesso("segredo"));
        dialogos.senhas.enqueue({ "segredo", true });
        QVERIFY(cliente->AbrirVisualizadorLog([&] { form.show(); }));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

private slots:
    void init()
    {
        // Assigned in place, which drops leftover answers and recorded prompts from the previous
        // test while keeping the address handed to Cliente.
        dialogos = DialogosRoteirizados();
        pasta = std::make_unique<QTemporaryDir>();
        cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta->path()));
        // These values reappear in the pending record, whose server, desk and operator come from
        // the configuration and not from the GravarLog arguments.
        Ajustar(*cliente, [&](TConfiguracao &v) {
            v.host_ip = "192.168.0.10";
            v.guiche_id = "3";
            v.operador_nome = "JOÃO";
        });
        cliente->RecuperarLog();
        arquivoLog = pasta->filePath("QuorvelCli.log");
    }
    // Qt Test runs this after a failed test too. The client goes first so that it no longer exists
    // when its folder is deleted.
    void cleanup()
    {
        cliente.reset();
        pasta.reset();
    }

    void aparencia()
    {
        // The form is not shown here, so everything checked below must already be set by its
        // constructor.
        TForm5 form(*cliente);
        QCOMPARE(form.windowTitle(), QStringLiteral("Log"));
        QCOMPARE(form.size(), QSize(790, 480));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        const QRect tela = QGuiApplication::primaryScreen()->geometry();
        // Centred by half the form size: on a 1920 by 1080 screen this gives 960 - 395 = 565 and
        // 540 - 240 = 300.
        QCOMPARE(form.pos(), QPoint(tela.width() / 2 - 395, tela.height() / 2 - 240));
        auto *grade = form.findChild<QTableView *>("StringGridLog");
        QVERIFY(grade);
        QVERIFY(!grade->verticalHeader()->isVisible());
        QCOMPARE(grade->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QStringList cabecalhos;
        QList<int> larguras;
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna) {
            cabecalhos << grade->model()->headerData(coluna, Qt::Horizontal).toString();
            larguras << grade->columnWidth(coluna);
        }
        QCOMPARE(cabecalhos,
            (QStringList { "Código", "Servidor", "Guichê", "Senha", "Identidade", "Operação", "Atendimento",
                "Confirmação", "Data/Hora", "Operador" }));
        // The widths add up to 737, which fits in the 790 pixel form, so the columns can be seen
        // without the disabled horizontal scroll bar.
        QCOMPARE(larguras, (QList<int> { 46, 67, 46, 53, 64, 75, 117, 116, 96, 57 }));
        for (const char *nome : Campos)
            QVERIFY2(
                form.findChild<QLineEdit *>(nome) && form.findChild<QLineEdit *>(nome)->isReadOnly(), nome);
        auto *campo = form.findChild<QLineEdit *>("EditDelimitadorCampo");
        auto *texto = form.findChild<QLineEdit *>("EditDelimitadorTexto");
        QCOMPARE(campo->text(), QStringLiteral(";"));
        QCOMPARE(texto->text(), QStringLiteral("\""));
        QCOMPARE(campo->maxLength(), 2);
        QCOMPARE(texto->maxLength(), 2);
        QVERIFY(form.findChild<QCheckBox *>("CheckBoxPrimeiraLinhaCabecalho")->isChecked());
        QCOMPARE(form.findChild<QPushButton *>("ButtonExportar")->text(), QStringLiteral("Exportar"));
        QCOMPARE(form.findChild<QPushButton *>("BitBtnFechar")->text(), QStringLiteral("&Fechar"));
        QVERIFY(form.findChild<QLineEdit *>("EditArquivoLog")->isReadOnly());
    }

    void numeracaoNovosPrimeiro()
    {
        TForm5 form(*cliente);
        abrirComRegistros(form);
        QCOMPARE(form.findChild<QLineEdit *>("EditArquivoLog")->text(), arquivoLog);
        const QAbstractItemModel *modelo = form.findChild<QTableView *>("StringGridLog")->model();
        // Two records from the file plus the pending one.
        QCOMPARE(modelo->rowCount(), 3);
        const auto celula
            = [&](int linha, int coluna) { return modelo->index(linha, coluna).data().toString(); };
        // The pending record was saved first and is the newest.
        QCOMPARE(celula(0, 0), QStringLiteral("1"));
        QCOMPARE(celula(0, 3), QStringLiteral("P001"));
        QCOMPARE(celula(0, 9), QStringLiteral("JOÃO"));
        QCOMPARE(celula(1, 3), QStringLiteral("A002"));
        QCOMPARE(celula(1, 9), QString()); // no <operador> in that line
        // Numbers follow the display order, not the file order: the oldest record, first in the
        // file, gets the highest number.
        QCOMPARE(celula(2, 0), QStringLiteral("3"));
        QCOMPARE(celula(2, 3), QStringLiteral("A001"));
        // Opening the viewer empties the pending list, since the record now lives in the file.
        QVERIFY(cliente->registro().LogPendente().isEmpty());
    }

    void cliqueMostraOsDezCampos()
    {
        TForm5 form(*cliente);
        abrirComRegistros(form);
        // Opening the grid selects nothing into the fields; they stay blank until a row becomes
        // current.
        QCOMPARE(campos(form), QStringList(10, QString()));
        auto *grade = form.findChild<QTableView *>("StringGridLog");
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the table itself. Column 4 is hit, yet the whole row must appear in the fields.
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(0, 4)).center());
        QCOMPARE(campos(form),
            (QStringList { "1", "192.168.0.10", "3", "P001", "77", "confirmacao", "GERAL", "A1B2C3D4E5F6G7H8",
                "2012-03-28 14:05", "JOÃO" }));
        // Keyboard movement must update the fields as well, not just mouse clicks.
        QTest::keyClick(grade, Qt::Key_Down);
        QCOMPARE(campos(form).at(3), QStringLiteral("A002"));
        QCOMPARE(campos(form).at(6), QStringLiteral("SALA \"B\""));
    }

    void exportarComCabecalhoEAspas()
    {
        TForm5 form(*cliente);
        abrirComRegistros(form);
        const QString destino = pasta->filePath("exportado.csv");
        dialogos.arquivos.enqueue(destino);
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonExportar"), Qt::LeftButton);
        QCOMPARE(dialogos.arquivosPedidos,
            QStringList { "Exportar arquivo como|csv|Arquivo CSV (*.csv);;Todos os arquivo (*.*)" });
        // Four lines, each ended by LF, split into five pieces, the last one empty.
        const QList<QByteArray> linhas = ler(destino).split('\n');
        QCOMPARE(linhas.size(), 5); // header, three records, nothing after the last LF
        QCOMPARE(linhas[0],
            QByteArray("\"codigo\";\"host\";\"guiche\";\"senha\";\"identidade\";\"operacao\";"
                       "\"atendimento\";\"confirmacao\";\"data_hora\";\"operador\""));
        QCOMPARE(linhas[1],
            QByteArray("\"1\";\"192.168.0.10\";\"3\";\"P001\";\"77\";\"confirmacao\";\"GERAL\";"
                       "\"A1B2C3D4E5F6G7H8\";\"2012-03-28 14:05\";\"JOÃO\""));
        // A quote inside a value is doubled, so SALA "B" becomes "SALA ""B""", and empty values
        // are still written as a pair of quotes.
        QCOMPARE(linhas[2],
            QByteArray("\"2\";\"10.0.0.1\";\"3\";\"A002\";\"2\";\"chamar\";\"SALA \"\"B\"\"\";"
                       "\"\";\"2012-03-28 14:02\";\"\""));
        QVERIFY(linhas[3].startsWith("\"3\";"));
        QVERIFY(linhas[4].isEmpty());

        // Other delimiters, no header; a cancelled dialog writes nothing.
        form.findChild<QLineEdit *>("EditDelimitadorCampo")->setText("|");
        form.findChild<QLineEdit *>("EditDelimitadorTexto")->clear();
        form.findChild<QCheckBox *>("CheckBoxPrimeiraLinhaCabecalho")->setChecked(false);
        // No path is queued, so this request counts as cancelled: it is recorded as the second
        // prompt, but the file keeps its five pieces.
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonExportar"), Qt::LeftButton);
        QCOMPARE(dialogos.arquivosPedidos.size(), 2);
        QCOMPARE(ler(destino).split('\n').size(), 5);
        dialogos.arquivos.enqueue(destino);
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonExportar"), Qt::LeftButton);
        // An empty text delimiter turns quoting off, and the new export replaces the earlier file,
        // starting directly with record 1.
        QVERIFY(ler(destino).startsWith("1|192.168.0.10|3|P001|77|confirmacao|GERAL|A1B2C3D4E5F6G7H8|"
                                        "2012-03-28 14:05|JOÃO\n2|"));
    }

    void limparTudo()
    {
        TForm5 form(*cliente);
        abrirComRegistros(form);
        auto *grade = form.findChild<QTableView *>("StringGridLog");
        // Fills the fields first, so that finding them blank after the clearing proves they were
        // reset.
        QTest::mouseClick(
            grade->viewport(), Qt::LeftButton, {}, grade->visualRect(grade->model()->index(1, 1)).center());
        auto *limpar = form.findChild<QAction *>("MenuItemLimparTudo");
        QVERIFY(limpar);
        QCOMPARE(limpar->text(), QStringLiteral("&Limpar tudo"));
        const QByteArray antes = ler(arquivoLog);

        limpar->trigger(); // answered No
        QCOMPARE(dialogos.perguntas, QStringList { "Atenção|Deseja limpar todos os registros?" });
        QCOMPARE(grade->model()->rowCount(), 3);
        QCOMPARE(ler(arquivoLog), antes);

        dialogos.respostasSimNao.enqueue(true);
        limpar->trigger();
        QCOMPARE(grade->model()->rowCount(), 0);
        // The log is emptied, not deleted; a missing file would read as the marker from ler().
        QCOMPARE(ler(arquivoLog), QByteArray());
        QCOMPARE(campos(form), QStringList(10, QString()));

        // The export still has the records that were shown.
        const QString destino = pasta->filePath("depois.csv");
        dialogos.arquivos.enqueue(destino);
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonExportar"), Qt::LeftButton);
        // Four line feeds are the header plus three records, although grid and log are already
        // empty.
        QCOMPARE(ler(destino).count('\n'), 4);

        // Shown again: empty grid, and the export does nothing.
        form.hide();
        form.show();
        QCOMPARE(grade->model()->rowCount(), 0);
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonExportar"), Qt::LeftButton);
        // Still one request, from the export before hiding: with no records the button does not
        // even open the file dialog.
        QCOMPARE(dialogos.arquivosPedidos.size(), 1);
    }

    void menuDeContextoNaGradeENaJanela()
    {
        TForm5 form(*cliente);
        abrirComRegistros(form);
        auto *menu = form.findChild<QMenu *>("PopupMenuLimpar");
        QVERIFY(menu);
        auto *grade = form.findChild<QTableView *>("StringGridLog");
        // Emitting the signals directly tests the grid's and the window's connections separately.
        // Hiding the menu in between ensures the second check sees a new popup.
        emit grade->customContextMenuRequested(QPoint(10, 10));
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        menu->hide();
        emit form.customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
        menu->hide();
    }

    void portaoAntesDeAbrir()
    {
        TForm5 form(*cliente);
        cliente->contexto().GravarLog("chamar", { "P9" });
        cliente->servidor().setHashSenhaAcesso(DigestoSenhaAcesso("segredo"));
        // A wrong password must leave everything untouched: the callback does not run and the
        // record stays pending.
        dialogos.senhas.enqueue({ "errada", true });
        QVERIFY(!cliente->AbrirVisualizadorLog([&] { form.show(); }));
        QVERIFY(!form.isVisible());
        QCOMPARE(cliente->registro().LogPendente().size(), 1);

        dialogos.senhas.enqueue({ "segredo", true });
        // Starts as true so that the later check also proves the timer callback ran.
        bool livre = true;
        // exec() blocks, so the check and the close click are scheduled beforehand and run inside
        // its event loop.
        QTimer::singleShot(0, &form, [&] {
            livre = cliente->janelas().JanelaLivre();
            form.findChild<QPushButton *>("BitBtnFechar")->click();
        });
        // Fallback that ends exec() after five seconds if the close button does not, so a failure
        // cannot hang the run.
        QTimer::singleShot(5000, &form, &QDialog::reject);
        QVERIFY(cliente->AbrirVisualizadorLog([&] { form.exec(); }));
        QVERIFY(!livre);
        QVERIFY(cliente->janelas().JanelaLivre());
        QVERIFY(!form.isVisible());
        // The record that stayed pending through the refused attempt is written once by the
        // accepted one.
        QCOMPARE(ler(arquivoLog).count('\n'), 1);
    }
};

QTEST_MAIN(TstTForm5)
#include "tst_tform5.moc"
