/*
 * Fixes the service, path and interface, so connecting to a signal here listens for the bus signal
 * of that name.
 */
#include "desktop/interfacenotificacoes.h"

namespace quorvel {

InterfaceNotificacoes::InterfaceNotificacoes(const QDBusConnection &conexao, QObject *parent)
    : QDBusAbstractInterface(Servico, QStringLiteral("/org/freedesktop/Notifications"),
        "org.freedesktop.Notifications", conexao, parent)
{
}

} // namespace quorvel
