#include "ui/tform5.h"

#include "app/cliente.h"
#include "ports/dialogos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvel {

namespace {

constexpr int Largura = 790;
constexpr int Altura = 480;
constexpr int LargurasColunas[TabelaLog::NumeroColunas] = { 46, 67, 46, 53, 64, 75, 117, 116, 96, 57 };
const char *const NomesCampos[TabelaLog::NumeroColunas] = { "LabeledEditCodigo", "LabeledEditServidor",
    "LabeledEditGuiche", "LabeledEditSenha", "LabeledEditIdentidade", "LabeledEditOperacao",
    "LabeledEditAtendimento", "LabeledEditConfirmacao", "LabeledEditDataHora", "LabeledEditOperador" };

// An edit with its caption above it.
QWidget *rotulado(QWidget *pai, const QString &legenda, QLineEdit *edit)
{
    auto *caixa = new QWidget(pai);
    auto *disposicao = new QVBoxLayout(caixa);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->setSpacing(1);
    auto *rotulo = new QLabel(legenda, caixa);
    rotulo->setBuddy(edit);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(edit);
    return caixa;
}

} // namespace

TForm5::TForm5(Cliente &cliente, QWidget *parent)
    : QDialog(parent)
    , m_cliente(cliente)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Log"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Largura, Altura);
    if (const QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->geometry().width() / 2 - Largura / 2, tela->geometry().height() / 2 - Altura / 2);

    m_arquivoLog = new QLineEdit(this);
    m_arquivoLog->setObjectName(QStringLiteral("EditArquivoLog"));
    m_arquivoLog->setReadOnly(true);
    m_arquivoLog->setAlignment(Qt::AlignCenter);

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("StringGridLog"));
    m_grade->setModel(&m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grade->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 4);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ajustarColunas();
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TForm5::StringGridLogClick);
    connect(m_grade, &QTableView::clicked, this, &TForm5::StringGridLogClick);

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(6);
    campos->setVerticalSpacing(2);
    for (int coluna = 0; coluna < TabelaLog::NumeroColunas; ++coluna) {
        m_campos[coluna] = new QLineEdit(this);
        m_campos[coluna]->setObjectName(QLatin1String(NomesCampos[coluna]));
        m_campos[coluna]->setReadOnly(true);
        campos->addWidget(
            rotulado(this, TabelaLog::Cabecalhos().at(coluna), m_campos[coluna]), coluna / 5, coluna % 5);
    }

    m_delimitadorCampo = new QLineEdit(QStringLiteral(";"), this);
    m_delimitadorCampo->setObjectName(QStringLiteral("EditDelimitadorCampo"));
    m_delimitadorCampo->setMaxLength(2);
    m_delimitadorTexto = new QLineEdit(QStringLiteral("\""), this);
    m_delimitadorTexto->setObjectName(QStringLiteral("EditDelimitadorTexto"));
    m_delimitadorTexto->setMaxLength(2);
    m_primeiraLinhaCabecalho = new QCheckBox(QStringLiteral("Primeira linha como cabeçalho"), this);
    m_primeiraLinhaCabecalho->setObjectName(QStringLiteral("CheckBoxPrimeiraLinhaCabecalho"));
    m_primeiraLinhaCabecalho->setChecked(true);
    auto *exportar = new QPushButton(QStringLiteral("Exportar"), this);
    exportar->setObjectName(QStringLiteral("ButtonExportar"));
    exportar->setAutoDefault(false);
    connect(exportar, &QPushButton::clicked, this, &TForm5::ButtonExportarClick);
    auto *fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("BitBtnFechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(rotulado(this, QStringLiteral("Delimitador de campo:"), m_delimitadorCampo));
    opcoes->addWidget(rotulado(this, QStringLiteral("Delimitador de texto:"), m_delimitadorTexto));
    opcoes->addWidget(m_primeiraLinhaCabecalho, 0, Qt::AlignBottom);
    opcoes->addStretch();
    opcoes->addWidget(exportar, 0, Qt::AlignBottom);
    opcoes->addWidget(fechar, 0, Qt::AlignBottom);

    auto *disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(6, 6, 6, 6);
    disposicao->setSpacing(4);
    disposicao->addWidget(m_arquivoLog);
    disposicao->addWidget(m_grade, 1);
    disposicao->addLayout(campos);
    disposicao->addLayout(opcoes);

    m_popupLimpar = new QMenu(this);
    m_popupLimpar->setObjectName(QStringLiteral("PopupMenuLimpar"));
    QAction *limpar = m_popupLimpar->addAction(QStringLiteral("&Limpar tudo"));
    limpar->setObjectName(QStringLiteral("MenuItemLimparTudo"));
    connect(limpar, &QAction::triggered, this, &TForm5::MenuItemLimparTudoClick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &ponto) { m_popupLimpar->popup(mapToGlobal(ponto)); });
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grade, &QWidget::customContextMenuRequested, this,
        [this](const QPoint &ponto) { m_popupLimpar->popup(m_grade->viewport()->mapToGlobal(ponto)); });
}

void TForm5::ajustarColunas()
{
    for (int coluna = 0; coluna < TabelaLog::NumeroColunas; ++coluna)
        m_grade->setColumnWidth(coluna, LargurasColunas[coluna]);
}

void TForm5::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    FormShow();
}

void TForm5::hideEvent(QHideEvent *evento)
{
    FormClose();
    QDialog::hideEvent(evento);
}

void TForm5::FormShow()
{
    const QString arquivo = m_cliente.Registro.ArquivoLog();
    m_arquivoLog->setText(arquivo);
    m_modelo.limpar();
    m_exportacao = arquivo.isEmpty() ? TabelaLog() : TabelaLog::lerArquivo(arquivo);
    m_modelo.definirTabela(m_exportacao);
    ajustarColunas();
    exibirCampos(-1);
}

void TForm5::FormClose()
{
    m_exportacao = TabelaLog();
    m_modelo.limpar();
}

void TForm5::exibirCampos(int linha)
{
    for (int coluna = 0; coluna < TabelaLog::NumeroColunas; ++coluna)
        m_campos[coluna]->setText(linha < 0 ? QString() : m_modelo.tabela().campo(linha, coluna));
}

void TForm5::StringGridLogClick()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (m_modelo.rowCount() > 0 && atual.isValid())
        exibirCampos(atual.row());
}

void TForm5::MenuItemLimparTudoClick()
{
    if (!m_cliente.dialogos().perguntar(
            QStringLiteral("Atenção"), QStringLiteral("Deseja limpar todos os registros?")))
        return;
    m_modelo.limpar();
    ajustarColunas();
    m_cliente.Registro.LimparArquivoLog();
    exibirCampos(-1);
}

void TForm5::ButtonExportarClick()
{
    if (m_exportacao.vazia())
        return;
    const QString arquivo
        = m_cliente.dialogos().pedirArquivoParaSalvar(QStringLiteral("Exportar arquivo como"),
            QStringLiteral("csv"), QStringLiteral("Arquivo CSV (*.csv);;Todos os arquivo (*.*)"));
    if (arquivo.isEmpty())
        return;
    m_exportacao.exportarArquivo(arquivo, m_delimitadorCampo->text(), m_delimitadorTexto->text(),
        m_primeiraLinhaCabecalho->isChecked());
}

} // namespace quorvel
