/*
 * Measures other processes through the text files the Linux kernel keeps under /proc, and runs a
 * private D-Bus session for them. The processor-time readings share one schedstat reader and the
 * memory readings one status reader. The idle wait compares successive main-thread readings,
 * pausing through the event loop in between. On the bus object, the session must be started before
 * accessibility, which uses its address; the destructor ends the launcher first, then the daemon.
 */
#include "medidasprocesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>

namespace medidas {

namespace {

// Gives 0 when the file can't be opened, so a thread that ends between the listing and the read
// adds nothing to the sum.
double schedstatMs(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The first field is time on the processor in nanoseconds: 2500000 gives 2.5 ms.
    return f.readAll().split(' ').value(0).toDouble() / 1e6;
}

qint64 campoStatus(qint64 pid, const char *nome)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // `nome` includes the colon: "VmRSS:    1234 kB" is cut after it, trimmed, and gives 1234.
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(nome))
            return linha.mid(qstrlen(nome)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

double cpuLinhaPrincipalMs(qint64 pid)
{
    // On Linux the main thread's id equals the process id.
    return schedstatMs(QStringLiteral("/proc/%1/task/%1/schedstat").arg(pid));
}

double cpuProcessoMs(qint64 pid)
{
    const QString pasta = QStringLiteral("/proc/%1/task").arg(pid);
    double total = 0;
    // Only threads alive now are listed, so the total can fall when one ends.
    for (const QString &tarefa : QDir(pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        total += schedstatMs(pasta + QLatin1Char('/') + tarefa + QStringLiteral("/schedstat"));
    return total;
}

qint64 residenteKiB(qint64 pid)
{
    return campoStatus(pid, "VmRSS:");
}

qint64 picoKiB(qint64 pid)
{
    return campoStatus(pid, "VmHWM:");
}

void zerarPico(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

void pausa(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

double esperarOcioso(qint64 pid, int janelaMs, double limiarMs)
{
    QElapsedTimer t;
    t.start();
    double antes = cpuLinhaPrincipalMs(pid);
    int quietas = 0;
    while (quietas < 2 && t.elapsed() < 600000) {
        pausa(janelaMs);
        const double agora = cpuLinhaPrincipalMs(pid);
        // A busy window starts the count again. With a limit of 0.05, readings 10.00, 10.02,
        // 10.09, 10.10, 10.11 count 1, 0, 1, 2.
        quietas = agora - antes < limiarMs ? quietas + 1 : 0;
        antes = agora;
    }
    return double(t.elapsed());
}

BarramentoSessao::~BarramentoSessao()
{
    // The AT-SPI bus launcher outlives the session bus that started it.
    if (m_lancador > 0)
        ::kill(pid_t(m_lancador), SIGTERM);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
}

bool BarramentoSessao::iniciar()
{
    // Without forking, the daemon stays the child that the destructor can terminate.
    m_daemon.start(QStringLiteral("dbus-daemon"),
        { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1") });
    if (!m_daemon.waitForStarted(5000))
        return false;
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) { }
    m_endereco = QString::fromUtf8(m_daemon.readLine()).trimmed();
    return !m_endereco.isEmpty();
}

bool BarramentoSessao::iniciarAcessibilidade()
{
    QProcess pedido;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_endereco);
    pedido.setProcessEnvironment(ambiente);
    pedido.start(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("--print-reply"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus.GetAddress") });
    if (!pedido.waitForFinished(10000) || pedido.exitCode() != 0
        || !pedido.readAllStandardOutput().contains("unix:"))
        return false;
    // Who answered: the launcher, ended with the bus.
    pedido.start(QStringLiteral("dbus-send"),
        { QStringLiteral("--session"), QStringLiteral("--dest=org.freedesktop.DBus"),
            QStringLiteral("--print-reply=literal"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
            QStringLiteral("string:org.a11y.Bus") });
    // A reply "uint32 4321" gives 4321; text that is no number gives 0, which the destructor
    // skips.
    if (pedido.waitForFinished(10000))
        m_lancador = pedido.readAllStandardOutput().trimmed().split(' ').last().toLongLong();
    return true;
}

} // namespace medidas
