#include "ui/tform5.h"

#include "app/cliente.h"
#include "ports/dialogos.h"
#include "ui/graficoslog.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvel {

namespace {

constexpr int Largura = 790;
constexpr int Altura = 480;
// Pixels per grid column, 737 in total. The window's 790 less the layout margins (6 and 4 on each
// side) leaves 770, so the vertical scroll bar still fits beside the columns. The horizontal bar
// is switched off, so a wider total would push the last column out of reach.
constexpr int LargurasColunas[TabelaLog::NumeroColunas] = { 46, 67, 46, 53, 64, 75, 117, 116, 96, 57 };
// Object names of the record fields, indexed by table column like the widths above; both lists
// must keep the column order of TabelaLog. They are read as Latin-1, so plain ASCII is expected.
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
    // The layout moves `edit` under `caixa`, which then owns it; the caller's pointer stays good
    // as long as the box lives.
    disposicao->addWidget(edit);
    return caixa;
}

// Hours `d.primeiraHora` to `d.ultimaHora` as axis labels ("08h").
QStringList rotulosHoras(const AtendimentoDia &d)
{
    QStringList rotulos;
    // Hours 8 to 11 give "08h", "09h", "10h" and "11h". A negative first hour stops the loop at
    // once and leaves the axis without categories.
    for (int h = d.primeiraHora; h >= 0 && h <= d.ultimaHora; ++h)
        rotulos << QStringLiteral("%1h").arg(h, 2, 10, QLatin1Char('0'));
    return rotulos;
}

// The values of `horas` over the day's hours, as rotulosHoras labels them.
GraficosLog::Serie serie(const QString &nome, const AtendimentoDia::PorHora &horas, const AtendimentoDia &d)
{
    GraficosLog::Serie s { nome, {} };
    for (int h = d.primeiraHora; h >= 0 && h <= d.ultimaHora; ++h)
        s.valores << horas[size_t(h)];
    return s;
}

// A chart view of the charts module; without the module, a note in its place.
QWidget *vistaGrafico(QWidget *pai, const QString &nome)
{
    if (GraficosLog *graficos = GraficosLog::Carregar())
        return graficos->criarVista(pai, nome);
    auto *nota = new QLabel(
        QStringLiteral("Gráficos indisponíveis: o módulo libquorvel-graficos não foi encontrado."), pai);
    nota->setObjectName(nome);
    nota->setAlignment(Qt::AlignCenter);
    nota->setWordWrap(true);
    return nota;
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
    m_arquivoLog->setAccessibleName(QStringLiteral("Arquivo de log"));

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("StringGridLog"));
    m_grade->setModel(&m_modelo);
    m_grade->setAccessibleName(QStringLiteral("Registros"));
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

    // "Registros": the grid, its fields and the export; "Gráficos": the charts.
    auto *registros = new QWidget;
    registros->setObjectName(QStringLiteral("TabSheetRegistros"));
    auto *disposicao = new QVBoxLayout(registros);
    disposicao->setContentsMargins(4, 4, 4, 4);
    disposicao->setSpacing(4);
    disposicao->addWidget(m_arquivoLog);
    disposicao->addWidget(m_grade, 1);
    disposicao->addLayout(campos);
    disposicao->addLayout(opcoes);

    m_abas = new QTabWidget(this);
    m_abas->setObjectName(QStringLiteral("PageControlLog"));
    m_abas->addTab(registros, QStringLiteral("Registros"));
    m_abas->addTab(criarAbaGraficos(), QStringLiteral("Gráficos"));
    auto *janela = new QVBoxLayout(this);
    janela->setContentsMargins(6, 6, 6, 6);
    janela->addWidget(m_abas);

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

QWidget *TForm5::criarAbaGraficos()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("TabSheetGraficos"));
    auto *rotulo = new QLabel(QStringLiteral("Dia:"), aba);
    m_dia = new QDateEdit(aba);
    m_dia->setObjectName(QStringLiteral("DateEditDia"));
    m_dia->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_dia->setCalendarPopup(true);
    rotulo->setBuddy(m_dia);
    connect(m_dia, &QDateEdit::dateChanged, this, &TForm5::AtualizarGraficos);
    auto *salvar = new QPushButton(QStringLiteral("Salvar imagem"), aba);
    salvar->setObjectName(QStringLiteral("ButtonSalvarImagem"));
    salvar->setAutoDefault(false);
    connect(salvar, &QPushButton::clicked, this, &TForm5::ButtonSalvarImagemClick);

    m_graficos = new QWidget(aba);
    m_graficos->setObjectName(QStringLiteral("PainelGraficos"));
    m_chamadas = vistaGrafico(m_graficos, QStringLiteral("ChartViewChamadas"));
    m_ocorrencias = vistaGrafico(m_graficos, QStringLiteral("ChartViewOcorrencias"));
    // Read by their titles (each drawing names its day).
    m_chamadas->setAccessibleName(QStringLiteral("Chamadas por hora"));
    m_ocorrencias->setAccessibleName(QStringLiteral("Confirmações, ausências e encaminhamentos"));
    auto *graficos = new QVBoxLayout(m_graficos);
    graficos->setContentsMargins(0, 0, 0, 0);
    graficos->setSpacing(2);
    graficos->addWidget(m_chamadas);
    graficos->addWidget(m_ocorrencias);

    auto *topo = new QHBoxLayout;
    topo->addWidget(rotulo);
    topo->addWidget(m_dia);
    topo->addStretch();
    topo->addWidget(salvar);
    auto *disposicao = new QVBoxLayout(aba);
    disposicao->setContentsMargins(4, 4, 4, 4);
    disposicao->addLayout(topo);
    disposicao->addWidget(m_graficos, 1);
    return aba;
}

void TForm5::AtualizarGraficos()
{
    const AtendimentoDia &d = m_atendimentoDia = AtendimentoDia::Calcular(m_modelo.tabela(), m_dia->date());
    const QString dia = d.dia.toString(QStringLiteral("dd/MM/yyyy"));

    GraficosLog *graficos = GraficosLog::Carregar();
    if (!graficos)
        return;
    const QStringList rotulos = rotulosHoras(d);
    QList<GraficosLog::Serie> chamadas;
    for (int i = 0; i < d.atendimentos.size(); ++i)
        chamadas << serie(d.atendimentos.at(i), d.chamadas.at(i), d);
    graficos->desenhar(m_chamadas,
        d.vazio() ? QStringLiteral("Nenhum registro em ") + dia
                  : QStringLiteral("Chamadas por hora em ") + dia,
        rotulos, chamadas, true);

    const QList<GraficosLog::Serie> ocorrencias {
        serie(QStringLiteral("Confirmadas com classificação"), d.confirmacoesClassificadas, d),
        serie(QStringLiteral("Confirmadas sem classificação"), d.confirmacoesSemClassificacao, d),
        serie(QStringLiteral("Ausentes"), d.ausencias, d),
        serie(QStringLiteral("Encaminhadas"), d.encaminhamentos, d),
    };
    graficos->desenhar(m_ocorrencias, QStringLiteral("Confirmações, ausências e encaminhamentos"), rotulos,
        ocorrencias, false);
}

void TForm5::ButtonSalvarImagemClick()
{
    const QString arquivo = m_cliente.dialogos().pedirArquivoParaSalvar(
        QStringLiteral("Salvar imagem"), QStringLiteral("png"), QStringLiteral("Imagem PNG (*.png)"));
    if (arquivo.isEmpty())
        return;
    // Saves the panel as currently laid out. The format is fixed as PNG whatever extension the
    // name carries, and a failed save is reported to the operator.
    if (!m_graficos->grab().save(arquivo, "PNG"))
        m_cliente.dialogos().avisar(
            QStringLiteral("Não foi possível salvar a imagem em ") + arquivo + QLatin1Char('.'));
}

// The operator can drag the columns, so each load and each clearing brings back the fixed widths.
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

// The close box, Escape and "Fechar" all end by hiding the dialog, so the tables are released here
// for each of them.
void TForm5::hideEvent(QHideEvent *evento)
{
    FormClose();
    QDialog::hideEvent(evento);
}

void TForm5::FormShow()
{
    const QString arquivo = m_cliente.registro().ArquivoLog();
    m_arquivoLog->setText(arquivo);
    m_modelo.limpar();
    m_exportacao = arquivo.isEmpty() ? TabelaLog() : TabelaLog::lerArquivo(arquivo);
    m_modelo.definirTabela(m_exportacao);
    ajustarColunas();
    exibirCampos(-1);
    // The charts open on the day of the newest record.
    const QDate ultimo = AtendimentoDia::UltimoDia(m_exportacao);
    const QSignalBlocker bloqueio(m_dia);
    m_dia->setDate(ultimo.isValid() ? ultimo : m_cliente.relogio().agora().date());
    AtualizarGraficos();
}

void TForm5::FormClose()
{
    m_exportacao = TabelaLog();
    m_modelo.limpar();
}

// Copies one record into the fields; a negative `linha` blanks them. Otherwise it must be a row of
// the model's table.
void TForm5::exibirCampos(int linha)
{
    for (int coluna = 0; coluna < TabelaLog::NumeroColunas; ++coluna)
        m_campos[coluna]->setText(linha < 0 ? QString() : m_modelo.tabela().campo(linha, coluna));
}

void TForm5::StringGridLogClick()
{
    // Asks the grid for its current row instead of taking arguments, so both connected signals and
    // a direct call work alike. With an empty table or no current row the fields stay as they are.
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
    m_cliente.registro().LimparArquivoLog();
    exibirCampos(-1);
    AtualizarGraficos();
}

void TForm5::ButtonExportarClick()
{
    // Nothing was loaded, so the operator is not even asked for a file name.
    if (m_exportacao.vazia())
        return;
    const QString arquivo
        = m_cliente.dialogos().pedirArquivoParaSalvar(QStringLiteral("Exportar arquivo como"),
            QStringLiteral("csv"), QStringLiteral("Arquivo CSV (*.csv);;Todos os arquivo (*.*)"));
    if (arquivo.isEmpty())
        return;
    // The delimiters go out as typed, from none to two characters each, as the edits allow.
    m_exportacao.exportarArquivo(arquivo, m_delimitadorCampo->text(), m_delimitadorTexto->text(),
        m_primeiraLinhaCabecalho->isChecked());
}

} // namespace quorvel
