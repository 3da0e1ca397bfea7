/*
 * Holds the checks that operations run before they send: that the link is up, and that the desk
 * identity and typed values fit the command. A false result means the message was already shown,
 * so callers just return.
 */
#include "operations/conferenciaoperacao.h"

#include "operations/contextooperacao.h"
#include "operations/transporte.h"
#include "ports/dialogos.h"
#include "state/configuracao.h"

namespace quorvel {

IdentificacaoGuiche IdentificacaoOperacao(const ContextoOperacao &c)
{
    return { c.nomeOperador, c.configuracao.guiche_id, c.configuracao.txt_guiche };
}

bool ConferirConectado(const ContextoOperacao &c, ViaConexao via, bool comDialogo)
{
    // SomenteTcp insists on the TCP link; otherwise any available transport will do.
    const bool conectado
        = via == ViaConexao::SomenteTcp ? c.transporte.ConectadoTcp() : c.transporte.Disponivel();
    if (conectado)
        return true;
    c.ExibirMensagem(QStringLiteral(": É necessário conectar-se ao servidor primeiro."));
    if (comDialogo)
        c.dialogos.avisar(QStringLiteral("É necessário conectar-se ao servidor primeiro."));
    return false;
}

bool ConferirValores(const ContextoOperacao &c, std::initializer_list<std::pair<QString, QString>> valores,
    DestinosTexto destinos)
{
    ConferenciaTexto r = ConferirIdentificacao(IdentificacaoOperacao(c));
    // Testing r stops at the first failure, so its message is the one shown.
    for (auto it = valores.begin(); r && it != valores.end(); ++it)
        r = ConferirTextoDigitado(it->first, it->second, destinos);
    if (!r)
        c.ExibirMensagem(r.mensagem);
    return bool(r);
}

} // namespace quorvel
