// The small windows, the shells of the windows still to come, and the real
// message boxes with Qt's Brazilian-Portuguese texts.
#include "app/cliente.h"
#include "app/traducaoqt.h"
#include "clienteteste.h"
#include "link/clientehttp.h"
#include "link/textoexibicao.h"
#include "link/urlhttp.h"
#include "ports/impressoras.h"
#include "relogioajustavel.h"
#include "servidorhttproteirizado.h"
#include "ui/dialogosjanela.h"
#include "ui/tform10.h"
#include "ui/tform11.h"
#include "ui/tform12.h"
#include "ui/tform13.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tform9.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace quorvel;

using Fabrica = std::function<QDialog *()>;
// QFETCH and addColumn work only with types known to the meta-type system. A row holds a function
// and not a dialog, so each dialog is built when its row runs, not while the table is filled.
Q_DECLARE_METATYPE(Fabrica)

class TstJanelasAuxiliares : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, ahead of the other slots, and skips them if it fails; the translated
    // button texts expected further down depend on it.
    void initTestCase();
    void sobre();
    void sobrePortavelEComServidor();
    void novidades();
    void mensagensDoServidor();
    void respostaLongaDoServidor();
    void titulos_data();
    void titulos();
    void perguntarEmPortugues_data();
    void perguntarEmPortugues();
    void avisar();

private:
    // The ports carry this object's address, so it has to outlive each Cliente made from portas();
    // as a member it lasts as long as the test object.
    RelogioAjustavel m_relogio;
    // Sets the clock alone and leaves the other ports at their defaults. The result is returned by
    // value, but its clock pointer still refers to the shared member.
    Portas portas()
    {
        Portas p;
        p.relogio = &m_relogio;
        return p;
    }
};

void TstJanelasAuxiliares::initTestCase()
{
    // The translator has to be in place before a message box is created, because standard buttons
    // get their text at that point.
    QVERIFY2(CarregarTraducaoQt(*qApp), "qtbase_pt_BR.qm (qt6-translations-l10n) não encontrado");
}

void TstJanelasAuxiliares::sobre()
{
    Execucao execucao = ExecucaoTeste();
    // Becomes the fourth part of the client version: 3.9.1 and 57 give 3.9.1.57. The next test
    // does not set it and expects 3.9.1.0.
    execucao.diretorios.VersaoConstrucao = QStringLiteral("57");
    Cliente cliente(portas(), execucao);
    TForm3 janela(cliente);
    janela.show();
    QCOMPARE(janela.windowTitle(), QStringLiteral("Quorvel Versão 3.9.1"));
    // Looks the labels up by object name, which the pointer members used below would not check.
    for (const char *nome : { "ImageLogo", "ImageCoruja", "ImageLaz" })
        QVERIFY2(janela.findChild<QLabel *>(QLatin1String(nome)), nome);
    QCOMPARE(janela.ImageLogo->size(), QSize(488, 60));
    QCOMPARE(janela.ImageCoruja->size(), QSize(144, 200));
    QCOMPARE(janela.ImageLaz->size(), QSize(144, 100));
    QCOMPARE(janela.ButtonOk->text(), QStringLiteral("&OK"));
    QVERIFY(janela.MemoSobre->isReadOnly());
    const QStringList linhas = janela.MemoSobre->toPlainText().split(QLatin1Char('\n'));
    // Counted from the end, so text added above does not disturb the test. The server version
    // reads 0 because this client has received no service list.
    QCOMPARE(linhas.last(), QStringLiteral("Construção servidor: 0"));
    QCOMPARE(linhas.at(linhas.size() - 2), QStringLiteral("Construção cliente: 3.9.1.57"));
    QCOMPARE(linhas.at(linhas.size() - 3), QString());
    QVERIFY(!linhas.contains(QStringLiteral("Modo portável ativado.")));
    QTest::mouseClick(janela.ButtonOk, Qt::LeftButton);
    QVERIFY(!janela.isVisible());
}

void TstJanelasAuxiliares::sobrePortavelEComServidor()
{
    Execucao execucao = ExecucaoTeste();
    execucao.diretorios.ModoPortavel = true;
    Cliente cliente(portas(), execucao);
    Ajustar(cliente, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("3"); });
    TForm3 janela(cliente);
    janela.show();
    // In portable mode the server version is no longer the last line; the mode line follows it.
    QVERIFY(janela.MemoSobre->toPlainText().endsWith(
        QStringLiteral("Construção cliente: 3.9.1.0\nConstrução servidor: 0\nModo portável ativado.")));
    // Filled again at each showing.
    janela.hide();
    // The version the server announces with its service list.
    cliente.receptor().receber("QV@ATO;<>;|3|1|1=GERAL|<ver>5.2.0</ver>%FDM%");
    janela.show();
    // The line breaks on both sides make this match a whole line: 5.2.0 has replaced the 0, and
    // the portable mode line still comes after it.
    QVERIFY(janela.MemoSobre->toPlainText().contains(QStringLiteral("\nConstrução servidor: 5.2.0\n")));
    // A count of one shows that the second showing replaced the text; appending would give two.
    QCOMPARE(janela.MemoSobre->toPlainText().count(QStringLiteral("Construção cliente")), 1);
}

void TstJanelasAuxiliares::novidades()
{
    TForm6 janela;
    QCOMPARE(janela.windowTitle(), QStringLiteral("Novidades"));
    QCOMPARE(janela.ButtonFechar->text(), QStringLiteral("&Fechar"));
    QVERIFY(janela.MemoNovidades->isReadOnly());
    const QStringList linhas = janela.MemoNovidades->toPlainText().split(QLatin1Char('\n'));
    // Matches a whole line such as "28 de março de 2012"; ç is listed separately because a-z does
    // not include it.
    static const QRegularExpression data(QStringLiteral("^\\d{1,2} de [a-zç]+ de \\d{4}$"));
    // split() returns at least one element even for an empty text, so first() has something to
    // return and the match fails normally.
    QVERIFY2(data.match(linhas.first()).hasMatch(), qPrintable(linhas.first()));
    int datas = 0;
    for (const QString &linha : linhas) {
        if (data.match(linha).hasMatch())
            ++datas;
        else
            QVERIFY2(linha.isEmpty() || linha.startsWith(QStringLiteral("- ")), qPrintable(linha));
    }
    // A lower bound, so adding dated entries does not break the test.
    QVERIFY(datas >= 5);
    QVERIFY(linhas.contains(QStringLiteral("28 de março de 2012")));
}

void TstJanelasAuxiliares::mensagensDoServidor()
{
    // Declared before its child: locals are destroyed in reverse order, so the dialog leaves its
    // parent before the parent deletes its remaining children.
    QWidget principal;
    principal.move(100, 60);
    TForm13 janela(&principal);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Mensagens de comunicação do servidor"));
    // The position is already set before the first show: the parent's (100, 60) plus an offset of
    // (25, 40).
    QCOMPARE(janela.pos(), QPoint(125, 100));
    QCOMPARE(janela.MemoHtmlServidor->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(janela.MemoHtmlServidor->isReadOnly());
    // The replies of a real request, the password digest masked, shown as text.
    ServidorHttpRoteirizado servidor;
    Cliente cliente(portas(), ExecucaoTeste());
    ClienteHttp &http = cliente.http();
    janela.ligar(cliente);
    const QUrl url = MontarUrlHttp(QStringLiteral("127.0.0.1"), servidor.portaTcpDoCliente(), "/quorvel", {});
    servidor.corpo = "<html>\n<b>ok</b><hash>0123456789abcdef0123456789abcdef</hash>\n</html>";
    // This reply arrives while the window is hidden, and its text is still expected once the
    // window is shown. The text is compared with no wait after a request, so the reply must have
    // been handled by the time Requisitar returns; the body is therefore set before each call.
    QVERIFY(http.Requisitar(url));
    QVERIFY(!janela.mensagensServidorVisivel());
    janela.show();
    QVERIFY(janela.mensagensServidorVisivel());
    QCOMPARE(
        janela.MemoHtmlServidor->toPlainText(), QStringLiteral("<html>\n<b>ok</b><hash>***</hash>\n</html>"));
    servidor.corpo = "nova";
    QVERIFY(http.Requisitar(url));
    QCOMPARE(janela.MemoHtmlServidor->toPlainText(), QStringLiteral("nova"));
    janela.close();
    QVERIFY(!janela.mensagensServidorVisivel());
    // The request still succeeds with the window closed, but the memo must keep the previous
    // reply.
    servidor.corpo = "depois de fechada";
    QVERIFY(http.Requisitar(url));
    QCOMPARE(janela.MemoHtmlServidor->toPlainText(), QStringLiteral("nova"));
}

// A reply of a few megabytes is shown by its start: each line cut, at most
// so many lines; the digest is masked in the whole line before the cut, so
// none of it shows even where the cut falls inside it.
void TstJanelasAuxiliares::respostaLongaDoServidor()
{
    TForm13 janela;
    ServidorHttpRoteirizado servidor;
    Cliente cliente(portas(), ExecucaoTeste());
    janela.ligar(cliente);
    janela.show();
    const QUrl url = MontarUrlHttp(QStringLiteral("127.0.0.1"), servidor.portaTcpDoCliente(), "/quorvel", {});
    // The x run leaves room for ten characters before the cut. Masked first, these are
    // "<hash>***<" (6 + 3 + 1); cut first, they would be "<hash>0123", which is why the last check
    // searches for 0123.
    QByteArray corpo = QByteArray(ComprimentoExibicao - 10, 'x')
        + "<hash>0123456789abcdef0123456789abcdef</hash>" + QByteArray(4000, 'y') + "\n";
    // Twice the line limit, so the limit is certainly passed. The 3000 characters must stay above
    // ComprimentoExibicao, or these lines would not be cut and the check of the second line would
    // fail.
    for (int i = 0; i < 2 * MaximoLinhasExibicao; ++i)
        corpo += QByteArray(3000, 'z') + "\n";
    servidor.corpo = corpo;
    QVERIFY(cliente.http().Requisitar(url));
    const QStringList linhas = janela.MemoHtmlServidor->toPlainText().split(QLatin1Char('\n'));
    // The extra line is the lone ellipsis standing for the lines left out.
    QCOMPARE(linhas.size(), MaximoLinhasExibicao + 1);
    QCOMPARE(linhas.first(),
        QString(ComprimentoExibicao - 10, QLatin1Char('x')) + QStringLiteral("<hash>***<") + QChar(0x2026));
    QCOMPARE(linhas.at(1), QString(ComprimentoExibicao, QLatin1Char('z')) + QChar(0x2026));
    QCOMPARE(linhas.last(), QString(QChar(0x2026)));
    QVERIFY(!janela.MemoHtmlServidor->toPlainText().contains(QStringLiteral("0123")));
}

void TstJanelasAuxiliares::titulos_data()
{
    QTest::addColumn<Fabrica>("fabrica");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("TForm2") << Fabrica([] {
        struct SemImpressoras : Impressoras {
            QStringList nomes() const override { return {}; }
        };
        // Static, so it still exists after the lambda returns, while the dialog built with it is
        // in use.
        static SemImpressoras impressoras;
        static Cliente *cliente
            = new Cliente(Portas {}, ExecucaoTeste()); // lives as long as the dialogs of this table
        return new TForm2(*cliente, impressoras);
    }) << "Form2"
                            << "Quorvel Cliente - Configuração";
    QTest::newRow("TForm7") << Fabrica([] { return new TForm7; }) << "Form7"
                            << "Encaminhar senha";
    QTest::newRow("TForm8") << Fabrica([] {
        // Built on the first call, when the row runs and the application object exists. Default
        // ports are enough here, since the test reads only name, title and size and does not show
        // the dialog.
        static Cliente cliente { Portas {}, ExecucaoTeste() };
        return new TForm8(cliente);
    }) << "Form8"
                            << "Imprimir senha no servidor";
    QTest::newRow("TForm9") << Fabrica([] {
        static EstadoServidor servidor;
        return new TForm9(servidor);
    }) << "Form9"
                            << "Quorvel Cliente - Importar lista de nomes associados";
    QTest::newRow("TForm10") << Fabrica([] { return new TForm10; }) << "Form10"
                             << "Chamar senha especial";
    QTest::newRow("TForm11") << Fabrica([] {
        static Cliente cliente { Portas {}, ExecucaoTeste() };
        return new TForm11(cliente);
    }) << "Form11"
                             << "Aguardando classificação do atendido";
    QTest::newRow("TForm12") << Fabrica([] { return new TForm12; }) << "Form12"
                             << "Alterar atendimento";
}

void TstJanelasAuxiliares::titulos()
{
    QFETCH(Fabrica, fabrica);
    QFETCH(QString, nome);
    QFETCH(QString, titulo);
    // The factories return parentless dialogs made with new; this owner deletes them even when a
    // failed comparison returns early.
    std::unique_ptr<QDialog> janela(fabrica());
    QCOMPARE(janela->objectName(), nome);
    QCOMPARE(janela->windowTitle(), titulo);
    if (nome == QLatin1String("Form11"))
        QCOMPARE(janela->size(), QSize(450, 250));
}

void TstJanelasAuxiliares::perguntarEmPortugues_data()
{
    QTest::addColumn<int>("botao");
    QTest::addColumn<bool>("resposta");
    QTest::newRow("Sim") << int(QMessageBox::Yes) << true;
    QTest::newRow("Não") << int(QMessageBox::No) << false;
}

void TstJanelasAuxiliares::perguntarEmPortugues()
{
    QFETCH(int, botao);
    QFETCH(bool, resposta);
    DialogosJanela dialogos;
    QString titulo, texto, sim, nao;
    // Has to be queued before perguntar, which blocks until the box is answered; the timer fires
    // inside the box's own event loop. Capturing locals by reference works because they are still
    // in scope then.
    QTimer::singleShot(0, this, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        titulo = caixa->windowTitle();
        texto = caixa->text();
        sim = caixa->button(QMessageBox::Yes)->text();
        nao = caixa->button(QMessageBox::No)->text();
        // The click closes the box, so the title and texts are copied before it. The row's int is
        // turned back into the button enum here.
        caixa->button(QMessageBox::StandardButton(botao))->click();
    });
    QCOMPARE(dialogos.perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja excluir a senha P012?")),
        resposta);
    QCOMPARE(titulo, QStringLiteral("Atenção"));
    QCOMPARE(texto, QStringLiteral("Deseja excluir a senha P012?"));
    // The ampersand marks the keyboard shortcut and is part of text(), so it belongs in the
    // expected string.
    QCOMPARE(sim, QStringLiteral("&Sim"));
    QCOMPARE(nao, QStringLiteral("&Não"));
}

void TstJanelasAuxiliares::avisar()
{
    DialogosJanela dialogos;
    QString texto;
    // Starts at zero so that the final comparison with one fails if the timer found no message
    // box.
    int botoes = 0;
    QTimer::singleShot(0, this, [&] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        texto = caixa->text();
        botoes = int(caixa->buttons().size());
        caixa->button(QMessageBox::Ok)->click();
    });
    dialogos.avisar(QStringLiteral("Erro ao salvar configuração!"));
    QCOMPARE(texto, QStringLiteral("Erro ao salvar configuração!"));
    QCOMPARE(botoes, 1);
}

// Creates the QApplication that the widgets and qApp in initTestCase need; a guiless main would
// not do here.
QTEST_MAIN(TstJanelasAuxiliares)
#include "tst_janelasauxiliares.moc"
