/*
 * Performs one GET and holds the caller in a local event loop until it finishes, is aborted by the
 * timer or grows too large. A usable reply is stored as lines and announced by signal; otherwise
 * the earlier lines stay, but the status is 0.
 */
#include "link/clientehttp.h"

#include "link/requisitarhttp.h"
#include "link/textolista.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace quorvel {

ClienteHttp::ClienteHttp(QObject *parent)
    : QObject(parent)
{
    m_rede.setProxy(QNetworkProxy::NoProxy);
}

bool ClienteHttp::Requisitar(const QUrl &url, int tempoLimite)
{
    if (m_ocupado || !url.isValid() || url.host().isEmpty())
        return false;
    m_ocupado = true;
    m_status = 0; // until a reply says otherwise
    QNetworkRequest pedido(url);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *resposta = m_rede.get(pedido);

    QEventLoop espera;
    QTimer prazo;
    prazo.setSingleShot(true);
    bool excedeu = false;
    connect(&prazo, &QTimer::timeout, resposta, &QNetworkReply::abort);
    connect(resposta, &QNetworkReply::downloadProgress, resposta, [&](qint64 recebido, qint64 total) {
        // The announced total may be unknown (-1), so the bytes already received are checked as
        // well.
        if (recebido > TamanhoMaximoLista || total > TamanhoMaximoLista) {
            excedeu = true;
            resposta->abort();
        }
    });
    connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    prazo.start(tempoLimite);
    // abort also makes the reply finish, so the time limit and the size limit both leave this loop
    // through the same signal.
    if (!resposta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    prazo.stop();

    const QVariant status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error such as 404 still counts as a reply, since it has a status. An aborted one
    // does not, even if its headers had arrived.
    const bool respondeu = !excedeu && status.isValid()
        && resposta->error() != QNetworkReply::OperationCanceledError
        && resposta->error() != QNetworkReply::TimeoutError;
    if (respondeu) {
        m_status = status.toInt();
        m_resposta = DividirLinhas(QString::fromUtf8(resposta->readAll()));
    }
    resposta->deleteLater();
    // Cleared before the signal, so a slot connected to it can start the next request.
    m_ocupado = false;
    if (respondeu)
        emit respostaRecebida(m_resposta);
    return respondeu;
}

} // namespace quorvel
