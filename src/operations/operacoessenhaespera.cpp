#include "operations/operacoessenhaespera.h"

#include "link/tatendimento.h"
#include "operations/conferenciaoperacao.h"
#include "operations/pedidossenha.h"
#include "ports/dialogos.h"
#include "records/travalog.h"
#include "state/configuracao.h"
#include "state/estadoservidor.h"
#include "state/listaespera.h"

namespace quorvel {

namespace {
const QString Atencao = QStringLiteral("Atenção");
const DestinosTexto AmbosDestinos = DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado;
} // namespace

OperacoesSenhaEspera::OperacoesSenhaEspera(
    const ContextoOperacao &contexto, const ListasGuiche &guiche, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_guiche(guiche)
{
}

std::pair<bool, std::optional<SenhaEscolhida>> OperacoesSenhaEspera::inicio() const
{
    const ListaEspera &espera = m_guiche.espera;
    return { espera.SenhasExibidas().isEmpty(), SenhaEscolhida::Selecionada(espera, m_ctx.servidor) };
}

void OperacoesSenhaEspera::ExcluirSenha()
{
    const ContextoOperacao &c = m_ctx;
    const auto [listaVazia, senha] = inicio();
    if (!c.configuracao.permitir_excluir_senha && !c.ConferirSenhaAcesso())
        return;
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, true))
        return;
    if (listaVazia) {
        c.dialogos.avisar(QStringLiteral("Não há senhas em espera."));
        return;
    }
    if (!senha) {
        c.dialogos.avisar(QStringLiteral("Selecione uma senha para excluir."));
        return;
    }
    const SenhaEscolhida &s = *senha;
    // Every field goes back to the server inside a ";" frame.
    if (!ConferirValores(c,
            { { s.sen, QStringLiteral("Senha") }, { s.codigo, QStringLiteral("Atendimento") },
                { s.id, QStringLiteral("Identidade") }, { s.nome, QStringLiteral("Nome associado") } },
            AmbosDestinos))
        return;
    if (!c.dialogos.perguntar(QStringLiteral("Atenção"),
            QLatin1String("Deseja excluir a senha ") + s.sen + QStringLiteral(" da fila de atendimento?")))
        return;
    c.GravarLog(QStringLiteral("exclusao"), { s.sen, s.descricao, s.id });
    c.transporte.Enviar(PedidoExcluirSenha(IdentificacaoOperacao(c), s));
}

void OperacoesSenhaEspera::AssociarNome()
{
    const ContextoOperacao &c = m_ctx;
    const auto [listaVazia, senha] = inicio();
    if (!c.configuracao.associar_nome_senha && !c.ConferirSenhaAcesso())
        return;
    // The frame has no HTTP form: without the TCP link (HTTP mode included)
    // nothing is asked or logged.
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, false))
        return;
    if (listaVazia) {
        c.ExibirMensagem(QStringLiteral(": Não há senhas em espera."));
        return;
    }
    if (!senha) {
        c.ExibirMensagem(QStringLiteral(": Selecione uma senha para associar um nome."));
        return;
    }
    const SenhaEscolhida &s = *senha;
    if (!ConferirValores(c,
            { { s.sen, QStringLiteral("Senha") }, { s.codigo, QStringLiteral("Atendimento") },
                { s.id, QStringLiteral("Identidade") } },
            AmbosDestinos))
        return;
    const RespostaNomeAssociado resposta = c.dialogos.pedirNomeAssociado(s.nome, s.descricao);
    if (!resposta.ok || resposta.nome.trimmed().isEmpty())
        return;
    // The name comes back in every desk's waiting-list rows, split at "|".
    if (!ConferirValores(c, { { resposta.nome, QStringLiteral("Nome associado a senha") } }, AmbosDestinos))
        return;
    {
        const TravaLog trava(c.registro);
        c.GravarLog(QStringLiteral("associacao"), { s.sen, s.descricao, s.id });
    }
    c.transporte.Enviar(PedidoAssociarNome(IdentificacaoOperacao(c), s, resposta.nome));
}

void OperacoesSenhaEspera::AlterarAtendimento()
{
    const ContextoOperacao &c = m_ctx;
    const auto [listaVazia, senha] = inicio();
    // The services as offered now: the dialog's rows are indexes into these.
    const QStringList servicos = c.servidor.AtendimentosServidor();

    if (!c.configuracao.associar_nome_senha && !c.ConferirSenhaAcesso())
        return;
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, true))
        return;
    if (listaVazia) {
        c.dialogos.avisar(QStringLiteral("Não há senhas em espera."));
        return;
    }
    if (!senha) {
        c.dialogos.avisar(QStringLiteral("Selecione uma senha para alterar o atendimento."));
        return;
    }
    const SenhaEscolhida &s = *senha;
    // The ticket's values came from the server and go back inside the command.
    if (!ConferirValores(c, { { s.sen, QStringLiteral("Senha") }, { s.id, QStringLiteral("Identidade") } },
            DestinoTexto::ComandoTag))
        return;
    const int atual = int(servicos.indexOf(s.codigo + QLatin1Char('=') + s.descricao));
    QStringList nomes;
    for (const QString &servico : servicos)
        nomes << TAtendimento::Ler(servico).nome;
    const EscolhaAtendimento escolha = c.dialogos.escolherAtendimento(s.sen, s.nome, nomes, atual);
    if (!escolha.sim || escolha.indice == atual || escolha.indice < 0 || escolha.indice >= servicos.size())
        return;
    const TAtendimento novo = TAtendimento::Ler(servicos.at(escolha.indice));
    if (!ConferirValores(c,
            { { novo.codigo, QStringLiteral("Atendimento") }, { novo.nome, QStringLiteral("Atendimento") } },
            DestinoTexto::ComandoTag))
        return;
    c.transporte.Enviar(PedidoAlterarAtendimento(IdentificacaoOperacao(c), s, novo.codigo, novo.nome));
    c.GravarLog(QStringLiteral("alterado atendimento"), { s.sen, novo.nome, s.id });
}

} // namespace quorvel
