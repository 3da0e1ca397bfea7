#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace quorvel {

// The HTTP requests to the queue server (RequisitarHttp): one GET at a time,
// no proxy, no redirects followed. A request waits for its reply in a local
// event loop that keeps the window painting and the sockets working but takes
// no user input, so the operator cannot start a second operation meanwhile.
class ClienteHttp : public QObject {
    Q_OBJECT
public:
    static constexpr int TempoLimitePadrao = 5000;

    explicit ClienteHttp(QObject *parent = nullptr);

    // One GET of `url`, waiting at most `tempoLimite` ms. True when a reply
    // arrived, whatever its status: RespostaHttp() then holds its body. False
    // when no reply came (refused, time-out, too big, invalid URL) or another
    // request is still waiting (a request never nests in another); the last
    // reply is then kept.
    bool Requisitar(const QUrl &url, int tempoLimite = TempoLimitePadrao);

    // The lines of the last reply.
    const QStringList &RespostaHttp() const { return m_resposta; }
    QString TextoResposta() const { return m_resposta.join(QLatin1Char('\n')); }
    // Status code of the last reply.
    int StatusResposta() const { return m_status; }
    // The last reply's status is a success (2xx): only then is its body read.
    bool RespostaSucesso() const { return m_status >= 200 && m_status <= 299; }
    // A request is waiting for its reply.
    bool ocupado() const { return m_ocupado; }

signals:
    // A reply arrived (its lines are RespostaHttp()).
    void respostaRecebida(const QStringList &linhas);

private:
    QNetworkAccessManager m_rede;
    QStringList m_resposta;
    int m_status = 0;
    bool m_ocupado = false;
};

} // namespace quorvel
