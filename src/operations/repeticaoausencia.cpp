/*
 * Carries out the operator's commands to repeat a call, reset counters, ask for the last number,
 * report an absence and move a ticket to another service. The handlers share one pattern: confirm
 * the connection, make sure something is selected, check the values bound for the frame, ask the
 * operator where the step needs it, then send. Handlers that ask first read the selection
 * beforehand, so the request concerns what was chosen at the click even if the lists change while
 * a dialog is open. Reporting an absence also changes the local call list, but only once the
 * request has left.
 */
#include "operations/repeticaoausencia.h"

#include "link/comandos.h"
#include "link/tatendimento.h"
#include "operations/conferenciaoperacao.h"
#include "operations/pedidossenha.h"
#include "ports/dialogos.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listachamadasguiche.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"
#include "state/selecao.h"

#include <QStringListModel>

namespace quorvel {

namespace {
const QString Atencao = QStringLiteral("Atenção");
const DestinosTexto AmbosDestinos = DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado;
} // namespace

RepeticaoAusencia::RepeticaoAusencia(
    const ContextoOperacao &contexto, const ListasGuiche &guiche, Chamador &chamador, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_guiche(guiche)
    , m_chamador(chamador)
{
}

// Returns a null string when no row is selected or the row lies beyond the list. conferirReinicio
// tests for null, not for empty, so this difference must be kept.
QString RepeticaoAusencia::atendimentoSelecionado() const
{
    const int linha = LinhaSelecionada(m_guiche.selecao);
    return linha < 0 ? QString() : m_guiche.atendimentos.stringList().value(linha);
}

void RepeticaoAusencia::RepetirChamada()
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, true))
        return;
    if (m_guiche.atendimentos.rowCount() == 0 || LinhaSelecionada(m_guiche.selecao) < 0) {
        c.dialogos.avisar(QStringLiteral("Selecione um atendimento para repetir o chamado."));
        return;
    }
    const QString atendimento = atendimentoSelecionado();
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    c.transporte.Enviar(
        PedidoRepetir(IdentificacaoOperacao(c), c.configuracao.nao_exibir_numero_guiche, atendimento));
}

void RepeticaoAusencia::ButtonNesteGuicheRepetirClick()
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
    // Recorded before the sending, so the entry does not depend on its outcome.
    c.GravarLog(QStringLiteral("repetir"), { chamada.sen, chamada.atd, chamada.id });
    c.transporte.Enviar(
        PedidoRepetirChamada(IdentificacaoOperacao(c), c.configuracao.nao_exibir_numero_guiche, chamada));
}

// The gate shared by both resets: access password first, then the connection, then the selection.
// The resets exist only as TCP commands, so an HTTP connection is not enough here.
bool RepeticaoAusencia::conferirReinicio(const QString &atendimento) const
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

void RepeticaoAusencia::ReiniciaAtualMenuItemClick()
{
    const ContextoOperacao &c = m_ctx;
    // Selection and number are taken before the checks and the question, so the counter named in
    // the question is the one that gets reset.
    const QString atendimento = atendimentoSelecionado();
    const QString numero = m_guiche.painel.editChamar(); // as typed, not trimmed
    if (!conferirReinicio(atendimento))
        return;
    // The number is typed freely, so it is checked along with the desk's own values before it goes
    // into a frame.
    if (!ConferirValores(c, { { numero, QStringLiteral("Chamar número") } }, AmbosDestinos))
        return;
    if (!c.dialogos.perguntar(
            Atencao, QLatin1String("Deseja reinicializar o contador (") + atendimento + QLatin1String(")?")))
        return;
    c.transporte.Enviar(PedidoReiniciarContador(IdentificacaoOperacao(c), atendimento, numero));
    c.GravarLog(QStringLiteral("reinicia contador"), { {}, atendimento });
    m_guiche.painel.setEditChamar({});
}

void RepeticaoAusencia::ReiniciaTodosMenuItemClick()
{
    const ContextoOperacao &c = m_ctx;
    const QStringList nomes = m_guiche.atendimentos.stringList();
    // Uses the same gate as the single reset, so a service must be selected here too, although the
    // command covers the whole list.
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
    // The command takes codes while the list holds names; the codes keep the order of the list.
    for (const QString &nome : nomes)
        codigos << c.servidor.CodigoAtendimento(nome);
    c.transporte.Enviar(PedidoReiniciarContadores(IdentificacaoOperacao(c), codigos));
    c.GravarLog(QStringLiteral("reinicia contador"), { {}, codigos.join(QLatin1Char(',')) });
    m_guiche.painel.setEditChamar({});
}

void RepeticaoAusencia::UltimoNumeroMenuItemClick()
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, true))
        return;
    if (!ConferirValores(c, {}, AmbosDestinos))
        return;
    const QString quadro = ComandoConsultarUltimaSenha(c.configuracao.guiche_id);
    const qint64 aceitos = c.transporte.EscreverTcpSemMensagem(quadro);
    // The count is in bytes, so it is compared with the UTF-8 size and not with the string's
    // length: "ç" is one character but two bytes. A partial write counts as a failure.
    if (aceitos == quadro.toUtf8().size()) {
        c.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso."));
        return;
    }
    // A negative result is shown as 0, giving "Error on send [0]". The new list replaces the
    // earlier MsgMemo content, and its lines are then joined after the frame into a single
    // message.
    c.mensagens.MsgMemo = QStringList { QStringLiteral("Error on send [%1]").arg(qMax<qint64>(aceitos, 0)) };
    QString linha = QLatin1String(": ") + quadro;
    // as_const keeps the loop from detaching the shared list, which would copy it.
    for (const QString &l : std::as_const(c.mensagens.MsgMemo))
        linha += QLatin1Char(' ') + l;
    c.ExibirMensagem(linha);
    c.ExibirMensagem(QStringLiteral(": Erro ao enviar comando."));
}

void RepeticaoAusencia::ButtonAusenteClick()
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
    // A copy of the call's data, taken before the question; it later serves to find the same call
    // again, because `linha` may be out of date by then.
    const ChamadaEscolhida chamada = ChamadaEscolhida::Ler(chamadas.entrada(linha), linha);
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    if (!c.dialogos.perguntar(Atencao,
            QLatin1String("Deseja informar a senha ") + chamada.sen + QLatin1String(" como ausente?")))
        return;
    const bool enviado = c.transporte.Enviar(PedidoAusente(IdentificacaoOperacao(c), chamada));
    if (enviado) {
        // Found again: calls announced meanwhile moved it down the list.
        const int agora = chamada.localizar(chamadas);
        // A negative index means the call is no longer in the list, so there is nothing to remove
        // or save.
        if (agora >= 0) {
            chamadas.remover(agora);
            // Must follow the removal, so that the list being saved no longer holds the absent
            // call.
            m_chamador.SalvarChamadasNesteGuiche();
        }
    } else {
        c.ExibirMensagem(QLatin1String(": A senha ") + chamada.sen
            + QStringLiteral(" continua na lista deste guichê: o servidor não recebeu o aviso de ausência."));
    }
    m_guiche.painel.setEditConfirmacao({});
    c.GravarLog(QStringLiteral("ausente"), { chamada.sen, chamada.atd, chamada.id });
}

void RepeticaoAusencia::MenuItemAlterarAtendimentoClick()
{
    const ContextoOperacao &c = m_ctx;
    const ListaEspera &espera = m_guiche.espera;
    // Whether the list is empty is noted separately from the selection, since a missing selection
    // alone could not tell which of the two warnings below applies.
    const bool listaVazia = espera.SenhasExibidas().isEmpty();
    const std::optional<SenhaEscolhida> senha = SenhaEscolhida::Selecionada(espera, c.servidor);
    // The services as offered now: the dialog's rows are indexes into these.
    const QStringList servicos = c.servidor.AtendimentosServidor();

    // The access password is asked for only when associar_nome_senha is off.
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
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    // Entries have the form code=name, such as "3=Caixa". If the ticket's service is no longer
    // offered, the result is -1 and no row counts as the current one.
    const int atual = int(servicos.indexOf(s.codigo + QLatin1Char('=') + s.descricao));
    QStringList nomes;
    // One name per entry, with none skipped: the row the dialog returns is used as an index into
    // `servicos`, and a gap would shift it to another service.
    for (const QString &servico : servicos)
        nomes << TAtendimento::Ler(servico).nome;
    const EscolhaAtendimento escolha = c.dialogos.escolherAtendimento(s.sen, s.nome, nomes, atual);
    // Choosing the current service again counts as no change, so nothing is sent or logged. The
    // range test protects the at() below, which requires a valid index.
    if (!escolha.sim || escolha.indice == atual || escolha.indice < 0 || escolha.indice >= servicos.size())
        return;
    const TAtendimento novo = TAtendimento::Ler(servicos.at(escolha.indice));
    c.transporte.Enviar(PedidoAlterarAtendimento(IdentificacaoOperacao(c), s, novo.codigo, novo.nome));
    c.GravarLog(QStringLiteral("alterado atendimento"), { s.sen, novo.nome, s.id });
}

} // namespace quorvel
