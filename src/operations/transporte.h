#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <utility>

namespace quorvel {

class ClienteHttp;
class ConexaoTcp;
class EstadoServidor;
class ListaMensagens;
struct TConfiguracao;

// What an operation asks of the server, in the forms it can travel in.
struct PedidoServidor {
    // The command written on the TCP link.
    QString comando;
    // A whole write shows ": Comando enviado com sucesso (<atd>)." (or
    // without the service when the command names none).
    bool mostrarAtendimento = true;
    // The HTTP form: "acao=<acaoHttp>&" then each parameter as "nome=valor&",
    // in this order. Empty for operations that have none (they go by TCP in
    // both modes).
    QString acaoHttp;
    QList<std::pair<QString, QString>> parametrosHttp;
    // The HTTP reply is looked at and reported in the message list; without
    // it the request only has to be answered (the button box's requests).
    bool relatarHttp = true;

    bool temFormaHttp() const { return !acaoHttp.isEmpty(); }
    PedidoServidor &http(const QString &nome, const QString &valor)
    {
        parametrosHttp.append({ nome, valor });
        return *this;
    }
};

// The one way operations reach the primary server: the TCP command, or in
// HTTP mode the HTTP request of the operations that have one. No operation
// looks at the mode itself.
class Transporte : public QObject {
    Q_OBJECT
public:
    Transporte(ConexaoTcp &tcp, ClienteHttp &http, const TConfiguracao &configuracao,
        const EstadoServidor &servidor, ListaMensagens &mensagens, QObject *parent = nullptr);

    // An operation can be sent: HTTP mode, or the TCP link is open.
    bool Disponivel() const;
    // The TCP link is open (in HTTP mode too, where it carries the commands
    // that have no HTTP form).
    bool ConectadoTcp() const;

    // Sends `pedido` the way the mode asks. True when it left (TCP) or the
    // server accepted it (HTTP: a 2xx reply whose "err" is "0", shown as
    // ": Comando enviado com sucesso via HTTP."; anything else shows one
    // line and nothing is retried, nor sent by TCP instead).
    bool Enviar(const PedidoServidor &pedido);

    // EnviarComando: writes one command whole on the TCP link. False when
    // there is no open link (": É necessário conectar-se ao servidor
    // primeiro.") or the write fell short (": Erro ao enviar comando.").
    // With `MostrarAtendimento` a whole write shows the success line.
    bool EnviarComando(const QString &comando, bool MostrarAtendimento);

    // One write of the whole text on the TCP link; shows the error lines on
    // a short write.
    bool EscreverTcp(const QString &texto);
    // One write of the whole text on the TCP link, showing nothing: the count
    // the link accepted.
    qint64 EscreverTcpSemMensagem(const QString &texto);

private:
    bool enviarHttp(const PedidoServidor &pedido);

    ConexaoTcp &m_tcp;
    ClienteHttp &m_http;
    const TConfiguracao &m_configuracao;
    const EstadoServidor &m_servidor;
    ListaMensagens &m_mensagens;
};

} // namespace quorvel
