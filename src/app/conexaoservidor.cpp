#include "app/conexaoservidor.h"

#include "app/conexaohttp.h"
#include "link/clientehttp.h"
#include "link/comandos.h"
#include "link/conexaotcp.h"
#include "operations/transporte.h"
#include "ports/diagnostico.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listamensagens.h"

#include <climits>

namespace quorvel {

ConexaoServidor::ConexaoServidor(const ContextoOperacao &contexto, ConexaoTcp &tcp, ClienteHttp &http,
    ConexaoHttp &conexaoHttp, EstadoServidor &servidor, EstadoPainel &painel, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_tcp(tcp)
    , m_http(http)
    , m_conexaoHttp(conexaoHttp)
    , m_servidor(servidor)
    , m_painel(painel)
{
    connect(&TimerAutoConectar, &QTimer::timeout, this, &ConexaoServidor::TimerAutoConectarTimer);
    connect(&m_tcp, &ConexaoTcp::conectado, this, &ConexaoServidor::LTCPConnect);
    connect(&m_tcp, &ConexaoTcp::desconectado, this, &ConexaoServidor::LTCPDisconnect);
    connect(&m_tcp, &ConexaoTcp::erro, this, &ConexaoServidor::LTCPError);
}

// Speaks for TCP alone: in HTTP mode it can be false while the client is logged on, so the
// reconnection timer tests ModoHttp as well.
bool ConexaoServidor::Conectado() const
{
    return m_tcp.Conectado();
}

void ConexaoServidor::ConectarDesconectar()
{
    // The caption decides, not the socket, so pressing the button while a TCP attempt is still
    // pending takes the disconnect path.
    if (m_painel.legendaConectar() == QLatin1String("Desconectar"))
        desconectar();
    else
        conectar();
}

void ConexaoServidor::desconectar()
{
    m_tcp.Soltar();
    // Cleared first, so that polling ticks from here on do nothing. The logoff below does not
    // depend on the flag.
    m_servidor.setModoHttp(false);
    enviarLogoffHttp();
    m_ctx.ExibirMensagem(QStringLiteral(": Conexão fechada."));
    m_painel.setLegendas(QStringLiteral("Conectar"), QStringLiteral("Conectar"));
    m_painel.setImagemConectar(EstadoPainel::ImagemLiga);
    m_servidor.esquecerAtendimentosOferecidos();
    emit listaEsperaDescartada();
    m_painel.setBotoesOperacao(false);
}

void ConexaoServidor::conectar()
{
    // The caption changes before the attempt because the HTTP request can wait for its answer;
    // LTCPError restores it if the link then fails.
    m_painel.setLegendas(QStringLiteral("Desconectar"), QStringLiteral("Desconectar"));
    m_painel.setImagemConectar(EstadoPainel::ImagemDesliga);
    // On success ConectarHttp has already started the TCP link; going on to conectarTcp would
    // clear ModoHttp and connect a second time.
    if (tentarLogonHttp())
        return;
    conectarTcp();
}

// The HTTP logon is tried before the TCP way; when the server answers it
// loads the services, sets ModoHttp and opens the TCP link itself.
bool ConexaoServidor::tentarLogonHttp()
{
    m_ctx.ExibirMensagem(
        QLatin1String(": Conectando em ") + m_ctx.configuracao.host_ip + QLatin1String(" via HTTP..."));
    m_painel.selecionarMensagem();
    return m_conexaoHttp.ConectarHttp();
}

// The HTTP logoff, sent on every disconnection by the toggle (reply not read).
void ConexaoServidor::enviarLogoffHttp()
{
    m_conexaoHttp.EnviarLogoff();
}

void ConexaoServidor::Encerrar()
{
    if (m_servidor.ModoHttp())
        enviarLogoffHttp();
    m_tcp.Encerrar();
}

void ConexaoServidor::conectarTcp()
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    m_ctx.ExibirMensagem(QLatin1String(": Conectando em ") + cfg.host_ip + QLatin1String(" via TCP..."));
    m_painel.selecionarMensagem();
    // Cleared before connecting so that LTCPConnect takes its TCP branch and asks for the service
    // list.
    m_servidor.setModoHttp(false);
    m_tcp.Conectar(cfg.host_ip, cfg.porta_tcp);
}

void ConexaoServidor::LTCPConnect()
{
    m_ctx.ExibirMensagem(QStringLiteral(": Conexão OK."));
    m_painel.selecionarMensagem();
    // In HTTP mode the services came with the connect reply, so no request is sent and the
    // operation buttons and the call field stay as they are.
    if (m_servidor.ModoHttp())
        return;
    m_ctx.ExibirMensagem(QStringLiteral(": Aguarde..."));
    m_painel.selecionarMensagem();
    m_painel.setBotoesOperacao(false);
    const bool inteiro = m_ctx.transporte.EscreverTcp(ComandoPedirAtendimentos(m_ctx.configuracao.guiche_id));
    m_painel.setEditChamar({});
    if (inteiro)
        m_ctx.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso."));
}

void ConexaoServidor::LTCPDisconnect()
{
    // A server that closed the link has gone (or restarted), in HTTP mode as
    // well: until the next connection nothing is sent to it, and the
    // reconnection timer brings the desk back (HTTP logon first).
    m_servidor.setModoHttp(false);
    emit chamadasASalvar();
    qCWarning(categoriaLigacao).noquote()
        << UmaLinha(QStringLiteral("Conexão com %1:%2 fechada pelo servidor.")
                        .arg(m_ctx.configuracao.host_ip, QString::number(m_ctx.configuracao.porta_tcp)));
    m_ctx.ExibirMensagem(QStringLiteral(": Desconectado do host."));
    m_painel.selecionarMensagem();
    m_ctx.GravarLog(QStringLiteral("desconectado"));
    m_painel.setBotoesOperacao(false);
    m_painel.setLegendas(QStringLiteral("Conectar   "), QStringLiteral("Conectar"));
    emit origemListaEsperaDescartada();
    m_painel.setImagemConectar(EstadoPainel::ImagemLiga);
}

void ConexaoServidor::LTCPError(const QString &mensagem)
{
    qCWarning(categoriaLigacao).noquote() << UmaLinha(
        QStringLiteral("Erro na conexão com %1:%2: %3")
            .arg(m_ctx.configuracao.host_ip, QString::number(m_ctx.configuracao.porta_tcp), mensagem));
    m_ctx.mensagens.ExibirErroLigacao(mensagem);
    m_ctx.ExibirMensagem(QStringLiteral(": Conexão - ERRO."));
    m_painel.selecionarMensagem();
    m_painel.setLegendas(QStringLiteral("Conectar"), QStringLiteral("Conectar"));
    m_painel.setImagemConectar(EstadoPainel::ImagemLiga);
}

void ConexaoServidor::AplicarConfiguracao()
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    // Multiplied as 64 bits so the range test below sees the true value: 30 gives 30000 ms, and
    // the largest accepted setting is 2147483 seconds.
    const qint64 intervalo = qint64(cfg.tempo_auto_conexao) * 1000;
    // An interval of 0 (or one too large for the timer) never ticks.
    if (cfg.auto_conectar && intervalo > 0 && intervalo <= INT_MAX)
        TimerAutoConectar.start(int(intervalo));
    else
        TimerAutoConectar.stop();
}

void ConexaoServidor::TimerAutoConectarTimer()
{
    // A tick during an HTTP wait (the connect toggle's own, for one) waits
    // for the next one.
    if (m_servidor.ModoHttp() || Conectado() || m_http.ocupado())
        return;
    emit listaEsperaDescartada();
    ConectarDesconectar();
}

} // namespace quorvel
