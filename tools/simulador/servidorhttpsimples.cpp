/*
 * Accepts connections, gathers the bytes of each in m_buffers until the head of a request is
 * complete, parses the request line and passes the result to the handler given at construction.
 * The handler's answer is written back at once and the connection closed. An entry in m_buffers
 * means the connection still waits for its request; it is removed before any reply, so bytes that
 * arrive later are ignored. Requests refused here never reach the handler and are reported by
 * signal instead.
 */
#include "servidorhttpsimples.h"

#include <QTcpSocket>
#include <QTimer>

#include <cctype>

namespace quorvel::simulador {

namespace {

QByteArray TextoStatus(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

// The peer address is known only while the socket is connected, so callers read it before they
// reply or abort.
QString Par(const QTcpSocket *s)
{
    return s->peerAddress().toString() + QLatin1Char(':') + QString::number(s->peerPort());
}

} // namespace

// The handler must hold a function: lerDados calls it without testing it.
ServidorHttpSimples::ServidorHttpSimples(Atendente atendente, QObject *parent)
    : QObject(parent)
    , m_atendente(std::move(atendente))
{
    m_servidor.setMaxPendingConnections(64);
    connect(&m_servidor, &QTcpServer::newConnection, this, &ServidorHttpSimples::novaConexao);
}

bool ServidorHttpSimples::escutar(const QHostAddress &endereco, quint16 porta)
{
    return m_servidor.listen(endereco, porta);
}

QString ServidorHttpSimples::DecodificarPercentual(const QString &texto)
{
    // Escapes stand for bytes, not characters, so the bytes are gathered first and read as UTF-8
    // at the end: "%C3%A7" gives two bytes and then one "ç".
    const QByteArray bruto = texto.toUtf8();
    QByteArray saida;
    saida.reserve(bruto.size());
    for (qsizetype i = 0; i < bruto.size(); ++i) {
        const char c = bruto.at(i);
        // A "%" without two hex digits after it is kept as it is, so "100%" and "5%2" come out
        // unchanged.
        if (c == '%' && i + 2 < bruto.size() && isxdigit(static_cast<unsigned char>(bruto.at(i + 1)))
            && isxdigit(static_cast<unsigned char>(bruto.at(i + 2)))) {
            saida += char(QByteArray(bruto.constData() + i + 1, 2).toInt(nullptr, 16));
            i += 2;
            continue;
        }
        saida += c;
    }
    return QString::fromUtf8(saida);
}

QList<QPair<QString, QString>> ServidorHttpSimples::LerConsulta(const QString &consulta)
{
    QList<QPair<QString, QString>> parametros;
    // Splitting comes before decoding, so an escaped "&" or "=" stays inside its value. Only the
    // first "=" separates: "x=1=2" gives x with "1=2". Empty parts are dropped, and a name without
    // "=" gets an empty value.
    for (const QString &parte : consulta.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype igual = parte.indexOf(QLatin1Char('='));
        if (igual < 0)
            parametros.append({ DecodificarPercentual(parte), QString() });
        else
            parametros.append(
                { DecodificarPercentual(parte.left(igual)), DecodificarPercentual(parte.mid(igual + 1)) });
    }
    return parametros;
}

void ServidorHttpSimples::novaConexao()
{
    while (QTcpSocket *socket = m_servidor.nextPendingConnection()) {
        if (m_buffers.size() >= MaximoConexoes) {
            emit requisicaoRecusada(Par(socket), QStringLiteral("conexões HTTP demais"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this); // gone with the server, after its connections
        m_buffers.insert(socket, {});
        socket->setReadBufferSize(TamanhoMaximoCabecalho + 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { lerDados(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // The ten seconds run from acceptance and no read restarts them. With the socket as
        // context, the timer dies with it.
        QTimer::singleShot(10000, socket, [socket] { socket->abort(); });
        // Data may have arrived before readyRead was connected; without this call it would wait
        // for a further signal.
        lerDados(socket);
    }
}

void ServidorHttpSimples::lerDados(QTcpSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    *it += socket->readAll();
    qsizetype fim = it->indexOf("\r\n\r\n");
    if (fim < 0)
        fim = it->indexOf("\n\n");
    if (fim < 0) {
        if (it->size() > TamanhoMaximoCabecalho) {
            emit requisicaoRecusada(Par(socket), QStringLiteral("cabeçalho grande demais"));
            m_buffers.erase(it);
            responder(socket, { 431, QStringLiteral("<err>1</err><msg>Requisição grande demais.</msg>") });
        }
        return;
    }
    // The request line is copied out before the erase, which invalidates the iterator. The other
    // header lines are dropped unread.
    QByteArray linha = it->left(fim);
    m_buffers.erase(it);
    const qsizetype quebra = linha.indexOf('\n');
    if (quebra >= 0)
        linha.truncate(quebra);
    if (linha.endsWith('\r'))
        linha.chop(1);
    const QString texto = QString::fromUtf8(linha);
    RequisicaoHttp req;
    req.par = Par(socket);
    const qsizetype espaco = texto.indexOf(QLatin1Char(' '));
    const qsizetype versao = texto.lastIndexOf(QLatin1String(" HTTP/"));
    // In "GET /a b HTTP/1.1" the first space is at 3 and the version at 8, so the target is the 4
    // characters "/a b". In "GET HTTP/1.1" both are at 3: there is no target and the line is
    // refused.
    if (espaco <= 0 || versao <= espaco) {
        emit requisicaoRecusada(
            req.par, QStringLiteral("linha de requisição ilegível: %1").arg(texto.left(200)));
        responder(socket, { 400, QStringLiteral("<err>1</err><msg>Requisição ilegível.</msg>") });
        return;
    }
    req.metodo = texto.left(espaco);
    req.alvo = texto.mid(espaco + 1, versao - espaco - 1).trimmed();
    if (req.metodo != QLatin1String("GET")) {
        emit requisicaoRecusada(req.par, QStringLiteral("método %1 não aceito").arg(req.metodo.left(20)));
        responder(socket, { 405, QStringLiteral("<err>1</err><msg>Só GET é aceito.</msg>") });
        return;
    }
    QString alvo = req.alvo;
    // An absolute target ("http://host:port/path") names the path after the authority.
    if (alvo.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        const qsizetype barra = alvo.indexOf(QLatin1Char('/'), 7);
        alvo = barra < 0 ? QStringLiteral("/") : alvo.mid(barra);
    }
    // The "?" is looked for before decoding, so an escaped one stays part of the path.
    const qsizetype interrogacao = alvo.indexOf(QLatin1Char('?'));
    req.caminho = DecodificarPercentual(interrogacao < 0 ? alvo : alvo.left(interrogacao));
    if (interrogacao >= 0)
        req.parametros = LerConsulta(alvo.mid(interrogacao + 1));
    // The handler runs to its end inside this read, and its answer goes out straight away.
    responder(socket, m_atendente(req));
}

void ServidorHttpSimples::responder(QTcpSocket *socket, const RespostaHttp &resposta)
{
    // Encoded first because Content-Length counts bytes, not characters: "ç" counts as 2.
    const QByteArray corpo = resposta.corpo.toUtf8();
    QByteArray cabecalho = "HTTP/1.1 " + QByteArray::number(resposta.status) + ' '
        + TextoStatus(resposta.status) + "\r\nContent-Type: " + resposta.tipo
        + "\r\nContent-Length: " + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(cabecalho + corpo);
    // Closes only after the pending bytes have been written; abort would discard them.
    socket->disconnectFromHost();
}

} // namespace quorvel::simulador
