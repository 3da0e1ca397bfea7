#pragma once

#include "link/vigilancialigacao.h"

#include <QObject>
#include <QPointer>

class QTcpSocket;

namespace quorvel {

class ReceptorMensagens;

// The one TCP connection to the primary queue server (LTCP): opens and drops
// the socket, writes bytes, and hands every byte it reads to the receiver,
// one batch at a time. What the client does on each event is decided above.
//
// Once connected, the link watches for a server that vanishes without closing
// it (VigilanciaLigacao); the kernel's time-out, and any other error of an
// established link, is reported as the disconnection it is.
class ConexaoTcp : public QObject {
    Q_OBJECT
public:
    explicit ConexaoTcp(ReceptorMensagens &receptor, QObject *parent = nullptr);
    ~ConexaoTcp() override;

    // Drops any socket, forgets the receiver's pending bytes and starts
    // connecting. A port outside 1..65535 reports erro() at once.
    void Conectar(const QString &host, int porta);
    // Drops the socket at once and forgets the receiver's pending bytes; no
    // event follows.
    void Soltar();
    // Closes an open link gracefully (what was written still leaves), then drops it.
    void Encerrar();

    // Keep-alive and user time-out of the next connections.
    void DefinirVigilancia(const VigilanciaLigacao &vigilancia) { m_vigilancia = vigilancia; }
    const VigilanciaLigacao &Vigilancia() const { return m_vigilancia; }

    // The TCP link is established.
    bool Conectado() const;
    // Writes the bytes; returns how many the socket accepted (-1 on error,
    // 0 without a socket). Nothing is written once the server has closed its
    // side (its close may not be handled yet): the server would never read it.
    qint64 Escrever(const QByteArray &bytes);

signals:
    // LTCPConnect.
    void conectado();
    // LTCPDisconnect: the server closed the link. What it sent before
    // closing has been handed to the receiver first.
    void desconectado();
    // LTCPError, with the socket's text.
    void erro(const QString &mensagem);

private:
    void soltarSocket();
    void ler();
    void aoConectar();
    void aoDesconectar();
    void aoErro();

    ReceptorMensagens &m_receptor;
    QPointer<QTcpSocket> m_socket;
    VigilanciaLigacao m_vigilancia;
    bool m_lendo = false;
    // The current socket reached the connected state.
    bool m_estabelecida = false;
};

} // namespace quorvel
