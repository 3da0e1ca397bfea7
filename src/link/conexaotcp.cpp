#include "link/conexaotcp.h"

#include "link/receptormensagens.h"

#include <QTcpSocket>

#include <cerrno>
#include <poll.h>

namespace quorvel {

ConexaoTcp::ConexaoTcp(ReceptorMensagens &receptor, QObject *parent)
    : QObject(parent)
    , m_receptor(receptor)
{
    // Bytes that arrived while a batch was being handled are read when it ends.
    connect(&m_receptor, &ReceptorMensagens::loteConcluido, this, [this] {
        if (!m_lendo && m_socket && m_socket->bytesAvailable() > 0)
            ler();
    });
}

ConexaoTcp::~ConexaoTcp()
{
    soltarSocket();
}

bool ConexaoTcp::Conectado() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void ConexaoTcp::Conectar(const QString &host, int porta)
{
    Soltar();
    if (porta < 1 || porta > 65535) {
        emit erro(QStringLiteral("Porta TCP inválida: %1").arg(porta));
        return;
    }
    m_socket = new QTcpSocket(this);
    // While a batch is being handled the socket is not read; its buffer is
    // small and bounded, so the server waits instead of the client's memory
    // growing, and the bytes go straight into the receiver's buffer.
    m_socket->setReadBufferSize(ReceptorMensagens::TamanhoLeitura);
    connect(m_socket, &QTcpSocket::connected, this, &ConexaoTcp::aoConectar);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConexaoTcp::ler);
    connect(m_socket, &QTcpSocket::disconnected, this, &ConexaoTcp::aoDesconectar);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ConexaoTcp::aoErro);
    m_socket->connectToHost(host, quint16(porta));
}

void ConexaoTcp::aoConectar()
{
    m_estabelecida = true;
    m_vigilancia.Aplicar(m_socket->socketDescriptor()); // a refusal leaves the kernel's defaults
    emit conectado();
}

void ConexaoTcp::Soltar()
{
    soltarSocket();
    m_receptor.reiniciar();
}

void ConexaoTcp::soltarSocket()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    m_estabelecida = false;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void ConexaoTcp::Encerrar()
{
    if (m_socket) {
        // Closing is ours: no disconnection event is reported.
        m_socket->disconnect(this);
        if (Conectado()) {
            m_socket->flush();
            m_socket->disconnectFromHost();
        }
    }
    soltarSocket();
}

namespace {

// The server closed its side (or the link failed), whether or not the event
// loop has handled it yet.
bool fechadoPeloServidor(const QTcpSocket &socket)
{
    pollfd p { int(socket.socketDescriptor()), POLLRDHUP, 0 };
    if (p.fd < 0)
        return false;
    int r;
    do
        r = ::poll(&p, 1, 0);
    while (r < 0 && errno == EINTR);
    return r > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

} // namespace

qint64 ConexaoTcp::Escrever(const QByteArray &bytes)
{
    if (!m_socket)
        return 0;
    if (m_estabelecida && fechadoPeloServidor(*m_socket))
        return -1; // the close is handled when the event loop gets to it
    const qint64 aceitos = m_socket->write(bytes);
    if (aceitos == bytes.size())
        m_socket->flush();
    return aceitos;
}

void ConexaoTcp::aoErro()
{
    if (!m_socket)
        return;
    // A close by the server is aoDesconectar's, which follows.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    // An established link that fails (the kernel's time-out for a server that
    // vanished, a reset) is lost like one the server closed.
    if (m_estabelecida) {
        aoDesconectar();
        return;
    }
    emit erro(m_socket->errorString());
}

void ConexaoTcp::ler()
{
    if (m_lendo || m_receptor.ocupado())
        return; // read by the running loop, or when the running batch ends
    m_lendo = true;
    QPointer<QTcpSocket> socket = m_socket;
    while (socket && socket->bytesAvailable() > 0) {
        if (m_receptor.lerDe(*socket) <= 0)
            break;
        if (socket != m_socket)
            break; // a new connection began meanwhile
        if (m_receptor.ocupado())
            break; // the batch goes on from the event loop, and reads again when it ends
    }
    m_lendo = false;
}

void ConexaoTcp::aoDesconectar()
{
    // What the server sent just before closing is still handled, all of it
    // before the disconnection.
    while (m_socket && m_socket->bytesAvailable() > 0)
        if (m_receptor.lerDe(*m_socket) <= 0)
            break;
    m_receptor.concluirQuadro();
    soltarSocket();
    emit desconectado();
}

} // namespace quorvel
