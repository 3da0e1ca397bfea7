#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

// Asks a program's window, from outside, the question a window manager asks
// to tell a frozen window from a live one (_NET_WM_PING), again and again from
// a thread of its own, and keeps the slowest answer: the longest the window
// would have looked frozen to the operator. Needs an X display without a
// window manager (Xvfb will do): while asking, the probe is that manager.
class SondaJanela {
public:
    struct Resultado {
        int perguntas = 0; // pings answered
        double maisLentaMs = 0; // the slowest answer (or the unanswered wait at the end)
        double medianaMs = 0;
        bool semResposta = false; // the last ping was still unanswered at the end
    };

    SondaJanela();
    ~SondaJanela();

    // Finds the shown top-level window of process `pid` that answers pings;
    // false without a display or such a window.
    bool encontrar(long long pid);
    // Starts pinging every `intervaloMs`; `parar` ends and reports.
    void comecar(int intervaloMs = 20);
    Resultado parar();

private:
    bool gerenciar(bool sim);
    void perguntar();

    struct Xcb;
    std::unique_ptr<Xcb> m_xcb;
    std::thread m_linha;
    std::atomic<bool> m_parar { false };
    int m_intervaloMs = 20;
    Resultado m_resultado;
};
