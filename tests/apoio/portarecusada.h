#pragma once

#include <QHostAddress>
#include <QTcpSocket>

namespace quorvel {

// A loopback port where nothing listens, held for as long as this object
// lives: it is bound (so no other process can take it) but not listening, so
// a connection there is refused at once.
class PortaRecusada {
public:
    PortaRecusada() { m_socket.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress); }
    quint16 porta() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
};

} // namespace quorvel
