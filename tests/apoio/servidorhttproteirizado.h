#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvel {

// An HTTP server driven by the test on an ephemeral 127.0.0.1 port: keeps the
// request line of every request and answers each with `status` and `corpo`,
// or, with `responder` false, accepts and never answers.
class ServidorHttpRoteirizado : public QObject {
    Q_OBJECT
public:
    ServidorHttpRoteirizado()
    {
        m_servidor.listen(QHostAddress::LocalHost, 0);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                m_conexoes << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { ler(s); });
            }
        });
    }

    quint16 porta() const { return m_servidor.serverPort(); }
    // The TCP port a client is set to so that its HTTP requests come here.
    int portaTcpDoCliente() const { return int(porta()) - 8; }

    int status = 200;
    QByteArray corpo = "<err>0</err>";
    bool responder = true;
    // "GET /caminho?consulta HTTP/1.1" of each request, in order.
    QList<QByteArray> linhas;

private:
    void ler(QTcpSocket *s)
    {
        QByteArray &b = m_buffers[s];
        b += s->readAll();
        const qsizetype fim = b.indexOf("\r\n\r\n");
        if (fim < 0)
            return;
        linhas << b.left(b.indexOf("\r\n"));
        b.clear();
        if (!responder)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(status)
            + " X\r\nContent-Type: text/plain; charset=utf-8\r\n" + "Content-Length: "
            + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo);
        s->disconnectFromHost();
    }

    QTcpServer m_servidor;
    QList<QTcpSocket *> m_conexoes;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace quorvel
