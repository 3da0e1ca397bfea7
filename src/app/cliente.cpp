#include "app/cliente.h"

#include "app/arquivoconfiguracao.h"
#include "app/dialogos.h"
#include "app/diretorios.h"
#include "app/relogio.h"
#include "app/senhaacesso.h"
#include "link/conexaotcp.h"
#include "link/receptormensagens.h"
#include "link/tatendimento.h"
#include "operations/chamador.h"
#include "records/arquivomodeloimpressao.h"

#include <QFileInfo>

#include <algorithm>

namespace quorvel {

Cliente::Cliente(const Portas &portas, QObject *parent)
    : QObject(parent)
    , Registro(*portas.relogio)
    , Mensagens(*portas.relogio)
    , m_portas(portas)
{
    m_chamador = std::make_unique<Chamador>(*this);
    m_receptor = std::make_unique<ReceptorMensagens>(*this);
    m_conexao = std::make_unique<ConexaoTcp>(*this, *m_receptor);
    // The waiting list follows the link.
    connect(m_conexao.get(), &ConexaoTcp::esperaRecebida, &Espera, &ListaEspera::ReceberEsperaTcp);
    connect(m_conexao.get(), &ConexaoTcp::listaEsperaDescartada, &Espera, &ListaEspera::LimparListaSenha);
    connect(m_conexao.get(), &ConexaoTcp::origemListaEsperaDescartada, &Espera,
        &ListaEspera::EsquecerOrigemListaEspera);
}

Cliente::~Cliente()
{
    // The connection goes first: it may still hand bytes to the others.
    m_conexao.reset();
    m_receptor.reset();
    m_chamador.reset();
}

QString Cliente::CodigoAtendimento(const QString &nome) const
{
    for (const QString &entrada : AtendimentosServidor) {
        const TAtendimento atendimento = TAtendimento::Ler(entrada);
        if (atendimento.nome == nome)
            return atendimento.codigo;
    }
    return {};
}

QString Cliente::DescricaoAtendimento(const QString &codigo) const
{
    for (const QString &entrada : AtendimentosServidor) {
        const TAtendimento atendimento = TAtendimento::Ler(entrada);
        if (atendimento.codigo == codigo)
            return atendimento.nome;
    }
    return {};
}

bool Cliente::ConferirSenhaAcesso()
{
    if (HashSenhaAcesso == QLatin1String("<>"))
        return true;
    return m_portas.dialogos && quorvel::ConferirSenhaAcesso(HashSenhaAcesso, *m_portas.dialogos);
}

void Cliente::GravarLog(const QString &host, const QString &guiche, const QString &senha,
    const QString &operacao, const QString &atendimento, const QString &confirmacao,
    const QString &identidade, const QString & /*operador: the record takes NomeOperador*/)
{
    Registro.Gravar({ host, guiche, senha, identidade, operacao, atendimento, confirmacao, NomeOperador });
}

void Cliente::GravarLog(const QString &operacao, const CamposLog &campos)
{
    Registro.Gravar({ Configuracao.host_ip, Configuracao.guiche_id, campos.senha, campos.identidade, operacao,
        campos.atendimento, campos.confirmacao, NomeOperador });
}

int Cliente::AbrirArquivoLog()
{
    return Registro.AbrirArquivoLog(DiretorioDados + QLatin1String("QuorvelCli.log"));
}

bool Cliente::AbrirVisualizadorLog(const std::function<void()> &exibir)
{
    JanelaLivre = false;
    const bool liberado = ConferirSenhaAcesso();
    if (liberado) {
        SalvarLog();
        exibir();
    }
    JanelaLivre = true;
    return liberado;
}

void Cliente::DefinirDiretorios(const Diretorios &diretorios)
{
    DiretorioPrograma = diretorios.DiretorioPrograma;
    DiretorioDados = diretorios.DiretorioDados;
    ModoPortavel = diretorios.ModoPortavel;
    VersaoConstrucao = diretorios.VersaoConstrucao;
    HashSenhaInicial = diretorios.HashSenhaInicial;
}

QString Cliente::CaminhoConfiguracao() const
{
    return DiretorioDados + QStringLiteral("QuorvelCli.ini");
}

void Cliente::CarregarConfiguracao()
{
    // Start values; the main window's start geometry is the one it set.
    TConfiguracao cfg;
    cfg.form_left = Configuracao.form_left;
    cfg.form_top = Configuracao.form_top;
    cfg.form_width = Configuracao.form_width;
    cfg.form_height = Configuracao.form_height;
    if (TamanhoTela.isValid() && TamanhoJanelaImprimir.isValid()) {
        const QPoint centro = ArquivoConfiguracao::Centralizar(TamanhoTela, TamanhoJanelaImprimir);
        cfg.form_imprimir_left = centro.x();
        cfg.form_imprimir_top = centro.y();
    } else {
        cfg.form_imprimir_left = Configuracao.form_imprimir_left;
        cfg.form_imprimir_top = Configuracao.form_imprimir_top;
    }
    cfg.imprimir_arquivo_nome = DiretorioDados + QStringLiteral("impressao_cliente.txt");
    cfg.modelo_impressao = DiretorioDados + QStringLiteral("modelo_impressao_cliente.txt");

    const QString caminho = CaminhoConfiguracao();
    if (!QFileInfo::exists(caminho)) {
        // First run: the file gets the first-run values, this run goes on with
        // the start values (it does not connect by itself). A failed write is
        // left for the next save.
        ArquivoConfiguracao::Salvar(caminho,
            ArquivoConfiguracao::GerarPrimeiraExecucao(
                cfg, TamanhoTela, TamanhoJanelaImprimir, relogio().agora()));
        cfg.tipo_atendimento = QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("GERAL") };
        Configuracao = cfg;
        AtendimentosGuiche.setStringList(Configuracao.tipo_atendimento);
    } else {
        ArquivoConfiguracao::Carregar(
            caminho, cfg, [this](int8_t comportamento) { AplicarModoSelecao(comportamento, true); });
        Configuracao = cfg;
        AtendimentosGuiche.setStringList(Configuracao.tipo_atendimento);
        const int linha = Configuracao.indice_atendimento;
        if (linha >= 0 && linha < AtendimentosGuiche.rowCount())
            SelecaoAtendimento.setCurrentIndex(
                AtendimentosGuiche.index(linha), QItemSelectionModel::ClearAndSelect);
        else
            SelecaoAtendimento.clear();
    }

    NomeOperador = ArquivoConfiguracao::ResolverNomeOperador(
        Configuracao.operador_nome, Ambiente.value(QStringLiteral("USERNAME")));
    emit geometriaCarregada();
}

bool Cliente::SalvarConfiguracao()
{
    Configuracao.tipo_atendimento = AtendimentosGuiche.stringList();
    Configuracao.indice_atendimento = static_cast<int16_t>(LinhaSelecionada());
    const bool salvo = ArquivoConfiguracao::Salvar(
        CaminhoConfiguracao(), ArquivoConfiguracao::Gerar(Configuracao, relogio().agora()));
    AplicarModoSelecao(Configuracao.comportamento, false);
    if (!salvo)
        dialogos().avisar(QStringLiteral("Erro ao salvar configuração!"));
    return salvo;
}

void Cliente::AplicarModoSelecao(int comportamento, bool reiniciarRodizio)
{
    const std::optional<bool> multipla = ArquivoConfiguracao::SelecaoMultiplaPara(comportamento);
    if (!multipla)
        return;
    if (!*multipla) {
        if (reiniciarRodizio)
            IndiceRodizio = -1;
        // A single-selection list keeps one selected row at most.
        if (SelecaoAtendimento.selectedRows().size() > 1)
            SelecaoAtendimento.setCurrentIndex(
                AtendimentosGuiche.index(LinhaSelecionada()), QItemSelectionModel::ClearAndSelect);
    }
    if (m_selecaoMultipla != *multipla) {
        m_selecaoMultipla = *multipla;
        emit selecaoMultiplaMudou(m_selecaoMultipla);
    }
}

int Cliente::LinhaSelecionada() const
{
    const QModelIndex atual = SelecaoAtendimento.currentIndex();
    if (atual.isValid() && SelecaoAtendimento.isSelected(atual))
        return atual.row();
    const QModelIndexList linhas = SelecaoAtendimento.selectedRows();
    if (linhas.isEmpty())
        return -1;
    return std::min_element(linhas.cbegin(), linhas.cend(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() < b.row();
    })->row();
}

} // namespace quorvel

namespace quorvel {

QStringList Cliente::ModeloImpressaoPadrao() const
{
    return ArquivoModeloImpressao::Padrao(ModoCartorio);
}

void Cliente::PrepararModeloImpressao()
{
    const QString caminho = DiretorioDados + QStringLiteral("modelo_impressao_cliente.txt");
    if (QFileInfo::exists(caminho))
        return;
    ModeloImpressao = ModeloImpressaoPadrao();
    ArquivoModeloImpressao::Escrever(caminho, ModeloImpressao);
}

void Cliente::CarregarModeloImpressao()
{
    if (!ModeloImpressao.isEmpty())
        return;
    ModeloImpressao
        = ArquivoModeloImpressao::Ler(Configuracao.modelo_impressao).value_or(ModeloImpressaoPadrao());
}

} // namespace quorvel
