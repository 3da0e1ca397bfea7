/*
 * Builds the operator's main window and keeps it in step with the client, which takes the
 * decisions. The constructor creates controls, menu and key routing, fixes the size and then
 * connects the client's signals. ligarPainel copies panel state onto the widgets and sends edits
 * back, while buttons, menu items and keys turn into AcaoOperador values passed to Executar. The
 * first showing, entered from showEvent or FormShow, starts the client's own start-up and is
 * followed by the images and the tray icon. Other windows are reached through m_formularios,
 * filled by definirFormularios.
 */
#include "ui/tform1.h"

#include "app/campoguiche.h"
#include "app/cliente.h"
#include "app/dicasnesteguiche.h"
#include "app/layoutjanela.h"
#include "app/legendaspopup.h"
#include "link/senhaespera.h"
#include "ports/processos.h"
#include "ports/versao.h"
#include "state/estadopainel.h"
#include "state/listachamadasguiche.h"
#include "state/selecao.h"
#include "ui/acessibilidade.h"
#include "ui/delegatelistboxatendimento.h"
#include "ui/delegatelistboxsenha.h"
#include "ui/delegatemsglistbox.h"
#include "ui/icones.h"
#include "ui/tform10.h"
#include "ui/tform11.h"
#include "ui/tform12.h"
#include "ui/tform13.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"
#include "ui/tform5.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tform9.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>

#include <iterator>

// Resources of a static library must be registered by hand.
static void registrarRecursosJanelas()
{
    // The macro declares the resource's initialiser, so it must be used outside any namespace;
    // inside quorvel it would name a function that does not exist there.
    Q_INIT_RESOURCE(janelas);
}

namespace quorvel {

namespace {

const QString DicaInicial = QStringLiteral("Dica: pressione o botão direito do mouse para outras opções.");
// In pixels, like the geometry AplicarLayout sets, so the text keeps its proportion to the
// controls whatever the screen's resolution in dots per inch.
constexpr int TamanhoFonte = 13; // pixels
constexpr int TamanhoFonteGrande = 19;

// Courier New, or the system's fixed-pitch font when it is missing: the font
// matching answers the typewriter hint with a monospace font. (Listing the
// system's families to ask would read every font before the first showing.)
QFont fonteFixa()
{
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setPixelSize(TamanhoFonte);
    return fonte;
}

// Makes a control inside `pai` and names it. The name is more than a label: AplicarLayout looks
// each control up by it, so a control renamed here but not in the layout is no longer placed.
template <typename T> T *criar(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// The menu owns the action it adds, so the pointer handed back is only for later use and is not to
// be deleted.
QAction *acao(QMenu *menu, const char *nome, const QString &texto)
{
    QAction *a = menu->addAction(texto);
    a->setObjectName(QLatin1String(nome));
    return a;
}

QMenu *submenu(QMenu *menu, const char *nome, const QString &titulo)
{
    QMenu *m = menu->addMenu(titulo);
    m->setObjectName(QLatin1String(nome));
    m->setAccessibleName(titulo); // the menu, once open, is read by its title
    return m;
}

// Menu texts are shown as given: "&" is not a mnemonic in a service name.
QString textoMenu(const QString &texto)
{
    // "A&B" becomes "A&&B", which the menu draws as "A&B". With a single "&" the sign would vanish
    // and B would be underlined as a shortcut.
    QString t = texto;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// These are the keys FormKeyUp acts on, and the two lists must agree. A key added here alone would
// be swallowed by the event filter without effect; one added there alone would work only where the
// focused control lets its release through to the window.
bool ehAtalho(int tecla)
{
    return tecla == Qt::Key_F8 || tecla == Qt::Key_F5 || tecla == Qt::Key_F7 || tecla == Qt::Key_R;
}

// The keys that open a context menu: the menu key, and Shift+F10.
bool ehTeclaMenu(const QKeyEvent *tecla)
{
    // The keypad flag is dropped before comparing, as it says where the key sits and not what is
    // held down. The comparison is exact otherwise: Ctrl+Shift+F10 does not open the menu.
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    return (tecla->key() == Qt::Key_Menu && modificadores == Qt::NoModifier)
        || (tecla->key() == Qt::Key_F10 && modificadores == Qt::ShiftModifier);
}

bool ehLocal(const QString &host)
{
    // Host names ignore case, so "LocalHost" matches as well; the numeric address has only one
    // spelling to compare.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
        || host == QLatin1String("127.0.0.1");
}

} // namespace

// The order of the steps matters. criarControles comes first because the key routing, the tab
// order, the spoken names and the layout all work on the widgets it makes, and the popup must
// exist before a right click or the tray icon asks for it.
TForm1::TForm1(Cliente &cliente, QWidget *parent)
    : QMainWindow(parent)
    , m_cliente(cliente)
{
    registrarRecursosJanelas();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(TituloAplicacao);
    setFont(fonteFixa());

    m_fundo = new QWidget(this);
    m_fundo->setObjectName(QStringLiteral("Fundo"));
    setCentralWidget(m_fundo);

    criarControles();
    criarPopup();
    rotearTeclas();
    ordenarTabulacao();
    nomearParaLeitores();

    // Laid-out size, kept for "Tamanho original da janela"; the window never
    // gets smaller. Start centred on the screen.
    m_tamanhoOriginal = LayoutJanela::tamanhoProjetado();
    setMinimumSize(m_tamanhoOriginal);
    resize(m_tamanhoOriginal);
    // Called by hand because resize() on a window not yet shown holds its resize event back until
    // the showing, and the controls need their places before that.
    AplicarLayout();
    if (const QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        // Integer halves: on a screen 1920 wide, a window 701 wide goes to 960 - 350 = 610.
        move(area.width() / 2 - m_tamanhoOriginal.width() / 2,
            area.height() / 2 - m_tamanhoOriginal.height() / 2);
    }
    // The start values of the window's geometry in the settings.
    guardarGeometria();
    EstadoConfiguracao &configuracao = m_cliente.configuracao();
    connect(&configuracao, &EstadoConfiguracao::geometriaCarregada, this, &TForm1::AplicarGeometriaCarregada);
    connect(
        &configuracao, &EstadoConfiguracao::configuracaoMudou, this, &TForm1::AplicarConfiguracaoNaJanela);
    connect(&m_cliente, &Cliente::configuracaoAplicada, this, &TForm1::AplicarOcultarJanela);
    connect(&m_cliente, &Cliente::exibicaoInicialPedida, this, &TForm1::AplicarExibicaoInicial);

    ligarPainel();

    // Tickets waiting with restaurar_janela on bring the window back.
    connect(&m_cliente, &Cliente::restauracaoJanelaPedida, this, &TForm1::MenuItemExibirJanelaClick);
    // The "exibir" action asked from outside the window.
    connect(&m_cliente, &Cliente::exibicaoJanelaPedida, this, &TForm1::MenuItemExibirJanelaClick);
    connect(&m_cliente, &Cliente::estiloNormalPedido, this, &TForm1::AplicarEstiloNormal);
    // Tickets waiting too long while the window is out of sight: one notice.
    connect(&m_cliente, &Cliente::avisoBandejaPedido, this, &TForm1::MostrarAvisoBandeja);
    // The window is not visible yet and the events report only later changes, so the client is
    // told the starting state here.
    informarVisibilidade();
    connect(&m_cliente, &Cliente::impressaoServidorPedida, this, &TForm1::MostrarImpressaoServidor);
}

void TForm1::definirFormularios(const Formularios &formularios)
{
    // The copy shares its windows with the caller's set, since each handle keeps its state behind
    // a shared pointer: a window built through one is the window the other returns.
    m_formularios = formularios;
    // TForm8 starts where the settings put it, and its position is kept in
    // the settings as it moves, so any save writes where it is now.
    m_formularios.Form8.quandoCriado([this](TForm8 *form8) {
        // A TForm8 built before the first showing is placed by AplicarGeometriaCarregada when the
        // loaded geometry arrives. One built later has missed that signal and takes its position
        // from the settings here.
        if (!m_primeiraExibicaoPendente) {
            const TConfiguracao &cfg = m_cliente.configuracao().Valores();
            form8->move(cfg.form_imprimir_left, cfg.form_imprimir_top);
        }
        // From here on eventFilter sees the Move events of TForm8 and stores its position.
        form8->installEventFilter(this);
    });
}

// Copies what the core decides (captions, enabled states, hints, field
// texts) onto the widgets, now and on every change, and writes the
// operator's edits back.
void TForm1::ligarPainel()
{
    // Each lambda below is used twice: called once with the present value and then connected to
    // the matching signal. A signal tells only of changes after the connection, so without the
    // first call a control would show its default until something changed.
    EstadoPainel &p = m_cliente.painel();
    const auto legenda = [this](const QString &texto) { ConectarDesconectarBitBtn->setText(texto); };
    const auto legendaMenu = [this](const QString &texto) { MenuItemConectarDesconectar->setText(texto); };
    // The button's image is first read once the window is up (MostrarIcones).
    const auto imagem = [this](const QString &nome) {
        // A change that comes before the images are shown can be dropped, because MostrarIcones
        // reads the present name from the panel when its time comes.
        if (m_iconesMostrados)
            AplicarImagemConectar(nome);
    };
    const auto botoes = [this](bool habilitados) {
        for (QPushButton *b :
            { ChamarBitBtn, ButtonRepetir, ButtonEncaminharSenha, ButtonNesteGuicheRepetir })
            b->setEnabled(habilitados);
    };
    const auto confirmar = [this](bool habilitado) { ButtonConfirmarAtendimento->setEnabled(habilitado); };
    const auto chamar = [this](const QString &texto) {
        // While the operator types, the panel's signal can bring the same text back. setText would
        // then throw the cursor to the end in the middle of an edit, so an equal text is left
        // alone.
        if (EditChamar->text() != texto)
            EditChamar->setText(texto);
    };
    const auto confirmacao = [this](const QString &texto) { EditConfirmacao->setText(texto); };
    const auto dicaCombo = [this](const QString &dica) { ComboBoxNesteGuiche->setToolTip(dica); };
    const auto dicaConfirmar = [this](const QString &dica) { ButtonConfirmarAtendimento->setToolTip(dica); };
    const auto indiceConfirmar
        = [this](int indice) { ComboBoxConfirmarAtendimento->setCurrentIndex(indice); };
    const auto indiceNesteGuiche = [this](int linha) { ComboBoxNesteGuiche->setCurrentIndex(linha); };

    legenda(p.legendaConectar());
    legendaMenu(p.legendaMenuConectar());
    botoes(p.botoesOperacao());
    confirmar(p.confirmarAtendimentoHabilitado());
    chamar(p.editChamar());
    confirmacao(p.editConfirmacao());
    dicaCombo(p.dicaNesteGuiche());
    dicaConfirmar(p.dicaConfirmarAtendimento());
    // Works only because criarControles has already given the combo box its model; an index set on
    // an empty box would be lost.
    indiceConfirmar(p.indiceConfirmarAtendimento());
    connect(&p, &EstadoPainel::legendaConectarMudou, this, legenda);
    connect(&p, &EstadoPainel::legendaMenuConectarMudou, this, legendaMenu);
    connect(&p, &EstadoPainel::imagemConectarMudou, this, imagem);
    connect(&p, &EstadoPainel::botoesOperacaoMudou, this, botoes);
    connect(&p, &EstadoPainel::confirmarAtendimentoHabilitadoMudou, this, confirmar);
    connect(&p, &EstadoPainel::editChamarMudou, this, chamar);
    connect(&p, &EstadoPainel::editConfirmacaoMudou, this, confirmacao);
    connect(&p, &EstadoPainel::dicaNesteGuicheMudou, this, dicaCombo);
    connect(&p, &EstadoPainel::dicaConfirmarAtendimentoMudou, this, dicaConfirmar);
    connect(&p, &EstadoPainel::indiceConfirmarAtendimentoMudou, this, indiceConfirmar);
    connect(&p, &EstadoPainel::mensagemSelecionada, this,
        [this] { MsgListBox->setCurrentIndex(m_cliente.mensagens().index(0)); });

    EditChamar->setMaxLength(EstadoPainel::TamanhoEditChamar);
    // textEdited and not textChanged: it fires for typing but not for setText, so a text the panel
    // puts in the field is not sent back to it.
    connect(EditChamar, &QLineEdit::textEdited, &p, &EstadoPainel::setEditChamar);
    // This signal also fires when the index is set from the panel. The round trip ends at the
    // combo box, which emits nothing when it is given the index it already has.
    connect(ComboBoxConfirmarAtendimento, qOverload<int>(&QComboBox::currentIndexChanged), &p,
        &EstadoPainel::setIndiceConfirmarAtendimento);

    ListaChamadasGuiche &chamadas = m_cliente.chamadasNesteGuiche();
    ComboBoxNesteGuiche->setModel(&chamadas);
    // Comes after setModel, which picks a row by itself when the model has any and would otherwise
    // override the list's own current row.
    indiceNesteGuiche(chamadas.indiceAtual());
    connect(&chamadas, &ListaChamadasGuiche::indiceAtualMudou, this, indiceNesteGuiche);
}

void TForm1::AplicarGeometriaCarregada()
{
    const TConfiguracao &cfg = m_cliente.configuracao().Valores();
    move(cfg.form_left, cfg.form_top);
    resize(cfg.form_width, cfg.form_height);
    // existente() keeps the loading of settings from building TForm8. If it is built later, the
    // callback in definirFormularios moves it to these same coordinates.
    if (TForm8 *form8 = m_formularios.Form8.existente())
        form8->move(cfg.form_imprimir_left, cfg.form_imprimir_top);
}

TForm1::~TForm1() = default;

// The controls are direct children of m_fundo, without a Qt layout. AplicarLayout and controleDe
// both rely on that, so a control nested in another container would be neither placed nor
// recognised.
void TForm1::criarControles()
{
    QWidget *f = m_fundo;
    QFont grande = font();
    grande.setPixelSize(TamanhoFonteGrande);

    ConectarDesconectarBitBtn = criar<QPushButton>(f, "ConectarDesconectarBitBtn");
    ConectarDesconectarBitBtn->setText(QStringLiteral("Conectar"));

    EditGuiche = criar<QLineEdit>(f, "EditGuiche");
    EditGuiche->setToolTip(QStringLiteral("Guichê"));
    EditGuiche->setAlignment(Qt::AlignCenter);
    EditGuiche->setFont(grande);
    ButtonGuicheDecrementa = criar<QPushButton>(f, "ButtonGuicheDecrementa");
    ButtonGuicheDecrementa->setText(QStringLiteral("<"));
    ButtonGuicheIncrementa = criar<QPushButton>(f, "ButtonGuicheIncrementa");
    ButtonGuicheIncrementa->setText(QStringLiteral(">"));

    ChamarBitBtn = criar<QPushButton>(f, "ChamarBitBtn");
    ChamarBitBtn->setText(QStringLiteral(" F8 Chamar"));
    ChamarBitBtn->setToolTip(QStringLiteral("Chama a próxima senha"));
    QFont negrito = grande;
    negrito.setBold(true);
    ChamarBitBtn->setFont(negrito);
    ChamarBitBtn->setIcon(IconeChamar());
    ButtonRepetir = criar<QPushButton>(f, "ButtonRepetir");
    ButtonRepetir->setText(QStringLiteral("R"));
    ButtonRepetir->setToolTip(QStringLiteral("Repetir última senha chamada"));

    LabelSenhaEmEspera = criar<QLabel>(f, "LabelSenhaEmEspera");
    LabelSenhaEmEspera->setText(QStringLiteral("Senhas em espera:"));
    LabelSenhaEmEspera->setAlignment(Qt::AlignCenter);
    ListBoxSenha = criar<QListView>(f, "ListBoxSenha");
    ListBoxSenha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxSenha->setModel(&m_cliente.espera().LinhasSenha());
    // The selection is kept by ListaEspera and not by the view, so the client reads the chosen row
    // without touching a widget. It must be set after setModel, which gives the view a new
    // selection model of its own. The services list below follows the same order.
    ListBoxSenha->setSelectionModel(&m_cliente.espera().SelecaoSenha());
    // setItemDelegate does not take ownership; the list, given as parent, is what frees the
    // delegate.
    ListBoxSenha->setItemDelegate(new DelegateListBoxSenha(ListBoxSenha));
    ListBoxSenha->setUniformItemSizes(true);

    LabelTipoAtendimento = criar<QLabel>(f, "LabelTipoAtendimento");
    LabelTipoAtendimento->setText(QStringLiteral("Tipo de Atendimento:"));
    LabelTipoAtendimento->setAlignment(Qt::AlignCenter);
    ListBoxAtendimento = criar<QListView>(f, "ListBoxAtendimento");
    ListBoxAtendimento->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AtendimentosGuiche &atendimentos = m_cliente.atendimentosGuiche();
    ListBoxAtendimento->setModel(atendimentos.modelo());
    ListBoxAtendimento->setSelectionModel(atendimentos.selecao());
    const auto modoSelecao = [this](bool multipla) {
        ListBoxAtendimento->setSelectionMode(
            multipla ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    };
    // Applied once for the present mode; the connection after it covers later changes between
    // single and multiple selection.
    modoSelecao(atendimentos.SelecaoMultipla());
    connect(&atendimentos, &AtendimentosGuiche::selecaoMultiplaMudou, this, modoSelecao);
    new DelegateListBoxAtendimento(m_cliente.espera(), ListBoxAtendimento);

    SpeedButtonSalvar = criar<QToolButton>(f, "SpeedButtonSalvar");
    SpeedButtonSalvar->setIcon(IconeSalvar());
    SpeedButtonMoverAcima = criar<QToolButton>(f, "SpeedButtonMoverAcima");
    SpeedButtonMoverAcima->setIcon(IconeAcima());
    SpeedButtonMoverAbaixo = criar<QToolButton>(f, "SpeedButtonMoverAbaixo");
    SpeedButtonMoverAbaixo->setIcon(IconeAbaixo());

    LabelNesteGuiche = criar<QLabel>(f, "LabelNesteGuiche");
    LabelNesteGuiche->setText(QStringLiteral("Neste guichê:"));
    ComboBoxNesteGuiche = criar<QComboBox>(f, "ComboBoxNesteGuiche");
    ButtonNesteGuicheRepetir = criar<QPushButton>(f, "ButtonNesteGuicheRepetir");
    ButtonNesteGuicheRepetir->setText(QStringLiteral("R"));
    ButtonNesteGuicheRepetir->setToolTip(QStringLiteral("Repetir chamado da senha"));
    ButtonEncaminharSenha = criar<QPushButton>(f, "ButtonEncaminharSenha");
    ButtonEncaminharSenha->setText(QStringLiteral("Encaminhar"));

    ChamarNumeroLabel = criar<QLabel>(f, "ChamarNumeroLabel");
    ChamarNumeroLabel->setText(QStringLiteral("Chamar número:"));
    EditChamar = criar<QLineEdit>(f, "EditChamar");
    EditChamar->setMaxLength(20);

    ButtonConfirmarAtendimento = criar<QPushButton>(f, "ButtonConfirmarAtendimento");
    ButtonConfirmarAtendimento->setText(QStringLiteral("Confirmar Atendimento"));
    EditConfirmacao = criar<QLineEdit>(f, "EditConfirmacao");
    EditConfirmacao->setReadOnly(true);
    EditConfirmacao->setAlignment(Qt::AlignCenter);
    ComboBoxConfirmarAtendimento = criar<QComboBox>(f, "ComboBoxConfirmarAtendimento");
    ComboBoxConfirmarAtendimento->setToolTip(QStringLiteral("Atendimento a confirmar"));
    // The model of ListBoxAtendimento again, so a row number means the same service in both, and a
    // change of order shows in both at once.
    ComboBoxConfirmarAtendimento->setModel(atendimentos.modelo());
    ButtonAusente = criar<QPushButton>(f, "ButtonAusente");
    ButtonAusente->setText(QStringLiteral("Ausente"));

    MsgListBox = criar<QListView>(f, "MsgListBox");
    MsgListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MsgListBox->setModel(&m_cliente.mensagens());
    MsgListBox->setItemDelegate(new DelegateMsgListBox(MsgListBox));
    // A line longer than the list is read in its hint (a click), as in a
    // plain list box: no horizontal scroll bar, which every new message laid
    // out and repainted with the window behind it.
    MsgListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont fonteMensagens = font();
    fonteMensagens.setBold(true);
    MsgListBox->setFont(fonteMensagens);
    QPalette paleta = MsgListBox->palette();
    paleta.setColor(QPalette::Text, Qt::red);
    MsgListBox->setPalette(paleta);

    // What belongs to the window itself.
    connect(ButtonGuicheDecrementa, &QPushButton::clicked, this, &TForm1::ButtonGuicheDecrementaClick);
    connect(ButtonGuicheIncrementa, &QPushButton::clicked, this, &TForm1::ButtonGuicheIncrementaClick);
    // textChanged and not textEdited, because the \"<\" and \">\" buttons change the field through
    // setText and must pass through EditGuicheChange as typing does.
    connect(EditGuiche, &QLineEdit::textChanged, this, &TForm1::EditGuicheChange);
    connect(SpeedButtonMoverAcima, &QToolButton::clicked, this, &TForm1::SpeedButtonMoverAcimaClick);
    connect(SpeedButtonMoverAbaixo, &QToolButton::clicked, this, &TForm1::SpeedButtonMoverAbaixoClick);
    connect(SpeedButtonSalvar, &QToolButton::clicked, this, &TForm1::SpeedButtonSalvarClick);
    connect(ListBoxAtendimento, &QListView::clicked, this, &TForm1::ListBoxAtendimentoClick);
    connect(ListBoxSenha, &QListView::clicked, this, &TForm1::ListBoxSenhaClick);
    connect(MsgListBox, &QListView::clicked, this, &TForm1::MsgListBoxClick);
    // activated fires only when the operator picks a row, even the row already shown. The rows set
    // through indiceNesteGuiche therefore do not come back as a choice.
    connect(
        ComboBoxNesteGuiche, qOverload<int>(&QComboBox::activated), this, &TForm1::ComboBoxNesteGuicheChange);

    // The operations behind the buttons.
    AcoesOperador *acoes = &m_cliente.acoes();
    // acoes is both the context and the captured pointer, so each of these connections ends
    // together with the object it would call.
    connect(ConectarDesconectarBitBtn, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::ConectarDesconectar); });
    connect(ChamarBitBtn, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::ChamarProxima); });
    connect(ButtonRepetir, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::RepetirChamada); });
    connect(ButtonNesteGuicheRepetir, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::RepetirChamadaNesteGuiche); });
    connect(ButtonAusente, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::InformarAusente); });
    connect(ButtonEncaminharSenha, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::EncaminharSenha); });
    connect(ButtonConfirmarAtendimento, &QPushButton::clicked, acoes,
        [acoes] { acoes->Executar(AcaoOperador::ConfirmarAtendimento); });

    // A right click on labels, buttons, the message list and the background
    // opens the popup menu; the waiting list opens it only over a row.
    auto popupEm = [this](QWidget *w, QWidget *origem) {
        // `origem` is the widget whose coordinates the signal uses. For a plain control that is
        // the control itself; for a list it is the viewport, which is why MsgListBox is passed
        // with its viewport below.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
            [this, origem](const QPoint &p) { abrirPopup(origem->mapToGlobal(p)); });
    };
    popupEm(m_fundo, m_fundo);
    for (QWidget *w : std::initializer_list<QWidget *> { ConectarDesconectarBitBtn, ButtonGuicheDecrementa,
             ButtonGuicheIncrementa, ChamarBitBtn, ButtonRepetir, LabelSenhaEmEspera, LabelTipoAtendimento,
             SpeedButtonSalvar, SpeedButtonMoverAcima, SpeedButtonMoverAbaixo, LabelNesteGuiche,
             ButtonNesteGuicheRepetir, ButtonEncaminharSenha, ChamarNumeroLabel, ButtonConfirmarAtendimento,
             ButtonAusente }) {
        popupEm(w, w);
        // Remembered for eventFilter, which opens the menu for these controls while they are
        // disabled and the signal connected above does not come.
        m_controlesComPopup.insert(w);
    }
    popupEm(MsgListBox, MsgListBox->viewport());
    // Kept out of popupEm because a right click here must first find and select a row, which
    // ListBoxSenhaMouseDown does.
    ListBoxSenha->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListBoxSenha, &QWidget::customContextMenuRequested, this, &TForm1::ListBoxSenhaMouseDown);
}

// Builds the one menu that the window and the tray icon share. Items whose captions depend on the
// selected ticket or service get an empty or provisional text here, and QuorvelPopupMenuPopup
// fills them in.
void TForm1::criarPopup()
{
    QMenu *p = QuorvelPopupMenu = new QMenu(this);
    p->setObjectName(QStringLiteral("QuorvelPopupMenu"));

    MenuItemTitulo = acao(p, "MenuItemTitulo", TituloAplicacao);
    // Disabled, so it serves as a heading: it cannot be chosen, and opening the menu from the
    // keyboard passes over it.
    MenuItemTitulo->setEnabled(false);
    p->addSeparator();
    MenuItemConectarDesconectar = acao(p, "MenuItemConectarDesconectar", QStringLiteral("Conectar"));
    ConfiguracaoMenuItem = acao(p, "ConfiguracaoMenuItem", QStringLiteral("Configuração"));
    MenuItemImprimirSenhaServidor
        = acao(p, "MenuItemImprimirSenhaServidor", QStringLiteral("Imprimir senha no servidor"));
    MenuItemImportarListaNomesAssociados = acao(
        p, "MenuItemImportarListaNomesAssociados", QStringLiteral("Importar lista de nomes associados"));
    UltimoNumeroMenuItem = acao(p, "UltimoNumeroMenuItem", QStringLiteral("Último número chamado"));
    p->addSeparator();

    MenuItemReiniciaContador = submenu(p, "MenuItemReiniciaContador", QStringLiteral("Reinicia contador"));
    ReiniciaAtualMenuItem = acao(MenuItemReiniciaContador, "ReiniciaAtualMenuItem", QStringLiteral("-"));
    MenuItemReiniciaContador->addSeparator();
    ReiniciaTodosMenuItem = acao(MenuItemReiniciaContador, "ReiniciaTodosMenuItem", QStringLiteral("Todos"));
    p->addSeparator();

    MenuItemImpressaoSenha = submenu(p, "MenuItemImpressaoSenha", QStringLiteral("Impressão de senha"));
    MenuItemBloquearImpressao
        = acao(MenuItemImpressaoSenha, "MenuItemBloquearImpressao", QStringLiteral("Bloquear"));
    MenuItemDesbloquearImpressao
        = acao(MenuItemImpressaoSenha, "MenuItemDesbloquearImpressao", QStringLiteral("Desbloquear"));
    p->addSeparator();

    QMenu *s = MenuItemSenha = submenu(p, "MenuItemSenha", QStringLiteral("Senha"));
    MenuItemAssocNomeSenha = acao(s, "MenuItemAssocNomeSenha", QString());
    s->addSeparator();
    MenuItemChamarSenha = acao(s, "MenuItemChamarSenha", QString());
    s->addSeparator();
    MenuItemChamarSenhaSemRetirarFila = acao(s, "MenuItemChamarSenhaSemRetirarFila", QString());
    MenuItemChamarSenhaRetirarFila = acao(s, "MenuItemChamarSenhaRetirarFila", QString());
    MenuItemChamarSenhaEspecial = acao(s, "MenuItemChamarSenhaEspecial", QString());
    s->addSeparator();
    MenuItemAlterarAtendimento = acao(s, "MenuItemAlterarAtendimento", QString());
    s->addSeparator();
    MenuItemExcluirSenha = acao(s, "MenuItemExcluirSenha", QString());
    p->addSeparator();

    SobreMenuItem = acao(p, "SobreMenuItem", QStringLiteral("Sobre"));
    MenuItemLog = acao(p, "MenuItemLog", QStringLiteral("Log"));
    MenuItemNovidades = acao(p, "MenuItemNovidades", QStringLiteral("Novidades"));
    p->addSeparator();

    QMenu *v = MenuItemServidor = submenu(p, "MenuItemServidor", QStringLiteral("Servidor"));
    MenuItemServidorLetreiro = acao(v, "MenuItemServidorLetreiro", QStringLiteral("Novo texto do letreiro"));
    v->addSeparator();
    MenuItemVlcParar = acao(v, "MenuItemVlcParar", QStringLiteral("VLC - Parar"));
    MenuItemVlcExecutar = acao(v, "MenuItemVlcExecutar", QStringLiteral("VLC - Executar"));
    v->addSeparator();
    MenuItemAcessoRemoto = acao(v, "MenuItemAcessoRemoto", QStringLiteral("Acesso remoto"));
    MenuItemPing1 = acao(v, "MenuItemPing1", QStringLiteral("Ping"));
    v->addSeparator();
    MenuItemServidorReiniciar = acao(v, "MenuItemServidorReiniciar", QStringLiteral("Reiniciar"));
    MenuItemServidorDesligar = acao(v, "MenuItemServidorDesligar", QStringLiteral("Desligar"));
    v->addSeparator();
    MenuItemMsgComunicServidor
        = acao(v, "MenuItemMsgComunicServidor", QStringLiteral("Mensagens de comunicação"));
    p->addSeparator();

    QMenu *j = MenuItemJanela = submenu(p, "MenuItemJanela", QStringLiteral("Janela"));
    MenuItemRestaurarTamanhoOriginalJanela
        = acao(j, "MenuItemRestaurarTamanhoOriginalJanela", QStringLiteral("Tamanho original da janela"));
    j->addSeparator();
    MenuItemExibirJanela2 = acao(j, "MenuItemExibirJanela2", QStringLiteral("Exibir"));
    MenuItemOcultarJanela2 = acao(j, "MenuItemOcultarJanela2", QStringLiteral("Ocultar"));
    p->addSeparator();

    SairMenuItem = acao(p, "SairMenuItem", QStringLiteral("Sair"));

    // Must stay below the last item it writes to, since it sets captions and enabled states
    // through these pointers.
    QuorvelPopupMenuPopup(); // plain captions until the menu first opens
    connect(p, &QMenu::aboutToShow, this, &TForm1::QuorvelPopupMenuPopup);

    AcoesOperador *acoes = &m_cliente.acoes();
    connect(MenuItemConectarDesconectar, &QAction::triggered, acoes,
        [acoes] { acoes->Executar(AcaoOperador::ConectarDesconectar); });
    connect(MenuItemImprimirSenhaServidor, &QAction::triggered, acoes,
        [acoes] { acoes->Executar(AcaoOperador::ImprimirSenhaServidor); });
    connect(SobreMenuItem, &QAction::triggered, this, &TForm1::SobreMenuItemClick);
    connect(MenuItemNovidades, &QAction::triggered, this, &TForm1::MenuItemNovidadesClick);
    connect(MenuItemAcessoRemoto, &QAction::triggered, this, &TForm1::MenuItemAcessoRemotoClick);
    connect(MenuItemPing1, &QAction::triggered, this, &TForm1::MenuItemPingClick);
    connect(MenuItemMsgComunicServidor, &QAction::triggered, this, &TForm1::MenuItemMsgComunicServidorClick);
    connect(MenuItemRestaurarTamanhoOriginalJanela, &QAction::triggered, this,
        &TForm1::MenuItemRestaurarTamanhoOriginalJanelaClick);
    connect(MenuItemExibirJanela2, &QAction::triggered, this, &TForm1::MenuItemExibirJanelaClick);
    connect(MenuItemOcultarJanela2, &QAction::triggered, this, &TForm1::MenuItemOcultarJanela2Click);
    connect(SairMenuItem, &QAction::triggered, this, &TForm1::SairMenuItemClick);
    connect(ConfiguracaoMenuItem, &QAction::triggered, this, &TForm1::ConfiguracaoMenuItemClick);
    // Calls and waiting tickets.
    const std::pair<QAction *, AcaoOperador> itensSenha[] = {
        { UltimoNumeroMenuItem, AcaoOperador::UltimoNumero },
        { ReiniciaAtualMenuItem, AcaoOperador::ReiniciarContador },
        { ReiniciaTodosMenuItem, AcaoOperador::ReiniciarContadores },
        { MenuItemAssocNomeSenha, AcaoOperador::AssociarNomeSenha },
        { MenuItemChamarSenha, AcaoOperador::ChamarSenha },
        { MenuItemChamarSenhaSemRetirarFila, AcaoOperador::ChamarSenhaSemRetirarFila },
        { MenuItemChamarSenhaRetirarFila, AcaoOperador::ChamarSenhaRetirarFila },
        { MenuItemChamarSenhaEspecial, AcaoOperador::ChamarSenhaEspecial },
        { MenuItemAlterarAtendimento, AcaoOperador::AlterarAtendimento },
        { MenuItemExcluirSenha, AcaoOperador::ExcluirSenha },
    };
    // `acao = acao` makes a copy for the inner lambda: a structured binding cannot be captured by
    // plain name in C++17, and the copy also outlives the loop and its array.
    for (const auto &[item, acao] : itensSenha)
        connect(item, &QAction::triggered, acoes, [acoes, acao = acao] { acoes->Executar(acao); });
    connect(MenuItemLog, &QAction::triggered, this, &TForm1::MenuItemLogClick);

    // Printing at the server and server administration.
    const auto executar = [acoes](QAction *item, AcaoOperador acao) {
        QObject::connect(item, &QAction::triggered, acoes, [acoes, acao] { acoes->Executar(acao); });
    };
    executar(MenuItemImportarListaNomesAssociados, AcaoOperador::ImportarListaNomes);
    executar(MenuItemServidorDesligar, AcaoOperador::DesligarServidor);
    executar(MenuItemServidorReiniciar, AcaoOperador::ReiniciarServidor);
    executar(MenuItemServidorLetreiro, AcaoOperador::LetreiroServidor);
    executar(MenuItemVlcExecutar, AcaoOperador::ExecutarVlc);
    executar(MenuItemVlcParar, AcaoOperador::PararVlc);
    executar(MenuItemBloquearImpressao, AcaoOperador::BloquearImpressao);
    executar(MenuItemDesbloquearImpressao, AcaoOperador::DesbloquearImpressao);
}

// Called from MostrarIcones, so until the first showing is over IconeBandeja is null, and code
// that uses it has to test for that. The menu must already exist; the tray icon uses it without
// owning it.
void TForm1::criarBandeja(const QIcon &icone)
{
    IconeBandeja = new QSystemTrayIcon(icone, this);
    IconeBandeja->setObjectName(QStringLiteral("IconeBandeja"));
    IconeBandeja->setToolTip(TituloAplicacao);
    IconeBandeja->setContextMenu(QuorvelPopupMenu);
    connect(IconeBandeja, &QSystemTrayIcon::messageClicked, this, &TForm1::MenuItemExibirJanelaClick);
    IconeBandeja->show();
}

void TForm1::MostrarAvisoBandeja(const QString &titulo, const QString &texto)
{
    // Two conditions, because a desktop may have a tray while the icon is not created yet. In
    // either case the notice still goes out, through avisoSemBandeja.
    if (bandejaDisponivel() && IconeBandeja)
        IconeBandeja->showMessage(titulo, texto, QSystemTrayIcon::Information);
    else
        emit avisoSemBandeja(titulo, texto);
}

bool TForm1::bandejaDisponivel() const
{
    // A value stored in m_bandejaDisponivel wins over the system's answer. Without one the system
    // is asked at each call, so the result can change while the program runs.
    return m_bandejaDisponivel.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void TForm1::OcultarJanela()
{
    // With a tray the icon can bring a hidden window back. Without one hide() would leave the
    // operator nothing to click, so the window is minimised and the client is told which way it
    // went.
    if (bandejaDisponivel()) {
        hide();
        return;
    }
    showMinimized();
    m_cliente.InformarJanelaMinimizadaSemBandeja();
}

// The order Tab follows: the top row from left to right, the two lists and
// the buttons beside them, the left block under the waiting list, the right
// block under the services, and the message list last.
void TForm1::ordenarTabulacao()
{
    QWidget *const ordem[] = { ConectarDesconectarBitBtn, EditGuiche, ButtonGuicheDecrementa,
        ButtonGuicheIncrementa, ChamarBitBtn, ButtonRepetir, ListBoxSenha, ListBoxAtendimento,
        SpeedButtonMoverAcima, SpeedButtonMoverAbaixo, SpeedButtonSalvar, ComboBoxNesteGuiche,
        ButtonNesteGuicheRepetir, ButtonEncaminharSenha, EditChamar, ButtonConfirmarAtendimento,
        EditConfirmacao, ComboBoxConfirmarAtendimento, ButtonAusente, MsgListBox };
    // The small image buttons take the focus from Tab like the others.
    for (QToolButton *b : { SpeedButtonMoverAcima, SpeedButtonMoverAbaixo, SpeedButtonSalvar })
        b->setFocusPolicy(Qt::StrongFocus);
    // Each call puts one control right after the one before it, so 20 controls take 19 calls. They
    // must run in this order, since each link builds on the previous one.
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
}

// What a screen reader says for each control: buttons read their captions;
// lists and fields the words of the label beside them, or of what they show
// when no label stands beside them; the image buttons what they do.
void TForm1::nomearParaLeitores()
{
    NomearPeloRotulo(LabelSenhaEmEspera, ListBoxSenha);
    NomearPeloRotulo(LabelTipoAtendimento, ListBoxAtendimento);
    NomearPeloRotulo(LabelNesteGuiche, ComboBoxNesteGuiche);
    NomearPeloRotulo(ChamarNumeroLabel, EditChamar);
    EditGuiche->setAccessibleName(QStringLiteral("Guichê"));
    ButtonGuicheDecrementa->setAccessibleDescription(QStringLiteral("Diminuir o número do guichê"));
    ButtonGuicheIncrementa->setAccessibleDescription(QStringLiteral("Aumentar o número do guichê"));
    NomearBotaoImagem(SpeedButtonMoverAcima, QStringLiteral("Subir atendimento"));
    NomearBotaoImagem(SpeedButtonMoverAbaixo, QStringLiteral("Descer atendimento"));
    NomearBotaoImagem(SpeedButtonSalvar, QStringLiteral("Salvar ordem"));
    EditConfirmacao->setAccessibleName(QStringLiteral("Código de confirmação"));
    ComboBoxConfirmarAtendimento->setAccessibleName(QStringLiteral("Atendimento a confirmar"));
    MsgListBox->setAccessibleName(QStringLiteral("Mensagens"));
}

// The control of the window that `objeto` is or belongs to (a list's
// viewport belongs to its list); null for anything else.
QWidget *TForm1::controleDe(QObject *objeto) const
{
    // Climbs from the object to the ancestor that sits directly on m_fundo. A click target such as
    // the viewport of ListBoxSenha has the list as its parent and the list has m_fundo, so the
    // list is returned. m_fundo itself climbs past the window and gives null.
    for (QObject *o = objeto; o; o = o->parent()) {
        if (o->parent() == m_fundo)
            return qobject_cast<QWidget *>(o);
    }
    return nullptr;
}

// Opens the menu a right click would open, at a place that fits the focused control: under the
// current row of a list, or at the centre of another control. A list without a current row gets it
// at its top left corner.
void TForm1::abrirPopupPeloTeclado(QWidget *controle)
{
    if (!controle)
        return;
    if (qobject_cast<QLineEdit *>(controle)) {
        // A text field keeps its own editing menu, as on a right click.
        QContextMenuEvent evento(QContextMenuEvent::Keyboard, controle->rect().center(),
            controle->mapToGlobal(controle->rect().center()));
        // This event passes through eventFilter as well. It is not caught a second time there,
        // because the keyboard branch leaves line edits out.
        QCoreApplication::sendEvent(controle, &evento);
        return;
    }
    QPoint ponto = controle->mapToGlobal(controle->rect().center());
    if (auto *lista = qobject_cast<QListView *>(controle)) {
        const QModelIndex atual = lista->currentIndex();
        ponto = lista->viewport()->mapToGlobal(QPoint(0, 0));
        if (atual.isValid()) {
            if (lista == ListBoxSenha) {
                // The current row may be unselected, while the menu's captions and operations go
                // by the selection. Selecting it first does for the keyboard what
                // ListBoxSenhaMouseDown does for the mouse.
                lista->selectionModel()->setCurrentIndex(atual, QItemSelectionModel::ClearAndSelect);
                ListBoxSenhaClick();
            }
            // Scrolled into view before measuring: visualRect counts from the viewport, and a row
            // out of view would open the menu away from the list.
            lista->scrollTo(atual);
            ponto = lista->viewport()->mapToGlobal(lista->visualRect(atual).bottomLeft());
        }
    }
    abrirPopup(ponto);
    // The keyboard goes on in the menu: its first item that can be chosen.
    const QList<QAction *> itens = QuorvelPopupMenu->actions();
    // popup() has returned without waiting for a choice, and aboutToShow has run by then, so the
    // enabled states read here already match the present selection.
    for (QAction *item : itens) {
        if (item->isEnabled() && !item->isSeparator() && item->isVisible()) {
            QuorvelPopupMenu->setActiveAction(item);
            break;
        }
    }
}

void TForm1::rotearTeclas()
{
    // Key releases of these controls reach FormKeyUp as the window's own do.
    // Every other control of the window swallows F8, F5, F7 and R releases
    // (no control acts on them) so they never bubble up to the window.
    m_controlesRoteados = { ConectarDesconectarBitBtn, MsgListBox, ChamarBitBtn, EditChamar,
        ListBoxAtendimento, ComboBoxConfirmarAtendimento, ButtonRepetir, ListBoxSenha, EditConfirmacao,
        ButtonEncaminharSenha, ComboBoxNesteGuiche };
    // The search covers all levels, so the viewports inside the lists are watched too, and double
    // clicks arrive there. A control created after this call would have no filter until one is
    // installed on it.
    const QList<QWidget *> filhos = m_fundo->findChildren<QWidget *>();
    for (QWidget *w : filhos)
        w->installEventFilter(this);
}

// Sees events before the controls under m_fundo do, and the moves of TForm8. Returning true ends
// an event here. The double-click branches act and then fall through to the base class, so the
// list still handles the click itself.
bool TForm1::eventFilter(QObject *objeto, QEvent *evento)
{
    // existente() avoids building TForm8 just to compare. It is null until the window exists, so
    // `objeto` is tested as well: two nulls would otherwise count as a match.
    if (evento->type() == QEvent::Move && objeto && objeto == m_formularios.Form8.existente()) {
        m_cliente.configuracao().GuardarPosicaoImprimir(m_formularios.Form8.existente()->pos());
        return false;
    }
    if (evento->type() == QEvent::KeyPress && ehTeclaMenu(static_cast<QKeyEvent *>(evento))) {
        if (QWidget *controle = controleDe(objeto)) {
            abrirPopupPeloTeclado(controle);
            return true;
        }
    } else if (evento->type() == QEvent::ContextMenu
        && static_cast<QContextMenuEvent *>(evento)->reason() == QContextMenuEvent::Keyboard
        && !qobject_cast<QLineEdit *>(objeto)) {
        // The platform's own menu-key event: the same as the key itself.
        if (QWidget *controle = controleDe(objeto)) {
            abrirPopupPeloTeclado(controle);
            return true;
        }
    }
    if (evento->type() == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (ehAtalho(tecla->key())) {
            // A key held down sends repeated releases, which are dropped so that one press gives
            // one operation. A control outside m_controlesRoteados, such as EditGuiche, has the
            // release swallowed without any action.
            if (!tecla->isAutoRepeat() && m_controlesRoteados.contains(objeto))
                FormKeyUp(tecla->key());
            return true;
        }
    } else if (evento->type() == QEvent::ContextMenu && m_controlesComPopup.contains(objeto)
        && !static_cast<QWidget *>(objeto)->isEnabled()) {
        // A disabled button gets no events of its own; the menu opens all the same.
        abrirPopup(static_cast<QContextMenuEvent *>(evento)->globalPos());
        return true;
    } else if (evento->type() == QEvent::MouseButtonDblClick && objeto == ListBoxAtendimento->viewport()
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        // Mouse events of a list go to its viewport, hence the comparison with viewport() and not
        // with the list.
        ListBoxAtendimentoDblClick();
    } else if (evento->type() == QEvent::MouseButtonDblClick && objeto == ListBoxSenha->viewport()
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        m_cliente.acoes().Executar(AcaoOperador::ChamarSenhaDireto);
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TForm1::keyReleaseEvent(QKeyEvent *evento)
{
    // Reached when the window or its background holds the focus. A shortcut released on a control
    // has ended in eventFilter, so one key press does not run its operation twice.
    if (!evento->isAutoRepeat() && FormKeyUp(evento->key())) {
        evento->accept();
        return;
    }
    QMainWindow::keyReleaseEvent(evento);
}

// Runs the operation behind a shortcut key and tells whether the key was one of its own.
// keyReleaseEvent uses the answer to pass other keys on; eventFilter has already sorted them with
// ehAtalho.
bool TForm1::FormKeyUp(int tecla)
{
    AcoesOperador &acoes = m_cliente.acoes();
    switch (tecla) {
    case Qt::Key_F8:
        acoes.Executar(AcaoOperador::ChamarProxima);
        return true;
    case Qt::Key_F5:
        acoes.Executar(AcaoOperador::ConectarDesconectar);
        return true;
    case Qt::Key_F7:
        acoes.Executar(AcaoOperador::ImprimirSenhaServidor);
        return true;
    case Qt::Key_R:
        acoes.Executar(AcaoOperador::RepetirChamada);
        return true;
    default:
        return false;
    }
}

void TForm1::resizeEvent(QResizeEvent *evento)
{
    QMainWindow::resizeEvent(evento);
    // Each side is raised on its own. With a laid-out size of 700 x 500, an event for 650 x 600
    // asks for 700 x 600 and leaves; the new resize event then does the layout and stores the
    // geometry, so the size that was too small is not kept.
    if (width() < m_tamanhoOriginal.width() || height() < m_tamanhoOriginal.height()) {
        resize(width() < m_tamanhoOriginal.width() ? m_tamanhoOriginal.width() : width(),
            height() < m_tamanhoOriginal.height() ? m_tamanhoOriginal.height() : height());
        return;
    }
    AplicarLayout();
    guardarGeometria();
}

void TForm1::moveEvent(QMoveEvent *evento)
{
    QMainWindow::moveEvent(evento);
    guardarGeometria();
}

void TForm1::guardarGeometria()
{
    // x() and y() include the window frame, width() and height() do not. move() and resize() count
    // the same way, so AplicarGeometriaCarregada can hand the stored numbers straight to them.
    m_cliente.configuracao().GuardarGeometriaJanela(QRect(x(), y(), width(), height()));
}

void TForm1::AplicarLayout()
{
    // The calculation starts from the designed geometry each time and not from where the controls
    // are now, so rounding does not add up over many resizes.
    const LayoutJanela::Geometrias g
        = LayoutJanela::Aplicar(LayoutJanela::projetado(), m_tamanhoOriginal, size());
    for (auto it = g.cbegin(); it != g.cend(); ++it) {
        // Only direct children are searched, which keeps the inner widgets of lists and combo
        // boxes out of it. A name in the layout without a control is skipped.
        if (auto *w = m_fundo->findChild<QWidget *>(it.key(), Qt::FindDirectChildrenOnly))
            w->setGeometry(it.value());
    }
}

void TForm1::showEvent(QShowEvent *evento)
{
    QMainWindow::showEvent(evento);
    informarVisibilidade();
    if (m_primeiraExibicaoPendente)
        primeiraExibicao(true);
}

void TForm1::hideEvent(QHideEvent *evento)
{
    QMainWindow::hideEvent(evento);
    informarVisibilidade();
}

void TForm1::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() == QEvent::WindowStateChange)
        informarVisibilidade();
}

// The core decides the tray notice from whether the operator sees the window.
void TForm1::informarVisibilidade()
{
    // Minimised counts as hidden although isVisible() stays true for a minimised window, hence the
    // two tests.
    m_cliente.DefinirJanelaOculta(!isVisible() || isMinimized());
}

// Runs the first showing without a show event, for a start in which the window must not appear
// before the client has decided. AplicarExibicaoInicial then calls show() itself if the window is
// wanted.
void TForm1::FormShow()
{
    if (m_primeiraExibicaoPendente)
        primeiraExibicao(false);
}

void TForm1::primeiraExibicao(bool dentroDeShowEvent)
{
    // Cleared before anything else: PrimeiraExibicao can lead to show(), whose showEvent would
    // otherwise start the first showing a second time.
    m_primeiraExibicaoPendente = false;
    m_dentroDeShowEvent = dentroDeShowEvent;
    EditConfirmacao->clear(); // the core starts from an empty code as well
    InicioConfiguracao inicio;
    // The position is the present one, but the size is the laid-out one, whatever size the window
    // has at this moment.
    inicio.janela = QRect(x(), y(), m_tamanhoOriginal.width(), m_tamanhoOriginal.height());
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        inicio.tela = tela->geometry().size();
    // TForm8's size centres it at start, whether or not it is built yet.
    const TForm8 *form8 = m_formularios.Form8.existente();
    inicio.janelaImprimir = form8 ? form8->size() : TForm8::TamanhoInicial;
    // The flag set above must hold during this call, because AplicarExibicaoInicial reads it when
    // the client announces its decision.
    m_cliente.PrimeiraExibicao(inicio);
    m_dentroDeShowEvent = false;
    MostrarIcones();
}

// Once the first showing has shown the window (or left it in the tray): the
// images, the first of which loads the image readers, and the tray icon, so
// that neither holds the window's first appearance.
void TForm1::MostrarIcones()
{
    if (m_iconesMostrados || m_fechada) // closed while the first showing waited: no tray icon
        return;
    // From now on the panel's image changes reach the button at once through ligarPainel; the name
    // read below catches up with those that came earlier.
    m_iconesMostrados = true;
    const QIcon icone(QStringLiteral(":/quorvel/quorvel-cliente.png"));
    setWindowIcon(icone);
    QApplication::setWindowIcon(icone);
    AplicarImagemConectar(m_cliente.painel().imagemConectar());
    criarBandeja(icone);
}

void TForm1::AplicarImagemConectar(const QString &nome)
{
    const QIcon icone(EstadoPainel::CaminhoImagem(m_cliente.DiretorioPrograma(), nome));
    // A null icon leaves the button with the image it already has.
    if (!icone.isNull())
        ConectarDesconectarBitBtn->setIcon(icone);
}

// The first showing decided: the window shows, or only the tray icon stays.
void TForm1::AplicarExibicaoInicial(bool oculta)
{
    if (oculta) {
        // Hiding a window from inside its own show event would cut into the showing, so it waits
        // for the event loop. When the window is to be seen and the show event is under way, there
        // is nothing left to do.
        if (m_dentroDeShowEvent)
            QTimer::singleShot(0, this, &TForm1::OcultarJanela);
        else
            OcultarJanela();
    } else if (!m_dentroDeShowEvent) {
        show();
    }
}

void TForm1::AtualizarTitulo()
{
    // Uses the text in the field and not the stored setting, so the title follows the desk number
    // as it is typed.
    setWindowTitle(TituloJanelaPrincipal(EditGuiche->text(), m_cliente.configuracao().NomeOperador()));
}

void TForm1::closeEvent(QCloseEvent *evento)
{
    // Runs before janelaFechada is emitted, so whoever listens to that signal finds the client
    // already told to finish.
    FormClose();
    evento->accept();
    emit janelaFechada();
}

void TForm1::FormClose()
{
    // Set before Encerrar, so that a first showing still under way finds it in MostrarIcones and
    // creates no tray icon for a closed window.
    m_fechada = true;
    m_cliente.Encerrar();
    // Null when the window closes before the images were shown.
    if (IconeBandeja)
        IconeBandeja->hide();
}

void TForm1::SairMenuItemClick()
{
    // Goes through closeEvent, so leaving by the menu and closing by the title bar end the
    // program's work in the same way.
    close();
}

void TForm1::SobreMenuItemClick()
{
    // The dialog is built inside the lambda, when the client runs it, and not while the menu item
    // is handled. Without a window behind the handle the click does nothing. The other dialogs
    // opened from the menu follow the same pattern.
    if (m_formularios.Form3.disponivel())
        m_cliente.ExibirJanelaModal([this] { m_formularios.Form3.obter()->exec(); });
}

void TForm1::MenuItemNovidadesClick()
{
    if (m_formularios.Form6.disponivel())
        m_cliente.ExibirJanelaModal([this] { m_formularios.Form6.obter()->exec(); });
}

void TForm1::MenuItemOcultarJanela2Click()
{
    OcultarJanela();
}

void TForm1::MenuItemExibirJanelaClick()
{
    // Changing a window flag hides a visible window, so the show() below is needed even when the
    // window was already on the screen. The flag stays until AplicarEstiloNormal removes it, which
    // happens when the popup opens or the client asks for it.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    show();
    raise();
    activateWindow();
}

void TForm1::MenuItemRestaurarTamanhoOriginalJanelaClick()
{
    // Leaves the maximised or minimised state first, so that the size and position set next apply
    // to the normal window.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    resize(m_tamanhoOriginal);
    move(50, 50);
    MenuItemExibirJanelaClick();
}

void TForm1::abrirPopup(const QPoint &posicaoGlobal)
{
    QuorvelPopupMenu->popup(posicaoGlobal);
}

void TForm1::AplicarEstiloNormal()
{
    if (windowFlags() & Qt::WindowStaysOnTopHint) {
        // Remembered because the next call hides the window. A window that was hidden before must
        // stay so, and one that was visible is shown and raised again.
        const bool visivel = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, false); // hides the window
        if (visivel) {
            show();
            raise();
        }
    }
}

// Brings the menu up to date with the current selection just before it opens, whether from the
// window or from the tray icon, since both raise aboutToShow.
void TForm1::QuorvelPopupMenuPopup()
{
    AplicarEstiloNormal();

    const ListaEspera &espera = m_cliente.espera();
    // Left without a value when no ticket is selected, which LegendasPopup can tell apart from a
    // ticket with an empty text.
    std::optional<QString> senha;
    const int linhaSenha = espera.SenhaSelecionada();
    // The selected row counts within the tickets on display, so it is looked up in that list.
    // value() gives an empty text for a row that is no longer there, where at() would stop the
    // program.
    if (linhaSenha >= 0)
        senha = espera.SenhasExibidas().value(linhaSenha);
    const AtendimentosGuiche &atendimentos = m_cliente.atendimentosGuiche();
    std::optional<QString> atendimento;
    if (atendimentos.LinhaSelecionada() >= 0)
        atendimento = atendimentos.NomeSelecionado();

    // The description of a service is passed as a function, so the calculation of the captions
    // needs no access to the client.
    const LegendasPopup l = LegendasPopup::Calcular(
        senha, m_cliente.configuracao().Valores().exibir_nome_associado_neste_guiche,
        [this](const QString &codigo) { return m_cliente.servidor().DescricaoAtendimento(codigo); },
        atendimentos.Quantidade(), atendimento);
    const std::pair<QAction *, const QString *> itens[] = {
        { MenuItemAssocNomeSenha, &l.AssocNomeSenha },
        { MenuItemChamarSenha, &l.ChamarSenha },
        { MenuItemChamarSenhaSemRetirarFila, &l.ChamarSenhaSemRetirarFila },
        { MenuItemChamarSenhaRetirarFila, &l.ChamarSenhaRetirarFila },
        { MenuItemChamarSenhaEspecial, &l.ChamarSenhaEspecial },
        { MenuItemAlterarAtendimento, &l.AlterarAtendimento },
        { MenuItemExcluirSenha, &l.ExcluirSenha },
    };
    // The table holds pointers into `l`, which lives until the end of the method, so no caption is
    // copied before textoMenu takes it.
    for (const auto &[item, texto] : itens) {
        item->setText(textoMenu(*texto));
        item->setEnabled(l.itensSenhaHabilitados);
    }
    ReiniciaAtualMenuItem->setText(textoMenu(l.ReiniciaAtual));
    MenuItemBloquearImpressao->setEnabled(l.impressaoHabilitada);
    MenuItemDesbloquearImpressao->setEnabled(l.impressaoHabilitada);
}

void TForm1::ListBoxSenhaClick()
{
    ListBoxSenha->setToolTip(m_cliente.espera().DicaSenhaSelecionada());
}

void TForm1::ListBoxSenhaMouseDown(const QPoint &posicao)
{
    const QModelIndex indice = ListBoxSenha->indexAt(posicao);
    // Over the empty part of the list there is no ticket to act on, so no menu opens.
    if (!indice.isValid())
        return;
    // The row is selected before the menu opens, because captions and operations go by the
    // selection and would otherwise refer to the ticket chosen before.
    if (QItemSelectionModel *s = ListBoxSenha->selectionModel())
        s->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    abrirPopup(ListBoxSenha->viewport()->mapToGlobal(posicao));
}

void TForm1::ListBoxAtendimentoClick(const QModelIndex &indice)
{
    // The row and the configured behaviour are handed over together; what a click means for the
    // selection is settled by AtendimentosGuiche and not by the window.
    if (indice.isValid())
        m_cliente.atendimentosGuiche().EscolhidoPeloOperador(
            indice.row(), m_cliente.configuracao().Valores().comportamento);
}

void TForm1::ListBoxAtendimentoDblClick()
{
    m_cliente.espera().AlternarFiltroAtendimentoSelecionado();
}

void TForm1::MsgListBoxClick(const QModelIndex &indice)
{
    if (indice.isValid())
        MsgListBox->setToolTip(indice.data().toString());
}

void TForm1::SpeedButtonMoverAcimaClick()
{
    // Rows count downward, so -1 moves the service towards the top and +1, in the method below,
    // towards the bottom.
    m_cliente.atendimentosGuiche().Mover(-1);
}

void TForm1::SpeedButtonMoverAbaixoClick()
{
    m_cliente.atendimentosGuiche().Mover(+1);
}

void TForm1::SpeedButtonSalvarClick()
{
    m_cliente.SalvarOrdemAtendimentos();
}

void TForm1::ConfiguracaoMenuItemClick()
{
    // The result of Executar is returned to AbrirConfiguracao, so the client and not the window
    // acts on what the dialog gives.
    if (m_formularios.Form2.disponivel())
        m_cliente.AbrirConfiguracao([this] { return m_formularios.Form2.obter()->Executar(); });
}

// What the window shows of the settings: the desk field, the title and the
// typed-number field follow every change.
void TForm1::AplicarConfiguracaoNaJanela()
{
    const TConfiguracao &cfg = m_cliente.configuracao().Valores();
    // setText would set off EditGuicheChange and move the cursor. Skipping an equal text ends the
    // round trip that begins when the operator types in this field and the settings announce the
    // change.
    if (EditGuiche->text() != cfg.guiche_id)
        EditGuiche->setText(cfg.guiche_id);
    AtualizarTitulo();
    ChamarNumeroLabel->setVisible(cfg.chamar_numero_especifico);
    EditChamar->setVisible(cfg.chamar_numero_especifico);
}

// OK in the configuration dialog: shown or hidden per ocultar_janela.
void TForm1::AplicarOcultarJanela()
{
    if (m_cliente.configuracao().Valores().ocultar_janela)
        OcultarJanela();
    else
        show();
}

void TForm1::MenuItemLogClick()
{
    if (m_formularios.Form5.disponivel())
        m_cliente.AbrirVisualizadorLog([this] { m_formularios.Form5.obter()->exec(); });
}

void TForm1::ButtonGuicheDecrementaClick()
{
    // Only the text is changed here; the textChanged signal takes the new number to
    // EditGuicheChange, which caps it, updates the title and stores it.
    EditGuiche->setText(GuicheDecrementado(EditGuiche->text()));
}

void TForm1::ButtonGuicheIncrementaClick()
{
    EditGuiche->setText(GuicheIncrementado(EditGuiche->text()));
}

void TForm1::EditGuicheChange()
{
    // While this holds, a change of the field is not taken as the operator's, so it is neither
    // written back to the settings nor put in the title here.
    if (m_cliente.janelas().CarregandoJanela())
        return;
    const QString texto = EditGuiche->text();
    const QString limitado = GuicheLimitado(texto);
    // GuicheLimitado must return its own result unchanged when given it again, or the setText
    // below would keep coming back. A text within the limit goes straight on to the title and the
    // settings.
    if (limitado != texto) {
        EditGuiche->setText(limitado); // comes back here with the capped text
        return;
    }
    AtualizarTitulo();
    m_cliente.configuracao().DefinirGuiche(texto);
}

void TForm1::ComboBoxNesteGuicheChange(int linha)
{
    if (linha < 0)
        return;
    ListaChamadasGuiche &chamadas = m_cliente.chamadasNesteGuiche();
    const QString registro = chamadas.entrada(linha);
    const DicasNesteGuiche d = DicasNesteGuiche::Calcular(ComboBoxNesteGuiche->itemText(linha), registro);
    // Kept in the list and not only in the combo box, so the row stays chosen when the client asks
    // which call is current.
    chamadas.setIndiceAtual(linha);
    EstadoPainel &painel = m_cliente.painel();
    painel.setDicaConfirmarAtendimento(d.confirmar);
    // indexOf gives -1 when the service is not among those of this desk, and the combo box then
    // shows no service instead of a wrong one.
    painel.setIndiceConfirmarAtendimento(int(m_cliente.atendimentosGuiche().Nomes().indexOf(d.atendimento)));
    ButtonNesteGuicheRepetir->setToolTip(d.repetir);
    painel.setDicaNesteGuiche(d.combo);
}

void TForm1::MenuItemPingClick()
{
    const QString host = m_cliente.configuracao().Valores().host_ip;
    // A host that reads as an option would change what the program does.
    if (host.startsWith(QLatin1Char('-')))
        return;
    // The arguments go as separate entries, not as one command line. \"-c 10\" makes ping stop by
    // itself after ten packets, so no process is left running.
    m_cliente.processos().iniciar(
        QStringLiteral("ping"), { QStringLiteral("-c"), QStringLiteral("10"), host });
}

void TForm1::MenuItemAcessoRemotoClick()
{
    const QString host = m_cliente.configuracao().Valores().host_ip;
    // The same test as in MenuItemPingClick, for the same reason: the host becomes an argument of
    // the program.
    if (host.startsWith(QLatin1Char('-')))
        return;
    QStringList argumentos;
    // For a host such as \"localhost\" the list stays empty and the viewer starts without a host;
    // another host is passed as its single argument.
    if (!ehLocal(host))
        argumentos << host;
    m_cliente.processos().iniciar(QStringLiteral("vncviewer"), argumentos);
}

void TForm1::MenuItemMsgComunicServidorClick()
{
    // obter() builds the window on the first request and returns the same one afterwards, so a
    // second click brings the open window to the front and does not make another.
    TForm13 *form13 = m_formularios.Form13.obter();
    if (!form13)
        return;
    form13->show();
    form13->raise();
    form13->activateWindow();
}

void TForm1::MostrarImpressaoServidor()
{
    // Built on the first request; by then definirFormularios has left its callback on the handle,
    // so the window is placed and watched before it is shown here.
    TForm8 *form8 = m_formularios.Form8.obter();
    if (!form8)
        return;
    form8->show();
    form8->raise();
    form8->activateWindow();
}

} // namespace quorvel
