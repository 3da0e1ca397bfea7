/*
 * Answers D-Bus calls from raw messages instead of exported slots: handleMessage decodes a Notify
 * call, records it in `avisos` and replies on the connection the call came by. A test publishes
 * the object, lets its client send, then reads the record; the id stored there is what it passes
 * back to invocarAcao or fechar to play the desktop's part. Calls are delivered through the event
 * loop of the test's thread, so the test has to keep it running while it waits.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

namespace quorvel {

// A notification service of the test's own (org.freedesktop.Notifications on
// a private bus): keeps every notice it was given, answers with ids from 1,
// and sends the signals a desktop sends when the operator chooses an action.
class ServidorNotificacoes : public QDBusVirtualObject {
public:
    struct Aviso {
        QString aplicacao;
        uint substitui = 0;
        QString icone;
        QString resumo;
        QString corpo;
        QStringList acoes;
        QVariantMap dicas;
        int validade = 0;
        uint id = 0;
    };

    // `capacidades`: what GetCapabilities answers ("body-markup", ...).
    explicit ServidorNotificacoes(const QString &endereco, const QStringList &capacidades = {})
        : m_conexao(QDBusConnection::connectToBus(endereco, QStringLiteral("servidor-notificacoes")))
        , m_capacidades(capacidades)
    {
    }
    // Frees the fixed connection name as well: connectToBus hands back an existing connection of
    // the same name, so two instances must not be alive together, and the next one gets a fresh
    // connection only after this.
    ~ServidorNotificacoes() override
    {
        m_conexao.unregisterService(Servico);
        m_conexao.unregisterObject(Caminho);
        QDBusConnection::disconnectFromBus(QStringLiteral("servidor-notificacoes"));
    }

    // The object goes up before the name, so a program that sees the service can already call it.
    // False if the bus is not connected or the name is taken.
    bool publicar()
    {
        return m_conexao.isConnected() && m_conexao.registerVirtualObject(Caminho, this)
            && m_conexao.registerService(Servico);
    }

    // The desktop's answer to a click on the notice (`chave` "default") or
    // on one of its actions.
    void invocarAcao(uint id, const QString &chave)
    {
        QDBusMessage sinal = QDBusMessage::createSignal(Caminho, Servico, QStringLiteral("ActionInvoked"));
        sinal << id << chave;
        m_conexao.send(sinal);
    }
    void fechar(uint id)
    {
        QDBusMessage sinal
            = QDBusMessage::createSignal(Caminho, Servico, QStringLiteral("NotificationClosed"));
        // uint keeps the signature at "uu", as introspect declares it; a plain int would go out as
        // "i".
        sinal << id << uint(2);
        m_conexao.send(sinal);
    }

    // A replacement is appended too: this is the history of calls, not the notices on screen.
    QList<Aviso> avisos;
    int capacidadesPedidas = 0;

    QString introspect(const QString &) const override
    {
        return QStringLiteral(
            "<interface name=\"org.freedesktop.Notifications\">"
            "<method name=\"GetCapabilities\"><arg type=\"as\" direction=\"out\"/></method>"
            "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" direction=\"in\"/>"
            "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" "
            "direction=\"in\"/>"
            "<arg type=\"as\" direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/>"
            "<arg type=\"i\" direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
            "<signal name=\"ActionInvoked\"><arg type=\"u\"/><arg type=\"s\"/></signal>"
            "<signal name=\"NotificationClosed\"><arg type=\"u\"/><arg type=\"u\"/></signal>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage &mensagem, const QDBusConnection &conexao) override
    {
        if (mensagem.interface() != Servico)
            return false;
        if (mensagem.member() == QLatin1String("GetCapabilities")) {
            ++capacidadesPedidas;
            conexao.send(mensagem.createReply(QVariant(m_capacidades)));
            return true;
        }
        // The signature check also guarantees the eight arguments, so the indices 0 to 7 below are
        // in range.
        if (mensagem.member() != QLatin1String("Notify")
            || mensagem.signature() != QLatin1String("susssasa{sv}i"))
            return false;
        const QVariantList a = mensagem.arguments();
        Aviso aviso;
        aviso.aplicacao = a.at(0).toString();
        aviso.substitui = a.at(1).toUInt();
        aviso.icone = a.at(2).toString();
        aviso.resumo = a.at(3).toString();
        aviso.corpo = a.at(4).toString();
        aviso.acoes = a.at(5).toStringList();
        // A map arrives still marshalled, as a QDBusArgument, hence the cast.
        aviso.dicas = qdbus_cast<QVariantMap>(a.at(6));
        aviso.validade = a.at(7).toInt();
        // Replacing keeps the id: Notify with 0 gets 1, then with 1 gets 1 again, then with 0 gets
        // 2. Incrementing first keeps 0 free to mean "replaces nothing".
        aviso.id = aviso.substitui != 0 ? aviso.substitui : ++m_ultimoId;
        avisos << aviso;
        conexao.send(mensagem.createReply(QVariant(aviso.id)));
        return true;
    }

    static inline const QString Servico = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString Caminho = QStringLiteral("/org/freedesktop/Notifications");

private:
    QDBusConnection m_conexao;
    QStringList m_capacidades;
    uint m_ultimoId = 0;
};

} // namespace quorvel
