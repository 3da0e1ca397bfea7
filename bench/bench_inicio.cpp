// Start-up from outside: from the start of the process to its main window
// mapped on the X display, for the bare Qt Widgets windows built beside the
// bench and for each client given, in turn, with a private session bus as on
// a desktop.
//
//   bench_inicio [--vezes N] [programa ...]
//
// Run it under xvfb-run -a. The first program is the yardstick; by default
// quorvel-janela-nua (a main window with one line of text), then
// quorvel-janela-vazia (the same window empty) and the quorvel-cliente of
// this build. A program whose name starts with "quorvel-janela" is run as it
// is; any other is a client, copied into a folder of its own with a settings
// file (no connection at start) and started in portable mode. Each round
// starts every program once, in turn, after one warm-up round; the figures
// are the medians over the rounds, and each one against the yardstick's (and
// the empty window's, when it ran).
#include "medidasprocesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <vector>

using namespace medidas;

namespace {

struct Tela {
    xcb_connection_t *conexao = nullptr;
    xcb_window_t raiz = 0;
    xcb_atom_t pid = 0;

    ~Tela()
    {
        if (conexao)
            xcb_disconnect(conexao);
    }

    bool abrir()
    {
        conexao = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conexao))
            return false;
        raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data->root;
        const char nome[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            conexao, xcb_intern_atom(conexao, 0, uint16_t(std::strlen(nome)), nome), nullptr);
        pid = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        // Every window mapped on the screen is told here.
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conexao, raiz, XCB_CW_EVENT_MASK, &mascara);
        xcb_flush(conexao);
        return true;
    }

    uint32_t pidDe(xcb_window_t janela)
    {
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            conexao, xcb_get_property(conexao, 0, janela, pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        uint32_t valor = 0;
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            valor = *static_cast<const uint32_t *>(xcb_get_property_value(r));
        std::free(r);
        return valor;
    }

    void descartarEventos()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(conexao))
            std::free(e);
    }

    // Waits for a top-level window of `processo` to be mapped; false after
    // `limiteMs` or when the process ended.
    bool esperarMapeada(QProcess &processo, qint64 limiteMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limiteMs) {
            pollfd p { xcb_get_file_descriptor(conexao), POLLIN, 0 };
            poll(&p, 1, 5);
            while (xcb_generic_event_t *e = xcb_poll_for_event(conexao)) {
                bool achou = false;
                if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    const auto *m = reinterpret_cast<xcb_map_notify_event_t *>(e);
                    achou = !m->override_redirect && pidDe(m->window) == uint32_t(processo.processId());
                }
                std::free(e);
                if (achou)
                    return true;
            }
            if (xcb_connection_has_error(conexao) || processo.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }
};

struct Programa {
    QString caminho;
    bool cliente = false;
    std::unique_ptr<QTemporaryDir> pasta;
    QString executavel;
    std::vector<double> ms;

    void preparar()
    {
        executavel = caminho;
        if (!cliente)
            return;
        pasta = std::make_unique<QTemporaryDir>();
        executavel = pasta->filePath(QStringLiteral("quorvel-cliente"));
        QFile::copy(caminho, executavel);
    }

    // A desk's settings, written again before every start.
    void escreverConfiguracao()
    {
        if (!cliente)
            return;
        QFile ini(pasta->filePath(QStringLiteral("QuorvelCli.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write("host_ip = 127.0.0.1\nporta_tcp = 6502\nconectar_iniciar = 0\nauto_conectar = 0\n"
                  "guiche_id = 3\ntipo_atendimento = GERAL;PREFERENCIAL\n");
    }
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int vezes = 15;
    std::vector<Programa> programas;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--vezes") && i + 1 < args.size())
            vezes = args.at(++i).toInt();
        else
            programas.push_back({ args.at(i),
                !QFileInfo(args.at(i)).fileName().startsWith(QLatin1String("quorvel-janela")), {}, {}, {} });
    }
    const QString pasta = QCoreApplication::applicationDirPath();
    if (programas.empty()) {
        programas.push_back({ pasta + QStringLiteral("/quorvel-janela-nua"), false, {}, {}, {} });
        programas.push_back({ pasta + QStringLiteral("/quorvel-janela-vazia"), false, {}, {}, {} });
        programas.push_back({ pasta + QStringLiteral("/../src/quorvel-cliente"), true, {}, {}, {} });
    }

    Tela tela;
    if (!std::getenv("DISPLAY") || !tela.abrir()) {
        std::fprintf(stderr, "sem tela X: corra sob xvfb-run -a\n");
        return 1;
    }
    BarramentoSessao barramento;
    if (!barramento.iniciar()) {
        std::fprintf(stderr, "sem dbus-daemon\n");
        return 1;
    }
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), barramento.endereco());
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (Programa &p : programas)
        p.preparar();

    for (int rodada = 0; rodada <= vezes; ++rodada) { // round 0 warms the caches up
        for (Programa &p : programas) {
            p.escreverConfiguracao();
            QProcess processo;
            ambiente.insert(QStringLiteral("HOME"), p.pasta ? p.pasta->path() : QDir::tempPath());
            processo.setProcessEnvironment(ambiente);
            processo.setProcessChannelMode(QProcess::ForwardedChannels);
            tela.descartarEventos();
            QElapsedTimer t;
            t.start();
            processo.start(
                p.executavel, p.cliente ? QStringList { QStringLiteral("portavel") } : QStringList {});
            const bool mapeada = processo.waitForStarted(10000) && tela.esperarMapeada(processo, 20000);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (!mapeada) {
                std::fprintf(stderr, "%s: nenhuma janela mapeada\n", qPrintable(p.caminho));
                return 1;
            }
            if (rodada > 0)
                p.ms.push_back(ms);
            processo.terminate();
            if (!processo.waitForFinished(10000)) {
                processo.kill();
                processo.waitForFinished(5000);
            }
            pausa(100);
        }
    }

    const double referencia = mediana(programas.front().ms);
    double vazia = 0;
    for (const Programa &p : programas)
        if (QFileInfo(p.caminho).fileName() == QLatin1String("quorvel-janela-vazia"))
            vazia = mediana(p.ms);
    std::printf("início até a janela mapeada, mediana de %d (mín.–máx.), contra a primeira%s:\n", vezes,
        vazia > 0 ? " e contra a janela vazia" : "");
    for (const Programa &p : programas) {
        const auto [minimo, maximo] = std::minmax_element(p.ms.begin(), p.ms.end());
        std::printf("  %-60s %6.1f ms (%.1f–%.1f)  %.2f×", p.caminho.toUtf8().constData(), mediana(p.ms),
            *minimo, *maximo, mediana(p.ms) / referencia);
        if (vazia > 0)
            std::printf("  %.2f×", mediana(p.ms) / vazia);
        std::printf("\n");
    }
    return 0;
}
