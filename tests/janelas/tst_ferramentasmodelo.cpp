// The template tools of the configuration dialog's "Impressão" tab: the memo's
// menu of variables and markers, "Modelo de Impressão", "Modelo Inicial", the
// print file's "..." and the printer remembered by name.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/impressaoconfirmacao.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "ui/tform2.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quorvel;

namespace {
// A printer list that the test controls. nomes() returns whatever lista holds at the time of the
// call, so a test can change the printers between two showings of the dialog.
struct ImpressorasFixas : Impressoras {
    QStringList lista;
    QStringList nomes() const override { return lista; }
};
} // namespace

// Each test gets a new client on its own temporary folder and a configuration dialog built on that
// client, filled by a direct call to FormShow. Tests then work the dialog's widgets, with file and
// yes/no answers queued in dialogos before the click that asks for them. Where saving matters,
// Edicao() reads the widgets into an edit and the client applies it, so the dialog itself is not
// what stores the values.
class TstFerramentasModelo : public QObject {
    Q_OBJECT

    RelogioAjustavel relogio;
    // Lives for the whole run while the client is rebuilt for each test, so answers and logs left
    // by one test would reach the next if init did not clear them.
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    ImpressorasFixas impressoras;
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<Cliente> cliente;
    std::unique_ptr<TForm2> dialogo;

    QPlainTextEdit *memo() const { return dialogo->MemoModeloImpressao; }
    // textCursor() returns a copy, so the new position has no effect until setTextCursor hands it
    // back to the memo.
    void caret(int posicao)
    {
        QTextCursor c = memo()->textCursor();
        c.setPosition(posicao);
        memo()->setTextCursor(c);
    }

private slots:
    void init()
    {
        pasta = std::make_unique<QTemporaryDir>();
        dialogos.respostasSimNao.clear();
        dialogos.perguntas.clear();
        dialogos.arquivos.clear();
        dialogos.arquivosPedidos.clear();
        // Set anew for each test because impressoraPorLinha shortens the list, and a failed check
        // there would leave it short.
        impressoras.lista = QStringList { "Balcao", "Caixa", "Termica" };
        cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta->path() + QLatin1Char('/')));
        // The dialog is built on the client and the printer list by reference, so both must exist
        // before it and outlive it.
        dialogo = std::make_unique<TForm2>(*cliente, impressoras);
        dialogo->FormShow();
    }
    void cleanup()
    {
        // The dialog goes first because it was built on the client; the other order would leave it
        // referring to a destroyed object.
        dialogo.reset();
        cliente.reset();
    }

    // Compares the whole menu in order, with separators written as "-", so adding, renaming or
    // moving an entry means changing this list too.
    void itensDoMenu()
    {
        QStringList legendas;
        for (QAction *a : dialogo->PopupModeloImpressao->actions())
            legendas << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(legendas,
            QStringList({ "Variáveis", "Atendimento", "Data", "Hora", "Data e Hora", "Ficha/Senha", "Guichê",
                "Confirmação", "Operador", "Classificado", "-", "Guilhotina Bematech",
                "Guilhotina Bematech 2500/4000/4200", "Guilhotina Epson TM-T81", "Guilhotina Diebold", "-",
                "Código ASCII", "Centraliza Texto", "Nome associado" }));
        // The first entry, "Variáveis", is only a heading, hence disabled.
        QVERIFY(!dialogo->PopupModeloImpressao->actions().first()->isEnabled());
    }

    // The marker goes in at the caret with one space on each side: with "abcd" and caret 2, "ab" +
    // " %SENHA% " + "cd". The spaces stay even at the start or end of the text, and a cutter entry
    // inserts its three codes as one block.
    void inserir_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("senha no meio") << "Ficha/Senha" << 2 << "ab %SENHA% cd";
        QTest::newRow("guilhotina Epson no fim")
            << "Guilhotina Epson TM-T81" << 4 << "abcd %ASCII[29]%%ASCII[86]%%ASCII[00]% ";
        QTest::newRow("centro no início") << "Centraliza Texto" << 0 << " %CENT[40]% abcd";
        QTest::newRow("nome associado") << "Nome associado" << 1 << "a %NOME_ASSOCIADO% bcd";
    }
    void inserir()
    {
        QFETCH(QString, item);
        QFETCH(int, posicao);
        QFETCH(QString, texto);
        memo()->setPlainText(QStringLiteral("abcd"));
        caret(posicao);
        QAction *acao = nullptr;
        // Entries are found by caption; a caption that matches nothing leaves acao null, and the
        // check below stops the test before trigger() is called on it.
        for (QAction *a : dialogo->PopupModeloImpressao->actions())
            if (a->text() == item)
                acao = a;
        QVERIFY(acao);
        acao->trigger();
        QCOMPARE(memo()->toPlainText(), texto);
    }

    void carregarModelo()
    {
        const QString caminho = pasta->filePath(QStringLiteral("outro.txt"));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Mixes a CRLF and an LF ending: both must split lines the same way, and the final newline
        // must not add an empty third line.
        f.write("UM\r\nDOIS\n");
        // Closing flushes the buffered bytes, so CarregarModelo reads the complete file.
        f.close();
        memo()->setPlainText(QStringLiteral("antes"));
        QVERIFY(dialogo->CarregarModelo(caminho));
        QCOMPARE(memo()->toPlainText(), QStringLiteral("UM\nDOIS"));
        QCOMPARE(dialogo->EditModeloImpressao->text(), caminho);
        // A missing file returns false and leaves the memo with the template loaded before it.
        QVERIFY(!dialogo->CarregarModelo(pasta->filePath(QStringLiteral("falta.txt"))));
        QCOMPARE(memo()->toPlainText(), QStringLiteral("UM\nDOIS"));
    }

    void modeloInicial_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("sim") << true;
        QTest::newRow("não") << false;
    }
    void modeloInicial()
    {
        QFETCH(bool, sim);
        memo()->setPlainText(QStringLiteral("meu"));
        // The answer must be queued before the click, since the question is asked and answered
        // while click() runs.
        dialogos.respostasSimNao.enqueue(sim);
        dialogo->ButtonModeloImpressaoInicial->click();
        QCOMPARE(dialogos.perguntas,
            QStringList { QStringLiteral("Atenção|Deseja carregar o modelo de impressão inicial?") });
        QCOMPARE(memo()->toPlainText(),
            sim ? cliente->ModeloImpressaoPadrao().join(QLatin1Char('\n')) : QStringLiteral("meu"));
    }

    void arquivoDeImpressao()
    {
        dialogo->EditImprimirArquivo->setText(QStringLiteral("antes.txt"));
        // Nothing is queued in arquivos, which the test treats as the operator cancelling, so the
        // old name must stay.
        dialogo->ButtonImprimirArquivo->click(); // cancelled
        QCOMPARE(dialogo->EditImprimirArquivo->text(), QStringLiteral("antes.txt"));
        const QString escolhido = pasta->filePath(QStringLiteral("recibo.txt"));
        dialogos.arquivos.enqueue(escolhido);
        dialogo->ButtonImprimirArquivo->click();
        QCOMPARE(dialogo->EditImprimirArquivo->text(), escolhido);
        // Choosing a name only fills in the field; the file itself is not created.
        QVERIFY(!QFile::exists(escolhido));
        // The cancelled request counts as well, hence two. Below, only the end of the first one is
        // compared, so its title is left free.
        QCOMPARE(dialogos.arquivosPedidos.size(), 2);
        QVERIFY(dialogos.arquivosPedidos.first().endsWith(
            QStringLiteral("|txt|Arquivos texto (*.txt);;Todos os arquivos (*.*)")));
    }

    // An emptied memo is an empty template: no line is kept or written, and
    // a receipt then says that a template must be made.
    void modeloVazio()
    {
        cliente->configuracao().Carregar({});
        // Shown again so that the dialog is filled from the configuration just loaded.
        dialogo->FormShow();
        memo()->clear();
        cliente->AplicarEdicaoConfiguracao(dialogo->Edicao());
        // An empty list, not a list with one empty string, which is what splitting an empty text
        // at line breaks would give.
        QCOMPARE(cliente->ModeloImpressao(), QStringList());
        QFile arquivo(cliente->configuracao().Valores().modelo_impressao);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QCOMPARE(arquivo.readAll(), QByteArray());
        QVERIFY(!cliente->impressaoConfirmacao().ImprimirConfirmacao(DadosRecibo {}));
        // mid(8) drops the eight characters of the hh:mm:ss stamp, so the comparison starts at the
        // colon after the time.
        QCOMPARE(cliente->mensagens().linha(0).mid(8),
            QStringLiteral(": É necessário criar um modelo de impressão para imprimir a confirmação."));
    }

    // The printer is stored as its row in the printer list; a row past the
    // list shows no printer.
    void impressoraPorLinha()
    {
        // Row 1 of Balcao, Caixa, Termica is Caixa: the number 1 is stored, and the next showing
        // turns it back into that name.
        dialogo->ComboBoxImpressora->setCurrentIndex(1);
        EdicaoConfiguracao e = dialogo->Edicao();
        QCOMPARE(e.valores.impressora, qint16(1));
        cliente->AplicarEdicaoConfiguracao(e);
        QCOMPARE(cliente->configuracao().Valores().impressora, qint16(1));
        dialogo->FormShow();
        QCOMPARE(dialogo->ComboBoxImpressora->currentText(), QStringLiteral("Caixa"));

        // With one printer left, the stored row 1 is past the end, so the combo must select
        // nothing instead of falling back to Balcao.
        impressoras.lista = QStringList { QStringLiteral("Balcao") };
        dialogo->FormShow();
        QCOMPARE(dialogo->ComboBoxImpressora->currentIndex(), -1);
        impressoras.lista = QStringList { "Balcao", "Caixa", "Termica" };
    }
};

QTEST_MAIN(TstFerramentasModelo)
#include "tst_ferramentasmodelo.moc"
