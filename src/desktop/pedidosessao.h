#pragma once

#include <QDBusConnection>
#include <QString>

namespace quorvel {

// What the running client answered to a request over the session bus.
struct RespostaPedido {
    enum class Situacao {
        Executada,
        Recusada, // the client refused it: `texto` says why
        SemCliente, // no client runs in this session (or there is no session bus)
        Falha, // the bus or the client failed to answer: `texto` says how
    };
    Situacao situacao = Situacao::Falha;
    QString texto;
};

// Requests to the client already running in this desktop session, through
// its Application interface on the session bus. A request never starts a
// client.
class PedidoSessao {
public:
    // ActivateAction `nome`; waits for the answer however long the action
    // takes (it may ask the operator something first).
    static RespostaPedido PedirAcao(const QDBusConnection &conexao, const QString &nome);
    // Activate: the running client shows its window in front. Waits at most
    // `tempoLimite` ms, for a client still starting too.
    static RespostaPedido Ativar(const QDBusConnection &conexao, int tempoLimite);
};

} // namespace quorvel
