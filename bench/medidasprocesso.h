#pragma once

#include <QProcess>
#include <QString>

// What a bench reads of another process from /proc: processor time with the
// scheduler's nanosecond accounting (the clock ticks of /proc/<pid>/stat are
// 10 ms, too coarse for one list), and memory.
namespace medidas {

// Processor time of the process's main thread, in milliseconds.
double cpuLinhaPrincipalMs(qint64 pid);
// Processor time of all its threads, in milliseconds.
double cpuProcessoMs(qint64 pid);
// Resident and peak resident size, KiB.
qint64 residenteKiB(qint64 pid);
qint64 picoKiB(qint64 pid);
// Sets the peak back to the current resident size.
void zerarPico(qint64 pid);

// Runs the event loop of the bench for `ms` (sockets and timers go on).
void pausa(int ms);
// Waits until the main thread of `pid` has used less than `limiarMs` of
// processor time in each of two windows of `janelaMs`; the time waited.
double esperarOcioso(qint64 pid, int janelaMs = 100, double limiarMs = 0.05);

// A private D-Bus session bus, as a desktop session has one: screen readers
// and the tray are reached through it. Ends with the object.
class BarramentoSessao {
public:
    ~BarramentoSessao();
    bool iniciar();
    // Starts the AT-SPI bus as a desktop with a screen reader has it, so
    // that programs started with accessibility on find it.
    bool iniciarAcessibilidade();
    QString endereco() const { return m_endereco; }

private:
    QProcess m_daemon;
    QString m_endereco;
    qint64 m_lancador = 0;
};

} // namespace medidas
