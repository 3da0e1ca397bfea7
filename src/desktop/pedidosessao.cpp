/*
 * Sends requests to the running client as blocking D-Bus calls and sorts each outcome into a
 * RespostaPedido. Both public requests go through Chamar, which builds the call and reads the
 * reply or error. Ativar first waits in a local event loop for the client's name to appear, then
 * spends what is left of its time on the call.
 */
#include "desktop/pedidosessao.h"

#include "desktop/aplicacaodbus.h"
#include "ports/versao.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <limits>

namespace quorvel {

namespace {

RespostaPedido Chamar(
    const QDBusConnection &conexao, const QString &metodo, const QVariantList &argumentos, int tempoLimite)
{
    using S = RespostaPedido::Situacao;
    if (!conexao.isConnected())
        return { S::SemCliente, QStringLiteral("não há barramento de sessão") };
    QDBusMessage chamada = QDBusMessage::createMethodCall(
        IdAplicacao, AplicacaoDBus::CaminhoObjeto(IdAplicacao), AplicacaoDBus::Interface, metodo);
    chamada.setArguments(argumentos);
    // A request finds a running client; it never starts one.
    chamada.setAutoStartService(false);
    const QDBusMessage resposta = conexao.call(chamada, QDBus::Block, tempoLimite);
    if (resposta.type() == QDBusMessage::ReplyMessage)
        return { S::Executada, {} };
    // Only the client's own ErroRecusada counts as a refusal. An unknown action name, which
    // AplicacaoDBus answers with InvalidArgs, therefore ends as Falha.
    const QString erro = resposta.errorName();
    if (erro == AplicacaoDBus::ErroRecusada)
        return { S::Recusada, resposta.errorMessage() };
    if (erro == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || erro == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return { S::SemCliente, resposta.errorMessage() };
    // An error may come without a message; its name is then used as the text.
    return { S::Falha, resposta.errorMessage().isEmpty() ? erro : resposta.errorMessage() };
}

} // namespace

RespostaPedido PedidoSessao::PedirAcao(const QDBusConnection &conexao, const QString &nome)
{
    // As long as the operator takes to answer what the action asks.
    return Chamar(conexao, QStringLiteral("ActivateAction"),
        { nome, QVariant::fromValue(QVariantList()), QVariant::fromValue(QVariantMap()) },
        std::numeric_limits<int>::max());
}

RespostaPedido PedidoSessao::Ativar(const QDBusConnection &conexao, int tempoLimite)
{
    // A client that has just started holds its single-instance lock from
    // the start, but takes its name only once its window is up.
    QElapsedTimer decorrido;
    decorrido.start();
    if (conexao.isConnected()) {
        // The watcher exists before the name is checked: a client registering just after the check
        // still ends the wait through the signal, instead of being missed until the time limit.
        QDBusServiceWatcher vigia(IdAplicacao, conexao, QDBusServiceWatcher::WatchForRegistration);
        QEventLoop espera;
        QObject::connect(&vigia, &QDBusServiceWatcher::serviceRegistered, &espera, &QEventLoop::quit);
        QTimer::singleShot(tempoLimite, &espera, &QEventLoop::quit);
        if (!conexao.interface()->isServiceRegistered(IdAplicacao))
            espera.exec();
    }
    // The call gets at least one second even when the wait used up the time: with a limit of 5000
    // ms and the name seen after 4800, it gets 1000 ms, not 200. If the name never appeared, the
    // call itself reports SemCliente.
    const int resta = int(qMax<qint64>(1000, tempoLimite - decorrido.elapsed()));
    return Chamar(conexao, QStringLiteral("Activate"), { QVariant::fromValue(QVariantMap()) }, resta);
}

} // namespace quorvel
