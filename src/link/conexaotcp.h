#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QTcpSocket;

namespace quorvel {

class Cliente;
class ReceptorMensagens;

// The one TCP connection to the primary queue server (LTCP): the
// connect/disconnect toggle, the connection events, the service-list request
// that follows each connection, the reconnection timer and EnviarComando.
// Captions, the button picture and BotoesOperacao are kept in Cliente::Painel.
class ConexaoTcp : public QObject {
    Q_OBJECT
public:
    ConexaoTcp(Cliente &cliente, ReceptorMensagens &receptor, QObject *parent = nullptr);
    ~ConexaoTcp() override;

    // The toggle: disconnects when the button reads exactly "Desconectar",
    // connects otherwise.
    void ConectarDesconectar();

    // Writes one command whole on the link. False when there is no open link
    // (": É necessário conectar-se ao servidor primeiro.") or the write fell
    // short (": Erro ao enviar comando."). With `MostrarAtendimento` a whole
    // write shows the success line.
    bool EnviarComando(const QString &comando, bool MostrarAtendimento);

    // The TCP link is established.
    bool Conectado() const;

    // The link's part of closing the program: the HTTP log-off in HTTP mode,
    // then the TCP link dropped when open. Errors are ignored.
    void Encerrar();

    // Interval and running state of TimerAutoConectar from the settings
    // (tempo_auto_conexao seconds while auto_conectar is set); called when the
    // settings are loaded or changed.
    void AplicarConfiguracao();
    // Stopped while the configuration dialog is open; AplicarConfiguracao restarts it.
    QTimer TimerAutoConectar;

    // Connection events (public so the window and tests can drive them).
    void LTCPConnect();
    void LTCPReceive();
    void LTCPDisconnect();
    void LTCPError(const QString &mensagem);
    void TimerAutoConectarTimer();

signals:
    // The waiting list ListBoxSenha must be emptied.
    void listaEsperaDescartada();
    // OrigemListaEspera must be forgotten (the server closed the link).
    void origemListaEsperaDescartada();
    // The value of an "<espera>" element received in TCP mode.
    void esperaRecebida(const QString &valor);

private:
    void conectar();
    void desconectar();
    void conectarTcp();
    // One write of the whole text; shows the error lines on a short write.
    bool escrever(const QString &texto);
    void soltarSocket();
    bool tentarLogonHttp();
    void enviarLogoffHttp();
    void erroSocket();

    Cliente &m_cliente;
    ReceptorMensagens &m_receptor;
    QPointer<QTcpSocket> m_socket;
    bool m_lendo = false;
};

} // namespace quorvel
