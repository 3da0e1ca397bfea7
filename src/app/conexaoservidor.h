#pragma once

#include "operations/contextooperacao.h"

#include <QObject>
#include <QTimer>

namespace quorvel {

class ClienteHttp;
class ConexaoHttp;
class ConexaoTcp;
class EstadoPainel;
class EstadoServidor;

// What the client does around the link to the primary server: the
// connect/disconnect toggle, the service-list request that follows each
// connection, the connection events and the reconnection timer. Captions,
// the button picture and BotoesOperacao go to the panel state.
class ConexaoServidor : public QObject {
    Q_OBJECT
public:
    ConexaoServidor(const ContextoOperacao &contexto, ConexaoTcp &tcp, ClienteHttp &http,
        ConexaoHttp &conexaoHttp, EstadoServidor &servidor, EstadoPainel &painel, QObject *parent = nullptr);

    // The toggle: disconnects when the button reads exactly "Desconectar",
    // connects otherwise.
    void ConectarDesconectar();

    // The TCP link is established.
    bool Conectado() const;

    // The link's part of closing the program: the HTTP log-off in HTTP mode,
    // then the TCP link closed when open. No disconnection record or line:
    // only a close by the server writes those.
    void Encerrar();

    // Interval and running state of TimerAutoConectar from the settings
    // (tempo_auto_conexao seconds while auto_conectar is set); called when the
    // settings are loaded or changed.
    void AplicarConfiguracao();
    // Stopped while the configuration dialog is open; AplicarConfiguracao restarts it.
    QTimer TimerAutoConectar;

    // Connection events (public so tests can drive them).
    void LTCPConnect();
    void LTCPDisconnect();
    void LTCPError(const QString &mensagem);
    void TimerAutoConectarTimer();

signals:
    // The waiting list ListBoxSenha must be emptied.
    void listaEsperaDescartada();
    // OrigemListaEspera must be forgotten (the server closed the link).
    void origemListaEsperaDescartada();
    // The server closed the link: the desk call list is stored first.
    void chamadasASalvar();

private:
    void conectar();
    void desconectar();
    void conectarTcp();
    bool tentarLogonHttp();
    void enviarLogoffHttp();

    ContextoOperacao m_ctx;
    ConexaoTcp &m_tcp;
    ClienteHttp &m_http;
    ConexaoHttp &m_conexaoHttp;
    EstadoServidor &m_servidor;
    EstadoPainel &m_painel;
};

} // namespace quorvel
