#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace quorvel {

class InterfaceNotificacoes;

// The waiting-list notice on a desktop without a system tray: a notification
// of the desktop's notification service, with the program's icon and an
// action that brings the window back. A new notice replaces the one still on
// screen. Nothing waits for the service: a missing or slow one never holds
// the window.
class AvisoDesktop : public QObject {
    Q_OBJECT
public:
    // What the notice's summary says; `titulo` names the program.
    static inline const QString Resumo = QStringLiteral("Senhas em espera");

    explicit AvisoDesktop(const QDBusConnection &conexao, QObject *parent = nullptr);
    ~AvisoDesktop() override;

    void Notificar(const QString &titulo, const QString &texto);

signals:
    // The operator chose the notice or its "Exibir janela".
    void exibicaoPedida();
    // The service did not take the notice (none running, an error): its words.
    void avisoRecusado(const QString &erro);

private:
    void enviar(const QString &titulo, const QString &texto, bool marcacao);

    QDBusConnection m_conexao;
    InterfaceNotificacoes *m_notificacoes = nullptr;
    uint m_ultimo = 0; // the notice on screen, 0 when none
};

} // namespace quorvel
