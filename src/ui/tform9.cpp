/*
 * Runs a modal editor for a list of names, each paired with a service and held directly in a
 * two-column table. Two fields below the table take the values, and the buttons or F5 to F8
 * change, add, remove or load rows. The table keeps at least one row, and a lone blank row stands
 * for an empty list. definirLinhas replaces the whole table and Linhas reads it back, so loading,
 * saving and pedirLista rely on them. The services offered are fetched at each showing, while the
 * rows stay as they were.
 */
#include "ui/tform9.h"

#include "ports/versao.h"
#include "records/arquivolistanomes.h"
#include "state/estadoservidor.h"
#include "ui/acessibilidade.h"
#include "ui/centralizar.h"
#include "ui/dialogoarquivo.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// Two semicolons part the filters, and the open dialog starts with the first.
const QString FiltroArquivos = QStringLiteral("Arquivos texto (*.txt);;Todos os arquivos (*.*)");

// Not auto-default, so Enter in a field does not click OK or another button.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TForm9::TForm9(const EstadoServidor &servidor, QWidget *parent)
    : QDialog(parent)
    , m_servidor(servidor)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(TituloAplicacao + QStringLiteral(" - Importar lista de nomes associados"));

    auto *grade = StringGridListaNomesAssociados = new QTableWidget(1, 2, this);
    grade->setObjectName(QStringLiteral("StringGridListaNomesAssociados"));
    grade->setAccessibleName(QStringLiteral("Lista de nomes associados"));
    grade->setHorizontalHeaderLabels({ QStringLiteral("Nome"), QStringLiteral("Atendimento") });
    grade->verticalHeader()->hide();
    grade->setColumnWidth(0, 271);
    grade->setColumnWidth(1, 273);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; a row is changed as a whole through the fields below the
    // table.
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Room for both columns plus 24 pixels, 568 in all. It repeats the widths set above and must
    // change with them.
    grade->setMinimumWidth(271 + 273 + 24);
    // Gives the starting row its two blank items, the state that stands for an empty list.
    definirLinhas({});
    connect(grade, &QTableWidget::cellClicked, this, &TForm9::StringGridListaNomesAssociadosClick);

    LabeledEditNomeAssociado = new QLineEdit(this);
    LabeledEditNomeAssociado->setObjectName(QStringLiteral("LabeledEditNomeAssociado"));
    ComboBoxAtendimento = new QComboBox(this);
    ComboBoxAtendimento->setObjectName(QStringLiteral("ComboBoxAtendimento"));
    ComboBoxAtendimento->setEditable(true);
    ComboBoxAtendimento->setInsertPolicy(QComboBox::NoInsert);

    ButtonAlterar = botao(this, "ButtonAlterar", QStringLiteral("F5 - Alterar"));
    ButtonAdicionar = botao(this, "ButtonAdicionar", QStringLiteral("F6 - Adicionar"));
    ButtonExcluir = botao(this, "ButtonExcluir", QStringLiteral("F7 - Excluir"));
    ButtonCarregar = botao(this, "ButtonCarregar", QStringLiteral("F8 - Carregar"));
    BitBtnOk = botao(this, "BitBtnOk", QStringLiteral("&OK"));
    BitBtnCancel = botao(this, "BitBtnCancel", QStringLiteral("Cancelar"));
    connect(ButtonAlterar, &QPushButton::clicked, this, &TForm9::ButtonAlterarClick);
    connect(ButtonAdicionar, &QPushButton::clicked, this, &TForm9::ButtonAdicionarClick);
    connect(ButtonExcluir, &QPushButton::clicked, this, &TForm9::ButtonExcluirClick);
    connect(ButtonCarregar, &QPushButton::clicked, this, &TForm9::ButtonCarregarClick);
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    PopupMenuListaNomes = new QMenu(this);
    PopupMenuListaNomes->setObjectName(QStringLiteral("PopupMenuListaNomes"));
    QAction *salvar = PopupMenuListaNomes->addAction(QStringLiteral("Salvar lista de nomes associados"));
    salvar->setObjectName(QStringLiteral("MenuItemSalvarListaNomesAssociados"));
    QAction *limpar = PopupMenuListaNomes->addAction(QStringLiteral("Limpar lista de nomes associados"));
    limpar->setObjectName(QStringLiteral("MenuItemLimparListaNomesAssociados"));
    connect(salvar, &QAction::triggered, this, &TForm9::MenuItemSalvarListaNomesAssociadosClick);
    connect(limpar, &QAction::triggered, this, &TForm9::MenuItemLimparListaNomesAssociadosClick);
    // The element type is spelled out because `this` and `grade` point to different classes. One
    // menu serves both, and each connection captures its own widget to turn the point into screen
    // coordinates.
    for (QWidget *w : std::initializer_list<QWidget *> { this, grade }) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint &p) { PopupMenuListaNomes->popup(w->mapToGlobal(p)); });
    }

    auto *editores = new QGridLayout;
    auto *rotuloNome = new QLabel(QStringLiteral("Nome"), this);
    rotuloNome->setBuddy(LabeledEditNomeAssociado);
    auto *rotuloAtendimento = new QLabel(QStringLiteral("Atendimento"), this);
    NomearPeloRotulo(rotuloAtendimento, ComboBoxAtendimento);
    editores->addWidget(rotuloNome, 0, 0);
    editores->addWidget(rotuloAtendimento, 0, 1);
    editores->addWidget(LabeledEditNomeAssociado, 1, 0);
    editores->addWidget(ComboBoxAtendimento, 1, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : { ButtonAlterar, ButtonAdicionar, ButtonExcluir, ButtonCarregar })
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(BitBtnOk);
    botoes->addWidget(BitBtnCancel);
    auto *disposicao = new QVBoxLayout(this);
    disposicao->addWidget(grade);
    disposicao->addLayout(editores);
    disposicao->addLayout(botoes);

    // F5..F8 released on any control reach the window's keys.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // The size has to be settled before centring, since growing afterwards would shift the window
    // off centre.
    adjustSize();
    CentralizarNaTela(*this);
}

// The rows come back after a cancel too, with the edits made meanwhile, so the caller must look at
// `ok`. An empty list comes back as one blank row, not as zero rows.
RespostaListaNomes TForm9::pedirLista()
{
    const bool ok = exec() == QDialog::Accepted;
    return { Linhas(), ok };
}

void TForm9::showEvent(QShowEvent *evento)
{
    // Without this the services would pile up when the dialog is shown again.
    ComboBoxAtendimento->clear();
    ComboBoxAtendimento->addItems(m_servidor.AtendimentosOferecidos());
    QDialog::showEvent(evento);
}

// QTableWidget returns null for a cell that was given no item, as in a freshly inserted row, and
// for a row that does not exist. Both read as blank.
QString TForm9::nomeNaLinha(int linha) const
{
    const QTableWidgetItem *item = StringGridListaNomesAssociados->item(linha, 0);
    return item ? item->text() : QString();
}

// The table takes ownership of the new items and deletes the ones they replace. The row has to
// exist already.
void TForm9::definirLinha(int linha, const QString &nome, const QString &atendimento)
{
    StringGridListaNomesAssociados->setItem(linha, 0, new QTableWidgetItem(nome));
    StringGridListaNomesAssociados->setItem(linha, 1, new QTableWidgetItem(atendimento));
}

void TForm9::definirLinhas(const ListaNomesAssociados &linhas)
{
    QTableWidget *g = StringGridListaNomesAssociados;
    g->clearContents();
    // Three entries give three rows; none gives one row, filled below from the default entry that
    // `value` returns past the end. The type is named because size() is not an int.
    g->setRowCount(int(qMax<qsizetype>(linhas.size(), 1)));
    for (int i = 0; i < g->rowCount(); ++i) {
        const LinhaNomeAssociado l = linhas.value(i);
        definirLinha(i, l.nome, l.atendimento);
    }
}

ListaNomesAssociados TForm9::Linhas() const
{
    ListaNomesAssociados r;
    const QTableWidget *g = StringGridListaNomesAssociados;
    for (int i = 0; i < g->rowCount(); ++i) {
        const QTableWidgetItem *servico = g->item(i, 1);
        r.append({ nomeNaLinha(i), servico ? servico->text() : QString() });
    }
    return r;
}

// Copies the clicked row into the fields, ready for ButtonAlterarClick. A row without a name is
// skipped, so a click on the blank row does not wipe what was typed.
void TForm9::StringGridListaNomesAssociadosClick()
{
    const int linha = StringGridListaNomesAssociados->currentRow();
    if (linha < 0 || nomeNaLinha(linha).isEmpty())
        return;
    LabeledEditNomeAssociado->setText(nomeNaLinha(linha));
    const QTableWidgetItem *servico = StringGridListaNomesAssociados->item(linha, 1);
    // Set as text rather than looked up in the list, so a service from a loaded file shows even if
    // the server does not offer it.
    ComboBoxAtendimento->setEditText(servico ? servico->text() : QString());
}

void TForm9::ButtonAlterarClick()
{
    // currentRow is -1 when no row is current, and then there is nothing to overwrite.
    const int linha = StringGridListaNomesAssociados->currentRow();
    if (linha < 0)
        return;
    definirLinha(linha, LabeledEditNomeAssociado->text(), ComboBoxAtendimento->currentText());
}

void TForm9::ButtonAdicionarClick()
{
    const QString nome = LabeledEditNomeAssociado->text();
    // Trimmed for the test alone: a name of spaces is refused, but an accepted one is stored as
    // typed.
    if (nome.trimmed().isEmpty())
        return;
    QTableWidget *g = StringGridListaNomesAssociados;
    int linha = 0;
    // A lone row without a name is reused instead of being left on top of the list, so the first
    // name goes into row 0. With three rows filled, rowCount is 3 and the new row gets index 3.
    if (!(g->rowCount() == 1 && nomeNaLinha(0).isEmpty())) {
        linha = g->rowCount();
        g->insertRow(linha);
    }
    definirLinha(linha, nome, ComboBoxAtendimento->currentText());
    // Makes the new row current, so that F5 or F7 acts on it next.
    g->selectRow(linha);
}

void TForm9::ButtonExcluirClick()
{
    QTableWidget *g = StringGridListaNomesAssociados;
    const int linha = g->currentRow();
    if (linha < 0 || nomeNaLinha(linha).isEmpty())
        return;
    g->removeRow(linha);
    // Removing the last row would leave the table with none, so the blank row is put back.
    if (g->rowCount() == 0)
        definirLinhas({});
}

// The table is replaced after a successful read, not added to. On failure a warning shows `erro`,
// the old rows stay and the result is false.
bool TForm9::CarregarArquivo(const QString &caminho)
{
    const LeituraListaNomes leitura = LerListaNomes(caminho);
    if (!leitura.lida) {
        QMessageBox caixa(QMessageBox::Warning, windowTitle(), leitura.erro, QMessageBox::Ok, this);
        caixa.setObjectName(QStringLiteral("CaixaAviso"));
        caixa.exec();
        return false;
    }
    definirLinhas(leitura.linhas);
    return true;
}

void TForm9::ButtonCarregarClick()
{
    const QString caminho = QFileDialog::getOpenFileName(this, QString(), QString(), FiltroArquivos);
    // A cancelled dialog gives an empty path.
    if (!caminho.isEmpty())
        CarregarArquivo(caminho);
}

void TForm9::MenuItemSalvarListaNomesAssociadosClick()
{
    const ListaNomesAssociados linhas = Linhas();
    // Both cells must be blank for the list to count as empty: a lone row with just a service is
    // still offered for saving.
    if (linhas.size() == 1 && linhas.first().nome.isEmpty() && linhas.first().atendimento.isEmpty())
        return;
    const QString caminho = EscolherArquivoParaSalvar(
        this, QStringLiteral("Salvar lista de nomes associados"), QStringLiteral("txt"), FiltroArquivos);
    if (!caminho.isEmpty())
        SalvarListaNomes(caminho, linhas); // errors ignored
}

void TForm9::MenuItemLimparListaNomesAssociadosClick()
{
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Atenção"),
        QStringLiteral("Deseja limpar a lista de nomes associados?"), QMessageBox::Yes | QMessageBox::No,
        this);
    caixa.setObjectName(QStringLiteral("CaixaPergunta"));
    // Esc counts as No, the one negative button, so the rows are kept.
    if (caixa.exec() == QMessageBox::Yes)
        definirLinhas({});
}

bool TForm9::FormKeyUp(int tecla)
{
    switch (tecla) {
    case Qt::Key_F5:
        ButtonAlterarClick();
        return true;
    case Qt::Key_F6:
        ButtonAdicionarClick();
        return true;
    case Qt::Key_F7:
        ButtonExcluirClick();
        return true;
    case Qt::Key_F8:
        ButtonCarregarClick();
        return true;
    default:
        return false;
    }
}

// Takes releases that eventFilter has not consumed, such as when the window itself has the focus.
// Skipping auto-repeat makes a held F6 add one row.
void TForm9::keyReleaseEvent(QKeyEvent *evento)
{
    if (!evento->isAutoRepeat() && FormKeyUp(evento->key()))
        return;
    QDialog::keyReleaseEvent(evento);
}

// Acts for the child widgets present when the constructor ended. Key presses pass through to the
// control; releases of the window's keys do not.
bool TForm9::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyRelease) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // This range must match the cases in FormKeyUp, as a key inside it is swallowed whether or
        // not it has one.
        if (tecla->key() >= Qt::Key_F5 && tecla->key() <= Qt::Key_F8) {
            if (!tecla->isAutoRepeat())
                FormKeyUp(tecla->key());
            // Stops the release from climbing to the window, where keyReleaseEvent would run the
            // action again and one F7 could remove two rows.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace quorvel
