#pragma once

#include "records/registroatividades.h"

#include <QString>

namespace quorvel {

class Dialogos;
class EstadoServidor;
class ListaMensagens;
class Relogio;
class Transporte;
struct TConfiguracao;

// What every operation works with: the settings, what the server announced,
// the way to the server, the activity log, the message list and the ports.
struct ContextoOperacao {
    const TConfiguracao &configuracao;
    // NomeOperador: the effective operator name.
    const QString &nomeOperador;
    const EstadoServidor &servidor;
    Transporte &transporte;
    RegistroAtividades &registro;
    ListaMensagens &mensagens;
    Dialogos &dialogos;
    const Relogio &relogio;

    void ExibirMensagem(const QString &texto) const;
    // One log record with host_ip, guiche_id and the operator name.
    void GravarLog(const QString &operacao, const CamposLog &campos = {}) const;
    // The administrator password gate: true to go on.
    bool ConferirSenhaAcesso() const;
};

} // namespace quorvel
