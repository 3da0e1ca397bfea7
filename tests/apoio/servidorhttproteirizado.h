#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvel {

// An HTTP server driven by the test on a 127.0.0.1 port: keeps the request
// line of every request and answers each as the test says: by the value of
// its "acao" parameter when `porAcao` names it, else with `status` and
// `corpo`. With `responder` false it accepts and never answers; with
// `fecharSemResposta` it closes each connection at once, unanswered.
//
// Alone, it listens on an ephemeral port and holds the TCP port a client set
// to it would also open (its port - 8) bound without listening, so that
// link is refused at once and no other process can answer there.
class ServidorHttpRoteirizado : public QObject {
    Q_OBJECT
public:
    struct Resposta {
        int status = 200;
        QByteArray corpo = "<err>0</err>";
    };

    ServidorHttpRoteirizado()
    {
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            if (ouvir(0)) {
                const int tcp = int(porta()) - 8;
                if (tcp >= 1
                    && m_semTcp.bind(
                        QHostAddress::LocalHost, quint16(tcp), QAbstractSocket::DontShareAddress))
                    break;
            }
            m_servidor.close();
        }
    }
    // Not listening yet: a queue server beside it picks the port (ouvir).
    struct SemOuvir { };
    explicit ServidorHttpRoteirizado(SemOuvir) { }

    // Starts listening on `porta` (0: an ephemeral one).
    bool ouvir(quint16 porta)
    {
        if (!m_servidor.listen(QHostAddress::LocalHost, porta))
            return false;
        if (!m_ligado) {
            m_ligado = true;
            connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
                while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                    m_conexoes << s;
                    connect(s, &QTcpSocket::readyRead, this, [this, s] { ler(s); });
                }
            });
        }
        return true;
    }
    void parar() { m_servidor.close(); }

    quint16 porta() const { return m_servidor.serverPort(); }
    // The TCP port a client is set to so that its HTTP requests come here.
    int portaTcpDoCliente() const { return int(porta()) - 8; }

    int status = 200;
    QByteArray corpo = "<err>0</err>";
    QHash<QByteArray, Resposta> porAcao;
    bool responder = true;
    bool fecharSemResposta = false;
    // "GET /caminho?consulta HTTP/1.1" of each request, in order.
    QList<QByteArray> linhas;

    // The request lines whose "acao" is `acao`.
    QList<QByteArray> linhasDe(const QByteArray &acao) const
    {
        QList<QByteArray> r;
        for (const QByteArray &l : linhas)
            if (acaoDe(l) == acao)
                r << l;
        return r;
    }
    static QByteArray acaoDe(const QByteArray &linha)
    {
        const QByteArray alvo = linha.split(' ').value(1);
        for (const QByteArray &par : alvo.mid(alvo.indexOf('?') + 1).split('&'))
            if (par.startsWith("acao="))
                return par.mid(5);
        return {};
    }

private:
    void ler(QTcpSocket *s)
    {
        QByteArray &b = m_buffers[s];
        b += s->readAll();
        const qsizetype fim = b.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        const QByteArray linha = b.left(b.indexOf("\r\n"));
        linhas << linha;
        b.clear();
        if (fecharSemResposta) {
            s->abort();
            return;
        }
        if (!responder)
            return;
        const Resposta r = porAcao.value(acaoDe(linha), Resposta { status, corpo });
        s->write("HTTP/1.1 " + QByteArray::number(r.status)
            + " X\r\nContent-Type: text/plain; charset=utf-8\r\n" + "Content-Length: "
            + QByteArray::number(r.corpo.size()) + "\r\nConnection: close\r\n\r\n" + r.corpo);
        s->disconnectFromHost();
    }

    QTcpServer m_servidor;
    QTcpSocket m_semTcp;
    bool m_ligado = false;
    QList<QPointer<QTcpSocket>> m_conexoes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace quorvel
