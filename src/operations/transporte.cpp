#include "operations/transporte.h"

#include "link/clientehttp.h"
#include "link/codec.h"
#include "link/conexaotcp.h"
#include "link/urlhttp.h"
#include "ports/diagnostico.h"
#include "state/configuracao.h"
#include "state/estadoservidor.h"
#include "state/listamensagens.h"

namespace quorvel {

Transporte::Transporte(ConexaoTcp &tcp, ClienteHttp &http, const TConfiguracao &configuracao,
    const EstadoServidor &servidor, ListaMensagens &mensagens, QObject *parent)
    : QObject(parent)
    , m_tcp(tcp)
    , m_http(http)
    , m_configuracao(configuracao)
    , m_servidor(servidor)
    , m_mensagens(mensagens)
{
}

bool Transporte::Disponivel() const
{
    return m_servidor.ModoHttp() || m_tcp.Conectado();
}

bool Transporte::ConectadoTcp() const
{
    return m_tcp.Conectado();
}

qint64 Transporte::EscreverTcpSemMensagem(const QString &texto)
{
    return m_tcp.Escrever(texto.toUtf8());
}

bool Transporte::Enviar(const PedidoServidor &pedido)
{
    // A request without an HTTP form needs the TCP link even in HTTP mode, so Disponivel() being
    // true does not ensure that it can leave.
    if (m_servidor.ModoHttp() && pedido.temFormaHttp())
        return enviarHttp(pedido);
    return EnviarComando(pedido.comando, pedido.mostrarAtendimento);
}

bool Transporte::enviarHttp(const PedidoServidor &pedido)
{
    ParametrosHttp parametros { { QStringLiteral("acao"), pedido.acaoHttp } };
    parametros += pedido.parametrosHttp;
    const QUrl url = MontarUrlHttp(
        m_configuracao.host_ip, m_configuracao.porta_tcp, QStringLiteral("/quorvel"), parametros);
    // The status decides before the body is read: an error page is no answer.
    if (!pedido.relatarHttp)
        return m_http.Requisitar(url) && m_http.RespostaSucesso();
    if (m_http.Requisitar(url) && m_http.RespostaSucesso()
        && ExtrairTag(QStringLiteral("err"), m_http.TextoResposta()) == QLatin1String("0")) {
        m_mensagens.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso via HTTP."));
        return true;
    }
    m_mensagens.ExibirMensagem(QStringLiteral(": O servidor não confirmou o comando enviado via HTTP."));
    return false;
}

bool Transporte::EscreverTcp(const QString &texto)
{
    const QByteArray bytes = texto.toUtf8();
    const qint64 aceitos = m_tcp.Escrever(bytes);
    if (aceitos != bytes.size()) {
        qCWarning(categoriaLigacao).noquote()
            << UmaLinha(QStringLiteral("Erro ao enviar comando a %1:%2: %3 de %4 bytes escritos.")
                            .arg(m_configuracao.host_ip, QString::number(m_configuracao.porta_tcp),
                                QString::number(qMax<qint64>(aceitos, 0)), QString::number(bytes.size())));
        m_mensagens.ExibirMensagem(QStringLiteral(": Erro ao enviar comando."));
        m_mensagens.MsgMemo
            = QStringList { QStringLiteral("Erro enviando [%1]").arg(qMax<qint64>(aceitos, 0)) };
        return false;
    }
    return true;
}

bool Transporte::EnviarComando(const QString &comando, bool MostrarAtendimento)
{
    if (!m_tcp.Conectado()) {
        m_mensagens.ExibirMensagem(QStringLiteral(": É necessário conectar-se ao servidor primeiro."));
        return false;
    }
    // EscreverTcp() has already shown the error, so no second line is added.
    if (!EscreverTcp(comando))
        return false;
    if (MostrarAtendimento) {
        const QString atd = ExtrairTag(QStringLiteral("atd"), comando);
        if (!atd.trimmed().isEmpty())
            m_mensagens.ExibirMensagem(
                QLatin1String(": Comando enviado com sucesso (") + atd + QLatin1String(")."));
        else
            m_mensagens.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso."));
    }
    return true;
}

} // namespace quorvel
