/*
 * Starts the simulated server inside the test process, talks to it over raw TCP and HTTP on the
 * loopback address, and in the last test drives it as a separate program. iniciar() builds a
 * server from a configuration, Cliente gathers the bytes that server sends, and the free helper
 * functions turn those bytes back into the commands and waiting-list rows being compared. Server
 * and clients share the test's event loop, so an answer arrives only while that loop runs, which
 * is why most checks poll with the QTRY macros. Log lines reach registro through a signal and back
 * up what the sockets show. init() and cleanup() empty that log and destroy the server, so no
 * state passes between tests.
 */
#include "codigoacesso.h"
#include "servidorsimulado.h"

#include "link/codec.h"
#include "link/elementos.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel;
using namespace quorvel::simulador;

namespace {

// A plain TCP client that keeps everything it received.
class Cliente {
public:
    // Only starts the connection; call conectado() before relying on it. The readyRead handler is
    // attached first, so no early bytes are missed.
    explicit Cliente(quint16 porta)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] { bytes += socket.readAll(); });
        socket.connectToHost(QHostAddress::LocalHost, porta);
    }
    // Blocks for at most 3 s without running the event loop. The system completes the handshake
    // for a listening port, so true does not mean the server has accepted the link yet; tests that
    // need that also wait on clientesConectados().
    bool conectado()
    {
        return socket.state() == QAbstractSocket::ConnectedState || socket.waitForConnected(3000);
    }
    void enviar(const QString &texto) { enviarBytes(texto.toUtf8()); }
    void enviarBytes(const QByteArray &b)
    {
        socket.write(b);
        // write() only fills Qt's buffer; flush() hands the bytes to the system now, so that they
        // do not wait for the next turn of the event loop.
        socket.flush();
    }
    // Decodes the whole buffer on every call, so a character split between two reads comes out
    // right once its last byte is in.
    QString texto() const { return QString::fromUtf8(bytes); }
    // The tagged commands received so far with this des.
    QStringList comandos(const QString &des) const
    {
        QStringList c;
        // Parses everything from the start of the buffer each time, so the result grows with each
        // arrival and keeps the order of reception.
        for (const QString &corpo : ExtrairComandos(texto())) {
            if (ExtrairTag(QStringLiteral("des"), corpo) == des)
                c << corpo;
        }
        return c;
    }

    QTcpSocket socket;
    // Tests clear this to look only at what arrives from that moment on.
    QByteArray bytes;
};

// Comma-separated text read as the client reads a waiting list.
QStringList LerVirgulas(const QString &t)
{
    // For example, the text "a, b",,"" gives two entries: a, b from the first quoted part, nothing
    // for the doubled comma, and an empty one from the last pair of quotes.
    QStringList entradas;
    QString atual;
    bool aspas = false;
    // Set once an entry has begun, even if it holds no text. It tells a quoted empty entry, which
    // is kept, from two separators in a row, which add nothing.
    bool tem = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote stands for one literal quote; the index skips the
                // second so it is not taken as the closing one.
                if (i + 1 < t.size() && t.at(i + 1) == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
            tem = true;
        } else if (c == QLatin1Char(',') || c == QLatin1Char(' ')) {
            // A space outside quotes separates just as a comma does, so a comma followed by a
            // space yields one break and no empty entry.
            if (tem || !atual.isEmpty())
                entradas << atual;
            atual.clear();
            tem = false;
        } else {
            atual += c;
            tem = true;
        }
    }
    // The last entry has no separator after it, so it is added here.
    if (tem || !atual.isEmpty())
        entradas << atual;
    return entradas;
}

// The last waiting list a client got, gathering "<m>" chunks as the client does.
QStringList UltimaEspera(const QString &recebido, bool *achou = nullptr)
{
    // A working copy: chunks are cut out of it and the rebuilt message is put back, so a list sent
    // whole and a list sent in chunks are then searched in the same way.
    QString t = recebido;
    QString juntos;
    QString mensagens;
    // Chunks: take them out in order, rebuild their message where it stood.
    qsizetype pos;
    // Searches from the start on each pass. A pass either removes one chunk or leaves the loop.
    while ((pos = t.indexOf(QStringLiteral("<m>"))) >= 0) {
        const qsizetype fim = t.indexOf(QStringLiteral("</m>"), pos);
        // The end of this chunk has not arrived. Parts gathered so far are dropped, and a polling
        // caller rebuilds them from the fuller buffer next time.
        if (fim < 0)
            break;
        // The 4 is the length of the closing tag, so the block includes it.
        const QString bloco = t.mid(pos, fim + 4 - pos);
        t.remove(pos, bloco.size());
        // A chunk numbered 1 begins a new message, so leftovers of an unfinished one must not be
        // joined to it.
        if (ExtrairTag(QStringLiteral("b"), bloco).toInt() == 1)
            juntos.clear();
        juntos += ExtrairTag(QStringLiteral("c"), bloco);
        // A nonzero f marks the last chunk. The joined text goes in where that chunk stood, so it
        // keeps its place relative to the messages before and after it.
        if (ExtrairTag(QStringLiteral("f"), bloco).toInt() != 0) {
            t.insert(pos, juntos);
            juntos.clear();
        }
    }
    // A buffer may hold several lists; the last opening tag belongs to the newest.
    const qsizetype inicio = t.lastIndexOf(QStringLiteral("<espera>"));
    // Lets the caller tell "no list yet" from "a list with no rows", since both return an empty
    // result. It depends on the opening tag alone.
    if (achou)
        *achou = inicio >= 0;
    if (inicio < 0)
        return {};
    const QString espera = ExtrairTag(QStringLiteral("espera"), t.mid(inicio));
    return LerVirgulas(ExtrairTag(QStringLiteral("l"), espera));
}

// Fields count from 1. In the rows read here, 1 is the ticket number, 2 the service code, 3 a
// value shared by the rows of one ticket, and 4 the person's name.
QString Campo(const QString &linha, int n)
{
    return ExtrairCampo(linha, n, QLatin1Char('|'));
}

} // namespace

// QtTest runs the private slots as tests, apart from init, cleanup and the _data function, which
// it calls around them. The helpers stay outside that section so that they are not run as tests.
class TstServidorSimulado : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorSimulado> servidor;
    // Log lines of the current test in the order they were written, each made of four fields
    // separated by tabs.
    QStringList registro;
    QNetworkAccessManager rede;

    // Takes the configuration by value, so the changes below leave the caller's object as it was
    // and a test can start a second server from it.
    void iniciar(ConfiguracaoSimulador cfg = {})
    {
        // Port 0 makes the system pick a free port, so a run does not collide with another
        // program; tests must ask the server for the real numbers.
        cfg.porta = 0;
        cfg.log.clear();
        QString erro;
        QVERIFY2(ValidarConfiguracao(cfg, &erro), qPrintable(erro));
        servidor = std::make_unique<ServidorSimulado>(cfg);
        // Connected before the server starts, so lines logged during the start are caught too.
        connect(&servidor->registro(), &RegistroEventos::linhaRegistrada, this,
            [this](const QString &l) { registro << l; });
        QVERIFY2(servidor->iniciar(&erro), qPrintable(erro));
        // The HTTP port sits a fixed 8 above the TCP port: TCP on 40000 means HTTP on 40008.
        QCOMPARE(servidor->portaHttp(), servidor->portaTcp() + 8);
    }

    // Issues a ticket straight through the central object, without TCP or HTTP, and returns the
    // number found in the sen tag of the result.
    QString emitir(const QString &atd, const QString &nome = {})
    {
        const Resultado r
            = servidor->central().emitir({ atd }, nome, QString(), QString(), QStringLiteral("teste"));
        return ExtrairTag(QStringLiteral("sen"), r.complemento);
    }

    // Takes a path beginning with a slash and returns the body. Waiting runs the event loop, which
    // is also what lets the server in this process answer.
    QString get(const QString &caminho, int *status = nullptr)
    {
        QNetworkRequest req(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(servidor->portaHttp()).arg(caminho)));
        QNetworkReply *resposta = rede.get(req);
        // Creating the spy after the request is in time, because the reply finishes only once the
        // event loop runs.
        QSignalSpy fim(resposta, &QNetworkReply::finished);
        // After 5 s without an answer a fixed text is returned; it holds no tags, so a comparison
        // on a tag's expected value fails rather than hangs.
        if (!fim.wait(5000))
            return QStringLiteral("(sem resposta)");
        if (status)
            *status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString corpo = QString::fromUtf8(resposta->readAll());
        resposta->deleteLater();
        return corpo;
    }

    int linhasDoRegistro(const QString &direcao, const QString &trecho) const
    {
        // Counts instead of giving yes or no, so tests can demand exactly one line or none. Field
        // 3 is the direction: "<-" received, "->" sent, "==" something done, "!!" something
        // refused or dropped.
        int n = 0;
        for (const QString &l : registro) {
            const QStringList f = l.split(QLatin1Char('\t'));
            if (f.size() == 4 && f.at(2) == direcao && f.at(3).contains(trecho))
                ++n;
        }
        return n;
    }

private slots:
    void init() { registro.clear(); }
    // QtTest calls this after a failed test as well, so a server never outlives the test that
    // started it.
    void cleanup() { servidor.reset(); }

    void listaDeAtendimentosDoGuiche()
    {
        ConfiguracaoSimulador cfg;
        // Three services exist but desk 3 is given only two of them, so the answer below must list
        // two and leave out CAIXA.
        cfg.servicos = { { "1", "GERAL", {}, false }, { "2", "PREFERENCIAL", {}, false },
            { "3", "CAIXA", {}, false } };
        cfg.servicosPorGuiche.insert(QStringLiteral("3"), { QStringLiteral("1"), QStringLiteral("2") });
        cfg.impressoras = { QStringLiteral("Recepção"), QStringLiteral("P2") };
        cfg.hashSenha = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
        iniciar(cfg);
        // Issued before the client connects, so the list that follows the desk's answer must
        // already hold this one row.
        emitir(QStringLiteral("1"), QStringLiteral("MARIA DA SILVA"));
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        c.enviar(QStringLiteral("QV@CMD;ATD;3;%FDM%"));
        QTRY_VERIFY_WITH_TIMEOUT(c.texto().contains(QStringLiteral("</espera>")), 3000);
        // Read as the client reads it.
        QString t = c.texto();
        QVERIFY(t.startsWith(QStringLiteral("QV@ATO")));
        // Reads from t and writes the remainder back into it, so the printer elements are gone
        // before fields are counted by position.
        const QStringList impressoras = ExtrairElementosRemovendo(QStringLiteral("prn"), t, &t);
        QCOMPARE(impressoras, (QStringList { QStringLiteral("Recepção"), QStringLiteral("P2") }));
        QCOMPARE(ExtrairTag(QStringLiteral("ver"), t), QStringLiteral("3.9.1.0"));
        // The same text is cut in two ways. By semicolons, field 2 is the digest in angle
        // brackets. By bars, field 1 is everything before the first bar, so the desk is field 2,
        // the number of services field 3, and the services start at field 4.
        QCOMPARE(ExtrairCampo(t, 2, QLatin1Char(';')), QStringLiteral("<e10adc3949ba59abbe56e057f20f883e>"));
        QCOMPARE(ExtrairCampo(t, 2, QLatin1Char('|')), QStringLiteral("3"));
        QCOMPARE(ExtrairCampo(t, 3, QLatin1Char('|')), QStringLiteral("2"));
        QCOMPARE(ExtrairCampo(t, 4, QLatin1Char('|')), QStringLiteral("1=GERAL"));
        QCOMPARE(ExtrairCampo(t, 5, QLatin1Char('|')), QStringLiteral("2=PREFERENCIAL"));
        // The waiting list follows at once.
        const QStringList espera = UltimaEspera(c.texto());
        QCOMPARE(espera.size(), 1);
        QCOMPARE(Campo(espera.at(0), 4), QStringLiteral("MARIA DA SILVA"));
        // The digest is not written to the log.
        QCOMPARE(linhasDoRegistro(QStringLiteral("->"), QStringLiteral("e10adc39")), 0);
        // The zero above would also hold if the answer had not been logged at all; this shows that
        // it was, with the digest masked.
        QCOMPARE(linhasDoRegistro(QStringLiteral("->"), QStringLiteral("QV@ATO;<***>;|3|2|")), 1);
    }

    void chamadaParaTodosEFilaLimpaSoParaQuemPediu()
    {
        iniciar();
        Cliente a(servidor->portaTcp());
        Cliente b(servidor->portaTcp());
        QVERIFY(a.conectado() && b.conectado());
        // Both links must be accepted before the call is made, or the broadcast could go out with
        // one of them still unknown to the server.
        QTRY_COMPARE(servidor->clientesConectados(), 2);
        const QString sen = emitir(QStringLiteral("2"));
        // The desk goes out as -3 and the call comes back with 3. The queue is asked for by code,
        // while the call carries its name in atd and its code in cod_atd.
        a.enviar(QStringLiteral(
            "<cmd><des>prx</des><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>-3</gch><atd>2</atd></cmd>"));
        QTRY_COMPARE_WITH_TIMEOUT(b.comandos(QStringLiteral("chm")).size(), 1, 3000);
        QTRY_COMPARE(a.comandos(QStringLiteral("chm")).size(), 1);
        const QString chm = b.comandos(QStringLiteral("chm")).first();
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), chm), sen);
        QCOMPARE(ExtrairTag(QStringLiteral("gch"), chm), QStringLiteral("3"));
        QCOMPARE(ExtrairTag(QStringLiteral("atd"), chm), QStringLiteral("GERAL"));
        QCOMPARE(ExtrairTag(QStringLiteral("cod_atd"), chm), QStringLiteral("2"));
        QCOMPARE(ExtrairTag(QStringLiteral("txt_gch"), chm), QStringLiteral("GUICHÊ"));
        QCOMPARE(ExtrairTag(QStringLiteral("id"), chm).size(), 18);

        // Queue 2 held a single ticket and the first request took it, so this one finds the queue
        // empty.
        a.enviar(QStringLiteral(
            "<cmd><des>prx</des><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch><atd>2</atd></cmd>"));
        QTRY_COMPARE_WITH_TIMEOUT(a.comandos(QStringLiteral("FILA LIMPA")).size(), 1, 3000);
        QCOMPARE(a.comandos(QStringLiteral("FILA LIMPA")).first(),
            QStringLiteral("<des>FILA LIMPA</des><atd>GERAL</atd><gch>3</gch>"));
        // The last number asked by this desk.
        a.enviar(QStringLiteral("QV@CMD;CST;3;"));
        QTRY_COMPARE(a.comandos(QStringLiteral("msg")).size(), 1);
        QCOMPARE(ExtrairTag(QStringLiteral("msg"), a.comandos(QStringLiteral("msg")).first()),
            QStringLiteral("Última senha chamada: %1 (GERAL).").arg(sen));
        // Absence cannot be polled for, so it is checked only after the other client holds both of
        // its answers.
        QVERIFY(b.comandos(QStringLiteral("FILA LIMPA")).isEmpty());
        QVERIFY(b.comandos(QStringLiteral("msg")).isEmpty());
    }

    void esperaDepoisDeCadaMudanca()
    {
        iniciar();
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        QTRY_COMPARE(servidor->clientesConectados(), 1);
        // One ticket in two queues gives two rows. The name holds quotes and a comma, so it comes
        // back whole only if the list's quoting is written and read correctly.
        c.enviar(QStringLiteral(
            "<cmd><des>imp</des><ope>ANA</ope><gch>1</gch><sen>0</sen><nme>JOSÉ \"ZÉ\" SOUZA, JR</nme>"
            "<atd>1</atd><atd>2</atd><mul>1</mul><prn>0</prn></cmd>"));
        QTRY_COMPARE_WITH_TIMEOUT(UltimaEspera(c.texto()).size(), 2, 3000);
        QStringList espera = UltimaEspera(c.texto());
        QCOMPARE(Campo(espera.at(0), 1), QStringLiteral("P001"));
        QCOMPARE(Campo(espera.at(0), 4), QStringLiteral("JOSÉ \"ZÉ\" SOUZA, JR"));
        // Both rows carry the same value in field 3; the deletion below sends it back together
        // with the number and the queue.
        QCOMPARE(Campo(espera.at(0), 3), Campo(espera.at(1), 3));
        QCOMPARE(Campo(espera.at(1), 2), QStringLiteral("2"));
        QCOMPARE(linhasDoRegistro(QStringLiteral("=="),
                     QStringLiteral("impressão em \"impressora do dispensador\": senha P001")),
            1);
        // Deleting it from one queue: a new list with one row.
        c.bytes.clear();
        c.enviar(QStringLiteral("QV@CMD;DEL;1;P001;2;%1;;<ope>ANA</ope>%FDM%").arg(Campo(espera.at(0), 3)));
        bool achou = false;
        // The macro evaluates the whole expression again on each try: the call refreshes achou and
        // the comma operator then yields it. The buffer was cleared, so true means a new list
        // came.
        QTRY_VERIFY_WITH_TIMEOUT((UltimaEspera(c.texto(), &achou), achou), 3000);
        espera = UltimaEspera(c.texto());
        QCOMPARE(espera.size(), 1);
        QCOMPARE(Campo(espera.at(0), 2), QStringLiteral("1"));
        // Many changes in one read: one push.
        c.bytes.clear();
        QString lote;
        for (int i = 0; i < 30; ++i)
            lote += QStringLiteral(
                "<cmd><des>imp</des><ope>ANA</ope><gch>1</gch><atd>GERAL</atd><nme>N%1</nme></cmd>")
                        .arg(i);
        c.enviar(lote);
        // One row was left after the deletion and the batch adds 30, hence 31.
        QTRY_COMPARE_WITH_TIMEOUT(UltimaEspera(c.texto()).size(), 31, 3000);
        QCOMPARE(c.texto().count(QStringLiteral("<espera>")), 1);
    }

    // A desk still taking one push is skipped by the next ones, and gets the
    // newest list once it has taken the first: a slow reader never has more
    // than one list queued ahead of its answers, and misses no change.
    void pushesEsperamOLeitor()
    {
        ConfiguracaoSimulador cfg;
        // Keeps the list out of chunks, so each push shows up as a literal opening tag that can be
        // counted below.
        cfg.bloco = 0;
        iniciar(cfg);
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        c.enviar(QStringLiteral("QV@CMD;ATD;1;%FDM%"));
        // The list that answers the desk must be fully in before the buffer is cleared, or it
        // would spoil the count at the end.
        QTRY_VERIFY_WITH_TIMEOUT(c.texto().contains(QStringLiteral("</espera>")), 3000);
        c.bytes.clear();
        // Five pushes in one turn of the event loop: the first is still
        // unsent when the others come.
        for (int i = 0; i < 5; ++i) {
            emitir(QStringLiteral("1"), QStringLiteral("PESSOA %1").arg(i));
            servidor->enviarEspera();
        }
        const QStringList atual = servidor->central().linhasEspera();
        QCOMPARE(atual.size(), 5);
        // The last list received must equal the central object's current rows, although four of
        // the five pushes came while the first was pending.
        QTRY_COMPARE_WITH_TIMEOUT(UltimaEspera(c.texto()), atual, 3000);
        // One more change after those: had any of the five still been queued,
        // it would come before this list.
        emitir(QStringLiteral("1"), QStringLiteral("PESSOA 5"));
        servidor->enviarEspera();
        const QStringList depois = servidor->central().linhasEspera();
        QCOMPARE(depois.size(), 6);
        QTRY_COMPARE_WITH_TIMEOUT(UltimaEspera(c.texto()), depois, 3000);
        // Three lists in all: the first push with one row, one catch-up with five rows standing
        // for the four skipped pushes, and the last with six.
        QCOMPARE(c.texto().count(QStringLiteral("<espera>")), 3);
    }

    void listaEmBlocos()
    {
        ConfiguracaoSimulador cfg;
        cfg.bloco = 200;
        iniciar(cfg);
        for (int i = 0; i < 20; ++i)
            emitir(QStringLiteral("1"), QStringLiteral("PESSOA %1").arg(i));
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        c.enviar(QStringLiteral("QV@CMD;ATD;1;%FDM%"));
        // Waits for the mark of the last chunk. The list's own closing tag could be split between
        // two chunks and so never appear in one piece.
        QTRY_VERIFY_WITH_TIMEOUT(c.texto().contains(QStringLiteral("<f>1</f></m>")), 3000);
        const QString t = c.texto();
        QVERIFY(t.count(QStringLiteral("<m>")) >= 5);
        QString foraDosBlocos = t;
        // The match is the shortest possible, so each chunk is removed by itself and text lying
        // between two chunks would remain and be seen.
        foraDosBlocos.remove(QRegularExpression(QStringLiteral("<m>.*?</m>")));
        QVERIFY(foraDosBlocos.startsWith(QStringLiteral("QV@ATO")));
        QVERIFY(!foraDosBlocos.contains(QStringLiteral("espera"))); // the list travels only inside the chunks
        const QStringList espera = UltimaEspera(t);
        QCOMPARE(espera.size(), 20);
        // Index 19 is the twentieth ticket, so the rows kept their order of issue across the chunk
        // borders.
        QCOMPARE(Campo(espera.at(19), 4), QStringLiteral("PESSOA 19"));
    }

    void listaComoArquivoOuUrl()
    {
        QTemporaryDir pasta;
        ConfiguracaoSimulador cfg;
        cfg.lista = QStringLiteral("arquivo");
        cfg.pastaLista = pasta.path();
        iniciar(cfg);
        emitir(QStringLiteral("2"), QStringLiteral("ANA"));
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        c.enviar(QStringLiteral("QV@CMD;ATD;1;%FDM%"));
        QTRY_VERIFY_WITH_TIMEOUT(c.texto().contains(QStringLiteral("</espera>")), 3000);
        // In this mode the espera element carries a place to read in its a tag, instead of the
        // rows themselves in l.
        const QString lugar
            = ExtrairTag(QStringLiteral("a"), ExtrairTag(QStringLiteral("espera"), c.texto()));
        QCOMPARE(lugar, pasta.filePath(QStringLiteral("espera.txt")));
        QFile arquivo(lugar);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // The file holds one row per line, with the same bar-separated fields as the list sent
        // over TCP.
        const QStringList linhas
            = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(Campo(linhas.at(0), 4), QStringLiteral("ANA"));
        servidor.reset();

        cfg.lista = QStringLiteral("http");
        iniciar(cfg);
        emitir(QStringLiteral("1"));
        emitir(QStringLiteral("2"));
        Cliente d(servidor->portaTcp());
        QVERIFY(d.conectado());
        d.enviar(QStringLiteral("QV@CMD;ATD;1;%FDM%"));
        QTRY_VERIFY_WITH_TIMEOUT(d.texto().contains(QStringLiteral("</espera>")), 3000);
        const QString url = ExtrairTag(QStringLiteral("a"), ExtrairTag(QStringLiteral("espera"), d.texto()));
        QVERIFY(url.startsWith(QStringLiteral("http://127.0.0.1:%1/").arg(servidor->portaHttp())));
        // get() adds the host and port itself, so only the path and the query of the received
        // address are passed on.
        const QStringList viaHttp = get(QUrl(url).path() + QLatin1Char('?') + QUrl(url).query())
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(viaHttp.size(), 2);
        QCOMPARE(Campo(viaHttp.at(0), 1), QStringLiteral("P001"));
        QCOMPARE(Campo(viaHttp.at(1), 1), QStringLiteral("G001"));
    }

    void comandoPartidoELixo()
    {
        iniciar();
        emitir(QStringLiteral("1"));
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        // The length is given because the first byte is zero: a plain C string would end there and
        // be empty. The 22 bytes also hold stray brackets and a closing tag with no opening one.
        const QByteArray lixo("\x00\xff\xfe lixo <<<>>> </cmd>", 22);
        const QByteArray metade("<cmd><des>prx</des><ope>ANA</ope><txt_gch>GUICH");
        c.enviarBytes(lixo);
        c.enviarBytes(metade);
        // Each part is read by the server before the next one is written.
        QTRY_COMPARE(servidor->bytesLidos(), qint64(lixo.size() + metade.size()));
        // Ê is the two bytes C3 8A in UTF-8. Sending them in separate reads shows that the server
        // joins bytes before it decodes them.
        c.enviarBytes(QByteArray("\xc3"));
        QTRY_COMPARE(servidor->bytesLidos(), qint64(lixo.size() + metade.size() + 1));
        // Ends the split command and, in the same write, begins another one that the next write
        // completes.
        c.enviarBytes(QByteArray("\x8a</txt_gch><gch>7</gch><atd>1</atd></cmd>QV@CMD;CS"));
        QTRY_COMPARE_WITH_TIMEOUT(c.comandos(QStringLiteral("chm")).size(), 1, 3000);
        QCOMPARE(ExtrairTag(QStringLiteral("txt_gch"), c.comandos(QStringLiteral("chm")).first()),
            QStringLiteral("GUICHÊ"));
        // Completes the CST command, then sends an unknown des and an unknown queue: three
        // commands, so three answers, checked below in the order they were sent.
        c.enviar(QStringLiteral("T;7;<cmd><des>naoexiste</des><gch>7</gch></cmd><cmd><des>prx</des><gch>7</"
                                "gch><atd>XX</atd></cmd>"));
        QTRY_COMPARE_WITH_TIMEOUT(c.comandos(QStringLiteral("msg")).size(), 3, 3000);
        // Answered after everything above: the command in parts made one call, no more.
        QCOMPARE(c.comandos(QStringLiteral("chm")).size(), 1);
        const QStringList msgs = c.comandos(QStringLiteral("msg"));
        QVERIFY(
            ExtrairTag(QStringLiteral("msg"), msgs.at(0)).startsWith(QStringLiteral("Última senha chamada")));
        QVERIFY(
            ExtrairTag(QStringLiteral("msg"), msgs.at(1)).startsWith(QStringLiteral("Comando desconhecido")));
        QVERIFY(ExtrairTag(QStringLiteral("msg"), msgs.at(2))
                    .startsWith(QStringLiteral("Atendimento desconhecido")));
        QVERIFY(linhasDoRegistro(QStringLiteral("!!"), QStringLiteral("não entendido")) >= 1);
        // A flood without any end is dropped, and the server lives on.
        const QByteArray flood = "<cmd><des>let</des><let_txt>" + QByteArray(300 * 1024, 'a');
        c.enviarBytes(flood);
        QTRY_VERIFY_WITH_TIMEOUT(
            linhasDoRegistro(QStringLiteral("!!"), QStringLiteral("mensagem incompleta")) == 1, 5000);
        // A new link is used to show that the server still accepts and answers others after
        // dropping the flood.
        Cliente outro(servidor->portaTcp());
        QVERIFY(outro.conectado());
        outro.enviar(QStringLiteral("QV@CMD;ATD;1;%FDM%"));
        QTRY_VERIFY_WITH_TIMEOUT(outro.texto().startsWith(QStringLiteral("QV@ATO")), 3000);
    }

    void caminhosHttp()
    {
        ConfiguracaoSimulador cfg;
        cfg.impressoras = { QStringLiteral("P1") };
        cfg.taviso = 30;
        iniciar(cfg);
        Cliente c(servidor->portaTcp());
        QVERIFY(c.conectado());
        // Ties this TCP link to desk 3, so notices caused by the HTTP requests for that desk have
        // somewhere to arrive.
        c.enviar(QStringLiteral("QV@CMD;ATD;3;%FDM%"));
        QTRY_VERIFY(c.texto().contains(QStringLiteral("</espera>")));

        const QString cnx = get(QStringLiteral("/quorvel?acao=cnx&guiche=3&ope=ANA&"));
        QCOMPARE(ExtrairTag(QStringLiteral("hash"), cnx), QString());
        QCOMPARE(ExtrairTag(QStringLiteral("taviso"), cnx), QStringLiteral("30"));
        QCOMPARE(ExtrairTag(QStringLiteral("raut"), cnx), QStringLiteral("0"));
        QCOMPARE(ExtrairTag(QStringLiteral("ver"), cnx), QStringLiteral("3.9.1.0"));
        QCOMPARE(ExtrairTag(QStringLiteral("prn"), cnx), QStringLiteral("P1"));
        const QStringList atend = ExtrairElementosRemovendo(QStringLiteral("atend"), cnx);
        QCOMPARE(atend.size(), 2);
        QCOMPARE(ExtrairTag(QStringLiteral("codigo"), atend.at(1)), QStringLiteral("2"));
        QCOMPARE(ExtrairTag(QStringLiteral("nome_principal"), atend.at(1)), QStringLiteral("GERAL"));
        // Here err 0 means accepted; the refusals further down carry other numbers.
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/operador?acao=logon&guiche=3&nome=ANA&aces=&"))),
            QStringLiteral("0"));

        // The trainer's path, with escapes, and the waiting tickets.
        const QString emitida
            = get(QStringLiteral("/simulador?acao=emitir&atd=2&nme=JO%C3%83O%20DA%20SILVA"));
        QCOMPARE(ExtrairTag(QStringLiteral("err"), emitida), QStringLiteral("0"));
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), emitida), QStringLiteral("G001"));
        QTRY_COMPARE(UltimaEspera(c.texto()).size(), 1);
        // This answer lists the waiting tickets as sen elements, whose text has the same fields as
        // a list row.
        const QString see = get(QStringLiteral("/quorvel?acao=see&guiche=3&ope=ANA&"));
        const QStringList sen = ExtrairElementosRemovendo(QStringLiteral("sen"), see);
        QCOMPARE(sen.size(), 1);
        QCOMPARE(Campo(sen.at(0), 1), QStringLiteral("G001"));
        QCOMPARE(Campo(sen.at(0), 4), QStringLiteral("JOÃO DA SILVA"));

        // An operation: accepted, the call reaches the TCP clients.
        const QString prx
            = get(QStringLiteral("/quorvel?acao=prx&atd=2&guiche=-3&txtgch=GUICH%C3%8A%20A&ope=ANA%20LIMA&"));
        QCOMPARE(ExtrairTag(QStringLiteral("err"), prx), QStringLiteral("0"));
        QTRY_COMPARE(c.comandos(QStringLiteral("chm")).size(), 1);
        QCOMPARE(ExtrairTag(QStringLiteral("txt_gch"), c.comandos(QStringLiteral("chm")).first()),
            QStringLiteral("GUICHÊ A"));
        // Empty queue: accepted, and the notice goes to the desk's TCP link.
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/quorvel?acao=prx&atd=2&guiche=3&txtgch=G&ope=A&"))),
            QStringLiteral("0"));
        QTRY_COMPARE(c.comandos(QStringLiteral("FILA LIMPA")).size(), 1);
        // The broadcast call is where a client learns the id; the requests below name the call by
        // it.
        const QString id = ExtrairTag(QStringLiteral("id"), c.comandos(QStringLiteral("chm")).first());
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/quorvel?acao=rep&atd=2&guiche=3&txtgch=G&ope=A&id=%1&").arg(id))),
            QStringLiteral("0"));
        QCOMPARE(linhasDoRegistro(QStringLiteral("=="), QStringLiteral("painel (repetição): senha G001")), 1);
        QCOMPARE(
            ExtrairTag(QStringLiteral("err"),
                get(QStringLiteral(
                    "/quorvel?acao=con&atd=2&guiche=3&txtgch=G&ope=A&cdc=abc&clas=3&nme=&id=%1&sen=G001&")
                        .arg(id))),
            QStringLiteral("0"));
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral(
                         "/quorvel?acao=enc&atd=1&guiche=3&txtgch=G&ope=A&nme=&mul=0&id=%1&cdc=abc&sen=G001&")
                             .arg(id))),
            QStringLiteral("0"));
        // The called ticket was sent on to queue 1, so it waits again and the list grows from none
        // to one.
        QTRY_COMPARE(UltimaEspera(c.texto()).size(), 1);
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/quorvel?acao=aus&atd=1&guiche=3&txtgch=G&ope=A&id=%1&sen=G001&")
                             .arg(id))),
            QStringLiteral("0"));
        // The buffer already holds earlier lists, so zero rows means that the newest list is
        // empty, not that none came.
        QTRY_COMPARE(UltimaEspera(c.texto()).size(), 0);
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral(
                         "/quorvel?acao=imp&atd=1&atd=2&guiche=3&txtgch=G&ope=A&sen=0&prn=0&nme=&"))),
            QStringLiteral("0"));
        QTRY_COMPARE(UltimaEspera(c.texto()).size(), 2);

        // Refusals carry another err and a reason.
        const QString recusa = get(QStringLiteral("/quorvel?acao=prx&atd=99&guiche=3&"));
        QCOMPARE(ExtrairTag(QStringLiteral("err"), recusa), QStringLiteral("1"));
        QVERIFY(!ExtrairTag(QStringLiteral("msg"), recusa).isEmpty());
        QCOMPARE(ExtrairTag(QStringLiteral("err"), get(QStringLiteral("/quorvel?acao=rst&atd=1&guiche=3&"))),
            QStringLiteral("9"));
        // A path the server does not know is refused by HTTP status, whereas the refusals above
        // are read from the err tag in the body.
        int status = 0;
        get(QStringLiteral("/nada"), &status);
        QCOMPARE(status, 404);
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/operador?acao=logoff&guiche=3&nome=ANA&aces=&"))),
            QStringLiteral("0"));
    }

    // Older clients write the query with raw spaces; a bad request line gets 400.
    void linhaDeRequisicaoCrua_data()
    {
        // Each row holds the exact bytes to send, how the response must begin, and the err value
        // expected in its body.
        QTest::addColumn<QByteArray>("pedido");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("raw spaces") << QByteArray(
            "GET /operador?acao=logon&guiche=3&nome=ANA LIMA&aces=& HTTP/1.0\r\n\r\n")
                                    << QByteArray("HTTP/1.1 200") << "0";
        QTest::newRow("absolute target")
            << QByteArray("GET http://127.0.0.1/quorvel?acao=see&guiche=1& HTTP/1.1\r\nHost: x\r\n\r\n")
            << QByteArray("HTTP/1.1 200") << "0";
        QTest::newRow("no version") << QByteArray("GET /quorvel\r\n\r\n") << QByteArray("HTTP/1.1 400")
                                    << "1";
        QTest::newRow("post") << QByteArray("POST /quorvel?acao=see HTTP/1.1\r\n\r\n")
                              << QByteArray("HTTP/1.1 405") << "1";
        // The head has no blank line to end it, so the server has to answer on size alone, without
        // waiting for the rest.
        QTest::newRow("huge head") << QByteArray("GET /") + QByteArray(20000, 'a')
                                   << QByteArray("HTTP/1.1 431") << "1";
    }
    void linhaDeRequisicaoCrua()
    {
        QFETCH(QByteArray, pedido);
        QFETCH(QByteArray, status);
        QFETCH(QString, err);
        // cleanup() runs after every data row, so each row normally gets a fresh server.
        if (!servidor)
            iniciar();
        // A raw socket is needed because the network access manager builds its own request line
        // and would escape the spaces under test.
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, servidor->portaHttp());
        QVERIFY(s.waitForConnected(3000));
        s.write(pedido);
        QByteArray resposta;
        // Gathers bytes on each try and ends only when the server closes the link, so closing
        // after the answer is part of what is tested.
        QTRY_VERIFY_WITH_TIMEOUT(
            (resposta += s.readAll(), s.state() == QAbstractSocket::UnconnectedState), 5000);
        // Picks up bytes that came in between the last read and the change of state.
        resposta += s.readAll();
        QVERIFY2(resposta.startsWith(status), resposta.left(100).constData());
        QCOMPARE(ExtrairTag(QStringLiteral("err"), QString::fromUtf8(resposta)), err);
    }

    void codigoDeAcesso()
    {
        ConfiguracaoSimulador cfg;
        cfg.raut = true;
        cfg.segredo = QStringLiteral("S3gr3d0!");
        iniciar(cfg);
        QCOMPARE(ExtrairTag(QStringLiteral("raut"), get(QStringLiteral("/quorvel?acao=cnx&guiche=1&ope=A&"))),
            QStringLiteral("1"));
        const QString certo = CodigoAcessoEsperado(cfg.segredo);
        QCOMPARE(certo.size(), 6);
        // A wrong code is refused with err 5; the same request with the right code gets 0.
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/operador?acao=logon&guiche=1&nome=A&aces=errado&"))),
            QStringLiteral("5"));
        QCOMPARE(ExtrairTag(QStringLiteral("err"),
                     get(QStringLiteral("/operador?acao=logon&guiche=1&nome=A&aces=%1&").arg(certo))),
            QStringLiteral("0"));
        QCOMPARE(linhasDoRegistro(QStringLiteral("<-"), certo), 0); // never logged
        // Both logons, the refused and the accepted one, leave a line with the code masked.
        QCOMPARE(linhasDoRegistro(QStringLiteral("<-"), QStringLiteral("aces=***")), 2);
    }

    void processoComPortaEfemera()
    {
        const QString programa = qEnvironmentVariable("QUORVEL_SIMULADOR");
        // Without the program's path the test fails instead of being skipped, so a run cannot pass
        // without having covered the program.
        if (programa.isEmpty())
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
        // A port that is not a number must end the program with code 2 and name the option on the
        // error output.
        QProcess ruim;
        ruim.start(programa, { QStringLiteral("--porta"), QStringLiteral("abc") });
        QVERIFY(ruim.waitForFinished(5000));
        QCOMPARE(ruim.exitCode(), 2);
        QVERIFY(QString::fromUtf8(ruim.readAllStandardError()).contains(QStringLiteral("--porta")));

        QTemporaryDir pasta;
        const QString log = pasta.filePath(QStringLiteral("eventos.log"));
        QProcess p;
        p.start(programa,
            { QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--servico"),
                QStringLiteral("7=CAIXA"), QStringLiteral("--taxa"), QStringLiteral("1"),
                QStringLiteral("--log"), log });
        QVERIFY(p.waitForStarted(5000));
        QRegularExpressionMatch m;
        // The program picks its own ports, so the test learns them from the line it prints.
        static const QRegularExpression linha(
            QStringLiteral("tcp=127\\.0\\.0\\.1:(\\d+) http=127\\.0\\.0\\.1:(\\d+)"));
        QString saida;
        // Output may come in pieces, so it is gathered and matched again from the start on each
        // try; m keeps the match for use below.
        QTRY_VERIFY_WITH_TIMEOUT(
            (saida += QString::fromUtf8(p.readAllStandardOutput()), m = linha.match(saida), m.hasMatch()),
            5000);
        const quint16 tcp = quint16(m.captured(1).toUInt());
        // The 8u keeps both sides unsigned, as QCOMPARE needs the same type on each.
        QCOMPARE(m.captured(2).toUInt(), tcp + 8u);
        Cliente c(tcp);
        QVERIFY(c.conectado());
        c.enviar(QStringLiteral("QV@CMD;ATD;1;%FDM%"));
        QTRY_VERIFY_WITH_TIMEOUT(c.texto().contains(QStringLiteral("|1|1|7=CAIXA|")), 3000);
        // Two tickets at start, then the demo stream adds one within a couple of seconds.
        QTRY_VERIFY_WITH_TIMEOUT(UltimaEspera(c.texto()).size() >= 3, 4000);
        // Numbers run on within the service: two tickets from the start and then the demo stream's
        // first, so the third row must be C003.
        QCOMPARE(Campo(UltimaEspera(c.texto()).first(), 1), QStringLiteral("C001"));
        QCOMPARE(Campo(UltimaEspera(c.texto()).at(2), 1), QStringLiteral("C003"));
        // The log is read only once the process has ended, so nothing is still being written to
        // it.
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
        QFile arquivo(log);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QString registrado = QString::fromUtf8(arquivo.readAll());
        QVERIFY(registrado.contains(QStringLiteral("\t<-\tQV@CMD;ATD;1;%FDM%\n")));
        QVERIFY(registrado.contains(QStringLiteral("\t==\temitida: senha C001 (CAIXA)")));
    }
};

// The guiless main creates a core application: it gives the sockets and timers their event loop
// and needs no display. The moc file is included because the class with Q_OBJECT is declared in
// this source file.
QTEST_GUILESS_MAIN(TstServidorSimulado)
#include "tst_servidorsimulado.moc"
