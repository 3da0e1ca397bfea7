#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QDBusMessage;

namespace quorvel {

class AcoesOperador;

// The running client on the desktop session's bus: the freedesktop
// Application interface under the application id, at the object path the id
// gives. Its actions are the operator's actions of the desktop entry
// ("chamar", "repetir", "ausente", "confirmar", "exibir"), each run by
// AcoesOperador as the key or button runs it; a refused one answers with the
// error ErroRecusada and the reason as its text. Activate and Open show the
// window.
class AplicacaoDBus : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    static inline const QString Interface = QStringLiteral("org.freedesktop.Application");
    static inline const QString ErroRecusada = QStringLiteral("br.com.quorvel.Cliente.AcaoRecusada");

    explicit AplicacaoDBus(AcoesOperador &acoes, QObject *parent = nullptr);
    ~AplicacaoDBus() override;

    // The object path of application `id`: "/" then the id with every "."
    // as "/" and every "-" as "_".
    static QString CaminhoObjeto(const QString &id);

    // Publishes the object on `conexao` and takes the application id. False
    // without a bus, or when another client holds the id (this one then runs
    // without it).
    bool Publicar(const QDBusConnection &conexao);

public slots:
    // The interface's methods, as the bus calls them.
    Q_SCRIPTABLE void Activate(const QVariantMap &platform_data);
    Q_SCRIPTABLE void ActivateAction(
        const QString &action_name, const QVariantList &parameter, const QVariantMap &platform_data);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platform_data);

private:
    // The answer to the action `nome` asked by `pedido`, once it has run.
    QDBusMessage Executar(const QDBusMessage &pedido, const QString &nome, const QVariantList &parametro);
    void responderDepois(const QString &nome, const QVariantList &parametro);

    AcoesOperador &m_acoes;
    QDBusConnection m_conexao;
    bool m_publicado = false;
};

} // namespace quorvel
