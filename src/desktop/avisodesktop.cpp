/*
 * Shows the waiting notice in two asynchronous steps: the service is first asked what it supports,
 * then the notice is sent with its body escaped if the service reads markup. The id in the second
 * reply is kept in m_ultimo, which links everything: the next notice passes it as the one to
 * replace, and the handlers of the service's signals compare against it. An error at either step,
 * or having no session bus, ends in avisoRecusado.
 */
#include "desktop/avisodesktop.h"

#include "desktop/interfacenotificacoes.h"
#include "ports/versao.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace quorvel {

AvisoDesktop::AvisoDesktop(const QDBusConnection &conexao, QObject *parent)
    : QObject(parent)
    , m_conexao(conexao)
{
    // Without a bus m_notificacoes stays null, which is what Notificar tests before any call.
    if (!m_conexao.isConnected())
        return;
    m_notificacoes = new InterfaceNotificacoes(m_conexao, this);
    connect(m_notificacoes, &InterfaceNotificacoes::ActionInvoked, this, [this](uint id, const QString &) {
        // The service's signals also report other programs' notifications, so only the id of our
        // own notice counts. The test for 0 keeps an id of 0 from matching when no notice is on
        // screen.
        if (id != 0 && id == m_ultimo)
            emit exibicaoPedida();
    });
    // Once closed, the id is forgotten, so the next notice goes out as a new one and a late action
    // on the old id is ignored.
    connect(m_notificacoes, &InterfaceNotificacoes::NotificationClosed, this, [this](uint id, uint) {
        if (id == m_ultimo)
            m_ultimo = 0;
    });
}

AvisoDesktop::~AvisoDesktop() = default;

void AvisoDesktop::Notificar(const QString &titulo, const QString &texto)
{
    if (!m_notificacoes) {
        emit avisoRecusado(QStringLiteral("não há barramento de sessão"));
        return;
    }
    // A service that reads markup in the body is given the text escaped:
    // service names come from the queue server.
    auto *capacidades
        = new QDBusPendingCallWatcher(m_notificacoes->asyncCall(QStringLiteral("GetCapabilities")), this);
    // Notificar has returned by the time the reply comes, so both texts are captured by copy. With
    // this object as context, the handler does not run after its destruction.
    connect(capacidades, &QDBusPendingCallWatcher::finished, this,
        [this, titulo, texto](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            const QDBusPendingReply<QStringList> r = *w;
            if (r.isError()) {
                emit avisoRecusado(r.error().message());
                return;
            }
            enviar(titulo, texto, r.value().contains(QLatin1String("body-markup")));
        });
}

void AvisoDesktop::enviar(const QString &titulo, const QString &texto, bool marcacao)
{
    // Actions go as pairs of key and label. Both keys lead to exibicaoPedida, because the
    // ActionInvoked handler ignores the key.
    const QStringList acoes { QStringLiteral("default"), QStringLiteral("Exibir janela"),
        QStringLiteral("exibir"), QStringLiteral("Exibir janela") };
    QVariantMap dicas;
    dicas.insert(QStringLiteral("desktop-entry"), IdAplicacao);
    // The service expects this hint as a single byte; a plain int would travel as another D-Bus
    // type.
    dicas.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    auto *envio = new QDBusPendingCallWatcher(
        m_notificacoes->asyncCall(QStringLiteral("Notify"), titulo, m_ultimo, IconeAplicacao, Resumo,
            marcacao ? texto.toHtmlEscaped() : texto, acoes, dicas, -1),
        this);
    connect(envio, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<uint> r = *w;
        if (r.isError())
            emit avisoRecusado(r.error().message());
        else
            m_ultimo = r.value();
    });
}

} // namespace quorvel
