/*
 * Gives the operations one way to show messages, write log records and ask for the access
 * password, passing each on to the objects the context refers to.
 */
#include "operations/contextooperacao.h"

#include "operations/senhaacesso.h"
#include "state/configuracao.h"
#include "state/estadoservidor.h"
#include "state/listamensagens.h"

namespace quorvel {

void ContextoOperacao::ExibirMensagem(const QString &texto) const
{
    mensagens.ExibirMensagem(texto);
}

void ContextoOperacao::GravarLog(const QString &operacao, const CamposLog &campos) const
{
    // Filled by position, so this order must follow the record's own fields.
    registro.Gravar({ configuracao.host_ip, configuracao.guiche_id, campos.senha, campos.identidade, operacao,
        campos.atendimento, campos.confirmacao, nomeOperador });
}

bool ContextoOperacao::ConferirSenhaAcesso() const
{
    return quorvel::ConferirSenhaAcesso(servidor.HashSenhaAcesso(), dialogos);
}

} // namespace quorvel
