#include "ui/abasreceptorusb.h"

#include "app/cliente.h"
#include "link/conferenciatexto.h"
#include "link/tatendimento.h"
#include "ports/dialogos.h"
#include "state/acaobotao.h"
#include "ui/acessibilidade.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// The parent widget owns what is created here, so the raw pointers kept in the class are never
// deleted by it.
template <typename T> T *criar(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = criar<QPushButton>(pai, nome);
    b->setText(texto);
    return b;
}

// The lists use Qt::ActionsContextMenu, which builds the menu from the widget's own actions, so
// addAction is what makes the entry appear. A disabled entry can still serve as a heading.
QAction *itemMenu(QWidget *lista, const char *nome, const QString &texto, bool habilitado)
{
    auto *a = new QAction(texto, lista);
    a->setObjectName(QLatin1String(nome));
    a->setEnabled(habilitado);
    lista->addAction(a);
    return a;
}

// Column numbers of the action grid. The header labels, the widths and the cells in escreverLinha
// are listed in this same order and must be moved together with it.
enum Coluna { ColunaBotao, ColunaAtendimento, ColunaAcao, ColunaGuiche, ColunaImpressora };

} // namespace

AbasReceptorUsb::AbasReceptorUsb(
    Cliente &cliente, QTabWidget *paginas, QWidget *abaReceptor, QWidget *abaAcoes, QObject *parent)
    : QObject(parent)
    , m_cliente(cliente)
    , m_paginas(paginas)
    , m_abaReceptor(abaReceptor)
{
    criarReceptor(abaReceptor);
    criarAcoes(abaAcoes);
    connect(paginas, &QTabWidget::currentChanged, this, [this](int indice) {
        if (m_paginas->widget(indice) == m_abaReceptor && m_paginas->isVisible())
            TabSheet5Show();
    });
    // While the dialog is open a press only shows which code it has.
    connect(&cliente, &Cliente::botaoNaConfiguracao, this, &AbasReceptorUsb::selecionarBotao);
}

void AbasReceptorUsb::criarReceptor(QWidget *aba)
{
    auto *coluna = new QVBoxLayout(aba);
    auto *comFio = new QGroupBox(QStringLiteral("Receptor USB com fio"), aba);
    auto *g = new QGridLayout(comFio);
    CheckBoxReceptorUsbComFio = criar<QCheckBox>(comFio, "CheckBoxReceptorUsbComFio");
    CheckBoxReceptorUsbComFio->setText(QStringLiteral("Ativar botoeira/receptor USB com fio"));
    connect(CheckBoxReceptorUsbComFio, &QCheckBox::clicked, this,
        &AbasReceptorUsb::CheckBoxReceptorUsbComFioChange);
    g->addWidget(CheckBoxReceptorUsbComFio, 0, 0, 1, 2);
    EditReceptorMensagem = criar<QLineEdit>(comFio, "EditReceptorMensagem");
    EditReceptorMensagem->setReadOnly(true);
    EditReceptorMensagem->setAccessibleName(QStringLiteral("Estado do receptor USB com fio"));
    g->addWidget(EditReceptorMensagem, 1, 0, 1, 2);
    ListBoxReceptorComFio = criar<QListWidget>(comFio, "ListBoxReceptorComFio");
    ListBoxReceptorComFio->setAccessibleName(QStringLiteral("Botões do receptor USB com fio"));
    ListBoxReceptorComFio->setContextMenuPolicy(Qt::ActionsContextMenu);
    itemMenu(ListBoxReceptorComFio, "MenuItemReceptorUsbComFioTitulo", QStringLiteral("Receptor USB com fio"),
        false);
    MenuItemReceptorUsbComFioBotoesExtras = itemMenu(ListBoxReceptorComFio,
        "MenuItemReceptorUsbComFioBotoesExtras", QStringLiteral("Utilizar botões extras"), true);
    MenuItemReceptorUsbComFioBotoesExtras->setCheckable(true);
    // The item toggles its own check mark, which is the value OK hands back.
    g->addWidget(ListBoxReceptorComFio, 2, 0, 4, 1);
    ButtonDetectarBotoes = botao(comFio, "ButtonDetectarBotoes", QStringLiteral("Detectar botões"));
    connect(ButtonDetectarBotoes, &QPushButton::clicked, this, &AbasReceptorUsb::ButtonDetectarBotoesClick);
    g->addWidget(ButtonDetectarBotoes, 2, 1);
    auto *f = new QFormLayout;
    SpinEditReceptorUsbTemporizacao = criar<QSpinBox>(comFio, "SpinEditReceptorUsbTemporizacao");
    SpinEditReceptorUsbTemporizacao->setRange(1, 99999);
    SpinEditReceptorUsbTemporizacao->setToolTip(QStringLiteral("em milissegundos"));
    f->addRow(QStringLiteral("Temporização do receptor:"), SpinEditReceptorUsbTemporizacao);
    SpinEditReceptorUsbIntervaloAposPressionar
        = criar<QSpinBox>(comFio, "SpinEditReceptorUsbIntervaloAposPressionar");
    SpinEditReceptorUsbIntervaloAposPressionar->setRange(1, 999999);
    SpinEditReceptorUsbIntervaloAposPressionar->setToolTip(QStringLiteral("em milissegundos"));
    f->addRow(QStringLiteral("Intervalo entre pressionamentos:"), SpinEditReceptorUsbIntervaloAposPressionar);
    g->addLayout(f, 3, 1);
    CheckBoxReceptorUsbCapturarComandos = criar<QCheckBox>(comFio, "CheckBoxReceptorUsbCapturarComandos");
    CheckBoxReceptorUsbCapturarComandos->setText(
        QStringLiteral("Capturar comandos do receptor USB na lista de mensagens"));
    g->addWidget(CheckBoxReceptorUsbCapturarComandos, 6, 0, 1, 2);
    coluna->addWidget(comFio);

    // The wireless receiver is shown, never used.
    auto *semFio = new QGroupBox(QStringLiteral("Receptor USB sem fio"), aba);
    auto *s = new QGridLayout(semFio);
    CheckBoxReceptorUsbSemFio = criar<QCheckBox>(semFio, "CheckBoxReceptorUsbSemFio");
    CheckBoxReceptorUsbSemFio->setText(QStringLiteral("Ativar receptor USB sem fio"));
    s->addWidget(CheckBoxReceptorUsbSemFio, 0, 0, 1, 2);
    auto *rotuloPorta = new QLabel(QStringLiteral("Porta:"), semFio);
    s->addWidget(rotuloPorta, 1, 0);
    ComboBoxReceptorUsbSemFioPorta = criar<QComboBox>(semFio, "ComboBoxReceptorUsbSemFioPorta");
    NomearPeloRotulo(rotuloPorta, ComboBoxReceptorUsbSemFioPorta);
    ComboBoxReceptorUsbSemFioPorta->setEditable(true);
    s->addWidget(ComboBoxReceptorUsbSemFioPorta, 1, 1);
    ListBoxReceptorSemFio = criar<QListWidget>(semFio, "ListBoxReceptorSemFio");
    ListBoxReceptorSemFio->setAccessibleName(QStringLiteral("Botões do receptor USB sem fio"));
    ListBoxReceptorSemFio->setContextMenuPolicy(Qt::ActionsContextMenu);
    itemMenu(ListBoxReceptorSemFio, "MenuItemReceptorUsbSemFioAplicar", QStringLiteral("Aplicar alteração"),
        false);
    itemMenu(
        ListBoxReceptorSemFio, "MenuItemReceptorUsbSemFioExcluir", QStringLiteral("Excluir botão"), false);
    s->addWidget(ListBoxReceptorSemFio, 2, 0, 1, 2);
    semFio->setEnabled(false);
    coluna->addWidget(semFio);
}

void AbasReceptorUsb::criarAcoes(QWidget *aba)
{
    auto *coluna = new QVBoxLayout(aba);
    StringGridReceptorUsbAcao = criar<QTableWidget>(aba, "StringGridReceptorUsbAcao");
    StringGridReceptorUsbAcao->setAccessibleName(QStringLiteral("Ações dos botões"));
    StringGridReceptorUsbAcao->setColumnCount(5);
    StringGridReceptorUsbAcao->setHorizontalHeaderLabels(
        { QStringLiteral("Botão"), QStringLiteral("Atendimento"), QStringLiteral("Ação"),
            QStringLiteral("Guichê"), QStringLiteral("Impressora") });
    const int larguras[] = { 108, 157, 131, 48, 75 };
    for (int i = 0; i < 5; ++i)
        StringGridReceptorUsbAcao->setColumnWidth(i, larguras[i]);
    StringGridReceptorUsbAcao->verticalHeader()->hide();
    StringGridReceptorUsbAcao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridReceptorUsbAcao->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridReceptorUsbAcao->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(StringGridReceptorUsbAcao, &QTableWidget::cellClicked, this,
        &AbasReceptorUsb::StringGridReceptorUsbAcaoClick);
    coluna->addWidget(StringGridReceptorUsbAcao);

    auto *editores = new QGridLayout;
    const auto editor = [aba, editores](QComboBox *&membro, const char *nome, const QString &rotulo, int c) {
        membro = criar<QComboBox>(aba, nome);
        auto *legenda = new QLabel(rotulo, aba);
        NomearPeloRotulo(legenda, membro);
        editores->addWidget(legenda, 0, c);
        editores->addWidget(membro, 1, c);
    };
    editor(ComboBoxBotaoDescricao, "ComboBoxBotaoDescricao", QStringLiteral("Botão"), 0);
    editor(ComboBoxBotaoAtendimento, "ComboBoxBotaoAtendimento", QStringLiteral("Atendimento"), 1);
    editor(ComboBoxBotaoAcao, "ComboBoxBotaoAcao", QStringLiteral("Ação"), 2);
    editor(ComboBoxBotaoGuiche, "ComboBoxBotaoGuiche", QStringLiteral("Guichê"), 3);
    editor(ComboBoxImpressoraServidor, "ComboBoxImpressoraServidor", QStringLiteral("Impressora"), 4);
    ComboBoxBotaoAcao->addItems(NomesAcoesBotao());
    ComboBoxBotaoGuiche->setEditable(true);
    for (int i = 1; i <= 50; ++i)
        ComboBoxBotaoGuiche->addItem(QString::number(i));
    connect(ComboBoxBotaoAcao, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &AbasReceptorUsb::ComboBoxBotaoAcaoChange);
    coluna->addLayout(editores);

    auto *linha = new QHBoxLayout;
    ButtonAcaoBotaoAdicionar = botao(aba, "ButtonAcaoBotaoAdicionar", QStringLiteral("Adicionar"));
    ButtonAcaoBotaoAlterar = botao(aba, "ButtonAcaoBotaoAlterar", QStringLiteral("Alterar"));
    ButtonAcaoBotaoExcluir = botao(aba, "ButtonAcaoBotaoExcluir", QStringLiteral("Excluir"));
    connect(ButtonAcaoBotaoAdicionar, &QPushButton::clicked, this,
        &AbasReceptorUsb::ButtonAcaoBotaoAdicionarClick);
    connect(
        ButtonAcaoBotaoAlterar, &QPushButton::clicked, this, &AbasReceptorUsb::ButtonAcaoBotaoAlterarClick);
    connect(
        ButtonAcaoBotaoExcluir, &QPushButton::clicked, this, &AbasReceptorUsb::ButtonAcaoBotaoExcluirClick);
    linha->addStretch();
    linha->addWidget(ButtonAcaoBotaoAdicionar);
    linha->addWidget(ButtonAcaoBotaoAlterar);
    linha->addWidget(ButtonAcaoBotaoExcluir);
    coluna->addLayout(linha);
}

void AbasReceptorUsb::FormShow()
{
    const TConfiguracao &c = m_cliente.configuracao().Valores();
    {
        const QSignalBlocker bloqueio(CheckBoxReceptorUsbComFio);
        CheckBoxReceptorUsbComFio->setChecked(c.receptor_usb_com_fio_ativar);
    }
    EditReceptorMensagem->clear();
    SpinEditReceptorUsbTemporizacao->setValue(c.receptor_usb_temporizacao);
    SpinEditReceptorUsbIntervaloAposPressionar->setValue(c.receptor_usb_intervalo_apos_pressionar);
    CheckBoxReceptorUsbCapturarComandos->setChecked(c.receptor_usb_capturar_comandos);
    MenuItemReceptorUsbComFioBotoesExtras->setChecked(c.receptor_usb_com_fio_botoes_extras);
    CheckBoxReceptorUsbSemFio->setChecked(c.receptor_usb_sem_fio_ativar);
    ComboBoxReceptorUsbSemFioPorta->setEditText(c.receptor_usb_sem_fio_porta);
    ListBoxReceptorSemFio->clear();
    ListBoxReceptorSemFio->addItems(c.receptor_usb_sem_fio_botao);
    const bool aberto = m_cliente.BotoeiraAberta();
    ListBoxReceptorComFio->setEnabled(aberto);
    ButtonDetectarBotoes->setEnabled(aberto);
    m_detectados = m_cliente.BotoesDetectados();
    preencherDetectados();

    m_acoes = c.receptor_usb_acao;
    ComboBoxBotaoAtendimento->clear();
    m_codigosAtendimento.clear();
    for (const QString &entrada : m_cliente.servidor().AtendimentosServidor()) {
        const TAtendimento atendimento = TAtendimento::Ler(entrada); // without "=": all name, no code
        m_codigosAtendimento << atendimento.codigo;
        ComboBoxBotaoAtendimento->addItem(atendimento.nome);
    }
    ComboBoxImpressoraServidor->clear();
    ComboBoxImpressoraServidor->addItems(m_cliente.servidor().ImpressorasServidor());
    preencherGrade();
    limparEditores();

    if (m_paginas->currentWidget() == m_abaReceptor)
        TabSheet5Show();
}

void AbasReceptorUsb::preencherDetectados()
{
    ListBoxReceptorComFio->clear();
    ListBoxReceptorComFio->addItems(m_detectados);
    ComboBoxBotaoDescricao->clear();
    ComboBoxBotaoDescricao->addItems(
        m_detectados + m_cliente.configuracao().Valores().receptor_usb_sem_fio_botao);
    ComboBoxBotaoDescricao->setCurrentIndex(-1);
}

// clearContents leaves the header labels in place. Setting the row count to the size of m_acoes
// gives the grid exactly one row per action, which the click, change and delete handlers rely on
// when they use a grid row as a list index.
void AbasReceptorUsb::preencherGrade()
{
    StringGridReceptorUsbAcao->clearContents();
    StringGridReceptorUsbAcao->setRowCount(int(m_acoes.size()));
    for (int i = 0; i < m_acoes.size(); ++i)
        escreverLinha(i, m_acoes.at(i));
}

void AbasReceptorUsb::escreverLinha(int linha, const QString &acao)
{
    const TAcaoBotao a = TAcaoBotao::DeTexto(acao);
    const EstadoServidor &s = m_cliente.servidor();
    // An index the lists do not have shows an empty cell.
    const QString celulas[] = { a.descricao, s.DescricaoAtendimento(a.atendimento),
        NomesAcoesBotao().value(a.acao), a.guiche, s.ImpressorasServidor().value(a.impressora) };
    for (int c = 0; c < 5; ++c)
        StringGridReceptorUsbAcao->setItem(linha, c, new QTableWidgetItem(celulas[c]));
}

void AbasReceptorUsb::limparEditores()
{
    ComboBoxBotaoDescricao->setCurrentIndex(-1);
    ComboBoxBotaoAtendimento->setCurrentIndex(-1);
    ComboBoxBotaoAcao->setCurrentIndex(-1);
    ComboBoxBotaoGuiche->setEditText(QString());
    ComboBoxImpressoraServidor->setCurrentIndex(-1);
    // Called directly because setCurrentIndex(-1) emits nothing when the index was already -1, and
    // the printer combo must still be enabled or disabled to match.
    ComboBoxBotaoAcaoChange();
}

void AbasReceptorUsb::mostrarEstado(bool algumAberto, const QString &texto)
{
    ListBoxReceptorComFio->setEnabled(algumAberto);
    ButtonDetectarBotoes->setEnabled(algumAberto);
    EditReceptorMensagem->setText(texto);
}

void AbasReceptorUsb::TabSheet5Show()
{
    const EstadoLeitores estado = m_cliente.TestarBotoeira(CheckBoxReceptorUsbComFio->isChecked());
    mostrarEstado(estado.algumAberto(), estado.Texto());
}

void AbasReceptorUsb::CheckBoxReceptorUsbComFioChange()
{
    const EstadoLeitores estado = m_cliente.AtivarBotoeira(CheckBoxReceptorUsbComFio->isChecked());
    if (!estado.algumAberto()) {
        const QSignalBlocker bloqueio(CheckBoxReceptorUsbComFio);
        CheckBoxReceptorUsbComFio->setChecked(false);
    }
    mostrarEstado(estado.algumAberto(), estado.Texto());
}

void AbasReceptorUsb::ButtonDetectarBotoesClick()
{
    if (!CheckBoxReceptorUsbComFio->isChecked())
        return;
    Dialogos &d = m_cliente.dialogos();
    if (!d.perguntar(QStringLiteral("Atenção"),
            QStringLiteral(
                "A configuração dos botões do receptor com fio será reiniciada.\nDeseja continuar?")))
        return;
    ListBoxReceptorComFio->clear();
    d.avisar(QStringLiteral("Não pressione os botões durante a detecção!"));
    m_detectados = m_cliente.DetectarBotoes();
    preencherDetectados();
}

void AbasReceptorUsb::selecionarBotao(const QString &codigo)
{
    const QList<QListWidgetItem *> achados = ListBoxReceptorComFio->findItems(codigo, Qt::MatchExactly);
    // A code that is not in the list clears the selection, otherwise the button pressed before
    // would still look like the one just pressed. Current row and selection are separate states in
    // Qt, hence the two calls.
    if (achados.isEmpty()) {
        ListBoxReceptorComFio->clearSelection();
        ListBoxReceptorComFio->setCurrentRow(-1);
        return;
    }
    ListBoxReceptorComFio->setCurrentItem(achados.first());
}

// Loads the clicked row into the editors by searching each combo for the text of the cell. A text
// the combo does not have gives -1 and leaves it without a choice; for the button, service or
// action, acaoDosEditores then refuses the entry until one is picked.
void AbasReceptorUsb::StringGridReceptorUsbAcaoClick()
{
    const int linha = StringGridReceptorUsbAcao->currentRow();
    if (linha < 0 || linha >= m_acoes.size())
        return;
    const auto celula = [this, linha](int c) {
        const QTableWidgetItem *item = StringGridReceptorUsbAcao->item(linha, c);
        return item ? item->text() : QString();
    };
    ComboBoxBotaoDescricao->setCurrentIndex(ComboBoxBotaoDescricao->findText(celula(ColunaBotao)));
    ComboBoxBotaoAtendimento->setCurrentIndex(ComboBoxBotaoAtendimento->findText(celula(ColunaAtendimento)));
    ComboBoxBotaoAcao->setCurrentIndex(ComboBoxBotaoAcao->findText(celula(ColunaAcao)));
    // Set as text and not by index, since a desk such as "60" is not among the suggested rows.
    ComboBoxBotaoGuiche->setEditText(celula(ColunaGuiche));
    // Must come after the action: changing the action may preselect the first printer, and the
    // row's own printer has to replace it.
    ComboBoxImpressoraServidor->setCurrentIndex(
        ComboBoxImpressoraServidor->findText(celula(ColunaImpressora)));
}

// The printer matters for the print action alone, so the combo is enabled just for it, and the
// first printer is proposed when none is chosen. For other actions the combo keeps its index,
// which acaoDosEditores stores all the same.
void AbasReceptorUsb::ComboBoxBotaoAcaoChange()
{
    const bool imprimir = ComboBoxBotaoAcao->currentIndex() == AcaoImprimirSenha;
    ComboBoxImpressoraServidor->setEnabled(imprimir);
    if (imprimir && ComboBoxImpressoraServidor->currentIndex() < 0 && ComboBoxImpressoraServidor->count() > 0)
        ComboBoxImpressoraServidor->setCurrentIndex(0);
}

// Builds the stored text of one action. Button, service, action and a desk that is not blank are
// required, and a missing one ends silently with an empty text; the printer may be -1. Both
// callers take an empty result as "change nothing".
QString AbasReceptorUsb::acaoDosEditores(const QString &codigoAntigo) const
{
    const int atendimento = ComboBoxBotaoAtendimento->currentIndex();
    TAcaoBotao a;
    a.codigo = codigoAntigo;
    a.descricao = ComboBoxBotaoDescricao->currentText();
    a.acao = ComboBoxBotaoAcao->currentIndex();
    a.guiche = ComboBoxBotaoGuiche->currentText();
    a.impressora = ComboBoxImpressoraServidor->currentIndex();
    if (ComboBoxBotaoDescricao->currentIndex() < 0 || atendimento < 0 || a.acao < 0
        || a.guiche.trimmed().isEmpty())
        return {};
    a.atendimento = m_codigosAtendimento.value(atendimento);
    // The desk goes into the commands as it is.
    const ConferenciaTexto conferencia = ConferirTextoDigitado(
        a.guiche, QStringLiteral("Guichê"), DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado);
    if (!conferencia) {
        // The first two characters are cut off; a message that begins with ": ", as the lines for
        // ListaMensagens normally do, is then shown without it.
        m_cliente.dialogos().avisar(conferencia.mensagem.mid(2));
        return {};
    }
    return a.Texto();
}

// Does nothing, without a message, when no button is chosen or the button already has an action.
void AbasReceptorUsb::ButtonAcaoBotaoAdicionarClick()
{
    if (ComboBoxBotaoDescricao->currentIndex() < 0
        || ExisteAcaoBotao(m_acoes, ComboBoxBotaoDescricao->currentText()))
        return;
    const QString acao = acaoDosEditores(QString());
    if (acao.isEmpty())
        return;
    m_acoes << acao;
    // The row count still equals the old size of m_acoes here: with three actions the new one is
    // m_acoes[3] and is written to grid row 3.
    const int linha = StringGridReceptorUsbAcao->rowCount();
    StringGridReceptorUsbAcao->setRowCount(linha + 1);
    escreverLinha(linha, acao);
}

void AbasReceptorUsb::ButtonAcaoBotaoAlterarClick()
{
    const int linha = StringGridReceptorUsbAcao->currentRow();
    if (linha < 0 || linha >= m_acoes.size())
        return;
    const TAcaoBotao antiga = TAcaoBotao::DeTexto(m_acoes.at(linha));
    // Another row already holding the chosen code would make one of them dead.
    const QString codigo = ComboBoxBotaoDescricao->currentText();
    // The row itself is left out of the comparison, so changing just its desk or service is not
    // refused as a duplicate of itself.
    QStringList outras = m_acoes;
    outras.removeAt(linha);
    if (ExisteAcaoBotao(outras, codigo))
        return;
    // No editor shows codigo, so the old value is passed through and survives the change.
    const QString acao = acaoDosEditores(antiga.codigo);
    if (acao.isEmpty())
        return;
    m_acoes[linha] = acao;
    escreverLinha(linha, acao);
}

// Removes the same index from the list and from the grid, so the rows below move up together and
// keep matching. The editors are cleared because they may still describe the deleted action.
void AbasReceptorUsb::ButtonAcaoBotaoExcluirClick()
{
    const int linha = StringGridReceptorUsbAcao->currentRow();
    if (linha < 0 || linha >= m_acoes.size())
        return;
    const QString codigo = TAcaoBotao::DeTexto(m_acoes.at(linha)).descricao;
    if (!m_cliente.dialogos().perguntar(QStringLiteral("Atenção"),
            QStringLiteral("Deseja excluir a ação do botão ") + codigo + QLatin1Char('?')))
        return;
    m_acoes.removeAt(linha);
    StringGridReceptorUsbAcao->removeRow(linha);
    limparEditores();
}

// Only actions already added or changed in m_acoes are handed over; what stands in the editors
// without a click on a button is not. Nothing is saved here: the caller receives the values, with
// the detected codes placed beside them instead of among them.
void AbasReceptorUsb::Edicao(EdicaoConfiguracao &edicao) const
{
    TConfiguracao &v = edicao.valores;
    v.receptor_usb_com_fio_ativar = CheckBoxReceptorUsbComFio->isChecked();
    v.receptor_usb_com_fio_botoes_extras = MenuItemReceptorUsbComFioBotoesExtras->isChecked();
    v.receptor_usb_temporizacao = SpinEditReceptorUsbTemporizacao->value();
    v.receptor_usb_intervalo_apos_pressionar = SpinEditReceptorUsbIntervaloAposPressionar->value();
    v.receptor_usb_capturar_comandos = CheckBoxReceptorUsbCapturarComandos->isChecked();
    v.receptor_usb_acao = m_acoes;
    edicao.botoesDetectados = m_detectados;
}

} // namespace quorvel
