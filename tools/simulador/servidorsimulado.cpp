/*
 * Runs a TCP server for desks and an HTTP server beside it over one set of queues, m_central, and
 * one log. TCP data is cut into items by the connection's reader, turned into a Pedido and
 * executed; HTTP queries come in through atenderHttp, and a timer can add demo tickets. Results of
 * operations go through aplicar, which logs, replies, broadcasts and schedules the waiting list. A
 * connection is marked fechada at once but freed in a later turn of the event loop, so pointers
 * held further up the stack stay valid meanwhile.
 */
#include "servidorsimulado.h"

#include "mensagensservidor.h"
#include "pedido.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>

#include <algorithm>

namespace quorvel::simulador {

namespace {

const QString ParServidor = QStringLiteral("-");

QString Elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor + QLatin1String("</") + nome + QLatin1Char('>');
}

// The access code never goes to the log.
QString SemCodigoAcesso(const QString &alvo)
{
    // Masks up to the next "&": "acao=logon&aces=123&nome=x" is logged as
    // "acao=logon&aces=***&nome=x".
    static const QRegularExpression aces(QStringLiteral("(aces=)[^&]*"));
    QString t = alvo;
    return t.replace(aces, QStringLiteral("\\1***"));
}

// Nor the administrator password digest.
QString SemDigest(const QString &texto)
{
    // Two forms are masked: the frame, where "QV@ATO;<abc>" becomes "QV@ATO;<***>", and the hash
    // element wherever it stands in the text.
    static const QRegularExpression digest(QStringLiteral("^(QV@ATO;)<[^>]+>"));
    static const QRegularExpression hash(QStringLiteral("<hash>[^<]+</hash>"));
    QString t = texto;
    t.replace(digest, QStringLiteral("\\1<***>"));
    t.replace(hash, QStringLiteral("<hash>***</hash>"));
    return t;
}

// The body of an HTTP answer to an operation: the code is present in every case, the reason only
// on refusal, and complemento follows as the queues built it.
QString RespostaOperacao(const Resultado &r)
{
    QString t = Elemento(QStringLiteral("err"), QString::number(r.err));
    if (r.err != CentralDeSenhas::Aceito)
        t += Elemento(QStringLiteral("msg"), r.motivo);
    return t + r.complemento;
}

} // namespace

ServidorSimulado::ServidorSimulado(const ConfiguracaoSimulador &cfg, QObject *parent)
    : QObject(parent)
    , m_cfg(cfg)
    , m_central(cfg)
    , m_http([this](const RequisicaoHttp &req) { return atenderHttp(req); })
{
    if (m_cfg.servicos.isEmpty())
        m_cfg.servicos = ServicosPadrao();
    m_tcp.setMaxPendingConnections(64);
    connect(&m_tcp, &QTcpServer::newConnection, this, &ServidorSimulado::novaConexao);
    // These requests were turned down before the handler, so atenderHttp never logs them; this is
    // their only trace in the log.
    connect(&m_http, &ServidorHttpSimples::requisicaoRecusada, this,
        [this](const QString &par, const QString &motivo) {
            m_registro.registrar(par, QStringLiteral("!!"), motivo);
        });
    // There is no sender here, so aplicar can reach desks only by broadcast or by the desk named
    // in the result.
    connect(&m_demonstracao, &QTimer::timeout, this, [this] {
        const Resultado r = m_central.emitirDemonstracao();
        aplicar(r, nullptr, ParServidor);
    });
}

// The sockets are children of this object and are deleted by the QObject base, after m_conexoes
// and the log are gone. Cutting their signals first keeps the lambdas, which hold Conexao
// pointers, from running during the teardown.
ServidorSimulado::~ServidorSimulado()
{
    for (const auto &c : m_conexoes)
        c->socket->disconnect(this);
}

// The log opens first, so that the later steps can write to it. Both ports must be obtained before
// any ticket is issued or the demo timer starts.
bool ServidorSimulado::iniciar(QString *erro)
{
    if (!m_registro.abrir(m_cfg.log, erro))
        return false;
    if (m_cfg.endereco == QLatin1String("localhost"))
        m_endereco = QHostAddress(QHostAddress::LocalHost);
    else if (!m_endereco.setAddress(m_cfg.endereco)) {
        if (erro)
            *erro = QStringLiteral("endereço inválido: %1").arg(m_cfg.endereco);
        return false;
    }
    bool ok = false;
    if (m_cfg.porta == 0) {
        // With port 0 the system picks the TCP port, and the HTTP side needs the one 8 above it.
        // If that one is taken, or the pick is above 65527, the TCP side is closed and another
        // pick is tried, up to 50 times. A failure of the TCP listen itself ends the search.
        for (int tentativa = 0; tentativa < 50 && !ok; ++tentativa) {
            if (!m_tcp.listen(m_endereco, 0))
                break;
            if (m_tcp.serverPort() <= 65535 - 8
                && m_http.escutar(m_endereco, quint16(m_tcp.serverPort() + 8)))
                ok = true;
            else
                m_tcp.close();
        }
    } else if (m_tcp.listen(m_endereco, quint16(m_cfg.porta))) {
        ok = m_http.escutar(m_endereco, quint16(m_cfg.porta + 8));
        if (!ok)
            m_tcp.close();
    }
    if (!ok) {
        // The HTTP side's reason is quoted when the TCP side has none of its own to give.
        if (erro) {
            *erro = QStringLiteral("não foi possível escutar em %1 (TCP %2, HTTP %3): %4")
                        .arg(m_cfg.endereco)
                        .arg(m_cfg.porta)
                        .arg(m_cfg.porta ? m_cfg.porta + 8 : 0)
                        .arg(m_tcp.isListening() || m_tcp.errorString().isEmpty() ? m_http.erro()
                                                                                  : m_tcp.errorString());
        }
        return false;
    }
    // Without a configured folder, the list file goes to a temporary one that is removed together
    // with this object.
    if (m_cfg.lista == QLatin1String("arquivo") && m_cfg.pastaLista.isEmpty()) {
        m_pastaTemporaria = std::make_unique<QTemporaryDir>();
        if (!m_pastaTemporaria->isValid()) {
            if (erro)
                *erro = QStringLiteral("não foi possível criar a pasta da lista de espera");
            return false;
        }
    }
    m_registro.registrar(ParServidor, QStringLiteral("=="),
        QStringLiteral("escutando tcp=%1:%2 http=%1:%3").arg(endereco()).arg(portaTcp()).arg(portaHttp()));
    // No client has been accepted at this point, so messages in these results reach nobody; the
    // tickets are there for whoever connects later.
    for (int i = 0; i < m_cfg.senhasIniciais; ++i)
        aplicar(m_central.emitirDemonstracao(), nullptr, ParServidor);
    if (m_cfg.taxa > 0) {
        // The rate is in seconds and the timer takes milliseconds: 5 gives 5000.
        m_demonstracao.start(m_cfg.taxa * 1000);
        m_registro.registrar(ParServidor, QStringLiteral("=="),
            QStringLiteral("demonstração: uma senha a cada %1 s").arg(m_cfg.taxa));
    }
    return true;
}

// The temporary folder wins when there is one. It is created by iniciar, so the path is final only
// after that call.
QString ServidorSimulado::caminhoArquivoLista() const
{
    const QString pasta = m_pastaTemporaria ? m_pastaTemporaria->path() : m_cfg.pastaLista;
    return QDir(pasta).absoluteFilePath(QStringLiteral("espera.txt"));
}

QString ServidorSimulado::urlLista() const
{
    // A wildcard address is good for listening but not for connecting, so the loopback address of
    // the same family is announced instead. This link therefore serves clients on the same
    // machine.
    QHostAddress a = m_endereco;
    if (a == QHostAddress::Any || a == QHostAddress::AnyIPv4)
        a = QHostAddress(QHostAddress::LocalHost);
    else if (a == QHostAddress::AnyIPv6)
        a = QHostAddress(QHostAddress::LocalHostIPv6);
    // An IPv6 address needs brackets, or its colons would run into the port.
    const QString host = a.protocol() == QAbstractSocket::IPv6Protocol
        ? QLatin1Char('[') + a.toString() + QLatin1Char(']')
        : a.toString();
    return QStringLiteral("http://%1:%2/simulador?acao=lista").arg(host).arg(portaHttp());
}

void ServidorSimulado::novaConexao()
{
    while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
        // Kept as text in the connection, because the socket no longer knows its peer when the
        // disconnection is logged.
        const QString par
            = socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
        if (int(m_conexoes.size()) >= MaximoClientes) {
            m_registro.registrar(
                par, QStringLiteral("!!"), QStringLiteral("clientes demais: conexão recusada"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this); // gone with the server, after its connections
        socket->setReadBufferSize(64 * 1024);
        // Each message leaves at once, so a client that reads message by message
        // rarely finds two in one read.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto conexao = std::make_unique<Conexao>();
        // The raw pointer stays valid when the vector grows: only the unique_ptr moves, not the
        // Conexao it owns. The lambdas below rely on this.
        Conexao *c = conexao.get();
        c->socket = socket;
        c->par = par;
        m_conexoes.push_back(std::move(conexao));
        m_registro.registrar(par, QStringLiteral("=="), QStringLiteral("conectado"));
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { lerDados(c); });
        // Pays the list owed to a desk that was skipped, once its output has drained completely.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, c] {
            if (c->esperaAtrasada && c->socket->bytesToWrite() == 0)
                enviarEspera(c);
        });
        // Removal is queued because this signal can fire inside a write or an abort, while a
        // caller still uses c. Until it runs, fechada makes the other methods pass the connection
        // over.
        connect(socket, &QTcpSocket::disconnected, this, [this, c] {
            c->fechada = true;
            QMetaObject::invokeMethod(
                this, [this, c] { remover(c); }, Qt::QueuedConnection);
        });
    }
}

// Can be queued twice for one connection: when escrever aborts the socket, the disconnected signal
// queues one call and escrever another. The second finds nothing and returns, so c is only
// compared, not read, until the search has succeeded.
void ServidorSimulado::remover(Conexao *c)
{
    const auto it
        = std::find_if(m_conexoes.begin(), m_conexoes.end(), [c](const auto &p) { return p.get() == c; });
    if (it == m_conexoes.end())
        return;
    m_registro.registrar(c->par, QStringLiteral("=="), QStringLiteral("desconectado"));
    c->socket->disconnect(this);
    c->socket->deleteLater();
    m_conexoes.erase(it);
}

void ServidorSimulado::lerDados(Conexao *c)
{
    if (c->fechada)
        return;
    const QByteArray dados = c->socket->readAll();
    m_bytesLidos += dados.size();
    const QList<LeitorDeComandos::Item> itens = c->leitor.acrescentar(dados);
    // Handling one item can close the connection, by a write that finds too much output pending;
    // the remaining items are then dropped.
    for (const LeitorDeComandos::Item &item : itens) {
        if (c->fechada)
            break;
        tratar(c, item);
    }
}

void ServidorSimulado::tratar(Conexao *c, const LeitorDeComandos::Item &item)
{
    switch (item.tipo) {
    case LeitorDeComandos::Tipo::Descartado:
        m_registro.registrar(c->par, QStringLiteral("!!"), QStringLiteral("não entendido: ") + item.texto);
        return;
    case LeitorDeComandos::Tipo::Comando:
        m_registro.registrar(c->par, QStringLiteral("<-"), item.texto);
        aplicar(m_central.executar(PedidoDeComando(item.texto)), c, c->par);
        return;
    case LeitorDeComandos::Tipo::Quadro: {
        // Logged before it is parsed, so the log shows the received text ahead of its refusal or
        // its effects.
        m_registro.registrar(c->par, QStringLiteral("<-"), item.texto);
        QString erro;
        const Pedido p = PedidoDeQuadro(item.texto, &erro);
        if (p.des.isEmpty()) {
            m_registro.registrar(c->par, QStringLiteral("!!"), erro);
            return;
        }
        aplicar(m_central.executar(p), c, c->par);
        return;
    }
    }
}

// Carries out a result in a fixed order: the desk is noted, events and refusal are logged,
// messages are sent, and the list comes last. A null remetente means HTTP, the demo timer or the
// initial tickets; a refusal is then only logged here, and atenderHttp gives the reason in its
// answer.
void ServidorSimulado::aplicar(const Resultado &r, Conexao *remetente, const QString &par)
{
    // Noted even when the operation was refused. Results without a sender use it to find the
    // desk's connection.
    if (remetente && !r.guiche.isEmpty())
        remetente->guiche = r.guiche;
    for (const QString &evento : r.eventos)
        m_registro.registrar(par, QStringLiteral("=="), evento);
    if (r.err != CentralDeSenhas::Aceito) {
        m_registro.registrar(
            par, QStringLiteral("!!"), QStringLiteral("recusado (%1): %2").arg(r.err).arg(r.motivo));
        if (remetente)
            enviar(remetente, MontarMensagem(r.guiche, r.motivo));
    }
    // Copies: a write can close a connection, which leaves the list later.
    std::vector<Conexao *> todas;
    for (const auto &c : m_conexoes)
        todas.push_back(c.get());
    for (const Envio &e : r.envios) {
        // Prepared once per message and shared by all its receivers, so a broadcast to 500 clients
        // encodes the text once.
        const Mensagem m = Preparar(e.texto);
        for (Conexao *c : todas) {
            // A message not meant for all goes to the sender. Without one, it goes to each
            // connection that last spoke for the desk of the result: an HTTP call for desk 5 also
            // reaches the TCP clients of desk 5. With no desk named, nobody gets it.
            const bool destino = e.destino == Envio::Destino::Todos
                || (remetente ? c == remetente : (!r.guiche.isEmpty() && c->guiche == r.guiche));
            if (destino)
                enviar(c, m);
        }
    }
    // The sender asked for the list, so it is sent now, without the wait and the skipping that
    // apply to pushes.
    if (r.listaAoRemetente && remetente) {
        for (const QString &m : mensagensEspera())
            enviar(remetente, m);
    }
    if (r.filasMudaram)
        agendarEspera();
}

// Only the log copy is masked; the bytes sent keep the digest.
ServidorSimulado::Mensagem ServidorSimulado::Preparar(const QString &texto)
{
    return { texto.toUtf8(), SemDigest(texto) };
}

void ServidorSimulado::enviar(Conexao *c, const QString &texto)
{
    if (!c->fechada)
        enviar(c, Preparar(texto));
}

void ServidorSimulado::enviar(Conexao *c, const Mensagem &m)
{
    // Logged only if the socket took the bytes, so "->" never stands for a message dropped on a
    // closed connection.
    if (escrever(c, m.bytes))
        m_registro.registrar(c->par, QStringLiteral("->"), m.registro);
}

bool ServidorSimulado::escrever(Conexao *c, const QByteArray &bytes)
{
    if (c->fechada)
        return false;
    // Tests what is already waiting, before this message is added, so one message may carry the
    // total past the limit. A client over it is cut off, which bounds the memory it can hold.
    if (c->socket->bytesToWrite() > MaximoSaidaPendente) {
        m_registro.registrar(
            c->par, QStringLiteral("!!"), QStringLiteral("cliente não lê o que recebe: conexão encerrada"));
        // Set before the abort, which emits disconnected from inside the call, so that nothing run
        // from there writes to this connection again.
        c->fechada = true;
        c->socket->abort();
        QMetaObject::invokeMethod(
            this, [this, c] { remover(c); }, Qt::QueuedConnection);
        return false;
    }
    c->socket->write(bytes);
    return true;
}

void ServidorSimulado::agendarEspera()
{
    // One pending push is enough: the list is built when it fires and so includes changes made in
    // between.
    if (m_esperaAgendada)
        return;
    m_esperaAgendada = true;
    // Every change of one turn of the event loop goes out in one push; a
    // change soon after a push waits for the next one, with the others.
    const qint64 desde = m_ultimaEspera.isValid() ? m_ultimaEspera.elapsed() : IntervaloMinimoEsperaMs;
    if (desde >= IntervaloMinimoEsperaMs)
        QMetaObject::invokeMethod(
            this, [this] { enviarEspera(); }, Qt::QueuedConnection);
    else
        QTimer::singleShot(IntervaloMinimoEsperaMs - desde, this, [this] { enviarEspera(); });
}

// Gives the messages that deliver the list in the configured mode: a pointer to a file, a pointer
// to an HTTP address, or the list itself, whole or in chunks. In file mode the file is rewritten
// on each call, before the message naming it is returned.
QStringList ServidorSimulado::mensagensEspera()
{
    const QStringList linhas = m_central.linhasEspera();
    if (m_cfg.lista == QLatin1String("arquivo")) {
        const QString caminho = caminhoArquivoLista();
        // QSaveFile replaces the old file only on commit, so a desk reading meanwhile sees the old
        // list or the new one, not half of one. If writing fails, the failure is logged and the
        // path is still sent.
        QSaveFile arquivo(caminho);
        QString texto = linhas.join(QLatin1Char('\n'));
        if (!texto.isEmpty())
            texto += QLatin1Char('\n');
        if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto.toUtf8()) < 0 || !arquivo.commit())
            m_registro.registrar(ParServidor, QStringLiteral("!!"),
                QStringLiteral("não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
        return { MontarEsperaEmLugar(caminho) };
    }
    if (m_cfg.lista == QLatin1String("http"))
        return { MontarEsperaEmLugar(urlLista()) };
    const QString espera = MontarEspera(linhas);
    // The size counts characters, not bytes. A bloco of 0 turns the division off, and a list that
    // fits exactly stays whole.
    if (m_cfg.bloco > 0 && espera.size() > m_cfg.bloco)
        return DividirEmBlocos(espera, m_cfg.bloco);
    return { espera };
}

void ServidorSimulado::enviarEspera()
{
    // Cleared before the list is built, so a change after this push can schedule the next. The
    // interval is counted from here too.
    m_esperaAgendada = false;
    m_ultimaEspera.start();
    // The messages stay in m_espera after the push: a desk skipped now is served from there later,
    // with whatever list is newest by then.
    m_espera.clear();
    for (const QString &texto : mensagensEspera())
        m_espera.push_back(Preparar(texto));
    std::vector<Conexao *> todas;
    for (const auto &c : m_conexoes)
        todas.push_back(c.get());
    for (Conexao *c : todas)
        enviarEspera(c);
}

void ServidorSimulado::enviarEspera(Conexao *c)
{
    if (c->fechada)
        return;
    // Any unsent output counts, not only an earlier list: a reply still in the buffer also delays
    // the push to this desk.
    c->esperaAtrasada = c->socket->bytesToWrite() > 0;
    if (c->esperaAtrasada)
        return;
    if (m_espera.size() == 1) {
        enviar(c, m_espera.front());
        return;
    }
    // A list in chunks is one line of the log, not one per chunk.
    qint64 bytes = 0;
    for (const Mensagem &m : m_espera) {
        // Uses escrever, not enviar, because enviar would log every chunk. If the client is cut
        // off midway, the rest is dropped and no line is logged.
        if (!escrever(c, m.bytes))
            return;
        bytes += m.bytes.size();
    }
    if (!m_espera.empty())
        m_registro.registrar(c->par, QStringLiteral("->"),
            QStringLiteral("lista de espera em %1 blocos <m> (%2 bytes)").arg(m_espera.size()).arg(bytes));
}

// Answers one HTTP request by path and then by acao. Operations use the same queues as TCP
// commands and pass through aplicar before the body is built, so TCP clients are served their
// messages first. An unknown acao keeps status 200 and tells the error in the body; 404 is for an
// unknown path, or for cnx when HTTP mode is off.
RespostaHttp ServidorSimulado::atenderHttp(const RequisicaoHttp &req)
{
    m_registro.registrar(req.par, QStringLiteral("<-"), QStringLiteral("GET ") + SemCodigoAcesso(req.alvo));
    RespostaHttp resposta;
    QString acao;
    for (const auto &p : req.parametros) {
        if (p.first == QLatin1String("acao")) {
            acao = p.second;
            break;
        }
    }
    // The first value of a repeated parameter counts, and a missing one reads as empty.
    auto parametro = [&](const QString &nome) {
        for (const auto &p : req.parametros) {
            if (p.first == nome)
                return p.second;
        }
        return QString();
    };
    auto desconhecida = [&] {
        m_registro.registrar(
            req.par, QStringLiteral("!!"), QStringLiteral("ação desconhecida: %1").arg(acao.left(40)));
        return Elemento(QStringLiteral("err"), QString::number(CentralDeSenhas::AcaoDesconhecida))
            + Elemento(QStringLiteral("msg"), QStringLiteral("Ação desconhecida."));
    };

    if (req.caminho == QLatin1String("/quorvel")) {
        static const QStringList operacoes = { QStringLiteral("prx"), QStringLiteral("rep"),
            QStringLiteral("aus"), QStringLiteral("enc"), QStringLiteral("con"), QStringLiteral("imp") };
        if (acao == QLatin1String("cnx") && !m_cfg.modoHttp) {
            // Desks are taken over TCP only: the HTTP logon is not offered.
            resposta.status = 404;
            resposta.corpo = QStringLiteral("Não encontrado.");
        } else if (acao == QLatin1String("cnx")) {
            resposta.corpo = m_central.respostaConexao(parametro(QStringLiteral("guiche")));
            m_registro.registrar(req.par, QStringLiteral("=="),
                QStringLiteral("conexão HTTP: guichê %1").arg(parametro(QStringLiteral("guiche"))));
        } else if (acao == QLatin1String("see")) {
            resposta.corpo = m_central.respostaEspera();
        } else if (operacoes.contains(acao)) {
            const Resultado r = m_central.executar(PedidoDeConsulta(req.parametros));
            // Passed without a sender, since an HTTP client has no Conexao to write to; its own
            // answer is the body below.
            aplicar(r, nullptr, req.par);
            resposta.corpo = RespostaOperacao(r);
        } else {
            resposta.corpo = desconhecida();
        }
    } else if (req.caminho == QLatin1String("/operador")) {
        if (acao == QLatin1String("logon") || acao == QLatin1String("logoff")) {
            const Resultado r
                = m_central.operador(acao == QLatin1String("logon"), parametro(QStringLiteral("guiche")),
                    parametro(QStringLiteral("nome")), parametro(QStringLiteral("aces")));
            aplicar(r, nullptr, req.par);
            resposta.corpo = RespostaOperacao(r);
        } else {
            resposta.corpo = desconhecida();
        }
    } else if (req.caminho == QLatin1String("/simulador")) {
        if (acao == QLatin1String("emitir")) {
            QStringList servicos;
            // Here atd may be repeated, and every value is kept in order: "atd=1&atd=4" asks for
            // both services.
            for (const auto &p : req.parametros) {
                if (p.first == QLatin1String("atd"))
                    servicos << p.second;
            }
            bool temImpressora = false;
            for (const auto &p : req.parametros)
                temImpressora = temImpressora || p.first == QLatin1String("prn");
            const Resultado r = m_central.emitir(servicos, parametro(QStringLiteral("nme")),
                parametro(QStringLiteral("sen")),
                temImpressora ? parametro(QStringLiteral("prn")) : QString(),
                QStringLiteral("HTTP ") + req.par);
            aplicar(r, nullptr, req.par);
            resposta.corpo = RespostaOperacao(r);
        } else if (acao == QLatin1String("lista")) {
            const QStringList linhas = m_central.linhasEspera();
            // Same layout as the list file: each line ends in a line break, and an empty queue
            // gives an empty body.
            resposta.corpo
                = linhas.isEmpty() ? QString() : linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
        } else {
            resposta.corpo = desconhecida();
        }
    } else {
        resposta.status = 404;
        resposta.corpo = Elemento(QStringLiteral("err"), QStringLiteral("404"))
            + Elemento(QStringLiteral("msg"), QStringLiteral("Caminho desconhecido."));
        m_registro.registrar(req.par, QStringLiteral("!!"),
            QStringLiteral("caminho desconhecido: %1").arg(req.caminho.left(200)));
    }
    m_registro.registrar(req.par, QStringLiteral("->"), SemDigest(resposta.corpo));
    return resposta;
}

} // namespace quorvel::simulador
