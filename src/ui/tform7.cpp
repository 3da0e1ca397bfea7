/*
 * Builds and runs one modal dialog in two modes: sending a ticket on to one or more services, or
 * giving a ticket a name. associar and encaminhar store the request in members, run exec and read
 * the controls once it returns. In between, showEvent calls FormShow, which fills the controls
 * from those members, so the members must be set before exec. While the dialog is open, the list's
 * selection is written into a read-only field, and a change of that field's text switches OK on or
 * off.
 */
#include "ui/tform7.h"

#include "ui/acessibilidade.h"
#include "ui/tform1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace quorvel {

namespace {
// The parent owns the new widget and deletes it. QLatin1String reads one byte as one character, so
// `nome` has to stay plain ASCII or Latin-1.
template <typename T> T *criar(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}
} // namespace

TForm7::TForm7(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Encaminhar senha"));

    LabelNome = criar<QLabel>(this, "LabelNome");
    LabelNome->setText(QStringLiteral("Nome associado a senha:"));
    LabeledEditNome = criar<QLineEdit>(this, "LabeledEditNome");
    LabelNome->setBuddy(LabeledEditNome);
    LabelAtendimento1 = criar<QLabel>(this, "LabelAtendimento1");
    LabelAtendimento1->setText(QStringLiteral("Servidor:"));
    ComboBoxServidor = criar<QComboBox>(this, "ComboBoxServidor");
    ComboBoxServidor->setEditable(true);
    NomearPeloRotulo(LabelAtendimento1, ComboBoxServidor);
    LabelAtendimento = criar<QLabel>(this, "LabelAtendimento");
    LabelAtendimento->setText(QStringLiteral("Atendimento:"));
    ListBoxAtendimento = criar<QListWidget>(this, "ListBoxAtendimento");
    NomearPeloRotulo(LabelAtendimento, ListBoxAtendimento);
    CheckBoxEncaminharMultiplasFilas = criar<QCheckBox>(this, "CheckBoxEncaminharMultiplasFilas");
    CheckBoxEncaminharMultiplasFilas->setText(QStringLiteral("Múltiplas filas"));
    EditAtendimentosSelecionados = criar<QLineEdit>(this, "EditAtendimentosSelecionados");
    EditAtendimentosSelecionados->setReadOnly(true);
    EditAtendimentosSelecionados->setAccessibleName(QStringLiteral("Atendimentos selecionados"));
    ButtonAtendimentosLimpar = criar<QPushButton>(this, "ButtonAtendimentosLimpar");
    ButtonAtendimentosLimpar->setText(QStringLiteral("Limpar"));
    LabelPosicao = criar<QLabel>(this, "LabelPosicao");
    LabelPosicao->setText(QStringLiteral("Posição:"));
    ComboBoxPosicao = criar<QComboBox>(this, "ComboBoxPosicao");
    ComboBoxPosicao->addItems(
        { QStringLiteral("Fim"), QStringLiteral("Início"), QStringLiteral("Hora marcada") });
    NomearPeloRotulo(LabelPosicao, ComboBoxPosicao);
    LabelHorario = criar<QLabel>(this, "LabelHorario");
    LabelHorario->setText(QStringLiteral("Horário"));
    MaskEditHorario = criar<QLineEdit>(this, "MaskEditHorario");
    // A 9 takes a digit and the colons are fixed; the underscore after the semicolon marks places
    // not yet filled.
    MaskEditHorario->setInputMask(QStringLiteral("99:99:99;_"));
    NomearPeloRotulo(LabelHorario, MaskEditHorario);
    BitBtnOk = criar<QPushButton>(this, "BitBtnOk");
    BitBtnOk->setText(QStringLiteral("&OK"));
    // Enter pressed in a text field clicks this button, and does nothing while OK is disabled.
    BitBtnOk->setDefault(true);
    BitBtnCancelar = criar<QPushButton>(this, "BitBtnCancelar");
    BitBtnCancelar->setText(QStringLiteral("Cancelar"));

    auto *grade = new QGridLayout(this);
    grade->addWidget(LabelNome, 0, 0);
    grade->addWidget(LabeledEditNome, 0, 1, 1, 3);
    grade->addWidget(LabelAtendimento1, 1, 0);
    grade->addWidget(ComboBoxServidor, 1, 1, 1, 3);
    grade->addWidget(LabelAtendimento, 2, 0);
    grade->addWidget(ListBoxAtendimento, 2, 1, 1, 3);
    grade->addWidget(CheckBoxEncaminharMultiplasFilas, 3, 1);
    grade->addWidget(EditAtendimentosSelecionados, 3, 2);
    grade->addWidget(ButtonAtendimentosLimpar, 3, 3);
    grade->addWidget(LabelPosicao, 4, 0);
    grade->addWidget(ComboBoxPosicao, 4, 1);
    grade->addWidget(LabelHorario, 4, 2);
    grade->addWidget(MaskEditHorario, 4, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtnOk);
    botoes->addWidget(BitBtnCancelar);
    grade->addLayout(botoes, 5, 0, 1, 4);

    // Connected after ComboBoxPosicao got its items, because adding to an empty combo box moves
    // its index from -1 to 0 and would already run the handler.
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBoxPosicao, &QComboBox::currentIndexChanged, this, &TForm7::ComboBoxPosicaoChange);
    connect(ListBoxAtendimento, &QListWidget::itemSelectionChanged, this, &TForm7::ListBoxAtendimentoClick);
    connect(EditAtendimentosSelecionados, &QLineEdit::textChanged, this,
        &TForm7::EditAtendimentosSelecionadosChange);
    connect(CheckBoxEncaminharMultiplasFilas, &QCheckBox::toggled, this,
        &TForm7::CheckBoxEncaminharMultiplasFilasChange);
    connect(ButtonAtendimentosLimpar, &QPushButton::clicked, this, &TForm7::ButtonAtendimentosLimparClick);
}

// The name goes straight into its field, as FormShow leaves that field alone. It is returned after
// a cancel too, so the caller has to look at `ok` first.
RespostaNomeAssociado TForm7::associar(const QString &nome, const QString &atendimento)
{
    ModoEncaminhamento = false;
    AtendimentoAssociacao = atendimento;
    LabeledEditNome->setText(nome);
    RespostaNomeAssociado resposta;
    resposta.ok = exec() == QDialog::Accepted;
    resposta.nome = LabeledEditNome->text();
    return resposta;
}

EscolhaEncaminhamento TForm7::encaminhar(const PedidoEncaminhamento &pedido)
{
    ModoEncaminhamento = true;
    Atendimentos = pedido.atendimentos;
    Servidores = pedido.servidores;
    IndiceServidor = pedido.indiceServidor;
    MultiplasFilas = pedido.multiplasFilas;
    LabeledEditNome->setText(pedido.nome);
    EscolhaEncaminhamento escolha;
    escolha.ok = exec() == QDialog::Accepted;
    escolha.nome = LabeledEditNome->text();
    escolha.servidor = ComboBoxServidor->currentText();
    // A server typed rather than picked has no row.
    escolha.indiceServidor = ComboBoxServidor->findText(escolha.servidor, Qt::MatchExactly);
    escolha.multiplasFilas = CheckBoxEncaminharMultiplasFilas->isChecked();
    // Row numbers match the positions in pedido.atendimentos, as FormShow adds the services in
    // that order: with the first and third of three selected, the result is 0 and 2.
    for (int i = 0; i < ListBoxAtendimento->count(); ++i) {
        if (ListBoxAtendimento->item(i)->isSelected())
            escolha.selecionados << i;
    }
    return escolha;
}

void TForm7::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    FormShow();
}

// Order matters here: enabled states are set before ComboBoxPosicaoChange and
// AplicarMultiplasFilas run, since both read isEnabled. Signals are blocked where a handler would
// act on a half-filled dialog.
void TForm7::FormShow()
{
    // Places the dialog beside the call button: with the main window at 100, 50 and the button at
    // x 200, it goes to 315, 85. With another parent, or none, the position is left to Qt.
    if (const auto *principal = qobject_cast<const TForm1 *>(parentWidget()))
        move(principal->x() + principal->ChamarBitBtn->x() + 15, principal->y() + 35);
    // Forwarding starts with OK off until a service is chosen; association switches it back on
    // below.
    BitBtnOk->setEnabled(false);
    {
        const QSignalBlocker bloqueio(EditAtendimentosSelecionados);
        EditAtendimentosSelecionados->clear();
    }
    EditAtendimentosSelecionados->setToolTip({});
    ListBoxAtendimento->clear();
    {
        // Unblocked, toggled would run CheckBoxEncaminharMultiplasFilasChange, which applies the
        // mode while the box's enabled state is still that of the last showing.
        const QSignalBlocker bloqueio(CheckBoxEncaminharMultiplasFilas);
        CheckBoxEncaminharMultiplasFilas->setChecked(MultiplasFilas);
    }
    if (ModoEncaminhamento) {
        setWindowTitle(QStringLiteral("Encaminhar senha para"));
        LabelPosicao->setEnabled(true);
        ComboBoxPosicao->setEnabled(true);
        // Called directly because the index may be unchanged since the last showing, and then no
        // signal comes.
        ComboBoxPosicaoChange();
        {
            const QSignalBlocker bloqueio(ListBoxAtendimento);
            ListBoxAtendimento->addItems(Atendimentos);
        }
        ListBoxAtendimento->setEnabled(true);
        CheckBoxEncaminharMultiplasFilas->setEnabled(true);
        ListBoxAtendimento->setFocus();
    } else {
        setWindowTitle(QStringLiteral("Associar nome à senha"));
        // The casts give the braced list one element type, without which the range for could not
        // deduce it.
        for (QWidget *w : { static_cast<QWidget *>(LabelPosicao), static_cast<QWidget *>(ComboBoxPosicao),
                 static_cast<QWidget *>(LabelHorario), static_cast<QWidget *>(MaskEditHorario) })
            w->setEnabled(false);
        {
            // Selecting the row unblocked would run ListBoxAtendimentoClick and copy the service
            // into the field. Here the field stays blank and OK is enabled by hand.
            const QSignalBlocker bloqueio(ListBoxAtendimento);
            ListBoxAtendimento->addItem(AtendimentoAssociacao);
            ListBoxAtendimento->item(0)->setSelected(true);
        }
        ListBoxAtendimento->setEnabled(false);
        CheckBoxEncaminharMultiplasFilas->setEnabled(false);
        BitBtnOk->setEnabled(true);
        LabeledEditNome->setFocus();
    }
    AplicarMultiplasFilas();
    ComboBoxServidor->clear();
    ComboBoxServidor->addItems(Servidores);
    // Adding items to an empty combo box selects row 0, so the index is set explicitly. With three
    // servers, index 1 selects the second, while 3 is past the end and becomes -1, which leaves no
    // row selected and the text blank.
    ComboBoxServidor->setCurrentIndex(IndiceServidor < ComboBoxServidor->count() ? IndiceServidor : -1);
    LabelAtendimento->setEnabled(ModoEncaminhamento);
}

// A checked but disabled box counts as off: association mode may show the box checked and still
// gets single selection.
void TForm7::AplicarMultiplasFilas()
{
    const bool multiplas
        = CheckBoxEncaminharMultiplasFilas->isChecked() && CheckBoxEncaminharMultiplasFilas->isEnabled();
    ListBoxAtendimento->setSelectionMode(
        multiplas ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    ButtonAtendimentosLimpar->setEnabled(multiplas);
}

// Row 2 is "Hora marcada", the third item added in the constructor; reordering the items means
// changing this number. A disabled combo box disables the time as well, whatever its row.
void TForm7::ComboBoxPosicaoChange()
{
    const bool horaMarcada = ComboBoxPosicao->currentIndex() == 2 && ComboBoxPosicao->isEnabled();
    LabelHorario->setEnabled(horaMarcada);
    MaskEditHorario->setEnabled(horaMarcada);
}

// Rebuilds the text from the whole selection, in row order rather than the order of clicking. With
// the box checked, selected rows A and C give "A, C"; deselecting both gives a blank text, which
// disables OK through textChanged. In single selection, an empty selection returns early and
// leaves the field as it was.
void TForm7::ListBoxAtendimentoClick()
{
    QStringList selecionados;
    for (int i = 0; i < ListBoxAtendimento->count(); ++i) {
        if (ListBoxAtendimento->item(i)->isSelected())
            selecionados << ListBoxAtendimento->item(i)->text();
    }
    QString texto;
    if (CheckBoxEncaminharMultiplasFilas->isChecked())
        texto = selecionados.join(QLatin1String(", "));
    else if (!selecionados.isEmpty())
        texto = selecionados.first();
    else
        return;
    EditAtendimentosSelecionados->setText(texto);
    EditAtendimentosSelecionados->setToolTip(texto);
}

// Text made of spaces counts as none. In association mode the field plays no part and OK stays
// enabled.
void TForm7::EditAtendimentosSelecionadosChange()
{
    BitBtnOk->setEnabled(!ModoEncaminhamento || !EditAtendimentosSelecionados->text().trimmed().isEmpty());
}

// Both directions start from nothing chosen, so several selected rows are not carried into single
// selection. Clearing the text also disables OK through textChanged.
void TForm7::CheckBoxEncaminharMultiplasFilasChange()
{
    EditAtendimentosSelecionados->clear();
    EditAtendimentosSelecionados->setToolTip({});
    ListBoxAtendimento->clearSelection();
    AplicarMultiplasFilas();
}

void TForm7::ButtonAtendimentosLimparClick()
{
    EditAtendimentosSelecionados->clear();
    EditAtendimentosSelecionados->setToolTip({});
    ListBoxAtendimento->clearSelection();
    // Switched off directly as well, since clearing a field that is already blank emits no
    // textChanged.
    BitBtnOk->setEnabled(false);
}

} // namespace quorvel
