/*
 * Calls the ticket selected in the waiting list, in forms that differ in their checks, questions
 * and log records. Each operation reads the selection once through inicio, before any password or
 * question, and uses that result to the end. Once the values that go back to the server have been
 * checked, enviar builds the request for the chosen form and passes it to the transport.
 */
#include "operations/chamadasenhaescolhida.h"

#include "link/codec.h"
#include "operations/conferenciaoperacao.h"
#include "ports/dialogos.h"
#include "records/travalog.h"
#include "state/configuracao.h"
#include "state/listachamadasguiche.h"
#include "state/listaespera.h"

#include <algorithm>

namespace quorvel {

namespace {
const QString Atencao = QStringLiteral("Atenção");

// The desk identity and the ticket's values the server sent, which go back
// inside the tagged command: none may hold "<".
bool conferirComando(const ContextoOperacao &c, const SenhaEscolhida &s)
{
    return ConferirValores(c,
        { { s.descricao, QStringLiteral("Atendimento") }, { s.id, QStringLiteral("Identidade") } },
        DestinoTexto::ComandoTag);
}
} // namespace

ChamadaSenhaEscolhida::ChamadaSenhaEscolhida(
    const ContextoOperacao &contexto, const ListasGuiche &guiche, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_guiche(guiche)
{
}

ChamadaSenhaEscolhida::Inicio ChamadaSenhaEscolhida::inicio() const
{
    Inicio i;
    const ListaEspera &espera = m_guiche.espera;
    // Kept apart from the missing selection so that callers can tell an empty list from one with
    // no ticket selected and word their messages accordingly.
    i.listaVazia = espera.SenhasExibidas().isEmpty();
    i.senha = SenhaEscolhida::Selecionada(espera, m_ctx.servidor);
    return i;
}

void ChamadaSenhaEscolhida::enviar(FormaChamadaSenha forma, const SenhaEscolhida &s, const QString &rtd)
{
    m_ctx.transporte.Enviar(PedidoChamarSenha(
        forma, IdentificacaoOperacao(m_ctx), m_ctx.configuracao.nao_exibir_numero_guiche, s, rtd));
}

void ChamadaSenhaEscolhida::ChamarSenhaEscolhida()
{
    const ContextoOperacao &c = m_ctx;
    // Read before the password prompt, so the ticket called is the one selected when the operator
    // started.
    const Inicio i = inicio();
    if (!c.configuracao.chamar_senha_fora_ordem && !c.ConferirSenhaAcesso())
        return;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, false))
        return;
    if (i.listaVazia) {
        c.ExibirMensagem(QStringLiteral(": Não há senhas em espera."));
        return;
    }
    if (!i.senha) {
        c.ExibirMensagem(QStringLiteral(": Selecione uma senha para chamar."));
        return;
    }
    const ListaChamadasGuiche &chamadas = m_guiche.chamadas;
    // New calls enter at the top, so entry 0 is the latest one, and older unconfirmed calls do not
    // hold this one back. The count is tested first because an empty list has no entry 0.
    if (c.configuracao.chamar_proximo_apos_confirmar && chamadas.count() > 0
        && !ListaChamadasGuiche::Confirmada(chamadas.entrada(0))) {
        c.ExibirMensagem(QStringLiteral(
            ": É necessário confirmar o atendimento da senha atual antes de chamar a próxima."));
        return;
    }
    const SenhaEscolhida &s = *i.senha;
    if (!conferirComando(c, s))
        return;
    {
        // The inner block ends the guard's life before enviar, so it is held for the record alone
        // and not during the sending.
        const TravaLog trava(c.registro);
        c.GravarLog(QStringLiteral("chamar"), { s.sen, s.descricao, s.id });
    }
    enviar(FormaChamadaSenha::Chamar, s);
}

void ChamadaSenhaEscolhida::ChamarSenhaEscolhidaDireto()
{
    const ContextoOperacao &c = m_ctx;
    const Inicio i = inicio();
    // With nothing to call this returns silently, before the password is asked.
    if (i.listaVazia || !i.senha)
        return;
    if (!c.configuracao.chamar_senha_fora_ordem && !c.ConferirSenhaAcesso())
        return;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, true))
        return;
    const SenhaEscolhida &s = *i.senha;
    if (!conferirComando(c, s))
        return;
    if (!c.dialogos.perguntar(Atencao, QLatin1String("Deseja chamar a senha ") + s.sen + QLatin1Char('?')))
        return;
    // A direct call leaves two records for one ticket: this one before the sending and a "chamar"
    // one after it, the operation name the ordinary call also uses. Counting records by ticket
    // would count it twice.
    c.GravarLog(QStringLiteral("chamar direto"), { s.sen, s.descricao, s.id });
    enviar(FormaChamadaSenha::Direto, s);
    c.GravarLog(QStringLiteral("chamar"), { s.sen, s.descricao, s.id });
}

// The common checks of the calls that ask for no password; they need the TCP link, where the two
// calls above accept either. A true result guarantees that `i.senha` holds a ticket, which the
// callers rely on when they dereference it.
bool ChamadaSenhaEscolhida::conferirSemSenha(const Inicio &i) const
{
    const ContextoOperacao &c = m_ctx;
    if (!ConferirConectado(c, ViaConexao::SomenteTcp, true))
        return false;
    if (i.listaVazia) {
        c.dialogos.avisar(QStringLiteral("Não há senhas em espera."));
        return false;
    }
    if (!i.senha) {
        c.dialogos.avisar(QStringLiteral("Selecione uma senha para chamar."));
        return false;
    }
    return conferirComando(c, *i.senha);
}

void ChamadaSenhaEscolhida::ChamarSenhaSemRetirarDaFila()
{
    const Inicio i = inicio();
    if (!conferirSemSenha(i))
        return;
    const SenhaEscolhida &s = *i.senha;
    m_ctx.GravarLog(QStringLiteral("chamar sem retirar da fila"), { s.sen, s.descricao, s.id });
    enviar(FormaChamadaSenha::SemRetirarFila, s);
}

void ChamadaSenhaEscolhida::ChamarSenhaRetirandoDasFilas()
{
    const Inicio i = inicio();
    if (!conferirSemSenha(i))
        return;
    const SenhaEscolhida &s = *i.senha;
    // Asked because this form also affects the other queues; the call that leaves the ticket in
    // its queue goes out without a question.
    if (!m_ctx.dialogos.perguntar(Atencao,
            QLatin1String("Deseja chamar a senha ") + s.sen
                + QStringLiteral(" e removê-la das outras filas de atendimento?")))
        return;
    m_ctx.GravarLog(QStringLiteral("chamar e retirar da fila"), { s.sen, s.descricao, s.id });
    enviar(FormaChamadaSenha::RetirarOutrasFilas, s);
}

QStringList ChamadaSenhaEscolhida::OutrasFilas(
    const QStringList &senhasEmAtendimento, const QString &id, const QString &codigo)
{
    const QLatin1Char barra('|');
    QStringList codigos;
    for (const QString &entrada : senhasEmAtendimento) {
        // Keeps the entries of the same ticket under another service. For id 77 and code 2,
        // entries with code and id 2/77, 5/77 and 5/80 give just "5". Order and repeats are
        // preserved.
        if (ExtrairCampo(entrada, 3, barra) == id && ExtrairCampo(entrada, 2, barra) != codigo)
            codigos << ExtrairCampo(entrada, 2, barra);
    }
    return codigos;
}

void ChamadaSenhaEscolhida::ChamarSenhaEspecial()
{
    const Inicio i = inicio();
    if (!conferirSemSenha(i))
        return;
    const SenhaEscolhida &s = *i.senha;
    // The rows the dialog returns are indexes into this list, so it must stay unchanged until they
    // are turned back into codes.
    const QStringList codigos = OutrasFilas(m_guiche.espera.SenhasEmAtendimento(), s.id, s.codigo);
    const EscolhaChamadaEspecial escolha = m_ctx.dialogos.escolherChamadaEspecial(
        s.legendaEspecial(m_ctx.configuracao.exibir_nome_associado_neste_guiche), codigos);
    if (!escolha.sim)
        return;
    QList<int> linhas = escolha.selecionados;
    // std::unique drops only neighbouring repeats, hence the sort first: rows 2, 0, 2 become 0, 2,
    // and the codes follow the order of the list.
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    QStringList escolhidos;
    for (int linha : std::as_const(linhas)) {
        // Rows outside the list are dropped: with codes 5 and 8, rows 0, 1 and 4 give "5,8". No
        // rows at all leaves `rtd` empty, and the call still goes out.
        if (linha >= 0 && linha < codigos.size())
            escolhidos << codigos.at(linha);
    }
    // The other queues' codes come from the server too, and go into rtd.
    const QString rtd = escolhidos.join(QLatin1Char(','));
    if (!ConferirValores(m_ctx, { { rtd, QStringLiteral("Atendimento") } }, DestinoTexto::ComandoTag))
        return;
    m_ctx.GravarLog(QStringLiteral("chamar especial"), { s.sen, s.descricao, s.id });
    enviar(FormaChamadaSenha::Especial, s, rtd);
}

} // namespace quorvel
