#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace quorvel {

// The short-lived second TCP connection to another queue server (LTCPSec):
// connects, writes one command at a time and tells when its bytes have left,
// closes gracefully. Nothing the other server sends is read.
class ConexaoSecundaria : public QObject {
    Q_OBJECT
public:
    // How long a connection may take before it is given up as an error.
    static constexpr int EsperaConexaoMs = 10000;

    explicit ConexaoSecundaria(QObject *parent = nullptr);
    ~ConexaoSecundaria() override;

    // Starts connecting to `host`:`porta`. A port outside 1..65535 reports
    // erro() at once.
    void Conectar(const QString &host, int porta);
    QString Host() const { return m_host; }
    int Porta() const { return m_porta; }
    // A connection is being made, is open, or is closing.
    bool Ocupada() const;
    bool Conectado() const;

    // Writes the bytes; returns how many the socket accepted (-1 on error,
    // 0 without a socket). escrito() follows once all of them have left.
    qint64 Escrever(const QByteArray &bytes);
    // Closes gracefully: what was written still leaves. encerrada() follows.
    void Encerrar();
    // Drops the socket at once; encerrada() follows from the event loop.
    void Abortar();

signals:
    // LTCPSecConnect.
    void conectado();
    // Everything written so far has been handed to the network.
    void escrito();
    // LTCPSecError, with the socket's text. The socket is dropped and
    // encerrada() follows.
    void erro(const QString &mensagem);
    // The connection is over; a new one may start.
    void encerrada();

private:
    void aoErro(const QString &mensagem);
    void soltar();

    QPointer<QTcpSocket> m_socket;
    QTimer m_espera;
    QString m_host;
    int m_porta = 0;
};

} // namespace quorvel
