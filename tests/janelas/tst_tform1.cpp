// The main window TForm1, offscreen, one aspect per test.
#include "app/cliente.h"
#include "app/layoutjanela.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "state/modelolistasenha.h"
#include "ui/tform1.h"
#include "ui/tform13.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform6.h"
#include "ui/tform8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

using namespace quorvel;

// Drives a real TForm1 on top of a real Cliente, with a settable clock, recorded process starts
// and scripted dialogs in place of the outside world, and compares the widgets with the client's
// state. Qt Test calls init before and cleanup after each test function and each data row, so
// every case starts from new objects. A typical test prepares configuration and lists, calls
// exibir to save them and run the first showing, then sends clicks, keys, menu triggers or
// signals. Tests that need only the built widgets skip exibir or call show directly.
class TstTForm1 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controles_data();
    void controles();
    void fontesEModelos();
    void primeiraExibicao();
    void primeiraExibicaoSoUmaVez();
    void primeiraExibicaoOpcoes();
    void mensagens();
    void mensagensDoReceptor();
    void cliqueNaMensagemViraDica();
    void mensagemLongaSemRolagemHorizontal();
    void ordemDoPopup();
    void legendasDoPopup();
    void botaoDireitoAbrePopup();
    void botaoDireitoNaListaDeEspera();
    void teclas_data();
    void teclas();
    void teclaRepetidaIgnorada();
    void layout_data();
    void layout();
    void tamanhoMinimo();
    void campoGuiche_data();
    void campoGuiche();
    void guicheDigitadoAcimaDoLimite();
    void guicheIgnoradoDuranteCarga();
    void moverAtendimentoMantemListasParalelas();
    void cliqueNosAtendimentos_data();
    void cliqueNosAtendimentos();
    void duploCliqueAlternaFiltro();
    void chamadaNesteGuiche();
    void dicaDaListaDeEspera();
    void ferramentasServidor_data();
    void ferramentasServidor();
    void ocultarExibirTamanhoOriginal();
    void sairFechaEAvisa();
    void janelasAbertasPeloMenu();
    void geometriaAcompanhaConfiguracao();
    void okNaConfiguracaoAtualizaAJanela();
    void encaminharPeloBotao();

private:
    QAction *acaoPorNome(const char *nome) const;
    // The first showing reads the settings file: write what the test set.
    void exibir();

    // Members are destroyed in reverse order, so the window goes before the client, the client
    // before the doubles it was given as raw pointers, and the directory last. Keep this order
    // when adding a member.
    std::unique_ptr<QTemporaryDir> m_dados;
    std::unique_ptr<RelogioAjustavel> m_relogio;
    std::unique_ptr<ProcessosGravados> m_processos;
    std::unique_ptr<DialogosRoteirizados> m_dialogos;
    std::unique_ptr<Cliente> m_cliente;
    std::unique_ptr<TForm1> m_janela;
};

// The three doubles are created before the client because Portas carries only raw pointers to
// them. Assigning over the pointers of the previous case is possible because cleanup has already
// destroyed the client that used them.
void TstTForm1::init()
{
    m_relogio = std::make_unique<RelogioAjustavel>();
    m_processos = std::make_unique<ProcessosGravados>();
    m_dialogos = std::make_unique<DialogosRoteirizados>();
    Portas portas;
    portas.relogio = m_relogio.get();
    portas.processos = m_processos.get();
    portas.dialogos = m_dialogos.get();
    // Replacing the old QTemporaryDir deletes its folder and contents, so settings saved by one
    // case cannot be read by the next.
    m_dados = std::make_unique<QTemporaryDir>();
    m_cliente = std::make_unique<Cliente>(portas, ExecucaoTeste(m_dados->path()));
    // This name is the last part of the window title that later tests expect, as in "Quorvel
    // Cliente 3.9.1 - 7 - ana".
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ana"); });
    m_janela = std::make_unique<TForm1>(*m_cliente);
    m_janela->definirBandejaDisponivel(true); // a desktop with a system tray
}

// The window was built on a reference to the client and must go first. The doubles and the
// directory stay until the next init replaces them, so the client can still reach them while it is
// being destroyed.
void TstTForm1::cleanup()
{
    m_janela.reset();
    m_cliente.reset();
}

// Values changed only in memory would be lost when FormShow reads the file, so they are saved
// first. A failing QVERIFY returns from this helper only: the window is then not shown, the
// failure is recorded, and the calling test still runs on.
void TstTForm1::exibir()
{
    TConfiguracao cfg = m_cliente->configuracao().Valores();
    // Service names set through Definir live in the client's service list, not in the
    // configuration values. Without this copy the file would not carry them, and the first showing
    // would load other services than the test prepared.
    cfg.tipo_atendimento = m_cliente->atendimentosGuiche().Nomes();
    QVERIFY(ArquivoConfiguracao::Salvar(
        m_cliente->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, m_relogio->agora())));
    m_janela->FormShow();
}

// The search goes by object name at run time, so renaming an action in the window breaks the
// callers when they run and not when they compile. findChild gives null when nothing matches.
QAction *TstTForm1::acaoPorNome(const char *nome) const
{
    return m_janela->findChild<QAction *>(QLatin1String(nome));
}

// Each row states what one control must look like right after construction, before any showing. An
// empty "dica" is a real expectation: the control must have no hint.
void TstTForm1::controles_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("dica");
    // The row is named after the control, so a failure report points at it directly. The strings
    // are decoded as UTF-8 because captions and hints contain accents, as in "Guichê".
    auto linha = [](const char *nome, const char *classe, const char *texto, const char *dica) {
        QTest::newRow(nome) << QString::fromUtf8(nome) << QString::fromUtf8(classe)
                            << QString::fromUtf8(texto) << QString::fromUtf8(dica);
    };
    // The three trailing spaces belong to the caption and are compared exactly; primeiraExibicao
    // expects the same text.
    linha("ConectarDesconectarBitBtn", "QPushButton", "Conectar   ", ""); // as at start-up
    linha("EditGuiche", "QLineEdit", "", "Guichê");
    linha("ButtonGuicheDecrementa", "QPushButton", "<", "");
    linha("ButtonGuicheIncrementa", "QPushButton", ">", "");
    linha("ChamarBitBtn", "QPushButton", " F8 Chamar", "Chama a próxima senha");
    linha("ButtonRepetir", "QPushButton", "R", "Repetir última senha chamada");
    linha("LabelSenhaEmEspera", "QLabel", "Senhas em espera:", "");
    linha("ListBoxSenha", "QListView", "", "");
    linha("LabelTipoAtendimento", "QLabel", "Tipo de Atendimento:", "");
    linha("ListBoxAtendimento", "QListView", "", "");
    // Image-only buttons say what they do when pointed at.
    linha("SpeedButtonSalvar", "QToolButton", "", "Salvar ordem");
    linha("SpeedButtonMoverAcima", "QToolButton", "", "Subir atendimento");
    linha("SpeedButtonMoverAbaixo", "QToolButton", "", "Descer atendimento");
    linha("LabelNesteGuiche", "QLabel", "Neste guichê:", "");
    linha("ComboBoxNesteGuiche", "QComboBox", "", "");
    linha("ButtonNesteGuicheRepetir", "QPushButton", "R", "Repetir chamado da senha");
    linha("ButtonEncaminharSenha", "QPushButton", "Encaminhar", "");
    linha("ChamarNumeroLabel", "QLabel", "Chamar número:", "");
    linha("EditChamar", "QLineEdit", "", "");
    linha("ButtonConfirmarAtendimento", "QPushButton", "Confirmar Atendimento", "");
    linha("EditConfirmacao", "QLineEdit", "", "");
    linha("ComboBoxConfirmarAtendimento", "QComboBox", "", "Atendimento a confirmar");
    linha("ButtonAusente", "QPushButton", "Ausente", "");
    linha("MsgListBox", "QListView", "", "");
}

// Finds the control by object name in the unshown window and compares class, text, hint and
// position. The class name must match exactly, so a subclass that has its own Q_OBJECT would fail
// its row.
void TstTForm1::controles()
{
    QFETCH(QString, nome);
    QFETCH(QString, classe);
    QFETCH(QString, texto);
    QFETCH(QString, dica);
    auto *w = m_janela->findChild<QWidget *>(nome);
    QVERIFY2(w, qPrintable(nome));
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), classe);
    // QListView and QComboBox have no "text" property, so for them the empty text of the row is
    // not compared. Labels, line edits and buttons do have it and are checked.
    if (w->metaObject()->indexOfProperty("text") >= 0)
        QCOMPARE(w->property("text").toString(), texto);
    QCOMPARE(w->toolTip(), dica);
    // Every control lies inside the laid-out window.
    QVERIFY(QRect(QPoint(0, 0), m_janela->tamanhoOriginal()).contains(w->geometry()));
}

void TstTForm1::fontesEModelos()
{
    TForm1 &j = *m_janela;
    // QFontInfo describes the font really chosen on this machine, not the one asked for. The check
    // therefore fails when no fixed-pitch font could be matched, even if the window requested one.
    for (QWidget *w : std::initializer_list<QWidget *> {
             j.LabelSenhaEmEspera, j.ButtonAusente, j.MsgListBox, j.EditChamar })
        QVERIFY2(QFontInfo(w->font()).fixedPitch(), qPrintable(w->objectName()));
    QCOMPARE(j.ChamarBitBtn->font().pixelSize(), 19);
    QVERIFY(j.ChamarBitBtn->font().bold());
    QCOMPARE(j.EditGuiche->font().pixelSize(), 19);
    // The mask leaves only the horizontal centring flag, so the vertical alignment is free to
    // differ.
    QCOMPARE(j.EditGuiche->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QVERIFY(j.MsgListBox->font().bold());
    QCOMPARE(j.MsgListBox->palette().color(QPalette::Text), QColor(Qt::red));
    QCOMPARE(j.EditChamar->maxLength(), 20);
    QVERIFY(j.EditConfirmacao->isReadOnly());

    // The three service lists are one model.
    QCOMPARE(j.ListBoxAtendimento->model(), m_cliente->atendimentosGuiche().modelo());
    // The list shares the selection model as well as the data, so a selection made through the
    // client shows in the list and a click in the list is seen by the client. Other tests rely on
    // both directions.
    QCOMPARE(j.ListBoxAtendimento->selectionModel(), m_cliente->atendimentosGuiche().selecao());
    QCOMPARE(j.ComboBoxConfirmarAtendimento->model(), m_cliente->atendimentosGuiche().modelo());
    QCOMPARE(j.MsgListBox->model(), &m_cliente->mensagens());
}

// Leaves traces of earlier use before showing the window: a filter switched on, an old message and
// a text in the confirmation field. The first showing must clear all three and then apply the
// saved desk and service index.
void TstTForm1::primeiraExibicao()
{
    Cliente &c = *m_cliente;
    TForm1 &j = *m_janela;
    Ajustar(c, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("7"); });
    Ajustar(c, [&](TConfiguracao &v) { v.indice_atendimento = 1; });
    c.atendimentosGuiche().Definir({ "PREFERENCIAL", "GERAL" }, -1);
    // Switches the filter on so that finding it off after exibir proves that the showing reset it.
    c.espera().AlternarFiltroAtendimentoSelecionado();
    c.mensagens().ExibirMensagem(QStringLiteral(": antiga"));
    j.EditConfirmacao->setText(QStringLiteral("abc"));

    exibir();

    QVERIFY(j.isVisible());
    QVERIFY(!c.janelas().CarregandoJanela());
    QVERIFY(!c.espera().FiltrarAtendimentoSelecionado());
    QCOMPARE(j.EditConfirmacao->text(), QString());
    QCOMPARE(j.ConectarDesconectarBitBtn->text(), QStringLiteral("Conectar   "));
    QCOMPARE(j.MenuItemConectarDesconectar->text(), QStringLiteral("Conectar"));
    QCOMPARE(j.MenuItemTitulo->text(), QStringLiteral("Quorvel Cliente"));
    QVERIFY(!j.MenuItemTitulo->isEnabled());
    // Comparing the whole list shows two things at once: the old message is gone, and the hint is
    // the only line left.
    QCOMPARE(c.mensagens().stringList(),
        QStringList { QStringLiteral("Dica: pressione o botão direito do mouse para outras opções.") });
    QCOMPARE(j.MsgListBox->currentIndex().row(), 0);
    QVERIFY(j.MsgListBox->selectionModel()->isRowSelected(0, {}));
    QCOMPARE(j.windowTitle(), QStringLiteral("Quorvel Cliente 3.9.1 - 7 - ana"));
    QCOMPARE(j.EditGuiche->text(), QStringLiteral("7"));
    // The saved index 1 picks the second service, "GERAL". Both the current row and the selected
    // row are checked because Qt keeps them apart and one can be set without the other.
    QCOMPARE(c.atendimentosGuiche().selecao()->currentIndex().row(), 1);
    QVERIFY(c.atendimentosGuiche().selecao()->isRowSelected(1, {}));
    // These buttons act on the server and stay disabled as long as there is no connection.
    // ButtonAusente, checked next, remains enabled.
    for (QPushButton *b : { j.ChamarBitBtn, j.ButtonRepetir, j.ButtonConfirmarAtendimento,
             j.ButtonEncaminharSenha, j.ButtonNesteGuicheRepetir })
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    QVERIFY(j.ButtonAusente->isEnabled());
    // isHidden looks at the control's own hidden state, whereas isVisible would also be false
    // whenever the window around it is not shown.
    QVERIFY(j.ChamarNumeroLabel->isHidden());
    QVERIFY(j.EditChamar->isHidden());
}

// Runs the showing twice, with a hide and a show in between, and proves that clearing the
// messages, adding the hint and asking for a connection happen the first time only.
void TstTForm1::primeiraExibicaoSoUmaVez()
{
    TForm1 &j = *m_janela;
    // The spy must exist before exibir, because the connection is requested during that call.
    QSignalSpy conectar(&m_cliente->acoes(), &AcoesOperador::acaoPedida);
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.conectar_iniciar = true; });
    exibir();
    QCOMPARE(conectar.size(), 1);
    // This line is a marker: if the second showing cleared the list again, it would be missing
    // afterwards.
    m_cliente->mensagens().ExibirMensagem(QStringLiteral(": depois"));
    j.MenuItemOcultarJanela2->trigger();
    QVERIFY(!j.isVisible());
    j.MenuItemExibirJanela2->trigger();
    exibir();
    QVERIFY(j.isVisible());
    // Not cleared again (the connection started at the first showing adds its own lines).
    const QStringList linhas = m_cliente->mensagens().stringList();
    // The stored line starts with the time, so only its ending is compared.
    QVERIFY(std::any_of(linhas.cbegin(), linhas.cend(),
        [](const QString &linha) { return linha.endsWith(QStringLiteral(": depois")); }));
    QCOMPARE(linhas.count(QStringLiteral("Dica: pressione o botão direito do mouse para outras opções.")), 1);
    QCOMPARE(conectar.size(), 1); // not connected again
}

// With ocultar_janela set, the showing leaves the window hidden but still does its work. The
// number field is made available and the service index 5, outside the valid 0 and 1, selects
// nothing instead of being moved to the last row.
void TstTForm1::primeiraExibicaoOpcoes()
{
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.chamar_numero_especifico = true; });
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.ocultar_janela = true; });
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.indice_atendimento = 5; }); // beyond the list: no selection
    m_cliente->atendimentosGuiche().Definir({ "A", "B" }, -1);
    exibir();
    QVERIFY(!m_janela->isVisible());
    QVERIFY(!m_janela->ChamarNumeroLabel->isHidden());
    QVERIFY(!m_janela->EditChamar->isHidden());
    QVERIFY(!m_cliente->atendimentosGuiche().selecao()->hasSelection());
    // The menu item brings the hidden window back and also puts it on top of the others.
    m_janela->MenuItemExibirJanela2->trigger();
    QVERIFY(m_janela->isVisible());
    QVERIFY(m_janela->windowFlags() & Qt::WindowStaysOnTopHint);
}

// The list is bounded and newest first. After 60 messages 51 rows remain: row 0 holds message 59
// and row 50 holds message 59 - 50 = 9.
void TstTForm1::mensagens()
{
    exibir();
    for (int i = 0; i < 60; ++i) {
        // The clock advances one second per message, so each line has its own time and the order
        // can be read from it: message 59 is stamped 09:00:59.
        m_relogio->momento = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0)).addSecs(i);
        m_cliente->mensagens().ExibirMensagem(QStringLiteral(": mensagem %1").arg(i));
    }
    const ListaMensagens &m = m_cliente->mensagens();
    QCOMPARE(m.rowCount(), 51);
    QCOMPARE(m_janela->MsgListBox->model()->rowCount(), 51);
    QCOMPARE(m.linha(0), QStringLiteral("09:00:59: mensagem 59"));
    QCOMPARE(m.linha(1), QStringLiteral("09:00:58: mensagem 58"));
    QCOMPARE(m.linha(50), QStringLiteral("09:00:09: mensagem 9"));
    // Every remaining line must begin with a valid eight-character time. The hint added by the
    // first showing has none, so this also proves that it was pushed out.
    for (int i = 0; i < 51; ++i)
        QVERIFY(QTime::fromString(m.linha(i).left(8), QStringLiteral("hh:mm:ss")).isValid());
}

// Messages added through ExibirMensagemBotao keep 50 rows, one fewer than those added through
// ExibirMensagem. The last row, 49, therefore holds number 59 - 49 = 10.
void TstTForm1::mensagensDoReceptor()
{
    exibir();
    m_relogio->momento = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33));
    // The text is given with blanks around it and without ": ". The method trims it and puts the
    // time and the separator in front, while ExibirMensagem expects the caller to supply the ": ".
    for (int i = 0; i < 60; ++i)
        m_cliente->mensagens().ExibirMensagemBotao(QStringLiteral("  Botão pressionado = %1 ").arg(i));
    QCOMPARE(m_cliente->mensagens().rowCount(), 50);
    QCOMPARE(m_cliente->mensagens().linha(0), QStringLiteral("09:05:33: Botão pressionado = 59"));
    QCOMPARE(m_cliente->mensagens().linha(49), QStringLiteral("09:05:33: Botão pressionado = 10"));
}

// New messages go to the top, so after the second one the long message is at row 1, and that is
// the row clicked.
void TstTForm1::cliqueNaMensagemViraDica()
{
    m_janela->show();
    m_cliente->mensagens().ExibirMensagem(
        QStringLiteral(": uma mensagem longa que não cabe na largura da lista de mensagens"));
    m_cliente->mensagens().ExibirMensagem(QStringLiteral(": outra"));
    QListView *lista = m_janela->MsgListBox;
    // Item views take mouse events on their viewport, and visualRect gives viewport coordinates,
    // so the click has to be sent there and not to the list itself.
    QTest::mouseClick(
        lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(1, 0)).center());
    QCOMPARE(lista->toolTip(), m_cliente->mensagens().linha(1));
}

// A line wider than the list is shown cut by the list, as a plain list box
// shows it, and read in the hint: a new message never brings a horizontal
// scroll bar (which laid out and repainted the window behind the list).
void TstTForm1::mensagemLongaSemRolagemHorizontal()
{
    m_janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    QListView *lista = m_janela->MsgListBox;
    // 300 characters are far wider than the list at its designed size, so the line is certain to
    // be cut.
    const QString longa = QStringLiteral(": ") + QString(300, QLatin1Char('m'));
    m_cliente->mensagens().ExibirMensagem(longa);
    lista->doItemsLayout(); // lays the lines out now, scroll bars included
    QVERIFY(!lista->horizontalScrollBar()->isVisible());
    QCOMPARE(lista->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QTest::mouseClick(
        lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(0, 0)).center());
    // The hint holds the whole stored line. The time comes before the text, so the comparison
    // looks at the end.
    QVERIFY(lista->toolTip().endsWith(longa));
}

// Compares the object names, captions, separators and order of the popup and its submenus as they
// stand after construction, before aboutToShow has adjusted any caption.
void TstTForm1::ordemDoPopup()
{
    // Turns one menu level into strings: "-" for a separator, "[Senha]" for a submenu,
    // "SairMenuItem=Sair" for an item. Submenus are not entered, so each is described by a
    // separate call below.
    auto descrever = [](QMenu *menu) {
        QStringList itens;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                itens << QStringLiteral("-");
            else if (a->menu())
                itens << QStringLiteral("[") + a->menu()->title() + QStringLiteral("]");
            else
                itens << a->objectName() + QLatin1Char('=') + a->text();
        }
        return itens;
    };
    TForm1 &j = *m_janela;
    QCOMPARE(j.QuorvelPopupMenu->objectName(), QStringLiteral("QuorvelPopupMenu"));
    const QStringList principal {
        "MenuItemTitulo=Quorvel Cliente",
        "-",
        "MenuItemConectarDesconectar=Conectar",
        "ConfiguracaoMenuItem=Configuração",
        "MenuItemImprimirSenhaServidor=Imprimir senha no servidor",
        "MenuItemImportarListaNomesAssociados=Importar lista de nomes associados",
        "UltimoNumeroMenuItem=Último número chamado",
        "-",
        "[Reinicia contador]",
        "-",
        "[Impressão de senha]",
        "-",
        "[Senha]",
        "-",
        "SobreMenuItem=Sobre",
        "MenuItemLog=Log",
        "MenuItemNovidades=Novidades",
        "-",
        "[Servidor]",
        "-",
        "[Janela]",
        "-",
        "SairMenuItem=Sair",
    };
    QCOMPARE(descrever(j.QuorvelPopupMenu), principal);
    // "ReiniciaAtualMenuItem=-" is a real item whose caption is a dash, standing for no current
    // service. The plain "-" after it is a separator.
    QCOMPARE(descrever(j.MenuItemReiniciaContador),
        QStringList({ "ReiniciaAtualMenuItem=-", "-", "ReiniciaTodosMenuItem=Todos" }));
    QCOMPARE(descrever(j.MenuItemImpressaoSenha),
        QStringList({ "MenuItemBloquearImpressao=Bloquear", "MenuItemDesbloquearImpressao=Desbloquear" }));
    QCOMPARE(descrever(j.MenuItemSenha),
        QStringList({ "MenuItemAssocNomeSenha=Associar nome à senha", "-", "MenuItemChamarSenha=Chamar senha",
            "-", "MenuItemChamarSenhaSemRetirarFila=Chamar senha sem retirar da fila",
            "MenuItemChamarSenhaRetirarFila=Chamar senha e retirar das outras filas",
            "MenuItemChamarSenhaEspecial=Chamar senha e retirar das outras filas", "-",
            "MenuItemAlterarAtendimento=Alterar atendimento", "-", "MenuItemExcluirSenha=Excluir senha" }));
    QCOMPARE(descrever(j.MenuItemServidor),
        QStringList({ "MenuItemServidorLetreiro=Novo texto do letreiro", "-", "MenuItemVlcParar=VLC - Parar",
            "MenuItemVlcExecutar=VLC - Executar", "-", "MenuItemAcessoRemoto=Acesso remoto",
            "MenuItemPing1=Ping", "-", "MenuItemServidorReiniciar=Reiniciar",
            "MenuItemServidorDesligar=Desligar", "-",
            "MenuItemMsgComunicServidor=Mensagens de comunicação" }));
    QCOMPARE(descrever(j.MenuItemJanela),
        QStringList({ "MenuItemRestaurarTamanhoOriginalJanela=Tamanho original da janela", "-",
            "MenuItemExibirJanela2=Exibir", "MenuItemOcultarJanela2=Ocultar" }));
}

// The captions are refreshed when the popup is about to show. Emitting that signal by hand runs
// the refresh without opening the menu, so the test can change the selection and look again.
void TstTForm1::legendasDoPopup()
{
    TForm1 &j = *m_janela;
    ModeloListaSenha &espera = m_cliente->espera().LinhasSenha();
    // The first list is what the operator sees, the second the record behind each row, with fields
    // split by "|". In "P012|7|ID1|Maria|1" the captions use the number P012, the service code 7
    // and the name Maria.
    espera.substituir({ "P012 - Maria", "P013" }, { "P012|7|ID1|Maria|1", "P013|8|ID2||" });
    // Maps the service code of a record to its name, so code 7 appears as "PREFERENCIAL" and code
    // 8 as "GERAL" in the captions.
    m_cliente->servidor().setAtendimentosServidor({ "7=PREFERENCIAL", "8=GERAL" });
    m_cliente->atendimentosGuiche().Definir({ "PREFERENCIAL", "R&D" }, -1);

    // Nothing selected: plain captions, disabled; services present.
    emit j.QuorvelPopupMenu->aboutToShow();
    QVERIFY(!j.MenuItemChamarSenha->isEnabled());
    QCOMPARE(j.MenuItemExcluirSenha->text(), QStringLiteral("Excluir senha"));
    QCOMPARE(j.ReiniciaAtualMenuItem->text(), QStringLiteral("-"));
    QVERIFY(j.MenuItemBloquearImpressao->isEnabled());
    QVERIFY(j.MenuItemDesbloquearImpressao->isEnabled());

    // A waiting ticket and a service selected.
    j.ListBoxSenha->setCurrentIndex(espera.index(0));
    m_cliente->atendimentosGuiche().Selecionar(1);
    emit j.QuorvelPopupMenu->aboutToShow();
    for (QAction *a : { j.MenuItemAssocNomeSenha, j.MenuItemChamarSenha, j.MenuItemChamarSenhaSemRetirarFila,
             j.MenuItemChamarSenhaRetirarFila, j.MenuItemChamarSenhaEspecial, j.MenuItemAlterarAtendimento,
             j.MenuItemExcluirSenha })
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    // The service in the caption comes from the ticket's own code 7 and not from the service
    // selected in the list, which is "R&D" here. The name Maria is left out while the option for
    // it is off.
    QCOMPARE(j.MenuItemChamarSenhaSemRetirarFila->text(),
        QStringLiteral("Chamar senha  \"P012 - PREFERENCIAL\" sem retirar da fila"));
    QCOMPARE(j.ReiniciaAtualMenuItem->text(), QStringLiteral("R&&D")); // shown as "R&D"

    // The associated name when asked for; the second row has none.
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.exibir_nome_associado_neste_guiche = true; });
    emit j.QuorvelPopupMenu->aboutToShow();
    // With the option on, the associated name replaces the number. The next ticket has an empty
    // name field, so its caption falls back to the number, P013.
    QCOMPARE(j.MenuItemExcluirSenha->text(), QStringLiteral("Excluir senha  \"Maria - PREFERENCIAL\""));
    j.ListBoxSenha->setCurrentIndex(espera.index(1));
    emit j.QuorvelPopupMenu->aboutToShow();
    QCOMPARE(j.MenuItemChamarSenha->text(), QStringLiteral("Chamar senha \"P013 - GERAL\""));

    // No services: "-" and printing items disabled.
    m_cliente->atendimentosGuiche().Definir({}, -1);
    emit j.QuorvelPopupMenu->aboutToShow();
    QCOMPARE(j.ReiniciaAtualMenuItem->text(), QStringLiteral("-"));
    QVERIFY(!j.MenuItemBloquearImpressao->isEnabled());
    QVERIFY(!j.MenuItemDesbloquearImpressao->isEnabled());
}

void TstTForm1::botaoDireitoAbrePopup()
{
    exibir();
    // The targets cover a label, an enabled button, a button disabled for lack of a connection, an
    // image button, the inside of a list and the bare background, so the popup has to open from
    // each of these kinds of place.
    const QList<QWidget *> alvos { m_janela->LabelSenhaEmEspera, m_janela->ButtonAusente,
        m_janela->ChamarBitBtn, m_janela->SpeedButtonSalvar, m_janela->MsgListBox->viewport(),
        m_janela->centralWidget() };
    QVERIFY(QTest::qWaitForWindowExposed(m_janela.get()));
    for (QWidget *alvo : alvos) {
        // A real right click on the window, where the control is (disabled buttons included).
        const QPoint ponto = alvo->mapTo(m_janela.get(), QPoint(3, 3));
        // Press and release go to the native window, and Qt itself finds the widget under the
        // point and creates the context menu event. The point must therefore be in window
        // coordinates, hence the mapTo above.
        QTest::mousePress(m_janela->windowHandle(), Qt::RightButton, {}, ponto);
        QTest::mouseRelease(m_janela->windowHandle(), Qt::RightButton, {}, ponto);
        QTRY_VERIFY2(m_janela->QuorvelPopupMenu->isVisible(), qPrintable(alvo->objectName()));
        // The popup is closed before the next target. Left open, it would take the next click, and
        // the next visibility check could pass without a new popup.
        m_janela->QuorvelPopupMenu->hide();
    }
}

void TstTForm1::botaoDireitoNaListaDeEspera()
{
    TForm1 &j = *m_janela;
    ModeloListaSenha &espera = m_cliente->espera().LinhasSenha();
    // The first row has an empty record and the second a complete one. Only the second is used for
    // the caption check.
    espera.substituir({ "P012", "P013" }, { QString(), "P013|8|ID2||" });
    exibir();
    QWidget *vista = j.ListBoxSenha->viewport();

    // Below the last row: nothing.
    const QPoint vazio(5, vista->height() - 3);
    // Confirms that the point, three pixels above the bottom edge, really lies below the two rows.
    // If the list grew to fill the view, the rest of this part would prove nothing.
    QVERIFY(!j.ListBoxSenha->indexAt(vazio).isValid());
    QContextMenuEvent foraDasLinhas(QContextMenuEvent::Mouse, vazio, vista->mapToGlobal(vazio));
    QApplication::sendEvent(vista, &foraDasLinhas);
    QVERIFY(!j.QuorvelPopupMenu->isVisible());
    QVERIFY(!j.ListBoxSenha->selectionModel()->hasSelection());

    // On a row: that row is selected and the menu opens with its captions.
    const QPoint naLinha = j.ListBoxSenha->visualRect(espera.index(1)).center();
    QContextMenuEvent sobreLinha(QContextMenuEvent::Mouse, naLinha, vista->mapToGlobal(naLinha));
    QApplication::sendEvent(vista, &sobreLinha);
    // No waiting is needed: sendEvent returns after the event was handled, and the popup is
    // already open by then without blocking the test.
    QVERIFY(j.QuorvelPopupMenu->isVisible());
    QCOMPARE(j.ListBoxSenha->currentIndex().row(), 1);
    // Only the beginning is compared, because this test gives the client no service table to turn
    // code 8 into a name.
    QVERIFY(j.MenuItemExcluirSenha->text().startsWith(QStringLiteral("Excluir senha  \"P013 - ")));
    j.QuorvelPopupMenu->hide();
}

// Each row sends one key to one control and names the single action it must request. An empty
// "esperado" means that none of the four actions may be requested.
void TstTForm1::teclas_data()
{
    QTest::addColumn<QString>("controle"); // empty: the window itself
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("esperado"); // signal that fires, or empty

    const QString chamar = QStringLiteral("chamar"), conectar = QStringLiteral("conectar"),
                  imprimir = QStringLiteral("imprimir"), repetir = QStringLiteral("repetir");
    QTest::newRow("janela F8") << QString() << int(Qt::Key_F8) << chamar;
    QTest::newRow("janela F5") << QString() << int(Qt::Key_F5) << conectar;
    QTest::newRow("janela F7") << QString() << int(Qt::Key_F7) << imprimir;
    QTest::newRow("janela R") << QString() << int(Qt::Key_R) << repetir;
    QTest::newRow("janela F9") << QString() << int(Qt::Key_F9) << QString();
    // From these controls F8 must reach the window's shortcut handling, as it does from the window
    // itself. A control added here gets its own row.
    const char *roteados[] = { "ConectarDesconectarBitBtn", "MsgListBox", "ChamarBitBtn", "EditChamar",
        "ListBoxAtendimento", "ComboBoxConfirmarAtendimento", "ButtonRepetir", "ListBoxSenha",
        "EditConfirmacao", "ButtonEncaminharSenha", "ComboBoxNesteGuiche" };
    for (const char *c : roteados)
        QTest::addRow("%s F8", c) << QString::fromLatin1(c) << int(Qt::Key_F8) << chamar;
    QTest::newRow("ListBoxSenha F5") << "ListBoxSenha" << int(Qt::Key_F5) << conectar;
    QTest::newRow("ComboBoxNesteGuiche F7") << "ComboBoxNesteGuiche" << int(Qt::Key_F7) << imprimir;
    // In the number field R asks for a repeat, while in EditGuiche, at the end of the table, it
    // asks for nothing. The desk field accepts names such as "Caixa 2", so letters there are
    // input.
    QTest::newRow("EditChamar R") << "EditChamar" << int(Qt::Key_R) << repetir;
    QTest::newRow("EditChamar F9") << "EditChamar" << int(Qt::Key_F9) << QString();
    // From these controls F8 must request nothing, so giving one of them the shortcut would make
    // its row fail.
    const char *naoRoteados[] = { "EditGuiche", "ButtonAusente", "ButtonConfirmarAtendimento",
        "ButtonGuicheIncrementa", "ButtonNesteGuicheRepetir", "SpeedButtonSalvar" };
    for (const char *c : naoRoteados)
        QTest::addRow("%s F8", c) << QString::fromLatin1(c) << int(Qt::Key_F8) << QString();
    QTest::newRow("EditGuiche R") << "EditGuiche" << int(Qt::Key_R) << QString();
}

void TstTForm1::teclas()
{
    QFETCH(QString, controle);
    QFETCH(int, tecla);
    QFETCH(QString, esperado);
    TForm1 &j = *m_janela;
    exibir();
    // Created after exibir so that anything requested during the first showing is not counted.
    QSignalSpy acoes(&m_cliente->acoes(), &AcoesOperador::acaoPedida);
    // One signal carries all operator actions, so the count filters on the action held in the
    // first argument.
    const auto vezes = [&acoes](AcaoOperador acao) {
        return std::count_if(acoes.cbegin(), acoes.cend(),
            [acao](const QList<QVariant> &sinal) { return sinal.at(0).value<AcaoOperador>() == acao; });
    };
    QWidget *alvo = controle.isEmpty() ? static_cast<QWidget *>(&j) : j.findChild<QWidget *>(controle);
    QVERIFY(alvo);
    // Several operation buttons are disabled without a connection, and a disabled widget does not
    // act on key events. Enabling the target lets the row test the routing and not the connection
    // state.
    alvo->setEnabled(true);
    // Only the release is sent: the shortcuts act when the key comes up, and a handler bound to
    // the press would fail here.
    QTest::keyRelease(alvo, Qt::Key(tecla));
    // All four actions are counted for every row, so a key that fires its own action and another
    // one as well is also caught.
    QCOMPARE(vezes(AcaoOperador::ChamarProxima), esperado == QLatin1String("chamar") ? 1 : 0);
    QCOMPARE(vezes(AcaoOperador::ConectarDesconectar), esperado == QLatin1String("conectar") ? 1 : 0);
    QCOMPARE(vezes(AcaoOperador::ImprimirSenhaServidor), esperado == QLatin1String("imprimir") ? 1 : 0);
    QCOMPARE(vezes(AcaoOperador::RepetirChamada), esperado == QLatin1String("repetir") ? 1 : 0);
}

// A key held down produces releases marked as auto-repeat, here the last constructor argument.
// They must request nothing, or holding F8 would call one ticket after another. The event is sent
// both to a list and to the window.
void TstTForm1::teclaRepetidaIgnorada()
{
    QSignalSpy chamar(&m_cliente->acoes(), &AcoesOperador::acaoPedida);
    QKeyEvent repetida(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(m_janela->ListBoxSenha, &repetida);
    QApplication::sendEvent(m_janela.get(), &repetida);
    QCOMPARE(chamar.size(), 0);
}

// 500 by 440 is the designed size. The odd size exercises the rounding, and doubling only the
// width shows that the two directions are scaled separately.
void TstTForm1::layout_data()
{
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("projetado") << QSize(500, 440);
    QTest::newRow("largura ímpar") << QSize(501, 441);
    QTest::newRow("dobro da largura") << QSize(1000, 440);
    QTest::newRow("grande") << QSize(1000, 880);
}

void TstTForm1::layout()
{
    QFETCH(QSize, tamanho);
    TForm1 &j = *m_janela;
    j.show();
    j.resize(tamanho);
    QTRY_COMPARE(j.size(), tamanho);
    // The expected rectangles come from LayoutJanela itself, so this loop checks that the window
    // applies them to its widgets, not that the calculation is right. The width check at the end
    // adds a fixed number: 488 designed, 976 at double width.
    const auto esperado = LayoutJanela::Aplicar(LayoutJanela::projetado(), j.tamanhoOriginal(), tamanho);
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        auto *w = j.findChild<QWidget *>(it.key());
        QVERIFY2(w, qPrintable(it.key()));
        QCOMPARE(w->geometry(), it.value());
    }
    if (tamanho.width() == 1000)
        QCOMPARE(j.MsgListBox->width(), 2 * 488);
}

void TstTForm1::tamanhoMinimo()
{
    TForm1 &j = *m_janela;
    j.show();
    QCOMPARE(j.tamanhoOriginal(), QSize(500, 440));
    QCOMPARE(j.minimumSize(), j.tamanhoOriginal());
    // The request is below the minimum, so the window stays at 500 by 440 and the controls keep
    // their designed places, with no scaling at all.
    j.resize(300, 200);
    QTRY_COMPARE(j.size(), j.tamanhoOriginal());
    QCOMPARE(j.MsgListBox->geometry(), LayoutJanela::projetado().value(QStringLiteral("MsgListBox")));
}

// The rows cover both ends of the numeric range, 1 and 65535, where the button must leave the
// number alone, one step inside each end, and a desk named by a letter, which neither button may
// change.
void TstTForm1::campoGuiche_data()
{
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("final");
    QTest::newRow("1 <") << "1"
                         << "<"
                         << "1";
    QTest::newRow("2 <") << "2"
                         << "<"
                         << "1";
    QTest::newRow("1 >") << "1"
                         << ">"
                         << "2";
    QTest::newRow("65534 >") << "65534"
                             << ">"
                             << "65535";
    QTest::newRow("65535 >") << "65535"
                             << ">"
                             << "65535";
    QTest::newRow("A <") << "A"
                         << "<"
                         << "A";
    QTest::newRow("A >") << "A"
                         << ">"
                         << "A";
}

void TstTForm1::campoGuiche()
{
    QFETCH(QString, inicial);
    QFETCH(QString, botao);
    QFETCH(QString, final);
    TForm1 &j = *m_janela;
    exibir();
    // Setting the text is enough for the new desk to reach the configuration, with no confirmation
    // step. The following check relies on that before the button is clicked.
    j.EditGuiche->setText(inicial);
    QCOMPARE(m_cliente->configuracao().Valores().guiche_id, inicial); // non-numeric names kept too
    QTest::mouseClick(
        botao == QLatin1String("<") ? j.ButtonGuicheDecrementa : j.ButtonGuicheIncrementa, Qt::LeftButton);
    // After the click the field, the configuration and the title must agree. For "65534" and ">"
    // all three show 65535.
    QCOMPARE(j.EditGuiche->text(), final);
    QCOMPARE(m_cliente->configuracao().Valores().guiche_id, final);
    QCOMPARE(j.windowTitle(), QStringLiteral("Quorvel Cliente 3.9.1 - ") + final + QStringLiteral(" - ana"));
}

void TstTForm1::guicheDigitadoAcimaDoLimite()
{
    TForm1 &j = *m_janela;
    exibir();
    // The field already holds the saved desk, so it is emptied first; otherwise the typed digits
    // would be added to that text.
    j.EditGuiche->clear();
    // Typed key by key, the value reaches 7000, which is allowed, and the last zero would make it
    // 70000, which is replaced by the upper limit.
    QTest::keyClicks(j.EditGuiche, QStringLiteral("70000"));
    QCOMPARE(j.EditGuiche->text(), QStringLiteral("65535"));
    QCOMPARE(m_cliente->configuracao().Valores().guiche_id, QStringLiteral("65535"));
    QCOMPARE(j.windowTitle(), QStringLiteral("Quorvel Cliente 3.9.1 - 65535 - ana"));
    // The limit applies to numbers only: a name that contains a digit is stored exactly as typed.
    j.EditGuiche->clear();
    QTest::keyClicks(j.EditGuiche, QStringLiteral("Caixa 2"));
    QCOMPARE(m_cliente->configuracao().Valores().guiche_id, QStringLiteral("Caixa 2"));
}

void TstTForm1::guicheIgnoradoDuranteCarga()
{
    // Puts the client in its loading state, with the returned mark held until the test ends. A
    // change of the desk field in that state must not be taken as operator input.
    const JanelasAbertas::Marca carregando
        = m_cliente->janelas().Abrir(JanelasAbertas::Aberta::CarregandoJanela);
    m_janela->EditGuiche->setText(QStringLiteral("99"));
    // The configuration keeps its desk "1", and the title keeps its initial text because no
    // showing has built the full one.
    QCOMPARE(m_cliente->configuracao().Valores().guiche_id, QStringLiteral("1"));
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Quorvel Cliente"));
}

void TstTForm1::moverAtendimentoMantemListasParalelas()
{
    TForm1 &j = *m_janela;
    m_cliente->atendimentosGuiche().Definir({ "PREFERENCIAL", "GERAL", "CAIXA" }, -1);
    exibir();
    // Forces the rows to be laid out now, so that visualRect gives the real place of the row to
    // click.
    j.ListBoxAtendimento->doItemsLayout();
    // Reads what each widget offers, not the client's list, and is true only if both show exactly
    // the given order.
    auto paralelas = [&j](const QStringList &ordem) {
        QStringList lista, combo;
        for (int i = 0; i < j.ListBoxAtendimento->model()->rowCount(); ++i)
            lista << j.ListBoxAtendimento->model()->index(i, 0).data().toString();
        for (int i = 0; i < j.ComboBoxConfirmarAtendimento->count(); ++i)
            combo << j.ComboBoxConfirmarAtendimento->itemText(i);
        return lista == ordem && combo == ordem;
    };
    QTest::mouseClick(j.ListBoxAtendimento->viewport(), Qt::LeftButton, {},
        j.ListBoxAtendimento->visualRect(m_cliente->atendimentosGuiche().modelo()->index(1, 0)).center());
    QCOMPARE(j.ListBoxAtendimento->currentIndex().row(), 1);

    // "GERAL" moves from row 1 to row 0 and stays selected, so a further click acts on the same
    // service.
    QTest::mouseClick(j.SpeedButtonMoverAcima, Qt::LeftButton);
    QVERIFY(paralelas({ "GERAL", "PREFERENCIAL", "CAIXA" }));
    QCOMPARE(j.ListBoxAtendimento->currentIndex().row(), 0);
    QTest::mouseClick(j.SpeedButtonMoverAcima, Qt::LeftButton); // first row: nothing
    QVERIFY(paralelas({ "GERAL", "PREFERENCIAL", "CAIXA" }));

    // Two steps down: GERAL, PREFERENCIAL, CAIXA becomes PREFERENCIAL, GERAL, CAIXA and then
    // PREFERENCIAL, CAIXA, GERAL. The selection travels with the service to row 2.
    QTest::mouseClick(j.SpeedButtonMoverAbaixo, Qt::LeftButton);
    QTest::mouseClick(j.SpeedButtonMoverAbaixo, Qt::LeftButton);
    QVERIFY(paralelas({ "PREFERENCIAL", "CAIXA", "GERAL" }));
    QCOMPARE(j.ListBoxAtendimento->currentIndex().row(), 2);
    QTest::mouseClick(j.SpeedButtonMoverAbaixo, Qt::LeftButton); // last row: nothing
    QVERIFY(paralelas({ "PREFERENCIAL", "CAIXA", "GERAL" }));
    QCOMPARE(m_cliente->atendimentosGuiche().Nomes(), QStringList({ "PREFERENCIAL", "CAIXA", "GERAL" }));
}

// The expected value is the rotation index after a click on row 2. With settings 0 and 2 the click
// moves it to that row; with 1, 3 and 4 it stays at -1.
void TstTForm1::cliqueNosAtendimentos_data()
{
    QTest::addColumn<int>("comportamento");
    QTest::addColumn<int>("rodizio");
    QTest::newRow("0") << 0 << 2;
    QTest::newRow("1") << 1 << -1;
    QTest::newRow("2") << 2 << 2;
    QTest::newRow("3") << 3 << -1;
    QTest::newRow("4") << 4 << -1;
}

void TstTForm1::cliqueNosAtendimentos()
{
    QFETCH(int, comportamento);
    QFETCH(int, rodizio);
    // The configuration field is eight bits wide while the data column is an int, hence the cast.
    // The value is set before exibir so that it is saved and read back with the rest.
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.comportamento = int8_t(comportamento); });
    m_cliente->atendimentosGuiche().Definir({ "A", "B", "C" }, -1);
    exibir();
    QListView *lista = m_janela->ListBoxAtendimento;
    lista->doItemsLayout();
    QTest::mouseClick(
        lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(2, 0)).center());
    QCOMPARE(m_cliente->atendimentosGuiche().IndiceRodizio(), rodizio);
}

// A double click on a service turns the filter of the waiting list on and another turns it off
// again, so both directions are checked from a known starting state.
void TstTForm1::duploCliqueAlternaFiltro()
{
    m_cliente->atendimentosGuiche().Definir({ "A", "B" }, -1);
    exibir();
    QListView *lista = m_janela->ListBoxAtendimento;
    const QPoint ponto = lista->visualRect(lista->model()->index(0, 0)).center();
    QVERIFY(!m_cliente->espera().FiltrarAtendimentoSelecionado());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QVERIFY(m_cliente->espera().FiltrarAtendimentoSelecionado());
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, ponto);
    QVERIFY(!m_cliente->espera().FiltrarAtendimentoSelecionado());
}

void TstTForm1::chamadaNesteGuiche()
{
    TForm1 &j = *m_janela;
    m_cliente->atendimentosGuiche().Definir({ "PREFERENCIAL", "GERAL" }, -1);
    ListaChamadasGuiche &chamadas = m_cliente->chamadasNesteGuiche();
    // Each call goes in at the top, so after both insertions P012 is at index 0 and G007 at index
    // 1.
    chamadas.inserirNoTopo(
        QStringLiteral("<sen>G007</sen><atd>OUTRO</atd><id>X2</id>"), QStringLiteral("G007"));
    chamadas.inserirNoTopo(
        QStringLiteral("<sen>P012</sen><atd>GERAL</atd><id>X1</id><nme>Ana</nme>"), QStringLiteral("P012"));

    // Qt emits activated only for a choice made by the user, so the test emits it itself with the
    // index of the chosen call.
    emit j.ComboBoxNesteGuiche->activated(0);
    QCOMPARE(j.ButtonConfirmarAtendimento->toolTip(),
        QStringLiteral("Confirmar atendimento da senha P012 neste guichê"));
    QCOMPARE(j.ButtonNesteGuicheRepetir->toolTip(), QStringLiteral("Repetir chamado da senha P012"));
    // The hint joins the fields that are present. G007 below has no name field, so its hint has
    // three parts and no trailing comma.
    QCOMPARE(j.ComboBoxNesteGuiche->toolTip(), QStringLiteral("P012, GERAL, X1, Ana"));
    QCOMPARE(j.ComboBoxConfirmarAtendimento->currentText(), QStringLiteral("GERAL"));

    emit j.ComboBoxNesteGuiche->activated(1);
    QCOMPARE(j.ComboBoxNesteGuiche->toolTip(), QStringLiteral("G007, OUTRO, X2"));
    // The previous choice left "GERAL" in this box. A service that is not offered must clear it,
    // or the operator would confirm the wrong one.
    QCOMPARE(j.ComboBoxConfirmarAtendimento->currentIndex(), -1); // service not in the list
}

void TstTForm1::dicaDaListaDeEspera()
{
    TForm1 &j = *m_janela;
    ModeloListaSenha &espera = m_cliente->espera().LinhasSenha();
    espera.substituir({ "P012", "P013" }, { "P012|7|ID1|Maria|1", "P013|7|ID2||" });
    j.show();
    QTest::mouseClick(
        j.ListBoxSenha->viewport(), Qt::LeftButton, {}, j.ListBoxSenha->visualRect(espera.index(0)).center());
    // The hint is made of number, identifier and name; the service code 7 is left out. The second
    // row has an empty name and gives just "P013, ID2".
    QCOMPARE(j.ListBoxSenha->toolTip(), QStringLiteral("P012, ID1, Maria"));
    QTest::mouseClick(
        j.ListBoxSenha->viewport(), Qt::LeftButton, {}, j.ListBoxSenha->visualRect(espera.index(1)).center());
    QCOMPARE(j.ListBoxSenha->toolTip(), QStringLiteral("P013, ID2"));
    j.ListBoxSenha->clearSelection();
    // Clearing the selection is not a click, so the handler is called directly. With nothing
    // selected it must empty the hint and not keep that of the last ticket.
    j.ListBoxSenhaClick();
    QCOMPARE(j.ListBoxSenha->toolTip(), QString());
}

// Each row pairs a menu item and a configured server host with the exact program and arguments
// expected, or with an empty program when nothing may start.
void TstTForm1::ferramentasServidor_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("programa"); // empty: nothing started
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("ping") << "MenuItemPing1"
                          << "10.0.0.5"
                          << "ping" << QStringList { "-c", "10", "10.0.0.5" };
    QTest::newRow("ping local") << "MenuItemPing1"
                                << "localhost"
                                << "ping" << QStringList { "-c", "10", "localhost" };
    // A host that begins with "-" would be read by the program as an option and not as an address,
    // so no process is started at all.
    QTest::newRow("ping com host que parece opção") << "MenuItemPing1"
                                                    << "-f"
                                                    << "" << QStringList();
    QTest::newRow("acesso remoto") << "MenuItemAcessoRemoto"
                                   << "servidor.lan"
                                   << "vncviewer" << QStringList { "servidor.lan" };
    // For the local machine the viewer starts without a host argument, and the comparison ignores
    // case. Ping, by contrast, still receives "localhost" as its argument.
    QTest::newRow("acesso remoto LOCALHOST") << "MenuItemAcessoRemoto"
                                             << "LOCALHOST"
                                             << "vncviewer" << QStringList();
    QTest::newRow("acesso remoto 127.0.0.1") << "MenuItemAcessoRemoto"
                                             << "127.0.0.1"
                                             << "vncviewer" << QStringList();
    QTest::newRow("acesso remoto com host que parece opção") << "MenuItemAcessoRemoto"
                                                             << "-via"
                                                             << "" << QStringList();
}

void TstTForm1::ferramentasServidor()
{
    QFETCH(QString, item);
    QFETCH(QString, host);
    QFETCH(QString, programa);
    QFETCH(QStringList, argumentos);
    Ajustar(*m_cliente, [&](TConfiguracao &v) { v.host_ip = host; });
    QAction *acao = m_janela->findChild<QAction *>(item);
    QVERIFY(acao);
    acao->trigger();
    // For a refused host the record must be empty. In the other rows exactly one start is
    // expected, so a second process would also fail the test.
    if (programa.isEmpty()) {
        QVERIFY(m_processos->chamadas.isEmpty());
        return;
    }
    QCOMPARE(m_processos->chamadas.size(), 1);
    QCOMPARE(m_processos->chamadas.at(0).programa, programa);
    QCOMPARE(m_processos->chamadas.at(0).argumentos, argumentos);
}

void TstTForm1::ocultarExibirTamanhoOriginal()
{
    TForm1 &j = *m_janela;
    exibir();
    acaoPorNome("MenuItemOcultarJanela2")->trigger();
    QVERIFY(!j.isVisible());

    acaoPorNome("MenuItemExibirJanela2")->trigger();
    QVERIFY(j.isVisible());
    QVERIFY(j.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!(j.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
    // Opening the popup returns the window to normal mode.
    emit j.QuorvelPopupMenu->aboutToShow();
    // Changing window flags makes Qt hide the window, so whoever removes the flag must show the
    // window again. The next check covers that.
    QVERIFY(!(j.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(j.isVisible());

    // Changes size, position and state, so that the menu item has all three to undo.
    j.resize(900, 700);
    j.move(200, 120);
    j.showMinimized();
    acaoPorNome("MenuItemRestaurarTamanhoOriginalJanela")->trigger();
    // The window returns to its designed size at a fixed place, 50 by 50, whatever its position
    // was before.
    QTRY_COMPARE(j.size(), QSize(500, 440));
    QCOMPARE(j.pos(), QPoint(50, 50));
    QVERIFY(j.isVisible());
    QVERIFY(!j.isMinimized());
    QVERIFY(j.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TstTForm1::sairFechaEAvisa()
{
    exibir();
    QSignalSpy fechada(m_janela.get(), &TForm1::janelaFechada);
    acaoPorNome("SairMenuItem")->trigger();
    QCOMPARE(fechada.size(), 1);
    QVERIFY(!m_janela->isVisible());
}

void TstTForm1::janelasAbertasPeloMenu()
{
    TForm1 &j = *m_janela;
    Formularios f;
    f.Form1 = &j;
    // The forms get the window as parent and are deleted together with it, so the test does not
    // free them.
    f.Form3 = new TForm3(*m_cliente, &j);
    f.Form6 = new TForm6(&j);
    f.Form8 = new TForm8(*m_cliente, &j);
    f.Form13 = new TForm13(&j);
    j.definirFormularios(f);
    exibir();

    // "Sobre" and "Novidades" are modal, with JanelaLivre false while up.
    for (QDialog *dialogo : std::initializer_list<QDialog *> { f.Form3, f.Form6 }) {
        // Both flags start with the value that would fail the test, so a dialog that never opens
        // cannot pass unnoticed.
        bool livreDurante = true;
        bool abriu = false;
        // trigger does not return while a modal dialog is open. The timer fires inside the
        // dialog's own event loop, records what is true at that moment and accepts the dialog,
        // which lets trigger return. Without the accept the test would hang.
        QTimer::singleShot(0, this, [&] {
            abriu = dialogo->isVisible() && QApplication::activeModalWidget() == dialogo;
            livreDurante = m_cliente->janelas().JanelaLivre();
            dialogo->accept();
        });
        (dialogo == f.Form3 ? j.SobreMenuItem : j.MenuItemNovidades)->trigger();
        QVERIFY2(abriu, qPrintable(dialogo->objectName()));
        QVERIFY(!livreDurante);
        QVERIFY(m_cliente->janelas().JanelaLivre());
    }

    // "Mensagens de comunicação" is not modal.
    j.MenuItemMsgComunicServidor->trigger();
    QVERIFY(f.Form13->isVisible());
    QVERIFY(!f.Form13->isModal());
    // F7 and the popup item show the print-at-server window.
    QTest::keyRelease(&j, Qt::Key_F7);
    QVERIFY(f.Form8->isVisible());

    // Its position is kept as it moves: a save before closing writes it.
    f.Form8->move(123, 77);
    QTRY_COMPARE(f.Form8->pos(), QPoint(123, 77));
    QVERIFY(m_cliente->configuracao().Salvar());
    // The file is loaded into separate values, so the position is known to have been written and
    // not just kept in the client's memory.
    TConfiguracao lido;
    QVERIFY(ArquivoConfiguracao::Carregar(m_cliente->configuracao().Arquivo(), lido));
    QCOMPARE(QPoint(lido.form_imprimir_left, lido.form_imprimir_top), QPoint(123, 77));
}

void TstTForm1::geometriaAcompanhaConfiguracao()
{
    TForm1 &j = *m_janela;
    QCOMPARE(m_cliente->configuracao().Valores().form_width, 500);
    QCOMPARE(m_cliente->configuracao().Valores().form_height, 440);
    j.show();
    j.move(123, 45);
    j.resize(640, 480);
    // Moves and resizes arrive as events, so the first value of each pair is waited for. The
    // second comes with the same event and can be compared at once.
    QTRY_COMPARE(m_cliente->configuracao().Valores().form_left, 123);
    QCOMPARE(m_cliente->configuracao().Valores().form_top, 45);
    QTRY_COMPARE(m_cliente->configuracao().Valores().form_width, 640);
    QCOMPARE(m_cliente->configuracao().Valores().form_height, 480);
}

// OK in the configuration dialog: the desk field, the title and the
// typed-number field follow at once, as the desk in the commands does.
void TstTForm1::okNaConfiguracaoAtualizaAJanela()
{
    TForm1 &j = *m_janela;
    Formularios f;
    f.Form1 = &j;
    ImpressorasAusentes impressoras;
    f.Form2 = new TForm2(*m_cliente, impressoras, &j);
    j.definirFormularios(f);
    exibir();
    QCOMPARE(j.windowTitle(), QStringLiteral("Quorvel Cliente 3.9.1 - 1 - ana"));
    QVERIFY(j.ChamarNumeroLabel->isHidden());

    bool abriu = false;
    // The timer runs inside the modal dialog's loop, edits two settings and clicks OK. That closes
    // the dialog and lets the trigger below return, so the checks after it see the window already
    // updated.
    QTimer::singleShot(0, this, [&] {
        abriu = f.Form2->isVisible();
        f.Form2->ComboBoxGuiche->setEditText(QStringLiteral("Caixa 12"));
        f.Form2->CheckBoxChamarNumeroEspecifico->setChecked(true);
        f.Form2->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click();
    });
    j.ConfiguracaoMenuItem->trigger();
    QVERIFY(abriu);
    QCOMPARE(m_cliente->configuracao().Valores().guiche_id, QStringLiteral("Caixa 12"));
    QCOMPARE(j.EditGuiche->text(), QStringLiteral("Caixa 12"));
    QCOMPARE(j.windowTitle(), QStringLiteral("Quorvel Cliente 3.9.1 - Caixa 12 - ana"));
    QVERIFY(!j.ChamarNumeroLabel->isHidden());
    QVERIFY(!j.EditChamar->isHidden());
}

// The first showing loads the forwarding servers; the button runs the
// forward, whose dialog takes the window out of "stay on top".
void TstTForm1::encaminharPeloBotao()
{
    TForm1 &j = *m_janela;
    {
        // The inner block closes the file, and so flushes it, before the first showing reads it.
        QFile f(m_cliente->DiretorioDados() + QStringLiteral("QuorvelCliEncServidor.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("10.0.0.9:6502\n");
    }
    exibir();
    // The list starts with the local server, followed by the address from the file.
    QCOMPARE(m_cliente->encaminhamento().ListaServidoresEncaminhamento,
        QStringList({ "127.0.0.1:6502", "10.0.0.9:6502" }));
    // Showing the window from the menu sets the stay-on-top flag, so finding it gone later must be
    // the effect of the forward.
    acaoPorNome("MenuItemExibirJanela2")->trigger();
    QVERIFY(j.windowFlags() & Qt::WindowStaysOnTopHint);

    m_cliente->servidor().setModoHttp(true);
    m_cliente->chamador().InserirChamadaNesteGuiche("G009", "GERAL", "1", "ID9", "MARIA");
    QSignalSpy acoes(&m_cliente->acoes(), &AcoesOperador::acaoPedida);
    // Without a connection the button is disabled, and click() on a disabled button does nothing.
    j.ButtonEncaminharSenha->setEnabled(true);
    j.ButtonEncaminharSenha->click();
    QCOMPARE(acoes.size(), 1);
    QCOMPARE(acoes.first().at(0).value<AcaoOperador>(), AcaoOperador::EncaminharSenha);
    // The scripted dialog records the request, which must carry the whole list of servers loaded
    // at the first showing.
    QCOMPARE(m_dialogos->encaminhamentosPedidos.size(), 1);
    QCOMPARE(m_dialogos->encaminhamentosPedidos.first().servidores,
        m_cliente->encaminhamento().ListaServidoresEncaminhamento);
    QVERIFY(!(j.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(j.isVisible());
}

// Creates the application object and runs the private slots. The moc include that follows is
// needed because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstTForm1)
#include "tst_tform1.moc"
