/*
 * Sends the administration commands to the server once the operator has passed the checks and
 * answered the questions. Each command goes through conferir first and leaves through enviar, with
 * one log record beside it. Shutdown, restart and the media player share simples, while the
 * marquee and the printing block have flows of their own because they need a typed text or the
 * selected services.
 */
#include "operations/administracaoservidor.h"

#include "link/comandos.h"
#include "link/conferenciatexto.h"
#include "ports/dialogos.h"
#include "state/atendimentosguiche.h"
#include "state/configuracao.h"
#include "state/estadoservidor.h"

namespace quorvel {

namespace {

const QString Atencao = QStringLiteral("Atenção");

// ope and gch: the administration commands carry no desk label.
IdentificacaoGuiche identificacaoDe(const ContextoOperacao &c)
{
    return { c.nomeOperador, c.configuracao.guiche_id, {} };
}

} // namespace

// The context is copied, but the services are held by reference, so that object must outlive this
// one; bloqueio reads the selection from it at the moment of the command.
AdministracaoServidor::AdministracaoServidor(
    const ContextoOperacao &contexto, const AtendimentosGuiche &atendimentos)
    : m_ctx(contexto)
    , m_atendimentos(atendimentos)
{
}

bool AdministracaoServidor::conferir(bool permitido, bool conferirGuiche) const
{
    const ContextoOperacao &c = m_ctx;
    // The short circuit keeps a permitted command from asking for the password. A failed password
    // ends the command with no message from here.
    if (!permitido && !c.ConferirSenhaAcesso())
        return false;
    // Only the TCP link counts, since enviar builds a request that has no HTTP form.
    if (!c.transporte.ConectadoTcp()) {
        c.ExibirMensagem(QStringLiteral(": É necessário conectar-se ao servidor primeiro."));
        c.dialogos.avisar(QStringLiteral("É necessário conectar-se ao servidor primeiro."));
        return false;
    }
    // A desk made only of blanks counts as missing. Blocking and unblocking pass false and skip
    // this test, but still go through the identity check below.
    if (conferirGuiche && c.configuracao.guiche_id.trimmed().isEmpty()) {
        c.ExibirMensagem(QStringLiteral(": Identificação do guichê inválido. Comando cancelado."));
        return false;
    }
    // The operator name and the desk go into the frame as they are.
    const ConferenciaTexto identidade = ConferirIdentificacao(identificacaoDe(c));
    if (!identidade) {
        c.ExibirMensagem(identidade.mensagem);
        return false;
    }
    return true;
}

bool AdministracaoServidor::enviar(const QString &comando) const
{
    PedidoServidor pedido; // no HTTP form: the TCP link in both modes
    pedido.comando = comando;
    pedido.mostrarAtendimento = true;
    return m_ctx.transporte.Enviar(pedido);
}

void AdministracaoServidor::simples(bool permitido, const QString &pergunta, const QString &comando,
    const QString &operacao, bool gravarAntes)
{
    // The caller has already built `comando` as an argument, before these checks; nothing is sent
    // until they pass and the question is answered with yes.
    if (!conferir(permitido, true))
        return;
    if (!m_ctx.dialogos.perguntar(Atencao, pergunta))
        return;
    // The record is written whether the command left or not.
    if (gravarAntes)
        m_ctx.GravarLog(operacao);
    // Exactly one record is written: before the command for the media player (gravarAntes true),
    // after it for shutdown and restart.
    enviar(comando);
    if (!gravarAntes)
        m_ctx.GravarLog(operacao);
}

void AdministracaoServidor::DesligarServidor()
{
    simples(m_ctx.configuracao.permitir_reiniciar_desligar_servidor,
        QStringLiteral("Deseja desligar o computador do servidor?"),
        ComandoDesligarServidor(identificacaoDe(m_ctx)), QStringLiteral("desligar servidor"), false);
}

void AdministracaoServidor::ReiniciarServidor()
{
    simples(m_ctx.configuracao.permitir_reiniciar_desligar_servidor,
        QStringLiteral("Deseja reiniciar o computador do servidor?"),
        ComandoReiniciarServidor(identificacaoDe(m_ctx)), QStringLiteral("reiniciar servidor"), false);
}

void AdministracaoServidor::ExecutarVlc()
{
    // The media player goes by the same setting as the marquee, so permitting one also lifts the
    // password from the other.
    simples(m_ctx.configuracao.permitir_alterar_letreiro_servidor,
        QStringLiteral("Deseja executar o VLC Media Player no servidor?"),
        ComandoExecutarVlc(identificacaoDe(m_ctx)), QStringLiteral("vlc executar"), true);
}

void AdministracaoServidor::PararVlc()
{
    simples(m_ctx.configuracao.permitir_alterar_letreiro_servidor,
        QStringLiteral("Deseja parar o VLC Media Player no servidor?"),
        ComandoPararVlc(identificacaoDe(m_ctx)), QStringLiteral("vlc parar"), true);
}

void AdministracaoServidor::NovoTextoLetreiro()
{
    const ContextoOperacao &c = m_ctx;
    if (!conferir(c.configuracao.permitir_alterar_letreiro_servidor, true))
        return;
    const RespostaTexto resposta = c.dialogos.pedirTexto(
        QStringLiteral("Letreiro"), QStringLiteral("Informe o novo texto do letreiro"));
    // Cancelling ends here, while confirming an empty text goes on to the question further down.
    if (!resposta.confirmada)
        return;
    const QString texto = resposta.texto;
    // A "<" would close the element early and could append a whole command
    // (a shutdown, say) that never passed its own password.
    const ConferenciaTexto conferencia
        = ConferirTextoDigitado(texto, QStringLiteral("Letreiro"), DestinoTexto::ComandoTag);
    if (!conferencia) {
        c.ExibirMensagem(conferencia.mensagem);
        return;
    }
    // Blanks alone count as empty for this question, but the text is sent and logged untrimmed. A
    // text with content is sent without any question.
    if (texto.trimmed().isEmpty()
        && !c.dialogos.perguntar(
            Atencao, QStringLiteral("Deseja enviar o texto do letreiro vazio para o servidor?")))
        return;
    enviar(ComandoLetreiro(identificacaoDe(c), texto));
    c.GravarLog(QStringLiteral("letreiro"), { {}, {}, texto });
}

void AdministracaoServidor::BloquearImpressao()
{
    bloqueio(true);
}

void AdministracaoServidor::DesbloquearImpressao()
{
    bloqueio(false);
}

// Both directions share this path, and `bloquear` picks the wording, the log operation and the
// command. The selection is gathered before the question, so the codes logged and sent are those
// read at that point.
void AdministracaoServidor::bloqueio(bool bloquear)
{
    const ContextoOperacao &c = m_ctx;
    if (!conferir(c.configuracao.permitir_des_bloquear_impressao, false))
        return;
    const QStringList nomes = m_atendimentos.Nomes();
    QStringList codigos;
    QString naoListado; // the first selected service the server's list does not name
    for (int i = 0; i < nomes.size(); ++i) {
        if (!m_atendimentos.Selecionada(i))
            continue;
        codigos << c.servidor.CodigoAtendimento(nomes.at(i));
        // The first unlisted name is kept for the message. With A and C selected and only C
        // unlisted, `codigos` gets two entries and `naoListado` is C, so the whole command is
        // cancelled and A is not sent on its own.
        if (naoListado.isNull() && !c.servidor.AtendimentoListado(nomes.at(i)))
            naoListado = nomes.at(i);
    }
    // Tested on the codes gathered, so an unlisted service still counts as selected and gets the
    // later message instead of this one.
    if (codigos.isEmpty()) {
        c.dialogos.avisar(bloquear
                ? QStringLiteral("Selecione um ou mais atendimentos para bloquear a impressão.")
                : QStringLiteral("Selecione um ou mais atendimentos para desbloquear a impressão."));
        return;
    }
    // Its code would go out empty, and the server would block nothing.
    if (!naoListado.isNull()) {
        c.ExibirMensagem(QStringLiteral(": Atendimento ") + naoListado
            + QStringLiteral(" não consta na lista do servidor. Comando cancelado."));
        return;
    }
    if (!c.dialogos.perguntar(Atencao,
            bloquear
                ? QStringLiteral("Deseja bloquear a impressão de senhas do(s) atendimento(s) selecionado(s)?")
                : QStringLiteral(
                    "Deseja desbloquear a impressão de senhas do(s) atendimento(s) selecionado(s)?")))
        return;
    const IdentificacaoGuiche id = identificacaoDe(c);
    // The record goes first and holds the codes joined by commas: 3 and 7 are logged as "3,7".
    c.GravarLog(bloquear ? QStringLiteral("bloquear impressao") : QStringLiteral("desbloquear impressao"),
        { {}, codigos.join(QLatin1Char(',')) });
    enviar(bloquear ? ComandoBloquearImpressao(id, codigos) : ComandoDesbloquearImpressao(id, codigos));
}

} // namespace quorvel
