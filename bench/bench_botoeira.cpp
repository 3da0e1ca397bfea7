// The button box at rest: the CPU the polling timer takes at the default
// period (100 ms) with a device open and nothing pressed, and the cost of one
// tick. The device is a FIFO fed with the joystick's initial-state events.
#include "../tests/apoio/joystickfifo.h"

#include "buttonbox/botoeirausb.h"
#include "link/clientehttp.h"
#include "ports/dialogos.h"
#include "ports/relogio.h"
#include "state/configuracao.h"
#include "state/janelasabertas.h"
#include "state/listamensagens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace quorvel;

namespace {

double cpuSegundos()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Caixa {
    JoystickFifo fifo;
    TConfiguracao cfg;
    JanelasAbertas janelas;
    DialogosAusentes dialogos;
    ClienteHttp http;
    Relogio relogio;
    ListaMensagens mensagens { relogio };
    BotoeiraUsb box { cfg, { janelas, dialogos, http }, dialogos, relogio, mensagens };

    Caixa()
    {
        cfg.receptor_usb_com_fio_ativar = true;
        fifo.estadoInicial(10, { 0, 0 });
        box.Dispositivo = fifo.caminho;
        box.DetectarBotoes();
        box.Ativar(true);
    }
};

// Two seconds of the event loop with the box polling: CPU seconds per
// wall-clock second, as a percentage of one core.
void BM_BotoeiraOciosa(benchmark::State &state)
{
    Caixa c;
    for (auto _ : state) {
        const double cpu0 = cpuSegundos();
        QElapsedTimer parede;
        parede.start();
        QEventLoop laco;
        QTimer::singleShot(2000, &laco, &QEventLoop::quit);
        laco.exec();
        const double cpu = cpuSegundos() - cpu0;
        state.counters["cpu_pct"] = 100.0 * cpu / (double(parede.nsecsElapsed()) / 1e9);
    }
    state.counters["periodo_ms"] = c.box.TimerReceptorComFio.interval();
}
BENCHMARK(BM_BotoeiraOciosa)->Iterations(1)->Unit(benchmark::kMillisecond);

// One tick with nothing pressed.
void BM_TiqueOcioso(benchmark::State &state)
{
    Caixa c;
    c.box.TimerReceptorComFio.stop();
    for (auto _ : state)
        c.box.TimerReceptorComFioTimer();
}
BENCHMARK(BM_TiqueOcioso);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
