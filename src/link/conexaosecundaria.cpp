/*
 * Runs one short-lived outgoing TCP connection at a time, with a non-null m_socket as the mark
 * that it is taken. Conectar creates the socket, Escrever queues bytes on it, and conferirEntrega
 * polls the kernel until they are acknowledged. Each ending goes through soltar, which empties
 * m_socket before encerrada() is emitted, so a handler of that signal can call Conectar again.
 */
#include "link/conexaosecundaria.h"

#include <QTcpSocket>

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace quorvel {

ConexaoSecundaria::ConexaoSecundaria(QObject *parent)
    : QObject(parent)
{
    m_espera.setSingleShot(true);
    m_espera.setInterval(EsperaConexaoMs);
    connect(&m_espera, &QTimer::timeout, this,
        [this] { aoErro(QStringLiteral("Tempo esgotado ao conectar-se ao servidor.")); });
    m_entrega.setInterval(ConsultaEntregaMs);
    connect(&m_entrega, &QTimer::timeout, this, &ConexaoSecundaria::conferirEntrega);
}

ConexaoSecundaria::~ConexaoSecundaria()
{
    // Signals are cut first because abort() can emit disconnected() synchronously, which would run
    // the handlers on an object being destroyed.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

bool ConexaoSecundaria::Ocupada() const
{
    return !m_socket.isNull();
}

bool ConexaoSecundaria::Conectado() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void ConexaoSecundaria::Conectar(const QString &host, int porta)
{
    if (m_socket)
        return; // one connection at a time: the caller waits for encerrada()
    m_host = host;
    m_porta = porta;
    // Created before the port check because aoErro does nothing without a socket, and the invalid
    // port would go unreported.
    m_socket = new QTcpSocket(this);
    if (porta < 1 || porta > 65535) {
        // Reported from the event loop, as a refused connection would be.
        QTimer::singleShot(
            0, this, [this, porta] { aoErro(QStringLiteral("Porta TCP inválida: %1").arg(porta)); });
        return;
    }
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        m_espera.stop();
        m_vigilancia.Aplicar(m_socket->socketDescriptor()); // a refusal leaves the kernel's defaults
        emit conectado();
    });
    // Handed to the kernel is not delivered: the other server's acknowledgement
    // is waited for (or the kernel's time-out, reported as an error).
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] {
        // bytesWritten comes once per chunk, so delivery is checked only when Qt's own buffer is
        // empty.
        if (m_socket && m_socket->bytesToWrite() == 0)
            conferirEntrega();
    });
    // Whatever the server sends is thrown away unread.
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        if (m_socket)
            m_socket->readAll();
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
        if (m_socket)
            aoErro(m_socket->errorString());
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_socket)
            return;
        soltar();
        emit encerrada();
    });
    m_espera.start();
    // The range check above keeps this cast exact: 65537 would otherwise wrap to port 1.
    m_socket->connectToHost(host, quint16(porta));
}

qint64 ConexaoSecundaria::Escrever(const QByteArray &bytes)
{
    if (!m_socket)
        return 0;
    return m_socket->write(bytes);
}

void ConexaoSecundaria::conferirEntrega()
{
    if (!m_socket || m_socket->bytesToWrite() > 0) {
        m_entrega.stop();
        return;
    }
    // SIOCOUTQ gives the bytes in the kernel's send queue not yet acknowledged. After a 120-byte
    // write it may still say 120 with bytesToWrite() at 0; the timer then asks every 20 ms, and
    // escrito() goes out at 0.
    int naoConfirmados = 0;
    if (::ioctl(int(m_socket->socketDescriptor()), SIOCOUTQ, &naoConfirmados) == 0 && naoConfirmados > 0) {
        if (!m_entrega.isActive())
            m_entrega.start();
        return;
    }
    m_entrega.stop();
    emit escrito();
}

void ConexaoSecundaria::Encerrar()
{
    if (!m_socket)
        return;
    if (Conectado() && m_socket->bytesToWrite() > 0) {
        // disconnected() follows once the rest has left.
        m_socket->disconnectFromHost();
        return;
    }
    // Nothing is left in Qt's buffer, or the link is not open, so there is no disconnected() to
    // wait for and encerrada() is queued here.
    soltar();
    QTimer::singleShot(0, this, &ConexaoSecundaria::encerrada);
}

void ConexaoSecundaria::Abortar()
{
    if (!m_socket)
        return;
    soltar();
    QTimer::singleShot(0, this, &ConexaoSecundaria::encerrada);
}

void ConexaoSecundaria::aoErro(const QString &mensagem)
{
    if (!m_socket)
        return;
    // Dropped before erro() is emitted, so its handlers already see Ocupada() false.
    soltar();
    emit erro(mensagem);
    QTimer::singleShot(0, this, &ConexaoSecundaria::encerrada);
}

void ConexaoSecundaria::soltar()
{
    m_espera.stop();
    m_entrega.stop();
    QTcpSocket *socket = m_socket;
    // Cleared before the socket is closed, so a nested call finds nothing to drop.
    m_socket = nullptr;
    if (!socket)
        return;
    socket->disconnect(this);
    if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0)
        socket->disconnectFromHost(); // an orderly end for the other server
    else
        socket->abort();
    // Deferred deletion, since this can run inside one of the socket's own signals.
    socket->deleteLater();
}

} // namespace quorvel
