#include "link/conexaotcp.h"

#include "app/cliente.h"
#include "link/codec.h"
#include "link/comandos.h"
#include "link/receptormensagens.h"
#include "operations/chamador.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <climits>

namespace quorvel {

ConexaoTcp::ConexaoTcp(Cliente &cliente, ReceptorMensagens &receptor, QObject *parent)
    : QObject(parent)
    , m_cliente(cliente)
    , m_receptor(receptor)
{
    connect(&TimerAutoConectar, &QTimer::timeout, this, &ConexaoTcp::TimerAutoConectarTimer);
    connect(&m_receptor, &ReceptorMensagens::esperaRecebida, this, &ConexaoTcp::esperaRecebida);
    // Bytes that arrived while a batch was being handled are read when it ends.
    connect(&m_receptor, &ReceptorMensagens::loteConcluido, this, [this] {
        if (!m_lendo && m_socket && m_socket->bytesAvailable() > 0)
            LTCPReceive();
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

void ConexaoTcp::ConectarDesconectar()
{
    if (m_cliente.Painel.legendaConectar() == QLatin1String("Desconectar"))
        desconectar();
    else
        conectar();
}

void ConexaoTcp::desconectar()
{
    soltarSocket();
    m_receptor.reiniciar();
    m_cliente.ModoHttp = false;
    enviarLogoffHttp();
    m_cliente.ExibirMensagem(QStringLiteral(": Conexão fechada."));
    m_cliente.Painel.setLegendas(QStringLiteral("Conectar"), QStringLiteral("Conectar"));
    m_cliente.Painel.setImagemConectar(EstadoPainel::ImagemLiga);
    m_cliente.AtendimentosOferecidos.clear();
    emit listaEsperaDescartada();
    m_cliente.Painel.setBotoesOperacao(false);
}

void ConexaoTcp::conectar()
{
    m_cliente.Painel.setLegendas(QStringLiteral("Desconectar"), QStringLiteral("Desconectar"));
    m_cliente.Painel.setImagemConectar(EstadoPainel::ImagemDesliga);
    if (tentarLogonHttp())
        return;
    conectarTcp();
}

// The HTTP logon is tried here before the TCP way. It shows
// ": Conectando em <host> via HTTP...", and when the server answers it loads
// the services, sets ModoHttp, opens the TCP link and returns true.
// Until the HTTP transport exists, the toggle goes straight to TCP.
bool ConexaoTcp::tentarLogonHttp()
{
    return false;
}

// The HTTP logoff sent on every disconnection by the toggle (reply not read).
// Sends nothing until the HTTP transport exists.
void ConexaoTcp::enviarLogoffHttp()
{
}

void ConexaoTcp::Encerrar()
{
    if (m_cliente.ModoHttp)
        enviarLogoffHttp();
    if (Conectado())
        m_socket->disconnectFromHost();
    soltarSocket();
}

void ConexaoTcp::conectarTcp()
{
    Cliente &c = m_cliente;
    c.ExibirMensagem(
        QLatin1String(": Conectando em ") + c.Configuracao.host_ip + QLatin1String(" via TCP..."));
    c.Painel.selecionarMensagem();
    c.ModoHttp = false;
    soltarSocket();
    m_receptor.reiniciar();
    const int porta = c.Configuracao.porta_tcp;
    if (porta < 1 || porta > 65535) {
        LTCPError(QStringLiteral("Porta TCP inválida: %1").arg(porta));
        return;
    }
    m_socket = new QTcpSocket(this);
    // While a batch is being handled the socket is not read; its buffer is
    // bounded, so the server waits instead of the client's memory growing.
    m_socket->setReadBufferSize(m_receptor.limite());
    connect(m_socket, &QTcpSocket::connected, this, &ConexaoTcp::LTCPConnect);
    connect(m_socket, &QTcpSocket::readyRead, this, &ConexaoTcp::LTCPReceive);
    connect(m_socket, &QTcpSocket::disconnected, this, &ConexaoTcp::LTCPDisconnect);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ConexaoTcp::erroSocket);
    m_socket->connectToHost(c.Configuracao.host_ip, quint16(porta));
}

void ConexaoTcp::soltarSocket()
{
    if (!m_socket)
        return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void ConexaoTcp::erroSocket()
{
    if (!m_socket)
        return;
    // A close by the server is LTCPDisconnect's, which follows.
    if (m_socket->error() == QAbstractSocket::RemoteHostClosedError)
        return;
    LTCPError(m_socket->errorString());
}

void ConexaoTcp::LTCPConnect()
{
    Cliente &c = m_cliente;
    c.ExibirMensagem(QStringLiteral(": Conexão OK."));
    c.Painel.selecionarMensagem();
    if (c.ModoHttp)
        return;
    c.ExibirMensagem(QStringLiteral(": Aguarde..."));
    c.Painel.selecionarMensagem();
    c.Painel.setBotoesOperacao(false);
    const bool inteiro = escrever(ComandoPedirAtendimentos(c.Configuracao.guiche_id));
    c.Painel.setEditChamar({});
    if (inteiro)
        c.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso."));
}

void ConexaoTcp::LTCPReceive()
{
    if (m_lendo || m_receptor.ocupado())
        return; // read by the running loop, or when the running batch ends
    m_lendo = true;
    QPointer<QTcpSocket> socket = m_socket;
    while (socket && socket->bytesAvailable() > 0) {
        const QByteArray dados = socket->readAll();
        if (dados.isEmpty())
            break;
        m_receptor.receber(dados);
        if (socket != m_socket)
            break; // a new connection began meanwhile
    }
    m_lendo = false;
}

void ConexaoTcp::LTCPDisconnect()
{
    Cliente &c = m_cliente;
    // What the server sent just before closing is still handled.
    while (m_socket && m_socket->bytesAvailable() > 0)
        m_receptor.receber(m_socket->readAll());
    m_receptor.concluirQuadro();
    soltarSocket();
    c.chamador().SalvarChamadasNesteGuiche();
    c.ExibirMensagem(QStringLiteral(": Desconectado do host."));
    c.Painel.selecionarMensagem();
    c.GravarLog(c.Configuracao.host_ip, c.Configuracao.guiche_id, {}, QStringLiteral("desconectado"), {}, {},
        {}, c.NomeOperador);
    c.Painel.setBotoesOperacao(false);
    c.Painel.setLegendas(QStringLiteral("Conectar   "), QStringLiteral("Conectar"));
    emit origemListaEsperaDescartada();
    c.Painel.setImagemConectar(EstadoPainel::ImagemLiga);
}

void ConexaoTcp::LTCPError(const QString &mensagem)
{
    Cliente &c = m_cliente;
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    const QStringList linhas = mensagem.split(quebra);
    QString linha;
    for (const QString &l : linhas)
        linha += QLatin1Char(' ') + l;
    c.MsgMemo = linhas;
    c.ExibirMensagem(QLatin1String(": ") + linha);
    c.ExibirMensagem(QStringLiteral(": Conexão - ERRO."));
    c.Painel.selecionarMensagem();
    c.Painel.setLegendas(QStringLiteral("Conectar"), QStringLiteral("Conectar"));
    c.Painel.setImagemConectar(EstadoPainel::ImagemLiga);
}

void ConexaoTcp::AplicarConfiguracao()
{
    const TConfiguracao &cfg = m_cliente.Configuracao;
    const qint64 intervalo = qint64(cfg.tempo_auto_conexao) * 1000;
    // An interval of 0 (or one too large for the timer) never ticks.
    if (cfg.auto_conectar && intervalo > 0 && intervalo <= INT_MAX) {
        TimerAutoConectar.start(int(intervalo));
    } else {
        TimerAutoConectar.stop();
    }
}

void ConexaoTcp::TimerAutoConectarTimer()
{
    if (m_cliente.ModoHttp || Conectado())
        return;
    emit listaEsperaDescartada();
    ConectarDesconectar();
}

bool ConexaoTcp::escrever(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    const qint64 aceitos = m_socket->write(bytes);
    if (aceitos != bytes.size()) {
        m_cliente.ExibirMensagem(QStringLiteral(": Erro ao enviar comando."));
        m_cliente.MsgMemo
            = QStringList { QStringLiteral("Erro enviando [%1]").arg(qMax<qint64>(aceitos, 0)) };
        return false;
    }
    m_socket->flush();
    return true;
}

bool ConexaoTcp::EnviarComando(const QString &comando, bool MostrarAtendimento)
{
    if (!Conectado()) {
        m_cliente.ExibirMensagem(QStringLiteral(": É necessário conectar-se ao servidor primeiro."));
        return false;
    }
    if (!escrever(comando))
        return false;
    if (MostrarAtendimento) {
        const QString atd = ExtrairTag(QStringLiteral("atd"), comando);
        if (!atd.trimmed().isEmpty())
            m_cliente.ExibirMensagem(
                QLatin1String(": Comando enviado com sucesso (") + atd + QLatin1String(")."));
        else
            m_cliente.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso."));
    }
    return true;
}

} // namespace quorvel
