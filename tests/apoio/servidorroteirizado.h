#pragma once

#include "servidorhttproteirizado.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace quorvel {

// A queue server driven by the test: listens on an ephemeral 127.0.0.1 port,
// keeps what the client wrote and writes what the test gives it. Its HTTP
// port beside it (port + 8) answers as `http` is told. Out of the box it
// takes desks over TCP only: the HTTP logon ("cnx") is answered 404, so the
// connect toggle goes on by TCP; every other request is accepted
// ("<err>0</err>"), and each request line is kept.
class ServidorRoteirizado : public QObject {
    Q_OBJECT
public:
    ServidorRoteirizado()
    {
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            m_servidor.listen(QHostAddress::LocalHost, 0);
            const int portaHttp = int(m_servidor.serverPort()) + 8;
            if (portaHttp <= 65535 && http.ouvir(quint16(portaHttp)))
                break;
            m_servidor.close();
        }
        http.porAcao.insert("cnx", { 404, "Não encontrado." });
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
    ServidorHttpRoteirizado http { ServidorHttpRoteirizado::SemOuvir {} };

private:
    QTcpServer m_servidor;
    QPointer<QTcpSocket> m_cliente;
};

} // namespace quorvel
