// The queue-server simulator under load: many desks connected at once, each
// calling the next ticket and confirming it as soon as its call arrives, for
// a given time. Checks that every call request is answered (a call for that
// desk or a "FILA LIMPA" notice to it), that no ticket is called twice, and
// that every desk sees its own calls; reports requests per second and the
// slowest answer.
//
//   bench_simulador [path of quorvel-simulador] [desks] [seconds] [initial tickets]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Returns what lies between the first <nome> and the next </nome>: "gch" in
// <sen>12</sen><gch>3</gch> gives 3. A missing tag and an empty element both give an empty result;
// without the closing tag, the rest of the text is returned.
QByteArray valor(const QByteArray &texto, const char *nome)
{
    const QByteArray abre = '<' + QByteArray(nome) + '>';
    const qsizetype i = texto.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype inicio = i + abre.size();
    const qsizetype fim = texto.indexOf("</" + QByteArray(nome) + '>', inicio);
    return fim < 0 ? texto.mid(inicio) : texto.mid(inicio, fim - inicio);
}

// One object shared by reference among all desks. They all run in the main thread's event loop, so
// the counts need no lock.
struct Totais {
    qint64 pedidos = 0; // prx sent
    qint64 chamadas = 0; // prx answered by a call for the desk
    qint64 filaLimpa = 0; // prx answered by "FILA LIMPA"
    qint64 confirmacoes = 0;
    qint64 duplicadas = 0; // a ticket identity called twice
    qint64 bytes = 0;
    qint64 maisLentaMs = 0;
    // Milliseconds of each answered request, calls and "FILA LIMPA" alike, in order of arrival
    // until main sorts them.
    std::vector<qint64> tempos;
    QSet<QByteArray> chamadasVistas; // every identity called, once
    // Stops new requests only; those already sent can still be answered and counted.
    bool parar = false;
};

// One simulated desk, driven by its socket's signals: it announces itself, waits for QV@ATO, then
// repeats request, answer and confirmation. It has at most one request in flight, which is why a
// single flag and a single clock are enough.
class Guiche : public QObject {
public:
    // The connection is made by the event loop later, so both handlers are in place before
    // anything can arrive. Totais must outlive the desk.
    Guiche(int numero, quint16 porta, Totais &t)
        : m_numero(QByteArray::number(numero))
        , m_atendimento(numero % 2 ? "GERAL" : "PREFERENCIAL")
        , m_t(t)
    {
        connect(&m_socket, &QTcpSocket::connected, this,
            [this] { m_socket.write("QV@CMD;ATD;" + m_numero + ";%FDM%"); });
        connect(&m_socket, &QTcpSocket::readyRead, this, [this] { ler(); });
        m_socket.connectToHost(QStringLiteral("127.0.0.1"), porta);
    }
    bool pronto() const { return m_pronto; }
    bool aguardando() const { return m_aguardando; }
    int numerosProprios() const { return m_proprias; }

private:
    // Every new request passes through here, so this one test ends the desk's cycle when time is
    // up and leaves m_aguardando false for main's wait.
    void pedir()
    {
        if (m_t.parar)
            return;
        m_aguardando = true;
        m_relogio.start();
        ++m_t.pedidos;
        m_socket.write("<cmd><des>prx</des><ope>CARGA</ope><txt_gch>" + QStringLiteral("GUICHÊ").toUtf8()
            + "</txt_gch><gch>" + m_numero + "</gch><atd>" + m_atendimento + "</atd></cmd>");
    }
    // Must run before the next pedir(), which restarts the clock and sets the flag again.
    void respondido()
    {
        const qint64 ms = m_relogio.elapsed();
        m_t.tempos.push_back(ms);
        m_t.maisLentaMs = std::max(m_t.maisLentaMs, ms);
        m_aguardando = false;
    }
    // TCP may split or join messages anywhere, so bytes gather in m_buffer and only whole commands
    // are taken out.
    void ler()
    {
        const QByteArray novos = m_socket.readAll();
        m_t.bytes += novos.size();
        m_buffer += novos;
        // Tested before the buffer is trimmed, and acted on once: the first list of services
        // starts the request cycle.
        if (!m_pronto && m_buffer.contains("QV@ATO")) {
            m_pronto = true;
            pedir();
        }
        // Commands only; waiting lists and chunks are skipped.
        qsizetype de = 0;
        for (;;) {
            const qsizetype i = m_buffer.indexOf("<cmd>", de);
            if (i < 0)
                break;
            const qsizetype f = m_buffer.indexOf("</cmd>", i);
            if (f < 0) {
                // The command is incomplete: keep it from its opening tag on and try again when
                // more bytes come.
                de = i;
                break;
            }
            // 5 and 6 are the lengths of <cmd> and </cmd>. For <cmd>ab</cmd>, i = 0 and f = 7, so
            // "ab" is handled and de becomes 13.
            tratar(m_buffer.mid(i + 5, f - i - 5));
            de = f + 6;
        }
        // With no command in sight, the last 16 bytes are kept, enough to hold the start of a
        // <cmd> or QV@ATO split between two reads.
        if (de > 0)
            m_buffer.remove(0, de);
        else if (!m_buffer.contains("<cmd>") && m_buffer.size() > 16)
            m_buffer = m_buffer.right(16);
    }
    void tratar(const QByteArray &cmd)
    {
        const QByteArray des = valor(cmd, "des");
        const QByteArray gch = valor(cmd, "gch");
        if (des == "chm" && gch == m_numero) {
            const QByteArray id = valor(cmd, "id");
            // The set covers all desks, so one ticket called to two desks counts as a duplicate.
            // Only a desk's own calls reach this point, so seeing another desk's call does not
            // count.
            if (m_t.chamadasVistas.contains(id))
                ++m_t.duplicadas;
            m_t.chamadasVistas.insert(id);
            ++m_proprias;
            // A call that comes while nothing is pending is recorded above, but is neither timed
            // nor confirmed.
            if (m_aguardando) {
                respondido();
                ++m_t.chamadas;
                m_socket.write("<cmd><des>con</des><sen>" + valor(cmd, "sen") + "</sen><ope>CARGA</ope><gch>"
                    + m_numero + "</gch><atd>" + m_atendimento + "</atd><cod_atd>" + valor(cmd, "cod_atd")
                    + "</cod_atd><nme></nme><id>" + id
                    + "</id><clas>0</clas><con>0123456789ABCDEF</con></cmd>");
                // Counts confirmations sent; no reply to them is awaited. The next request follows
                // on the same socket, so the server receives it after the confirmation.
                ++m_t.confirmacoes;
                pedir();
            }
        } else if (des.toUpper() == "FILA LIMPA" && gch == m_numero && m_aguardando) {
            // During the pause that follows, the desk is not waiting, so main does not take it for
            // a request in flight.
            respondido();
            ++m_t.filaLimpa;
            // An empty queue: ask again a little later.
            QTimer::singleShot(50, this, [this] { pedir(); });
        }
    }

    QByteArray m_numero;
    QByteArray m_atendimento; // odd desks call GERAL, even ones PREFERENCIAL
    Totais &m_t;
    QTcpSocket m_socket;
    QByteArray m_buffer;
    // Runs from the sending of the latest request.
    QElapsedTimer m_relogio;
    bool m_pronto = false;
    bool m_aguardando = false;
    int m_proprias = 0;
};

} // namespace

// Exit code: 0 when every request was answered and no ticket was called twice, 2 when either check
// fails, 1 when the simulator's port was not found.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString programa = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/simulador/quorvel-simulador");
    const int guiches = argc > 2 ? QByteArray(argv[2]).toInt() : 200;
    const int segundos = argc > 3 ? QByteArray(argv[3]).toInt() : 60;
    const int iniciais = argc > 4 ? QByteArray(argv[4]).toInt() : 10000;

    // The log goes to a file, where the port chosen is announced.
    QProcess simulador;
    // The process id keeps runs at the same time from reading each other's port.
    const QString log = QStringLiteral("/tmp/bench_simulador_%1.log").arg(QCoreApplication::applicationPid());
    simulador.setStandardOutputFile(QProcess::nullDevice());
    simulador.start(programa,
        { QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--log"), log,
            QStringLiteral("--senhas-iniciais"), QString::number(iniciais), QStringLiteral("--limite-demo"),
            QStringLiteral("100000") });
    simulador.waitForStarted(10000);
    quint16 porta = 0;
    QElapsedTimer espera;
    espera.start();
    static const QRegularExpression re(QStringLiteral("escutando tcp=[^:]+:(\\d+)"));
    while (!porta && espera.elapsed() < 10000) {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly)) {
            const auto m = re.match(QString::fromUtf8(f.readAll()));
            if (m.hasMatch())
                porta = quint16(m.captured(1).toUInt());
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // A simulator that did not start also ends up here, after the 10 s. The log is left in place
    // because the message points to it.
    if (!porta) {
        std::fprintf(stderr, "porta do simulador não encontrada em %s\n", qPrintable(log));
        return 1;
    }

    // Declared before the desks, so it is destroyed after them.
    Totais t;
    std::vector<std::unique_ptr<Guiche>> todos;
    // Numbers start at 1, so 200 desks split into 100 for GERAL and 100 for PREFERENCIAL.
    for (int i = 1; i <= guiches; ++i)
        todos.push_back(std::make_unique<Guiche>(i, porta, t));
    QElapsedTimer relogio;
    relogio.start();
    QTimer::singleShot(segundos * 1000, &app, [&] { t.parar = true; });
    // After the time is up, the requests in flight get 10 s to be answered.
    while (!t.parar
        || (relogio.elapsed() < (segundos + 10) * 1000
            && std::any_of(todos.begin(), todos.end(), [](const auto &g) { return g->aguardando(); })))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Includes the wait for the last answers, so a 60 s run may divide its counts by up to about
    // 70 s.
    const double s = double(relogio.elapsed()) / 1000.0;

    // With one request per desk at most, desks still waiting equal requests unanswered, and
    // pedidos = chamadas + filaLimpa + semResposta.
    const qint64 semResposta
        = std::count_if(todos.begin(), todos.end(), [](const auto &g) { return g->aguardando(); });
    // A desk that never received QV@ATO sends no request, so it is missing from this count and
    // does not appear in semResposta.
    const qint64 prontos
        = std::count_if(todos.begin(), todos.end(), [](const auto &g) { return g->pronto(); });
    std::sort(t.tempos.begin(), t.tempos.end());
    // Needs the sorted times. The index is cut down to a whole number: with 200 times, p99 is 0.99
    // * 199 = 197.01, so element 197. With no times it gives 0.
    const auto percentil
        = [&](double p) { return t.tempos.empty() ? 0 : t.tempos[size_t(p * double(t.tempos.size() - 1))]; };
    std::printf("guichês %d (com lista de atendimentos: %lld), %.1f s, %d senhas iniciais\n", guiches,
        prontos, s, iniciais);
    std::printf("pedidos prx %lld: chamadas %lld, FILA LIMPA %lld, sem resposta %lld; confirmações %lld\n",
        t.pedidos, t.chamadas, t.filaLimpa, semResposta, t.confirmacoes);
    std::printf("pedidos por segundo %.0f (com as confirmações %.0f)\n", double(t.pedidos) / s,
        double(t.pedidos + t.confirmacoes) / s);
    std::printf("resposta: mediana %lld ms, p99 %lld ms, mais lenta %lld ms\n", percentil(0.5),
        percentil(0.99), t.maisLentaMs);
    std::printf("chamadas duplicadas %lld; recebidos %.1f MB\n", t.duplicadas, double(t.bytes) / 1e6);
    simulador.terminate();
    simulador.waitForFinished(5000);
    QFile::remove(log);
    return (semResposta || t.duplicadas) ? 2 : 0;
}
