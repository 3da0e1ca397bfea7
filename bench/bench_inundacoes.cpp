// Floods and idle cost of the real program, measured from outside: a server
// on 127.0.0.1 that the client connects to, and /proc for the client's
// memory and processor time.
//
//   bench_inundacoes [path of quorvel-cliente] [megabytes per flood]
//
// The program is copied into a temporary folder and run in portable mode
// (offscreen unless DISPLAY is set). With a display (xvfb-run will do) the
// client's window is also asked throughout each flood whether it answers, as
// a window manager asks, and the slowest answer is reported. Figures go to
// standard output; nothing is asserted.
#include "sondajanela.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {

qint64 campoStatus(qint64 pid, const char *nome)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(qstrlen(nome)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 rssKiB(qint64 pid)
{
    return campoStatus(pid, "VmRSS:");
}
qint64 picoKiB(qint64 pid)
{
    return campoStatus(pid, "VmHWM:");
}

// Sets the peak back to the current resident size.
void zerarPico(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// User plus system time of the process, in milliseconds.
double cpuMs(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray texto = f.readAll();
    const QList<QByteArray> campos = texto.mid(texto.lastIndexOf(')') + 2).split(' ');
    const double ticks = campos.value(11).toDouble() + campos.value(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

void pausa(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// Waits until the client has used no processor time for 400 ms.
void esperarOcioso(qint64 pid)
{
    double antes = cpuMs(pid);
    int quietos = 0;
    while (quietos < 2) {
        pausa(200);
        const double agora = cpuMs(pid);
        quietos = agora == antes ? quietos + 1 : 0;
        antes = agora;
    }
}

struct Bancada {
    QTemporaryDir pasta;
    QTcpServer servidor;
    QProcess cliente;
    QTcpSocket *ligacao = nullptr;
    qint64 pid = 0;
    qint64 ocioso = 0;
    SondaJanela sonda;
    bool comJanela = false;

    bool iniciar(const QString &programa)
    {
        if (!servidor.listen(QHostAddress::LocalHost))
            return false;
        const QString copia = pasta.filePath(QStringLiteral("quorvel-cliente"));
        QFile::copy(programa, copia);
        QFile ini(pasta.filePath(QStringLiteral("QuorvelCli.ini")));
        ini.open(QIODevice::WriteOnly);
        // Nothing listens on port + 8: the HTTP connect fails at once and the
        // client takes the TCP way.
        ini.write(QStringLiteral("host_ip = 127.0.0.1\nporta_tcp = %1\nconectar_iniciar = 1\nguiche_id = 3\n"
                                 "auto_conectar = 0\ntipo_atendimento = GERAL;PREFERENCIAL\n")
                      .arg(servidor.serverPort())
                      .toUtf8());
        ini.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!ambiente.contains(QStringLiteral("DISPLAY")))
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("HOME"), pasta.path());
        cliente.setProcessEnvironment(ambiente);
        cliente.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cliente.start(copia, { QStringLiteral("portavel") });
        if (!cliente.waitForStarted(10000))
            return false;
        pid = cliente.processId();
        if (!servidor.waitForNewConnection(20000))
            return false;
        ligacao = servidor.nextPendingConnection();
        QByteArray pedido;
        while (!pedido.contains("%FDM%") && ligacao->waitForReadyRead(10000))
            pedido += ligacao->readAll();
        if (!pedido.contains("QV@CMD;ATD;3;"))
            return false;
        enviar("QV@ATO;<>;|3|2|1=GERAL|2=PREFERENCIAL|<ver>3.9.1.0</ver>%FDM%");
        pausa(1500);
        esperarOcioso(pid);
        ocioso = rssKiB(pid);
        comJanela = sonda.encontrar(pid);
        return true;
    }

    void enviar(const QByteArray &bytes)
    {
        ligacao->write(bytes);
        while (ligacao->bytesToWrite() > 0)
            ligacao->waitForBytesWritten(30000);
    }

    // Sends `total` bytes made by `pedaco`, noting the peak resident size.
    void inundar(const QByteArray &inicio, const std::function<QByteArray(qint64)> &pedaco, qint64 total)
    {
        enviar(inicio);
        qint64 enviados = 0;
        while (enviados < total) {
            const QByteArray p = pedaco(enviados);
            ligacao->write(p);
            enviados += p.size();
            while (ligacao->bytesToWrite() > 1024 * 1024)
                ligacao->waitForBytesWritten(30000);
        }
        while (ligacao->bytesToWrite() > 0)
            ligacao->waitForBytesWritten(30000);
    }

    void relatar(const char *nome, qint64 bytes, qint64 ms, double cpu)
    {
        esperarOcioso(pid);
        std::printf("%-34s %8.1f MB  %7lld ms  cpu %8.0f ms  pico +%6.1f MB  depois +%6.1f MB\n", nome,
            double(bytes) / 1e6, ms, cpu, double(picoKiB(pid) - ocioso) / 1024.0,
            double(rssKiB(pid) - ocioso) / 1024.0);
        relatarJanela();
    }

    // The window's answers since the last `perguntarJanela`.
    void perguntarJanela()
    {
        if (comJanela)
            sonda.comecar();
    }
    void relatarJanela()
    {
        if (comJanela) {
            const SondaJanela::Resultado r = sonda.parar();
            std::printf("  janela: %d respostas, mediana %.1f ms, mais lenta %.1f ms%s\n", r.perguntas,
                r.medianaMs, r.maisLentaMs, r.semResposta ? " (sem resposta no fim)" : "");
        }
        std::fflush(stdout);
    }

    bool armazenado(const QByteArray &texto)
    {
        QFile sto(pasta.filePath(QStringLiteral("QuorvelCli.sto")));
        return sto.open(QIODevice::ReadOnly) && sto.readAll().contains(texto);
    }
};

QByteArray chamada(qint64 i, const char *guiche)
{
    return QByteArray("<cmd><des>chm</des><sen>") + QByteArray::number(i) + "</sen><gch>" + guiche
        + "</gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>A0001-20261215101530</id><nme></nme><txt_gch>"
        + QStringLiteral("GUICHÊ").toUtf8() + "</txt_gch></cmd>";
}

// `n` tickets from the `primeira`-th; `variante` moves every issue time.
QByteArray listaEspera(int n, int variante, int primeira = 0)
{
    QByteArray l = "<espera><l>";
    for (int i = primeira; i < primeira + n; ++i) {
        const int s = (i * 7 + variante) % 86400;
        l += (i > primeira ? "," : "") + QByteArray::number(1000 + i) + "|" + QByteArray::number(i % 2 + 1)
            + "|A000" + QByteArray::number(i % 10) + "-15"
            + QString::asprintf("%02d%02d%02d", s / 3600, s / 60 % 60, s % 60).toLatin1() + "||2";
    }
    return l + "</l></espera>";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString programa = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QCoreApplication::applicationDirPath() + QStringLiteral("/../quorvel-cliente");
    const qint64 mb = argc > 2 ? QByteArray(argv[2]).toLongLong() : 100;
    const qint64 total = mb * 1000 * 1000;

    Bancada b;
    if (!b.iniciar(programa)) {
        std::fprintf(stderr, "o cliente não se ligou ao servidor de medida\n");
        return 1;
    }
    const qint64 pid = b.pid;
    std::printf("ocioso: %.1f MB residentes; janela %s\n", double(b.ocioso) / 1024.0,
        b.comJanela ? "perguntada" : "não perguntada (sem tela)");

    QElapsedTimer t;
    const QByteArray x(64 * 1024, 'x');
    const auto medir = [&](const char *nome, const QByteArray &inicio,
                           const std::function<QByteArray(qint64)> &pedaco, qint64 bytes) {
        zerarPico(pid);
        const double cpu0 = cpuMs(pid);
        b.perguntarJanela();
        t.start();
        b.inundar(inicio, pedaco, bytes);
        const qint64 ms = t.elapsed();
        b.relatar(nome, bytes, ms, cpuMs(pid) - cpu0);
        b.enviar("</cmd></m>%FDM%"); // ends whatever was left open
        pausa(300);
    };

    // 1. A tag that never closes, a frame that never ends, chunks that never finish.
    medir(
        "etiqueta <cmd> sem fechar", "<cmd><des>msg</des><msg>", [&](qint64) { return x; }, total);
    medir(
        "quadro QV@CLI sem fim", "QV@CLI;", [&](qint64) { return x; }, total);
    const QByteArray fragmento = "<m><b>0</b><c>" + x + "</c><f>0</f></m>";
    medir(
        "fragmentos <m> sem o último", "<m><b>1</b><c></c><f>0</f></m>", [&](qint64) { return fragmento; },
        total);

    // 2. 100,000 calls for another desk in one burst, then one for this desk:
    // done when that one is in the call store.
    {
        QByteArray rajada;
        for (qint64 i = 0; i < 100000; ++i)
            rajada += chamada(i, "9");
        rajada += chamada(777777, "3");
        zerarPico(pid);
        const double cpu0 = cpuMs(pid);
        b.perguntarJanela();
        t.start();
        b.inundar(
            {}, [&](qint64 de) { return rajada.mid(de, 64 * 1024); }, rajada.size());
        while (!b.armazenado("<sen>777777</sen>") && t.elapsed() < 600000)
            pausa(5);
        const qint64 ms = t.elapsed();
        const double cpu = cpuMs(pid) - cpu0;
        b.relatar("100000 chm de outro guichê", rajada.size(), ms, cpu);
        std::printf("  por chamada: %.1f us (tempo), %.1f us (cpu)\n", double(ms) / 100.0, cpu / 100.0);
    }

    // 3. One byte every 100 ms for 10 s.
    {
        zerarPico(pid);
        const double cpu0 = cpuMs(pid);
        b.perguntarJanela();
        t.start();
        const QByteArray gota = "<cmd><des>msg</des><gch>3</gch><msg>gota a gota</msg></cmd>";
        for (int i = 0; i < 100; ++i) {
            b.enviar(gota.mid(i % gota.size(), 1));
            pausa(100);
        }
        b.relatar("um byte a cada 100 ms (10 s)", 100, t.elapsed(), cpuMs(pid) - cpu0);
    }

    // 4. Idle cost: the same small list every 2 s; long lists, unchanged and changed.
    {
        const QByteArray cinco = listaEspera(5, 0);
        const double cpu0 = cpuMs(pid);
        t.start();
        for (int i = 0; i < 10; ++i) {
            b.enviar(cinco);
            pausa(2000);
        }
        const double cpu = cpuMs(pid) - cpu0;
        std::printf("lista de 5 senhas a cada 2 s: %.2f %% de um núcleo, %.2f ms por lista\n",
            cpu * 100.0 / double(t.elapsed()), cpu / 10.0);
    }
    // Long lists: the same one, one ticket called and one issued each time,
    // and every entry changed. Processor time first, without asking the
    // window (each question costs the client a little); then the window is
    // asked while changed lists keep coming.
    {
        const QByteArray listas[] = { listaEspera(10000, 0), listaEspera(10000, 1) };
        const QByteArray deslizantes[] = { listaEspera(10000, 0, 0), listaEspera(10000, 0, 1) };
        struct Caso {
            const char *nome;
            const QByteArray *par;
        };
        const Caso casos[]
            = { { "inalterada", nullptr }, { "uma senha mudada", deslizantes }, { "todas mudadas", listas } };
        for (const Caso &caso : casos) {
            b.enviar(listas[0]);
            pausa(500);
            esperarOcioso(pid);
            const double cpu0 = cpuMs(pid);
            const int vezes = 40;
            for (int i = 1; i <= vezes; ++i) {
                b.enviar(caso.par ? caso.par[i % 2] : listas[0]);
                pausa(250);
            }
            esperarOcioso(pid);
            std::printf("lista de 10000 senhas, %-16s: %.2f ms por lista; residentes %.1f MB\n", caso.nome,
                (cpuMs(pid) - cpu0) / vezes, double(rssKiB(pid)) / 1024.0);
        }
        if (b.comJanela) {
            b.perguntarJanela();
            for (int i = 1; i <= 40; ++i) {
                b.enviar(listas[i % 2]);
                pausa(250);
            }
            esperarOcioso(pid);
            std::printf("listas de 10000 senhas mudadas a cada 250 ms:\n");
            b.relatarJanela();
        }
    }

    b.cliente.terminate();
    b.cliente.waitForFinished(10000);
    return 0;
}
