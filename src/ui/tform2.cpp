/*
 * Edits the client's configuration in a tabbed dialog and hands back the edited values without
 * storing them. The constructor builds the widgets, each opening runs FormShow to load them from
 * the client, and Edicao goes the other way, collecting them into one EdicaoConfiguracao.
 * confirmar has such a collection checked before it lets the dialog close, and Executar collects
 * again once the dialog was accepted. FormShow also notes the printer row and whether there were
 * printers at all; Edicao compares against both, so it has meaning only after the dialog has been
 * shown.
 */
#include "ui/tform2.h"

#include "app/cliente.h"
#include "ports/dialogos.h"
#include "ports/impressoras.h"
#include "ports/versao.h"
#include "records/arquivomodeloimpressao.h"
#include "ui/abasreceptorusb.h"
#include "ui/acessibilidade.h"
#include "ui/centralizar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// The position of a text is the value kept in `comportamento`: the third line is value 2.
// Reordering the lines would change what stored settings mean, and a sixth line would also need
// the bound of 5 in FormShow raised.
const char *const Comportamentos[] = {
    "Chamar alternadamente um atendimento por vez",
    "Chamar apenas os atendimentos selecionados",
    "Chamar um atendimento e quando ocorrer fila limpa selecionar o próximo",
    "Chamar a primeira senha dentre os atendimentos listados",
    "Chamar senha em ordem cronológica por atendimento",
};

// Shared by the template picker and the choice of the print output file. Two semicolons separate
// the entries in Qt's filter syntax.
const QString FiltroModelo = QStringLiteral("Arquivos texto (*.txt);;Todos os arquivos (*.*)");

// The items of the template memo's menu: caption and the text inserted; a
// null caption is a separator.
const std::pair<const char *, const char *> ItensModelo[] = {
    { "Atendimento", "%ATENDIMENTO%" },
    { "Data", "%DATA%" },
    { "Hora", "%HORA%" },
    { "Data e Hora", "%DATAHORA%" },
    { "Ficha/Senha", "%SENHA%" },
    { "Guichê", "%GUICHE%" },
    { "Confirmação", "%CONFIRMACAO%" },
    { "Operador", "%OPERADOR%" },
    { "Classificado", "%CLASSIFICADO%" },
    { nullptr, nullptr },
    { "Guilhotina Bematech", "%ASCII[27]%w" },
    { "Guilhotina Bematech 2500/4000/4200", "%ASCII[27]%i" },
    { "Guilhotina Epson TM-T81", "%ASCII[29]%%ASCII[86]%%ASCII[00]%" },
    { "Guilhotina Diebold", "%ASCII[17]%" },
    { nullptr, nullptr },
    { "Código ASCII", "%ASCII[00]%" },
    { "Centraliza Texto", "%CENT[40]%" },
    { "Nome associado", "%NOME_ASSOCIADO%" },
};

// The new widget belongs to `pai`, which deletes it. Its object name lets style sheets and
// findChild reach it.
template <typename T> T *criar(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

QCheckBox *caixa(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = criar<QCheckBox>(pai, nome);
    c->setText(texto);
    return c;
}

// What the operator may type into the desk and desk-label fields.
constexpr int MaximoDigitado = 20;

// The field takes at most MaximoDigitado typed characters; a longer stored
// value is shown whole, and the limit follows it down as the operator
// shortens it, so only an edit can change it.
void limitarDigitado(QLineEdit *campo)
{
    campo->setMaxLength(MaximoDigitado);
    // The new limit is at least the length of the text just set, so it cannot cut anything. A
    // stored value of 26 characters starts with a limit of 26; deleting three makes it 23, and
    // from 20 characters down it rests at 20.
    QObject::connect(campo, &QLineEdit::textChanged, campo,
        [campo](const QString &texto) { campo->setMaxLength(qMax(MaximoDigitado, int(texto.size()))); });
}

// `texto` in the field, whole.
void mostrarInteiro(QLineEdit *campo, const QString &texto)
{
    // The limit has to be raised before the text is set, because setText cuts to the current
    // maximum: under a limit of 20, a value of 26 characters would lose its last six merely by
    // being shown.
    campo->setMaxLength(qMax(MaximoDigitado, int(texto.size())));
    campo->setText(texto);
}

// Both ends of the range are included. A QSpinBox clamps what setValue gives it, so a stored
// interval of 0 appears as 1 in a field whose minimum is 1, and is collected as 1.
QSpinBox *numero(QWidget *pai, const char *nome, int minimo, int maximo)
{
    auto *s = criar<QSpinBox>(pai, nome);
    s->setRange(minimo, maximo);
    return s;
}

// Each check box of the dialog and the key it edits.
struct ChaveCaixa {
    QCheckBox *TForm2::*caixa;
    bool TConfiguracao::*chave;
};
// One table serves both directions: FormShow copies each key to its box, and Edicao copies each
// box back to its key. A box left out of the table would be neither loaded nor collected by those
// loops. The entries are pointers to members, so the table needs no dialog to exist.
constexpr ChaveCaixa Caixas[] = {
    { &TForm2::CheckBoxRestaurarJanela, &TConfiguracao::restaurar_janela },
    { &TForm2::CheckBoxConectarIniciar, &TConfiguracao::conectar_iniciar },
    { &TForm2::CheckBoxAutoConectar, &TConfiguracao::auto_conectar },
    { &TForm2::CheckBoxOcultarJanela, &TConfiguracao::ocultar_janela },
    { &TForm2::CheckBoxClassificarConfirmacao, &TConfiguracao::classificar_confirmacao },
    { &TForm2::CheckBoxNaoExibirNumGuiche, &TConfiguracao::nao_exibir_numero_guiche },
    { &TForm2::CheckBoxEmitirAlertaSonoro, &TConfiguracao::emitir_alerta_sonoro },
    { &TForm2::CheckBoxChamarNumeroEspecifico, &TConfiguracao::chamar_numero_especifico },
    { &TForm2::CheckBoxChamarSenhaForaOrdem, &TConfiguracao::chamar_senha_fora_ordem },
    { &TForm2::CheckBoxAssociarNomeSenha, &TConfiguracao::associar_nome_senha },
    { &TForm2::CheckBoxExibirSenhasEmEsperaAtendimentos,
        &TConfiguracao::exibir_senhas_em_espera_atendimentos },
    { &TForm2::CheckBoxPermitirExcluirSenha, &TConfiguracao::permitir_excluir_senha },
    { &TForm2::CheckBoxPermitirReiniciarDesligarServidor,
        &TConfiguracao::permitir_reiniciar_desligar_servidor },
    { &TForm2::CheckBoxPermitirAlterarLetreiroServidor, &TConfiguracao::permitir_alterar_letreiro_servidor },
    { &TForm2::CheckBoxPermitirUmaInstancia, &TConfiguracao::permitir_uma_instancia },
    { &TForm2::CheckBoxExibirNomeAssociadoNesteGuiche, &TConfiguracao::exibir_nome_associado_neste_guiche },
    { &TForm2::CheckBoxNaoExibirSenhaListaEspera, &TConfiguracao::nao_exibir_senha_lista_espera },
    { &TForm2::CheckBoxConfirmarDesconectado, &TConfiguracao::confirmar_desconectado },
    { &TForm2::CheckBoxPermitirDesBloquearImpressao, &TConfiguracao::permitir_des_bloquear_impressao },
    { &TForm2::CheckBoxConfirmarSenhaEncaminhar, &TConfiguracao::confirmar_senha_encaminhar },
    { &TForm2::CheckBoxChamarProximoAposConfirmar, &TConfiguracao::chamar_proximo_apos_confirmar },
    { &TForm2::CheckBoxImprimirConfirmacao, &TConfiguracao::imprimir_confirmacao },
    { &TForm2::CheckBoxImprimirConfirmacaoSolicitar, &TConfiguracao::imprimir_solicitar_confirmacao },
    { &TForm2::CheckBoxImprimirArquivo, &TConfiguracao::imprimir_arquivo_ativar },
    { &TForm2::CheckBoxSubstituirAcentos, &TConfiguracao::imprimir_substituir_acentos },
};

} // namespace

// Keeps references to the client and to the printer source, so both must outlive the dialog. It
// builds the widgets only; the stored values arrive with the first showing.
TForm2::TForm2(Cliente &cliente, const Impressoras &impressoras, QWidget *parent)
    : QDialog(parent)
    , m_cliente(cliente)
    , m_impressoras(impressoras)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(TituloAplicacao + QStringLiteral(" - Configuração"));

    PageControl = criar<QTabWidget>(this, "PageControl");
    // The pages are created without a parent; addTab hands them over to the tab widget, which then
    // owns them.
    auto *geral = new QWidget;
    auto *atendimentos = new QWidget;
    auto *permissoes = new QWidget;
    TabReceptorUsb = new QWidget;
    TabReceptorUsb->setObjectName(QStringLiteral("TabReceptorUsb"));
    TabAcoesReceptorUsb = new QWidget;
    TabAcoesReceptorUsb->setObjectName(QStringLiteral("TabAcoesReceptorUsb"));
    auto *impressao = new QWidget;
    PageControl->addTab(geral, QStringLiteral("Geral"));
    PageControl->addTab(atendimentos, QStringLiteral("Atendimentos"));
    PageControl->addTab(permissoes, QStringLiteral("Permissões"));
    PageControl->addTab(TabReceptorUsb, QStringLiteral("Receptor USB"));
    PageControl->addTab(TabAcoesReceptorUsb, QStringLiteral("Ações do receptor USB"));
    PageControl->addTab(impressao, QStringLiteral("Impressão"));

    criarGeral(geral);
    auto *colunaAtendimentos = new QVBoxLayout(atendimentos);
    auto *rotuloAtendimentos
        = new QLabel(QStringLiteral("Selecione apenas os atendimentos que deseja chamar."), atendimentos);
    colunaAtendimentos->addWidget(rotuloAtendimentos);
    ListBoxAtendimento = criar<QListWidget>(atendimentos, "ListBoxAtendimento");
    NomearPeloRotulo(rotuloAtendimentos, ListBoxAtendimento);
    // In this mode a click toggles one row and leaves the others alone, so several services can be
    // marked without holding a key.
    ListBoxAtendimento->setSelectionMode(QAbstractItemView::MultiSelection);
    colunaAtendimentos->addWidget(ListBoxAtendimento);
    criarPermissoes(permissoes);
    criarImpressao(impressao);
    // Comes after the two receiver pages exist and are in PageControl, since all three are passed
    // on here.
    AbasReceptor = new AbasReceptorUsb(cliente, PageControl, TabReceptorUsb, TabAcoesReceptorUsb, this);

    LabelErro = criar<QLabel>(this, "LabelErro");
    LabelErro->setStyleSheet(QStringLiteral("color: red"));
    LabelErro->setWordWrap(true);
    LabelErro->hide();
    Botoes = criar<QDialogButtonBox>(this, "Botoes");
    QPushButton *ok = Botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    QPushButton *cancelar = Botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("ButtonCancelar"));
    // OK goes through confirmar rather than straight to accept(), so a faulty edit can keep the
    // dialog open. Cancelar needs no check and closes at once.
    connect(Botoes, &QDialogButtonBox::accepted, this, &TForm2::confirmar);
    connect(Botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(PageControl);
    coluna->addWidget(LabelErro);
    coluna->addWidget(Botoes);
    setSizeGripEnabled(false);
    adjustSize();
    // The size is fixed while LabelErro is hidden, so an error shown later has to find its room
    // inside the same window. Centring comes after this because it depends on the final size.
    setFixedSize(sizeHint());
    CentralizarNaTela(*this);
    PageControl->setCurrentIndex(0);
}

void TForm2::criarGeral(QWidget *aba)
{
    auto *f = new QFormLayout(aba);
    HostEdit = criar<QLineEdit>(aba, "HostEdit");
    f->addRow(QStringLiteral("Nome do host ou IP:"), HostEdit);
    PortaTcpSpinEdit = numero(aba, "PortaTcpSpinEdit", 0, 65535);
    f->addRow(QStringLiteral("Porta TCP:"), PortaTcpSpinEdit);
    ComboBoxGuiche = criar<QComboBox>(aba, "ComboBoxGuiche");
    ComboBoxGuiche->setEditable(true);
    // The numbers are only suggestions: the box is editable, and what is stored is its text, not
    // the row, so a desk may equally have a name.
    for (int i = 1; i <= 50; ++i)
        ComboBoxGuiche->addItem(QString::number(i));
    // Works only after setEditable(true), which creates the line edit; before that, lineEdit()
    // returns null.
    limitarDigitado(ComboBoxGuiche->lineEdit());
    f->addRow(QStringLiteral("Nº ou nome do guichê:"), ComboBoxGuiche);
    ComboBoxComportamento = criar<QComboBox>(aba, "ComboBoxComportamento");
    for (const char *texto : Comportamentos)
        ComboBoxComportamento->addItem(QString::fromUtf8(texto));
    ComboBoxComportamento->setCurrentIndex(0);
    // Row 0 was chosen before the signal below is connected, so the first tooltip has to be set by
    // hand.
    ComboBoxComportamento->setToolTip(ComboBoxComportamento->currentText());
    connect(ComboBoxComportamento, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this] { ComboBoxComportamento->setToolTip(ComboBoxComportamento->currentText()); });
    f->addRow(QStringLiteral("Comportamento:"), ComboBoxComportamento);
    CheckBoxRestaurarJanela = caixa(aba, "CheckBoxRestaurarJanela",
        QStringLiteral("Restaurar janela quando houver senhas aguardando atendimento"));
    f->addRow(CheckBoxRestaurarJanela);
    CheckBoxConectarIniciar = caixa(aba, "CheckBoxConectarIniciar", QStringLiteral("Conectar ao iniciar"));
    f->addRow(CheckBoxConectarIniciar);
    CheckBoxAutoConectar = caixa(
        aba, "CheckBoxAutoConectar", QStringLiteral("Auto-conectar quando desconectar no intervalo de"));
    SpinEditTempoAutoConectar = numero(aba, "SpinEditTempoAutoConectar", 1, 999999);
    LabelSegundos = criar<QLabel>(aba, "LabelSegundos");
    LabelSegundos->setText(QStringLiteral("segundo(s)"));
    LabelSegundos->setBuddy(SpinEditTempoAutoConectar);
    // The label after the field gives just the unit, so the accessible name has to say what the
    // number is for.
    SpinEditTempoAutoConectar->setAccessibleName(QStringLiteral("Intervalo de auto-conexão em segundos"));
    auto *linhaAuto = new QHBoxLayout;
    linhaAuto->addWidget(CheckBoxAutoConectar);
    linhaAuto->addWidget(SpinEditTempoAutoConectar);
    linhaAuto->addWidget(LabelSegundos);
    f->addRow(linhaAuto);
    connect(CheckBoxAutoConectar, &QCheckBox::toggled, this, [this](bool ligado) {
        SpinEditTempoAutoConectar->setEnabled(ligado);
        LabelSegundos->setEnabled(ligado);
    });
    CheckBoxOcultarJanela
        = caixa(aba, "CheckBoxOcultarJanela", QStringLiteral("Ocultar janela do módulo cliente"));
    f->addRow(CheckBoxOcultarJanela);
    ComboBoxOperador = criar<QComboBox>(aba, "ComboBoxOperador");
    ComboBoxOperador->setEditable(true);
    ComboBoxOperador->addItem(QStringLiteral("%USERNAME%"));
    connect(ComboBoxOperador, &QComboBox::editTextChanged, this, &TForm2::atualizarDicaOperador);
    f->addRow(QStringLiteral("Nome do operador:"), ComboBoxOperador);
    CheckBoxClassificarConfirmacao = caixa(
        aba, "CheckBoxClassificarConfirmacao", QStringLiteral("Classificar atendimento na confirmação"));
    f->addRow(CheckBoxClassificarConfirmacao);
    CheckBoxNaoExibirNumGuiche
        = caixa(aba, "CheckBoxNaoExibirNumGuiche", QStringLiteral("Não exibir Nº do guichê"));
    f->addRow(CheckBoxNaoExibirNumGuiche);
    EditTxtGuiche = criar<QLineEdit>(aba, "EditTxtGuiche");
    limitarDigitado(EditTxtGuiche);
    f->addRow(QStringLiteral("Texto campo guichê:"), EditTxtGuiche);
    SpinEditTempoAlerta = numero(aba, "SpinEditTempoAlerta", 1, 999999);
    SpinEditTempoAlerta->setToolTip(QStringLiteral("em minutos"));
    f->addRow(QStringLiteral("Tempo de alerta de senhas em espera:"), SpinEditTempoAlerta);
    CheckBoxEmitirAlertaSonoro
        = caixa(aba, "CheckBoxEmitirAlertaSonoro", QStringLiteral("Emitir alerta sonoro"));
    f->addRow(CheckBoxEmitirAlertaSonoro);
    EditArquivoConfiguracao = criar<QLineEdit>(aba, "EditArquivoConfiguracao");
    EditArquivoConfiguracao->setReadOnly(true);
    EditArquivoConfiguracao->setAlignment(Qt::AlignCenter);
    EditArquivoConfiguracao->setAccessibleName(QStringLiteral("Arquivo de configuração"));
    EditArquivoConfiguracao->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt for each request and lives on the stack. Its title is a disabled entry
    // that cannot be chosen, and dismissing the menu makes exec return null, which never equals
    // `excluir`, so nothing is deleted by clicking elsewhere.
    connect(EditArquivoConfiguracao, &QWidget::customContextMenuRequested, this, [this](const QPoint &ponto) {
        QMenu menu(this);
        QAction *titulo = menu.addAction(QStringLiteral("Arquivo de configuração"));
        titulo->setEnabled(false);
        menu.addSeparator();
        QAction *excluir = menu.addAction(QStringLiteral("Excluir e sair"));
        excluir->setObjectName(QStringLiteral("MenuItemExcluirSair"));
        if (menu.exec(EditArquivoConfiguracao->mapToGlobal(ponto)) == excluir)
            MenuItemExcluirSairClick();
    });
    f->addRow(EditArquivoConfiguracao);
    LabelSenhasEmEsperaLista = criar<QLabel>(aba, "LabelSenhasEmEsperaLista");
    LabelSenhasEmEsperaLista->setWordWrap(true);
    f->addRow(LabelSenhasEmEsperaLista);
}

void TForm2::criarPermissoes(QWidget *aba)
{
    auto *c = new QVBoxLayout(aba);
    // Takes the member by reference to its pointer, so one call creates the box, stores it in the
    // dialog's field and adds it to the column. The order of the calls is the order on screen.
    const auto adicionar = [aba, c](QCheckBox *&membro, const char *nome, const QString &texto) {
        membro = caixa(aba, nome, texto);
        c->addWidget(membro);
    };
    adicionar(CheckBoxChamarNumeroEspecifico, "CheckBoxChamarNumeroEspecifico",
        QStringLiteral("Permitir chamar número específico"));
    adicionar(CheckBoxChamarSenhaForaOrdem, "CheckBoxChamarSenhaForaOrdem",
        QStringLiteral("Permitir chamar senhas fora de ordem"));
    adicionar(CheckBoxAssociarNomeSenha, "CheckBoxAssociarNomeSenha",
        QStringLiteral("Permitir associar nome à senha"));
    adicionar(CheckBoxExibirSenhasEmEsperaAtendimentos, "CheckBoxExibirSenhasEmEsperaAtendimentos",
        QStringLiteral("Exibir senhas em espera apenas dos atendimentos selecionados"));
    adicionar(CheckBoxPermitirExcluirSenha, "CheckBoxPermitirExcluirSenha",
        QStringLiteral("Permitir excluir senha"));
    adicionar(CheckBoxPermitirReiniciarDesligarServidor, "CheckBoxPermitirReiniciarDesligarServidor",
        QStringLiteral("Permitir reiniciar/desligar computador do servidor"));
    adicionar(CheckBoxPermitirAlterarLetreiroServidor, "CheckBoxPermitirAlterarLetreiroServidor",
        QStringLiteral("Permitir alterar letreiro do servidor"));
    adicionar(CheckBoxPermitirUmaInstancia, "CheckBoxPermitirUmaInstancia",
        QStringLiteral("Permitir apenas uma instância do módulo cliente"));
    adicionar(CheckBoxExibirNomeAssociadoNesteGuiche, "CheckBoxExibirNomeAssociadoNesteGuiche",
        QStringLiteral("Exibir nome associado no campo \"neste guichê\""));
    adicionar(CheckBoxNaoExibirSenhaListaEspera, "CheckBoxNaoExibirSenhaListaEspera",
        QStringLiteral("Não exibir número da senha na lista de senhas em espera"));
    adicionar(CheckBoxConfirmarDesconectado, "CheckBoxConfirmarDesconectado",
        QStringLiteral("Confirmar atendimento desconectado"));
    adicionar(CheckBoxPermitirDesBloquearImpressao, "CheckBoxPermitirDesBloquearImpressao",
        QStringLiteral("Permitir bloquear/desbloquear impressão"));
    adicionar(CheckBoxConfirmarSenhaEncaminhar, "CheckBoxConfirmarSenhaEncaminhar",
        QStringLiteral("Confirmar senha ao encaminhar"));
    adicionar(CheckBoxChamarProximoAposConfirmar, "CheckBoxChamarProximoAposConfirmar",
        QStringLiteral("Chamar próximo após confirmar"));
    // The stretch takes the spare height, which keeps the boxes together at the top of the page.
    c->addStretch();
}

void TForm2::criarImpressao(QWidget *aba)
{
    auto *f = new QFormLayout(aba);
    CheckBoxImprimirConfirmacao
        = caixa(aba, "CheckBoxImprimirConfirmacao", QStringLiteral("Imprimir confirmação de atendimento"));
    f->addRow(CheckBoxImprimirConfirmacao);
    CheckBoxImprimirConfirmacaoSolicitar
        = caixa(aba, "CheckBoxImprimirConfirmacaoSolicitar", QStringLiteral("Solicitar confirmação"));
    f->addRow(CheckBoxImprimirConfirmacaoSolicitar);
    CheckBoxImprimirArquivo = caixa(aba, "CheckBoxImprimirArquivo", QStringLiteral("Imprimir para arquivo"));
    EditImprimirArquivo = criar<QLineEdit>(aba, "EditImprimirArquivo");
    ButtonImprimirArquivo = criar<QPushButton>(aba, "ButtonImprimirArquivo");
    ButtonImprimirArquivo->setText(QStringLiteral("..."));
    // "..." says nothing to whoever cannot see the field beside it.
    NomearBotaoImagem(ButtonImprimirArquivo, QStringLiteral("Escolher o arquivo de impressão"));
    EditImprimirArquivo->setAccessibleName(QStringLiteral("Arquivo de impressão"));
    // A push button in a dialog is auto-default: with the focus, it would take Enter for itself.
    // Turning that off here and on the two template buttons leaves Enter to OK.
    ButtonImprimirArquivo->setAutoDefault(false);
    connect(ButtonImprimirArquivo, &QPushButton::clicked, this, &TForm2::ButtonImprimirArquivoClick);
    auto *linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(EditImprimirArquivo);
    linhaArquivo->addWidget(ButtonImprimirArquivo);
    f->addRow(CheckBoxImprimirArquivo, linhaArquivo);
    ComboBoxImpressora = criar<QComboBox>(aba, "ComboBoxImpressora");
    f->addRow(QStringLiteral("Impressora:"), ComboBoxImpressora);
    CheckBoxSubstituirAcentos = caixa(aba, "CheckBoxSubstituirAcentos",
        QStringLiteral("Substituir caracteres acentuados por não acentuados"));
    f->addRow(CheckBoxSubstituirAcentos);
    EditModeloImpressao = criar<QLineEdit>(aba, "EditModeloImpressao");
    ButtonModeloImpressao = criar<QPushButton>(aba, "ButtonModeloImpressao");
    ButtonModeloImpressao->setText(QStringLiteral("Modelo de Impressão"));
    ButtonModeloImpressao->setAutoDefault(false);
    connect(ButtonModeloImpressao, &QPushButton::clicked, this, &TForm2::ButtonModeloImpressaoClick);
    ButtonModeloImpressaoInicial = criar<QPushButton>(aba, "ButtonModeloImpressaoInicial");
    ButtonModeloImpressaoInicial->setText(QStringLiteral("Modelo Inicial"));
    ButtonModeloImpressaoInicial->setAutoDefault(false);
    connect(ButtonModeloImpressaoInicial, &QPushButton::clicked, this,
        &TForm2::ButtonModeloImpressaoInicialClick);
    auto *linhaModelo = new QHBoxLayout;
    linhaModelo->addWidget(EditModeloImpressao);
    linhaModelo->addWidget(ButtonModeloImpressao);
    linhaModelo->addWidget(ButtonModeloImpressaoInicial);
    f->addRow(QStringLiteral("Modelo:"), linhaModelo);
    // For a row whose field is a layout, QFormLayout sets no buddy on the label, as it does for a
    // single widget. It is set here so that the label is tied to the path field.
    if (auto *rotuloModelo = qobject_cast<QLabel *>(f->labelForField(linhaModelo)))
        rotuloModelo->setBuddy(EditModeloImpressao);
    MemoModeloImpressao = criar<QPlainTextEdit>(aba, "MemoModeloImpressao");
    MemoModeloImpressao->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoModeloImpressao->setAccessibleName(QStringLiteral("Modelo de impressão"));
    // Fixed pitch, so the operator sees the columns the printer will.
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setFixedPitch(true);
    MemoModeloImpressao->setFont(fixa);
    f->addRow(MemoModeloImpressao);

    PopupModeloImpressao = new QMenu(this);
    PopupModeloImpressao->setObjectName(QStringLiteral("PopupModeloImpressao"));
    PopupModeloImpressao->addAction(QStringLiteral("Variáveis"))->setEnabled(false);
    for (const auto &[legenda, texto] : ItensModelo) {
        // Tested before the texts are converted, because a separator entry has neither a caption
        // nor a text to insert.
        if (!legenda) {
            PopupModeloImpressao->addSeparator();
            continue;
        }
        // The lambda holds its own copy of this string, since the menu entries are used long after
        // the loop has ended.
        const QString inserido = QString::fromUtf8(texto);
        PopupModeloImpressao->addAction(
            QString::fromUtf8(legenda), this, [this, inserido] { InserirNoModelo(inserido); });
    }
    // Replaces the memo's usual context menu with the list of variables. The requested point is
    // relative to the memo, while exec expects screen coordinates, hence the mapping.
    MemoModeloImpressao->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoModeloImpressao, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &ponto) { PopupModeloImpressao->exec(MemoModeloImpressao->mapToGlobal(ponto)); });
}

// Puts `texto` at the cursor with a space on each side. With "AB", the cursor at 1 and "%DATA%",
// the memo becomes "A %DATA% B" and the cursor moves to 1 + 8 = 9, just before the "B". Selected
// text is not replaced, because only the cursor's position is used.
void TForm2::InserirNoModelo(const QString &texto)
{
    const int posicao = MemoModeloImpressao->textCursor().position();
    const QString atual = MemoModeloImpressao->toPlainText();
    const QString inserido = QLatin1Char(' ') + texto + QLatin1Char(' ');
    MemoModeloImpressao->setPlainText(atual.left(posicao) + inserido + atual.mid(posicao));
    // setPlainText sends the cursor back to the start, so it is placed again behind the inserted
    // text; several variables chosen in a row then come out in the order chosen.
    QTextCursor cursor = MemoModeloImpressao->textCursor();
    cursor.setPosition(posicao + int(inserido.size()));
    MemoModeloImpressao->setTextCursor(cursor);
}

void TForm2::ButtonModeloImpressaoClick()
{
    // The path now in the field is the starting place of the picker.
    QFileDialog dialogo(this, QString(), EditModeloImpressao->text(), FiltroModelo);
    dialogo.setObjectName(QStringLiteral("OpenDialogModeloImpressao"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        CarregarModelo(dialogo.selectedFiles().constFirst());
}

bool TForm2::CarregarModelo(const QString &caminho)
{
    // The path is put in the field before the file is read, so it stays there even when the read
    // gives nothing and the result is false.
    EditModeloImpressao->setText(caminho);
    const std::optional<QStringList> linhas = ArquivoModeloImpressao::Ler(caminho);
    if (!linhas)
        return false; // the memo stays as it was
    MemoModeloImpressao->setPlainText(linhas->join(QLatin1Char('\n')));
    return true;
}

void TForm2::ButtonModeloImpressaoInicialClick()
{
    // Asks first because the answer replaces whatever was typed in the memo. The path field is
    // left alone, and the initial template is merely shown here: it counts as an edit like any
    // other and is dropped by Cancelar.
    if (m_cliente.dialogos().perguntar(
            QStringLiteral("Atenção"), QStringLiteral("Deseja carregar o modelo de impressão inicial?")))
        MemoModeloImpressao->setPlainText(m_cliente.ModeloImpressaoPadrao().join(QLatin1Char('\n')));
}

void TForm2::ButtonImprimirArquivoClick()
{
    const QString caminho
        = m_cliente.dialogos().pedirArquivoParaSalvar(QString(), QStringLiteral("txt"), FiltroModelo);
    // An empty path means that no file was chosen, and the earlier one is kept.
    if (!caminho.isEmpty())
        EditImprimirArquivo->setText(caminho);
}

void TForm2::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Each opening by the program reloads the fields, so edits abandoned with Cancelar do not come
    // back. Restoring a minimised window is a spontaneous event and must not reload, or it would
    // wipe what the operator has typed so far.
    if (!evento->spontaneous())
        FormShow();
}

void TForm2::FormShow()
{
    const TConfiguracao &c = m_cliente.configuracao().Valores();
    // An error left from an earlier opening would otherwise still be on view.
    LabelErro->hide();
    EditArquivoConfiguracao->setText(m_cliente.configuracao().Arquivo());
    mostrarInteiro(ComboBoxGuiche->lineEdit(), c.guiche_id);
    HostEdit->setText(c.host_ip);
    PortaTcpSpinEdit->setValue(c.porta_tcp);

    ListBoxAtendimento->clear();
    ListBoxAtendimento->addItems(m_cliente.servidor().AtendimentosOferecidos());
    ListBoxAtendimento->setEnabled(ListBoxAtendimento->count() > 0);
    // Rows are matched with the desk's services by exact name. If the list offers A, B and C and
    // the desk has A and C, rows 0 and 2 are selected. A desk service that is not offered gets no
    // row, so it cannot appear among the selected ones in Edicao.
    const QStringList guiche = m_cliente.atendimentosGuiche().Nomes();
    for (int i = 0; i < ListBoxAtendimento->count(); ++i)
        ListBoxAtendimento->item(i)->setSelected(guiche.contains(ListBoxAtendimento->item(i)->text()));

    // A stored value outside 0 to 4 is shown as no choice at all. Edicao then gives the stored
    // value back: 7 loads as row -1 and is collected as 7, unless the operator picks a row.
    ComboBoxComportamento->setCurrentIndex(
        c.comportamento >= 0 && c.comportamento < 5 ? c.comportamento : -1);
    ComboBoxComportamento->setToolTip(ComboBoxComportamento->currentText());
    for (const ChaveCaixa &k : Caixas)
        (this->*k.caixa)->setChecked(c.*k.chave);
    SpinEditTempoAutoConectar->setValue(c.tempo_auto_conexao);
    // Set directly because `toggled` is emitted only on a change: a box that was already off and
    // is loaded as off sends nothing, and the interval would remain enabled.
    SpinEditTempoAutoConectar->setEnabled(c.auto_conectar);
    LabelSegundos->setEnabled(c.auto_conectar);
    ComboBoxOperador->setEditText(c.operador_nome);
    // Called by hand since setting the text that is already there emits no signal. The box starts
    // with "%USERNAME%" in its list, so that can be the case at the first opening.
    atualizarDicaOperador();
    mostrarInteiro(EditTxtGuiche, c.txt_guiche);
    SpinEditTempoAlerta->setValue(c.tempo_alerta);
    EditImprimirArquivo->setText(c.imprimir_arquivo_nome);
    EditModeloImpressao->setText(c.modelo_impressao);
    MemoModeloImpressao->setPlainText(m_cliente.ModeloImpressao().join(QLatin1Char('\n')));

    const QStringList impressoras = m_impressoras.nomes();
    // Noted for Edicao, so that an empty printer list is not taken for the operator's choice of no
    // printer.
    m_semImpressoras = impressoras.isEmpty();
    ComboBoxImpressora->clear();
    ComboBoxImpressora->addItems(impressoras);
    // The printer receipts go to, also when queues added or removed since it
    // was chosen moved it to another row.
    m_linhaImpressora = m_cliente.LinhaImpressoraRecibo(impressoras);
    // Edicao compares the row at the end with this one to tell an untouched choice from a new one.
    ComboBoxImpressora->setCurrentIndex(m_linhaImpressora);

    const QString origem = m_cliente.espera().OrigemListaEspera();
    LabelSenhasEmEsperaLista->setText(origem);
    // Without an origin to report, the label is hidden rather than shown blank.
    LabelSenhasEmEsperaLista->setVisible(!origem.isEmpty());

    AbasReceptor->FormShow();
}

void TForm2::atualizarDicaOperador()
{
    // Letter case does not matter: "%username%" counts as well. For the marker, the tooltip shows
    // the user name the configuration reports; for any other text it is set empty, which removes
    // it.
    const bool marcador = ComboBoxOperador->currentText().toUpper() == QLatin1String("%USERNAME%");
    ComboBoxOperador->setToolTip(marcador ? m_cliente.configuracao().Usuario() : QString());
}

EdicaoConfiguracao TForm2::Edicao() const
{
    EdicaoConfiguracao e;
    TConfiguracao &v = e.valores;
    // Starting from the client's current values lets a key that has no widget here pass through
    // unchanged, where an empty structure would reset it.
    v = m_cliente.configuracao().Valores();
    v.guiche_id = ComboBoxGuiche->currentText();
    v.host_ip = HostEdit->text();
    v.porta_tcp = PortaTcpSpinEdit->value();
    v.comportamento = qint8(
        ComboBoxComportamento->currentIndex() < 0 ? v.comportamento : ComboBoxComportamento->currentIndex());
    for (const ChaveCaixa &k : Caixas)
        v.*k.chave = (this->*k.caixa)->isChecked();
    v.tempo_auto_conexao = SpinEditTempoAutoConectar->value();
    v.operador_nome = ComboBoxOperador->currentText();
    v.txt_guiche = EditTxtGuiche->text();
    v.tempo_alerta = SpinEditTempoAlerta->value();
    v.imprimir_arquivo_nome = EditImprimirArquivo->text();
    v.modelo_impressao = EditModeloImpressao->text();
    // The row number alone is not enough to name a printer, because rows move when queues come and
    // go, so the queue's name travels with it in `filaImpressora`. Without a selected row, the
    // number is -1 and the name is empty.
    v.impressora = qint16(ComboBoxImpressora->currentIndex());
    // True when the row is still the one FormShow selected, or when there was nothing to select
    // from. If row 2 was loaded and is still current, the printer is kept; if the operator moved
    // to row 0, this is false and the new queue's name counts. With no printers the row is -1,
    // which is then no choice.
    e.manterImpressora = m_semImpressoras || ComboBoxImpressora->currentIndex() == m_linhaImpressora;
    e.filaImpressora
        = ComboBoxImpressora->currentIndex() >= 0 ? ComboBoxImpressora->currentText() : QString();
    for (int i = 0; i < ListBoxAtendimento->count(); ++i) {
        // Both the offered and the selected names are returned. Together they tell a service the
        // operator left unselected from one that was never in the list.
        e.atendimentosDialogo << ListBoxAtendimento->item(i)->text();
        if (ListBoxAtendimento->item(i)->isSelected())
            e.atendimentosSelecionados << ListBoxAtendimento->item(i)->text();
    }
    // An empty memo holds no line (not one empty line): an empty template.
    const QString modelo = MemoModeloImpressao->toPlainText();
    // Splitting an empty string would give one empty item, which is why that case is separate.
    // Empty lines inside the text are kept: "A", a line break, "B" and a final line break give
    // three items, the last one empty.
    e.modeloImpressao = modelo.isEmpty() ? QStringList() : modelo.split(QLatin1Char('\n'));
    AbasReceptor->Edicao(e);
    return e;
}

void TForm2::confirmar()
{
    // An empty text from ConferirEdicao means the edit is accepted. The collection made here is
    // only for the check and is thrown away; Executar makes its own after the dialog closes.
    const QString erro = ConferirEdicao(Edicao(), m_cliente.configuracao().Usuario());
    if (!erro.isEmpty()) {
        LabelErro->setText(erro);
        LabelErro->show();
        return; // the dialog stays open
    }
    accept();
}

std::optional<EdicaoConfiguracao> TForm2::Executar()
{
    // exec() shows the window, and through showEvent that loads the fields, so callers need not
    // prepare anything. Cancelar and the close box both end in an empty result.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Accepting only hides the window. The widgets still hold what the operator entered, so they
    // can be read now.
    return Edicao();
}

void TForm2::MenuItemExcluirSairClick()
{
    if (!m_cliente.dialogos().perguntar(QStringLiteral("Atenção"),
            QStringLiteral("Deseja excluir o arquivo de configuração e fechar o programa?")))
        return;
    // Rejecting first makes Executar return nothing, so the edited values do not come back to its
    // caller after the configuration file has been given up. A "no" to the question above leaves
    // the dialog open with its edits.
    reject();
    m_cliente.ExcluirConfiguracaoESair();
}

} // namespace quorvel
