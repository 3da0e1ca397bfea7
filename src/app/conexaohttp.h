#pragma once

#include "link/codigoacesso.h"
#include "operations/contextooperacao.h"

#include <QObject>
#include <QTimer>

namespace quorvel {

class ClienteHttp;
class ConexaoTcp;
class EstadoPainel;
class EstadoServidor;
class ListaEspera;
class TratadorMensagens;

// The HTTP side of the link: the logon that puts the client in HTTP mode
// (ConectarHttp), the operator logon and logoff, and the polling of the
// waiting list in HTTP mode (TimerGeral).
class ConexaoHttp : public QObject {
    Q_OBJECT
public:
    ConexaoHttp(const ContextoOperacao &contexto, ClienteHttp &http, ConexaoTcp &tcp,
        EstadoServidor &servidor, EstadoPainel &painel, TratadorMensagens &tratador, ListaEspera &espera,
        const EsquemaCodigoAcesso &esquema, QObject *parent = nullptr);

    // The HTTP branch of the connect toggle. True when the server answered
    // the connect request as a queue server does (a 2xx reply holding hash,
    // taviso, ver or atend): the client is then in HTTP mode, the TCP link is
    // being opened beside it and the operator logon was sent. False: the
    // toggle goes on by TCP.
    bool ConectarHttp();
    // The operator logoff (its reply is not read).
    void EnviarLogoff();

    // Seconds between polls of the waiting list, from the connect reply
    // (10 when absent or not a number; 0 or less: no polling).
    int TempoAviso = 10;
    bool ExigeCodigoAcesso = false;
    QString CodigoAcesso;

    // Polls the waiting list while in HTTP mode; a tick that falls while
    // another request waits is skipped.
    QTimer TimerGeral;
    void TimerGeralTimer();

private:
    bool enviarOperador(const QString &acao);

    ContextoOperacao m_ctx;
    ClienteHttp &m_http;
    ConexaoTcp &m_tcp;
    EstadoServidor &m_servidor;
    EstadoPainel &m_painel;
    TratadorMensagens &m_tratador;
    ListaEspera &m_espera;
    const EsquemaCodigoAcesso &m_esquema;
};

} // namespace quorvel
