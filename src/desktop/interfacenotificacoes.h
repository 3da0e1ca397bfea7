#pragma once

#include <QDBusAbstractInterface>

namespace quorvel {

// The desktop's notification service (org.freedesktop.Notifications at
// /org/freedesktop/Notifications), for its two signals; its methods are
// called through asyncCall, so nothing ever waits for it.
class InterfaceNotificacoes : public QDBusAbstractInterface {
    Q_OBJECT
public:
    static inline const QString Servico = QStringLiteral("org.freedesktop.Notifications");

    InterfaceNotificacoes(const QDBusConnection &conexao, QObject *parent = nullptr);

signals:
    // Names as the service sends them.
    void ActionInvoked(uint id, const QString &action_key);
    void NotificationClosed(uint id, uint reason);
};

} // namespace quorvel
