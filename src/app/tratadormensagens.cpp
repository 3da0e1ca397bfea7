/*
 * Turns each message the receiver reports into a line for the operator, a change in the server,
 * panel or desk state, or work for m_chamador. A service list takes the longest path: server data
 * is stored first, then the desk's services are loaded, then the versions are compared. A version
 * warning is parked in m_avisoPendente and shown by a zero timer, which LoteConcluido arms again
 * when a batch ends.
 */
#include "app/tratadormensagens.h"

#include "link/codec.h"
#include "link/receptormensagens.h"
#include "link/textoexibicao.h"
#include "operations/chamador.h"
#include "ports/dialogos.h"
#include "ports/versao.h"
#include "state/atendimentosguiche.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"

#include <QSet>
#include <QTimer>

#include <utility>

namespace quorvel {

// m_versaoConstrucao is kept as a reference, as are the receiver and the state objects, so the
// string passed here must outlive this object; a temporary would dangle.
TratadorMensagens::TratadorMensagens(const ContextoOperacao &contexto, const ReceptorMensagens &receptor,
    EstadoServidor &servidor, EstadoPainel &painel, AtendimentosGuiche &atendimentosGuiche,
    Chamador &chamador, const QString &versaoConstrucao, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_receptor(receptor)
    , m_servidor(servidor)
    , m_painel(painel)
    , m_atendimentosGuiche(atendimentosGuiche)
    , m_chamador(chamador)
    , m_versaoConstrucao(versaoConstrucao)
{
}

void TratadorMensagens::AvisoFila(const QString &des, const QString &atd, const QString &gch)
{
    m_ctx.ExibirMensagem(QLatin1String(": ") + des + QLatin1String(" (") + atd + QLatin1Char(')'));
    m_chamador.AvancarRodizioFilaLimpa(des, gch);
}

void TratadorMensagens::AvisoQuadro(const QString &aviso, const QString &atendimento)
{
    m_ctx.ExibirMensagem(QLatin1String(": ") + aviso + QLatin1String(" (") + atendimento + QLatin1Char(')'));
}

void TratadorMensagens::TextoServidor(const QString &gch, const QString &texto)
{
    // A blank desk addresses everyone, so the text is shown here too; one naming another desk is
    // dropped silently.
    if (EhEsteGuiche(gch, m_ctx.configuracao.guiche_id) || gch.trimmed().isEmpty())
        m_ctx.ExibirMensagem(QLatin1String(": ") + texto);
}

void TratadorMensagens::Repeticao(const QString &sen, const QString &gch)
{
    m_ctx.ExibirMensagem(QLatin1String(": Senha ") + sen + QLatin1String(" encaminhada ao guiche ") + gch);
}

void TratadorMensagens::Chamada(const ChamadaAnunciada &chamada)
{
    m_chamador.ReceberChamada(chamada);
    m_ctx.ExibirMensagem(
        QLatin1String(": Senha ") + chamada.sen + QLatin1String(" encaminhada ao guiche ") + chamada.gch);
}

void TratadorMensagens::ListaAtendimentos(const ListaAtendimentosServidor &lista)
{
    if (m_servidor.ModoHttp())
        return;
    // Stored before the desk check, so a list meant for another desk still refreshes printers,
    // version and password hash.
    m_servidor.setImpressorasServidor(lista.impressoras);
    m_servidor.setVersaoServidor(lista.versao);
    // A blank hash leaves the one already held in place.
    if (!lista.hashSenha.trimmed().isEmpty())
        m_servidor.setHashSenhaAcesso(lista.hashSenha);
    if (!EhEsteGuiche(lista.guiche, m_ctx.configuracao.guiche_id))
        return;

    if (!CarregarAtendimentos(lista.atendimentos, QStringLiteral("conectado")))
        m_ctx.ExibirMensagem(QStringLiteral(": Erro ao carregar Lista de atendimentos."));

    // Runs even when the load above failed, since the version was already stored.
    ConferirVersaoServidor(true);
}

void TratadorMensagens::ConferirVersaoServidor(bool avisar)
{
    const QString versaoCliente = VersaoPrograma + QLatin1Char('.') + m_versaoConstrucao;
    if (versaoCliente == m_servidor.VersaoServidor())
        return;
    m_ctx.ExibirMensagem(QStringLiteral(": Mantenha os módulos cliente e servidor na mesma versão."));
    if (!avisar)
        return;
    // Overwrites a warning not yet shown, so several lists in one batch lead to a single box.
    m_avisoPendente = QLatin1String("O servidor (") + TextoParaExibir(m_servidor.VersaoServidor())
        + QStringLiteral(") está em versão diferente do cliente (") + versaoCliente + QLatin1String(").");
    agendarAviso();
}

// From the event loop, never from inside the handler that asked for it.
void TratadorMensagens::agendarAviso()
{
    if (m_avisoAgendado || m_avisoPendente.isEmpty())
        return;
    m_avisoAgendado = true;
    QTimer::singleShot(0, this, &TratadorMensagens::exibirAvisos);
}

void TratadorMensagens::exibirAvisos()
{
    // Cleared before the early return; otherwise agendarAviso would refuse every later request and
    // the pending warning would never appear.
    m_avisoAgendado = false;
    // A batch still running (or about to go on) asks again when it ends; a
    // box already up shows the next one when it is closed.
    if (m_receptor.ocupado() || m_avisoAberto)
        return;
    m_avisoAberto = true;
    // The text is taken out before the box opens, so a warning stored while it is up is kept and
    // shown by the next turn.
    while (!m_avisoPendente.isEmpty())
        m_ctx.dialogos.avisar(std::exchange(m_avisoPendente, QString()));
    m_avisoAberto = false;
}

bool TratadorMensagens::CarregarAtendimentos(const QStringList &atendimentos, const QString &operacaoLog)
{
    m_servidor.setAtendimentosServidor(atendimentos);
    const QStringList &oferecidos = m_servidor.AtendimentosOferecidos();
    if (oferecidos.isEmpty())
        return false;
    // Comes after the empty check, so an empty offer does not wipe the desk's own list.
    m_atendimentosGuiche.ManterOferecidos(QSet<QString>(oferecidos.cbegin(), oferecidos.cend()));
    m_painel.setBotoesOperacao(true);
    m_ctx.ExibirMensagem(QStringLiteral(": Lista de atendimentos OK."));
    m_ctx.GravarLog(operacaoLog);
    m_chamador.AplicarRegraListaAtendimentos();
    m_chamador.CarregarChamadasNesteGuiche();
    return true;
}

void TratadorMensagens::MensagemDescartada(qsizetype limiteKiB)
{
    m_ctx.ExibirMensagem(
        QStringLiteral(": Mensagem do servidor descartada por passar de %1 KiB sem terminar.")
            .arg(limiteKiB));
}

void TratadorMensagens::LoteConcluido(bool tratouMensagens)
{
    // Saving here writes the call list once per batch, however many calls it brought.
    if (tratouMensagens)
        m_chamador.SalvarChamadasNesteGuiche();
    agendarAviso();
}

} // namespace quorvel
