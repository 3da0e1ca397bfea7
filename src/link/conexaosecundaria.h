#pragma once

#include "link/vigilancialigacao.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace quorvel {

// The short-lived second TCP connection to another queue server (LTCPSec):
// connects, writes one command at a time and tells when the other server has
// acknowledged its bytes, closes gracefully. Nothing the other server sends
// is read. A server that vanishes without closing is noticed as on the
// primary link (VigilanciaLigacao): the write ends in erro(), never in escrito().
class ConexaoSecundaria : public QObject {
    Q_OBJECT
public:
    // How long a connection may take before it is given up as an error.
    static constexpr int EsperaConexaoMs = 10000;
    // How often the kernel is asked whether the server acknowledged the bytes.
    static constexpr int ConsultaEntregaMs = 20;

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

    // Keep-alive and user time-out of the next connections.
    void DefinirVigilancia(const VigilanciaLigacao &vigilancia) { m_vigilancia = vigilancia; }

    // Writes the bytes; returns how many the socket accepted (-1 on error,
    // 0 without a socket). escrito() follows once the other server has
    // acknowledged all of them.
    qint64 Escrever(const QByteArray &bytes);
    // Closes gracefully: what was written still leaves. encerrada() follows.
    void Encerrar();
    // Drops the socket at once; encerrada() follows from the event loop.
    void Abortar();

signals:
    // LTCPSecConnect.
    void conectado();
    // Everything written so far reached the other server (its system
    // acknowledged the bytes).
    void escrito();
    // LTCPSecError, with the socket's text. The socket is dropped and
    // encerrada() follows.
    void erro(const QString &mensagem);
    // The connection is over; a new one may start.
    void encerrada();

private:
    void aoErro(const QString &mensagem);
    void soltar();
    void conferirEntrega();

    QPointer<QTcpSocket> m_socket;
    QTimer m_espera;
    QTimer m_entrega;
    VigilanciaLigacao m_vigilancia;
    QString m_host;
    int m_porta = 0;
};

} // namespace quorvel
