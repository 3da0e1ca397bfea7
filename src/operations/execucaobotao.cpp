/*
 * Turns a press on a configured button into a server command or a classification signal.
 * ExecutarAcaoBotao looks up the entry for the code and passes it to Executar, which also accepts
 * an entry the caller already holds. Executar sorts out classifications first, then checks the
 * texts, builds one request and gives it to the transport. Nothing is kept between presses.
 */
#include "operations/execucaobotao.h"

#include "link/comandos.h"
#include "link/conferenciatexto.h"
#include "operations/transporte.h"
#include "state/configuracao.h"
#include "state/estadoservidor.h"

namespace quorvel {

ExecucaoBotao::ExecucaoBotao(const ContextoOperacao &contexto, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
{
}

void ExecucaoBotao::ExecutarAcaoBotao(const QString &codigo)
{
    TAcaoBotao a;
    if (TAcaoBotao::Encontrar(m_ctx.configuracao.receptor_usb_acao, codigo, a))
        Executar(codigo, a);
}

void ExecucaoBotao::Executar(const QString &codigo, const TAcaoBotao &a)
{
    const ContextoOperacao &c = m_ctx;
    if (a.acao < 0 || a.acao > AcaoClassificarOtimo)
        return;
    // The classification actions close the range, so the subtraction gives the signal's 0 to 4:
    // action 8 emits 0 and action 12 emits 4. They leave before the text checks because no command
    // is built for them.
    if (a.acao >= AcaoClassificarIgnorar) {
        emit classificacaoPedida(a.acao - AcaoClassificarIgnorar);
        return;
    }

    // The entry comes from the settings file: nothing in it may end a value
    // of the command early.
    const IdentificacaoGuiche id { c.nomeOperador, a.guiche, {} };
    ConferenciaTexto conferencia = ConferirIdentificacao(id);
    // The service is checked only when the identification passed, so the message shown is that of
    // the first refusal.
    if (conferencia)
        conferencia = ConferirTextoDigitado(a.atendimento, QStringLiteral("Atendimento"),
            DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado);
    if (!conferencia) {
        c.ExibirMensagem(conferencia.mensagem);
        return;
    }

    PedidoServidor pedido;
    pedido.mostrarAtendimento = false;
    pedido.relatarHttp = false;
    // Fields shared by the HTTP forms of print, call and repeat; the print adds its printer
    // afterwards.
    const auto http = [&pedido, &a, &id](const char *acao) {
        pedido.acaoHttp = QLatin1String(acao);
        pedido.http(QStringLiteral("atd"), a.atendimento)
            .http(QStringLiteral("guiche"), a.guiche)
            .http(QStringLiteral("ope"), id.ope);
    };
    switch (a.acao) {
    case AcaoImprimirSenha:
        // With two announced printers, 0 and 1 pass and 2 is refused; before any printer is
        // announced, every index is refused.
        if (a.impressora < 0 || a.impressora >= c.servidor.ImpressorasServidor().size()) {
            // Said, so the press never looks sent.
            c.ExibirMensagem(a.impressora < 0 ? QStringLiteral(": O botão ") + codigo
                        + QStringLiteral(" não tem impressora do servidor: a senha não foi impressa.")
                                              : QStringLiteral(": A impressora ")
                        + QString::number(a.impressora) + QStringLiteral(" do botão ") + codigo
                        + QStringLiteral(" não está na lista de impressoras do servidor: a senha não foi "
                                         "impressa."));
            return;
        }
        pedido.comando = ComandoImprimirBotoeira(id, a.atendimento, a.impressora);
        http("imp");
        pedido.http(QStringLiteral("prn"), QString::number(a.impressora));
        break;
    case AcaoChamarProxima:
        pedido.comando = ComandoChamarProximaBotoeira(id, a.atendimento);
        http("prx");
        break;
    case AcaoRepetir:
        pedido.comando = ComandoRepetirBotoeira(id, a.atendimento);
        http("rep");
        break;
    // From here on the cases fill in the command alone and give the request no HTTP action.
    case AcaoReiniciarContador:
        pedido.comando = ComandoReiniciarContadorBotoeira(id, a.atendimento);
        break;
    case AcaoReiniciarComputador:
        pedido.comando = ComandoReiniciarServidor(id);
        break;
    case AcaoDesligarComputador:
        pedido.comando = ComandoDesligarServidor(id);
        break;
    case AcaoPausarVideo:
        pedido.comando = ComandoPausarVideo(id);
        break;
    case AcaoPararPrograma:
        pedido.comando = ComandoPararPrograma(id);
        break;
    // Keeps a request without a command from reaching the transport should an action be added
    // without its own case.
    default:
        return;
    }
    c.transporte.Enviar(pedido);
}

} // namespace quorvel
