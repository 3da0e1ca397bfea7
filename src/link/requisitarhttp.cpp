#include "link/requisitarhttp.h"

#include "link/textolista.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace quorvel {

bool RequisitarHttp(const QString &url, QStringList &linhas, int tempoLimite)
{
    const QString texto = url.trimmed();
    QUrl endereco(
        texto.contains(QLatin1String("://")) ? texto : QLatin1String("http://") + texto, QUrl::TolerantMode);
    const QString esquema = endereco.scheme().toLower();
    if (!endereco.isValid() || endereco.host().isEmpty()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;

    QNetworkAccessManager rede;
    QNetworkRequest pedido(endereco);
    pedido.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *resposta = rede.get(pedido);

    QEventLoop espera;
    QTimer prazo;
    prazo.setSingleShot(true);
    bool excedeu = false;
    QObject::connect(&prazo, &QTimer::timeout, resposta, &QNetworkReply::abort);
    QObject::connect(
        resposta, &QNetworkReply::downloadProgress, resposta, [&](qint64 recebido, qint64 total) {
            if (recebido > TamanhoMaximoLista || total > TamanhoMaximoLista) {
                excedeu = true;
                resposta->abort();
            }
        });
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    prazo.start(tempoLimite);
    if (!resposta->isFinished())
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    prazo.stop();

    const bool respondeu = !excedeu && resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
        && resposta->error() != QNetworkReply::OperationCanceledError
        && resposta->error() != QNetworkReply::TimeoutError;
    if (respondeu)
        linhas = DividirLinhas(QString::fromUtf8(resposta->readAll()));
    delete resposta;
    return respondeu;
}

} // namespace quorvel
