#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvel {

// A queue server driven by the test: listens on an ephemeral 127.0.0.1 port,
// keeps what the client wrote and writes what the test gives it. It speaks
// TCP only: the HTTP port beside it (port + 8) is held bound without
// listening, so the client's HTTP logon is refused at once and no other
// process can answer there.
class ServidorRoteirizado : public QObject {
    Q_OBJECT
public:
    ServidorRoteirizado()
    {
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            m_servidor.listen(QHostAddress::LocalHost, 0);
            const int http = int(m_servidor.serverPort()) + 8;
            if (http <= 65535
                && m_semHttp.bind(QHostAddress::LocalHost, quint16(http), QAbstractSocket::DontShareAddress))
                break;
            m_servidor.close();
        }
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                ++conexoes;
                recebido.clear();
                m_cliente = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { recebido += s->readAll(); });
            }
        });
    }

    quint16 porta() const { return m_servidor.serverPort(); }
    bool conectado() const { return m_cliente && m_cliente->state() == QAbstractSocket::ConnectedState; }

    // One write; the test waits for it to leave so separate calls reach the
    // client as separate reads.
    void enviar(const QByteArray &dados)
    {
        if (!m_cliente)
            return;
        m_cliente->write(dados);
        m_cliente->flush();
        m_cliente->waitForBytesWritten(2000);
    }
    void enviar(const QString &texto) { enviar(texto.toUtf8()); }

    void fecharCliente()
    {
        if (m_cliente)
            m_cliente->disconnectFromHost();
    }
    void parar() { m_servidor.close(); }

    QByteArray recebido;
    int conexoes = 0;

private:
    QTcpServer m_servidor;
    QTcpSocket m_semHttp;
    QPointer<QTcpSocket> m_cliente;
};

} // namespace quorvel
