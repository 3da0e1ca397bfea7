#include "operations/operacoeschamada.h"

#include "link/comandos.h"
#include "operations/conferenciaoperacao.h"
#include "operations/pedidossenha.h"
#include "ports/dialogos.h"
#include "state/atendimentosguiche.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listachamadasguiche.h"
#include "state/listamensagens.h"

namespace quorvel {

namespace {
const QString Atencao = QStringLiteral("Atenção");
const DestinosTexto AmbosDestinos = DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado;
} // namespace

OperacoesChamada::OperacoesChamada(
    const ContextoOperacao &contexto, const ListasGuiche &guiche, Chamador &chamador, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_guiche(guiche)
    , m_chamador(chamador)
{
}

QString OperacoesChamada::atendimentoSelecionado() const
{
    return m_guiche.atendimentos.NomeSelecionado();
}

void OperacoesChamada::RepetirChamada()
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, true))
        return;
    if (m_guiche.atendimentos.Quantidade() == 0 || m_guiche.atendimentos.LinhaSelecionada() < 0) {
        c.dialogos.avisar(QStringLiteral("Selecione um atendimento para repetir o chamado."));
        return;
    }
    const QString atendimento = atendimentoSelecionado();
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    c.transporte.Enviar(
        PedidoRepetir(IdentificacaoOperacao(c), c.configuracao.nao_exibir_numero_guiche, atendimento));
}

void OperacoesChamada::RepetirChamadaEscolhida()
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, true))
        return;
    const int linha = m_guiche.chamadas.indiceAtual();
    if (linha < 0) {
        c.ExibirMensagem(QStringLiteral(": É necessário selecionar uma senha."));
        return;
    }
    const ChamadaEscolhida chamada = ChamadaEscolhida::Ler(m_guiche.chamadas.entrada(linha), linha);
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    c.GravarLog(QStringLiteral("repetir"), { chamada.sen, chamada.atd, chamada.id });
    c.transporte.Enviar(
        PedidoRepetirChamada(IdentificacaoOperacao(c), c.configuracao.nao_exibir_numero_guiche, chamada));
}

bool OperacoesChamada::conferirReinicio(const QString &atendimento) const
{
    const ContextoOperacao &c = m_ctx;
    if (!c.ConferirSenhaAcesso())
        return false;
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, true))
        return false;
    if (atendimento.isNull()) {
        c.ExibirMensagem(QStringLiteral(": Selecione um tipo de atendimento antes."));
        return false;
    }
    return true;
}

void OperacoesChamada::ReiniciarContador()
{
    const ContextoOperacao &c = m_ctx;
    const QString atendimento = atendimentoSelecionado();
    const QString numero = m_guiche.painel.editChamar(); // as typed, not trimmed
    if (!conferirReinicio(atendimento))
        return;
    if (!ConferirValores(c, { { numero, QStringLiteral("Chamar número") } }, AmbosDestinos))
        return;
    if (!c.dialogos.perguntar(
            Atencao, QLatin1String("Deseja reinicializar o contador (") + atendimento + QLatin1String(")?")))
        return;
    c.transporte.Enviar(PedidoReiniciarContador(IdentificacaoOperacao(c), atendimento, numero));
    c.GravarLog(QStringLiteral("reinicia contador"), { {}, atendimento });
    m_guiche.painel.setEditChamar({});
}

void OperacoesChamada::ReiniciarTodosContadores()
{
    const ContextoOperacao &c = m_ctx;
    const QStringList nomes = m_guiche.atendimentos.Nomes();
    if (!conferirReinicio(atendimentoSelecionado()))
        return;
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    if (!c.dialogos.perguntar(
            Atencao, QStringLiteral("Deseja reinicializar o contador para todos os atendimentos?")))
        return;
    if (nomes.isEmpty())
        return;
    QStringList codigos;
    for (const QString &nome : nomes)
        codigos << c.servidor.CodigoAtendimento(nome);
    c.transporte.Enviar(PedidoReiniciarContadores(IdentificacaoOperacao(c), codigos));
    c.GravarLog(QStringLiteral("reinicia contador"), { {}, codigos.join(QLatin1Char(',')) });
    m_guiche.painel.setEditChamar({});
}

void OperacoesChamada::PerguntarUltimoNumero()
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, true))
        return;
    if (!ConferirValores(c, {}, AmbosDestinos))
        return;
    const QString quadro = ComandoConsultarUltimaSenha(c.configuracao.guiche_id);
    const qint64 aceitos = c.transporte.EscreverTcpSemMensagem(quadro);
    if (aceitos == quadro.toUtf8().size()) {
        c.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso."));
        return;
    }
    c.mensagens.MsgMemo = QStringList { QStringLiteral("Error on send [%1]").arg(qMax<qint64>(aceitos, 0)) };
    QString linha = QLatin1String(": ") + quadro;
    for (const QString &l : std::as_const(c.mensagens.MsgMemo))
        linha += QLatin1Char(' ') + l;
    c.ExibirMensagem(linha);
    c.ExibirMensagem(QStringLiteral(": Erro ao enviar comando."));
}

void OperacoesChamada::MarcarAusente()
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, true))
        return;
    ListaChamadasGuiche &chamadas = m_guiche.chamadas;
    const int linha = chamadas.indiceAtual();
    if (linha < 0) {
        c.ExibirMensagem(QStringLiteral(": É necessário selecionar uma senha."));
        return;
    }
    const ChamadaEscolhida chamada = ChamadaEscolhida::Ler(chamadas.entrada(linha), linha);
    // The call's values came from the server and go back inside the command.
    if (!ConferirValores(c,
            { { chamada.sen, QStringLiteral("Senha") }, { chamada.id, QStringLiteral("Identidade") },
                { chamada.cod_atd, QStringLiteral("Atendimento") },
                { chamada.atd, QStringLiteral("Atendimento") } },
            DestinoTexto::ComandoTag))
        return;
    if (!c.dialogos.perguntar(Atencao,
            QLatin1String("Deseja informar a senha ") + chamada.sen + QLatin1String(" como ausente?")))
        return;
    const bool enviado = c.transporte.Enviar(PedidoAusente(IdentificacaoOperacao(c), chamada));
    m_guiche.painel.setEditConfirmacao({});
    if (!enviado) {
        // Neither the list nor the log says absent what the server never heard.
        c.ExibirMensagem(QLatin1String(": A senha ") + chamada.sen
            + QStringLiteral(" continua na lista deste guichê: o servidor não recebeu o aviso de ausência."));
        return;
    }
    // Found again: calls announced meanwhile moved it down the list.
    const int agora = chamada.localizar(chamadas);
    if (agora >= 0) {
        chamadas.remover(agora);
        m_chamador.SalvarChamadasNesteGuiche();
    }
    c.GravarLog(QStringLiteral("ausente"), { chamada.sen, chamada.atd, chamada.id });
}

} // namespace quorvel
