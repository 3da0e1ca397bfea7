/*
 * Runs the window that prints tickets at the server: the operator picks services, a name, a number
 * and a printer, and the choices go to the Cliente in one call. A showing that the window system
 * did not cause calls FormShow, which copies services, printers and settings from the client into
 * the controls. Row i of the service list and entry i of m_codigos belong together, so they are
 * filled and emptied side by side. Changes to the check boxes and the printer go back to the
 * settings through guardarEscolhas, which m_preenchendo holds off during the fill.
 */
#include "ui/tform8.h"

#include "app/cliente.h"
#include "link/tatendimento.h"
#include "records/arquivosimpressao.h"
#include "ui/acessibilidade.h"
#include "ui/centralizar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// In a dialog, push buttons are auto-default unless told otherwise, and Enter in the name box
// would then click one of them. Switching that off keeps Enter in a field from printing.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

// Must cover the same keys as FormKeyUp: eventFilter swallows what lies in this range, so a key
// inside it without a case there would be lost. The comparison works because Qt numbers the
// function keys consecutively.
bool ehTeclaDaJanela(int tecla)
{
    return tecla >= Qt::Key_F4 && tecla <= Qt::Key_F10;
}

} // namespace

// The window keeps a reference to the client and its name box uses the model that NomesAssociados
// returns, so the client must outlive the window.
TForm8::TForm8(Cliente &cliente, QWidget *parent)
    : QDialog(parent)
    , m_cliente(cliente)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Imprimir senha no servidor"));
    setModal(false);

    ListBoxAtendimento = new QListWidget(this);
    ListBoxAtendimento->setObjectName(QStringLiteral("ListBoxAtendimento"));
    ListBoxAtendimento->setAccessibleName(QStringLiteral("Atendimentos"));
    CheckBoxMultiplasFilas = new QCheckBox(QStringLiteral("Múltiplas filas"), this);
    CheckBoxMultiplasFilas->setObjectName(QStringLiteral("CheckBoxMultiplasFilas"));
    CheckBoxAutoIncrementarSenhaImpressa = new QCheckBox(QStringLiteral("Auto-incrementar"), this);
    CheckBoxAutoIncrementarSenhaImpressa->setObjectName(
        QStringLiteral("CheckBoxAutoIncrementarSenhaImpressa"));

    ComboBoxNomeAssociado = new QComboBox(this);
    ComboBoxNomeAssociado->setObjectName(QStringLiteral("ComboBoxNomeAssociado"));
    ComboBoxNomeAssociado->setEditable(true);
    // The list grows only through a print that left.
    ComboBoxNomeAssociado->setInsertPolicy(QComboBox::NoInsert);
    // The combo box shows the client's own model rather than a copy, so names added or cleared
    // there appear here at once.
    ComboBoxNomeAssociado->setModel(&m_cliente.NomesAssociados());
    ComboBoxNomeAssociado->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBoxNomeAssociado->completer()->setCaseSensitivity(Qt::CaseInsensitive);

    SpinEditSenhaImpressa = new QSpinBox(this);
    SpinEditSenhaImpressa->setObjectName(QStringLiteral("SpinEditSenhaImpressa"));
    // setValue clamps to this range, so a number above the maximum shows as the maximum.
    SpinEditSenhaImpressa->setRange(0, int(MaximoSenhaImpressa));
    SpinEditSenhaImpressa->setToolTip(QStringLiteral("Zero para numeração automática"));

    ComboBoxImpressoraServidor = new QComboBox(this);
    ComboBoxImpressoraServidor->setObjectName(QStringLiteral("ComboBoxImpressoraServidor"));

    BitBtnPrimeiroReg = botao(this, "BitBtnPrimeiroReg", QStringLiteral("F5"));
    BitBtnVoltaReg = botao(this, "BitBtnVoltaReg", QStringLiteral("F6"));
    BitBtnAvancaReg = botao(this, "BitBtnAvancaReg", QStringLiteral("F7"));
    BitBtnUltimoReg = botao(this, "BitBtnUltimoReg", QStringLiteral("F8"));
    BitBtnImprimirSenhaServidor
        = botao(this, "BitBtnImprimirSenhaServidor", QStringLiteral("   F9 - Imprimir senha no servidor"));
    BitBtnFechar = botao(this, "BitBtnFechar", QStringLiteral("F4 Fechar"));
    // The captions name the keys; what each key does is said beside them.
    BitBtnPrimeiroReg->setAccessibleDescription(QStringLiteral("Primeiro atendimento"));
    BitBtnVoltaReg->setAccessibleDescription(QStringLiteral("Atendimento anterior"));
    BitBtnAvancaReg->setAccessibleDescription(QStringLiteral("Próximo atendimento"));
    BitBtnUltimoReg->setAccessibleDescription(QStringLiteral("Último atendimento"));

    PopupMenuNomes = new QMenu(this);
    PopupMenuNomes->setObjectName(QStringLiteral("PopupMenuNomes"));
    QAction *limpar = PopupMenuNomes->addAction(QStringLiteral("Limpar nomes"));
    limpar->setObjectName(QStringLiteral("MenuItemLimparNomes"));
    // With this policy Qt emits a signal instead of opening a menu itself. The signal gives a
    // point inside the window, while popup wants screen coordinates.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &p) { PopupMenuNomes->popup(mapToGlobal(p)); });

    connect(limpar, &QAction::triggered, this, &TForm8::MenuItemLimparNomesClick);
    // The name box's own menu (cut, copy, paste) offers it too.
    QLineEdit *nome = ComboBoxNomeAssociado->lineEdit();
    nome->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(nome, &QWidget::customContextMenuRequested, this, [this, nome](const QPoint &p) {
        // Built anew at each request. popup returns at once, so the menu cannot be a local object;
        // WA_DeleteOnClose frees it when it closes, or one menu would be left behind per right
        // click.
        QMenu *menu = nome->createStandardContextMenu();
        menu->setObjectName(QStringLiteral("PopupMenuNomeAssociado"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        QAction *item = menu->addAction(QStringLiteral("Limpar nomes"));
        item->setObjectName(QStringLiteral("MenuItemLimparNomes"));
        connect(item, &QAction::triggered, this, &TForm8::MenuItemLimparNomesClick);
        menu->popup(nome->mapToGlobal(p));
    });
    connect(
        BitBtnImprimirSenhaServidor, &QPushButton::clicked, this, &TForm8::BitBtnImprimirSenhaServidorClick);
    connect(BitBtnPrimeiroReg, &QPushButton::clicked, this, &TForm8::BitBtnPrimeiroRegClick);
    connect(BitBtnVoltaReg, &QPushButton::clicked, this, &TForm8::BitBtnVoltaRegClick);
    connect(BitBtnAvancaReg, &QPushButton::clicked, this, &TForm8::BitBtnAvancaRegClick);
    connect(BitBtnUltimoReg, &QPushButton::clicked, this, &TForm8::BitBtnUltimoRegClick);
    connect(BitBtnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(CheckBoxMultiplasFilas, &QCheckBox::toggled, this, &TForm8::CheckBoxMultiplasFilasChange);
    connect(CheckBoxAutoIncrementarSenhaImpressa, &QCheckBox::toggled, this,
        &TForm8::CheckBoxAutoIncrementarSenhaImpressaChange);
    connect(ComboBoxImpressoraServidor, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TForm8::ComboBoxImpressoraServidorChange);

    // The inner layouts start without a parent; adding them to the one built on `this` hands over
    // their ownership.
    auto *navegacao = new QHBoxLayout;
    for (QPushButton *b : { BitBtnPrimeiroReg, BitBtnVoltaReg, BitBtnAvancaReg, BitBtnUltimoReg })
        navegacao->addWidget(b);
    navegacao->addWidget(CheckBoxMultiplasFilas);
    auto *campos = new QGridLayout;
    auto *rotuloNome = new QLabel(QStringLiteral("F10 - Nome associado:"), this);
    NomearPeloRotulo(rotuloNome, ComboBoxNomeAssociado);
    auto *rotuloSenha = new QLabel(QStringLiteral("Número da senha:"), this);
    rotuloSenha->setBuddy(SpinEditSenhaImpressa);
    auto *rotuloImpressora = new QLabel(QStringLiteral("Impressora no servidor:"), this);
    NomearPeloRotulo(rotuloImpressora, ComboBoxImpressoraServidor);
    campos->addWidget(rotuloNome, 0, 0);
    campos->addWidget(ComboBoxNomeAssociado, 0, 1);
    campos->addWidget(rotuloSenha, 1, 0);
    auto *senha = new QHBoxLayout;
    senha->addWidget(SpinEditSenhaImpressa);
    senha->addWidget(CheckBoxAutoIncrementarSenhaImpressa);
    campos->addLayout(senha, 1, 1);
    campos->addWidget(rotuloImpressora, 2, 0);
    campos->addWidget(ComboBoxImpressoraServidor, 2, 1);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(BitBtnImprimirSenhaServidor, 1);
    acoes->addWidget(BitBtnFechar);
    auto *disposicao = new QVBoxLayout(this);
    disposicao->addWidget(ListBoxAtendimento, 1);
    disposicao->addLayout(navegacao);
    disposicao->addLayout(campos);
    disposicao->addLayout(acoes);

    // F4..F10 released on any control act as on the window.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    resize(TamanhoInicial);
    CentralizarNaTela(*this);
}

void TForm8::showEvent(QShowEvent *evento)
{
    if (!evento->spontaneous()) // not when brought back from the task bar
        FormShow();
    QDialog::showEvent(evento);
}

void TForm8::FormShow()
{
    // Filling the controls emits the same signals as the operator's clicks. With printer 2 stored,
    // adding the printers to the empty combo box selects row 0, and without this flag
    // guardarEscolhas would store 0 before the saved choice is restored.
    m_preenchendo = true;
    const TConfiguracao &cfg = m_cliente.configuracao().Valores();
    CheckBoxMultiplasFilas->setChecked(cfg.multiplas_filas);
    // Set here too, because setChecked emits nothing when the box already has that state.
    ListBoxAtendimento->setSelectionMode(
        cfg.multiplas_filas ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);

    ListBoxAtendimento->clear();
    m_codigos.clear();
    // No entry is skipped, so a row number also finds its code in m_codigos.
    for (const QString &entrada : m_cliente.servidor().AtendimentosServidor()) {
        const TAtendimento a = TAtendimento::Ler(entrada);
        ListBoxAtendimento->addItem(a.nome);
        m_codigos << a.codigo;
    }
    selecionar(0);

    SpinEditSenhaImpressa->setValue(int(m_cliente.CarregarArquivosImpressaoServidor()));
    // The name starts blank at such a showing; the list of names behind the box stays.
    ComboBoxNomeAssociado->setEditText(QString());
    CheckBoxAutoIncrementarSenhaImpressa->setChecked(cfg.auto_incrementar_senha_impressa);

    ComboBoxImpressoraServidor->clear();
    const QStringList impressoras = m_cliente.servidor().ImpressorasServidor();
    ComboBoxImpressoraServidor->addItems(impressoras);
    const int escolhida = cfg.impressora_servidor;
    // A stored row may no longer exist: 4 with two printers falls back to 0. With no printers at
    // all, asking for 0 leaves the index at -1.
    ComboBoxImpressoraServidor->setCurrentIndex(
        escolhida >= 0 && escolhida < impressoras.size() ? escolhida : 0);
    m_preenchendo = false;

    ListBoxAtendimento->setFocus();
}

void TForm8::closeEvent(QCloseEvent *evento)
{
    // The private copies live only while the window is shown.
    ListBoxAtendimento->clear();
    m_codigos.clear();
    QDialog::closeEvent(evento);
}

// Makes one row both current and selected, in either selection mode. Rows outside the list are
// ignored, which lets the navigation handlers ask for a row one too far. ClearAndSelect is given
// explicitly because what the plain call does to the selection depends on the mode.
void TForm8::selecionar(int linha)
{
    if (linha < 0 || linha >= ListBoxAtendimento->count())
        return;
    ListBoxAtendimento->clearSelection();
    ListBoxAtendimento->setCurrentRow(linha, QItemSelectionModel::ClearAndSelect);
}

// Passes the controls on as they stand, with the codes in row order and not in the order of
// clicking. The client gets an empty list when no row is selected, and printer index -1 when no
// printer is listed.
void TForm8::BitBtnImprimirSenhaServidorClick()
{
    QStringList codigos;
    for (int i = 0; i < ListBoxAtendimento->count(); ++i) {
        if (ListBoxAtendimento->item(i)->isSelected())
            codigos << m_codigos.value(i);
    }
    const ResultadoImpressaoJanela r
        = m_cliente.ImprimirSenhaServidorDaJanela(codigos, CheckBoxMultiplasFilas->isChecked(),
            ComboBoxNomeAssociado->currentText(), SpinEditSenhaImpressa->value(),
            ComboBoxImpressoraServidor->currentIndex(), CheckBoxAutoIncrementarSenhaImpressa->isChecked());
    // The client's answer decides which number is shown next and whether the name is cleared; the
    // window does no numbering of its own.
    SpinEditSenhaImpressa->setValue(int(r.numero));
    if (r.limparNome)
        ComboBoxNomeAssociado->setEditText(QString());
}

void TForm8::BitBtnPrimeiroRegClick()
{
    selecionar(0);
}

// On the first row this asks for row -1, which selecionar ignores, so the selection stays as it
// is.
void TForm8::BitBtnVoltaRegClick()
{
    selecionar(ListBoxAtendimento->currentRow() - 1);
}

// On the last of five rows this asks for row 5, which is ignored. In an empty list currentRow is
// -1, and row 0 is ignored too.
void TForm8::BitBtnAvancaRegClick()
{
    selecionar(ListBoxAtendimento->currentRow() + 1);
}

void TForm8::BitBtnUltimoRegClick()
{
    selecionar(ListBoxAtendimento->count() - 1);
}

// Changing the mode does not drop rows already selected, so leaving multiple selection reduces
// them to the current row, or to row 0 when currentRow is -1. This also runs when FormShow changes
// the box, but then nothing is stored.
void TForm8::CheckBoxMultiplasFilasChange()
{
    const bool multiplas = CheckBoxMultiplasFilas->isChecked();
    guardarEscolhas();
    ListBoxAtendimento->setSelectionMode(
        multiplas ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    if (!multiplas)
        selecionar(qMax(ListBoxAtendimento->currentRow(), 0));
}

void TForm8::CheckBoxAutoIncrementarSenhaImpressaChange()
{
    guardarEscolhas();
}

void TForm8::ComboBoxImpressoraServidorChange()
{
    guardarEscolhas();
}

// The window's choices go to the settings, saved at the next save; not
// while the showing fills the controls.
void TForm8::guardarEscolhas()
{
    if (m_preenchendo)
        return;
    // The index is -1 when the server lists no printers. The stored printer is then written back
    // unchanged, so toggling a check box does not lose it.
    const int impressora = ComboBoxImpressoraServidor->currentIndex();
    m_cliente.configuracao().GuardarEscolhasImpressaoServidor(CheckBoxMultiplasFilas->isChecked(),
        CheckBoxAutoIncrementarSenhaImpressa->isChecked(),
        impressora >= 0 ? impressora : m_cliente.configuracao().Valores().impressora_servidor);
}

// The text in the box is separate from the list of names, so it is cleared as well.
void TForm8::MenuItemLimparNomesClick()
{
    m_cliente.LimparNomesAssociados();
    ComboBoxNomeAssociado->setEditText(QString());
}

// Shared by keyReleaseEvent and eventFilter. F4 to F9 do what the matching buttons do, through the
// same calls, so a change to a handler reaches both; F10 just moves the focus.
bool TForm8::FormKeyUp(int tecla)
{
    switch (tecla) {
    case Qt::Key_F4:
        close();
        return true;
    case Qt::Key_F5:
        BitBtnPrimeiroRegClick();
        return true;
    case Qt::Key_F6:
        BitBtnVoltaRegClick();
        return true;
    case Qt::Key_F7:
        BitBtnAvancaRegClick();
        return true;
    case Qt::Key_F8:
        BitBtnUltimoRegClick();
        return true;
    case Qt::Key_F9:
        BitBtnImprimirSenhaServidorClick();
        return true;
    case Qt::Key_F10:
        ComboBoxNomeAssociado->setFocus();
        return true;
    default:
        return false;
    }
}

// Gets releases that reach the window itself; eventFilter takes those on its controls first. A
// held key sends repeated releases, and skipping them keeps F9 from printing again and again.
void TForm8::keyReleaseEvent(QKeyEvent *evento)
{
    if (!evento->isAutoRepeat() && FormKeyUp(evento->key()))
        return;
    QDialog::keyReleaseEvent(evento);
}

// Runs before the control sees the event. It covers the child widgets found at the end of the
// constructor, so a control created later needs the filter installed as well.
bool TForm8::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (ehTeclaDaJanela(tecla->key())) {
            // The keys act on release; their press reaches no control (F4
            // would open a combo box's list, which then takes the release).
            if (tipo == QEvent::KeyRelease && !tecla->isAutoRepeat())
                FormKeyUp(tecla->key());
            // Swallowed even when nothing was done. A release passed on could climb to the window,
            // where keyReleaseEvent would run its action a second time and one F9 would print
            // twice.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace quorvel
