/*
 * Times how quickly another process's window answers pings sent over X. The caller must run
 * encontrar first, since it opens the connection and picks the window that everything else uses;
 * comecar then takes the window manager role on the root and starts the thread, and parar ends
 * both. While the thread runs, only it writes the result, which is why parar joins before reading
 * it. Built without QUORVEL_SONDA_JANELA, the same interface finds no window and reports an empty
 * result.
 */
#include "sondajanela.h"

#ifndef QUORVEL_SONDA_JANELA

// Built without the X client library: no window is ever found, so none is asked.
struct SondaJanela::Xcb { };
SondaJanela::SondaJanela() = default;
SondaJanela::~SondaJanela() = default;
bool SondaJanela::encontrar(long long)
{
    return false;
}
void SondaJanela::comecar(int)
{
    // An unbuilt probe reports zero pings with semResposta false, so only perguntas tells it from
    // a window that answered.
    m_resultado = {};
}
SondaJanela::Resultado SondaJanela::parar()
{
    return m_resultado;
}

#else

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

double msDesde(Relogio::time_point t)
{
    return std::chrono::duration<double, std::milli>(Relogio::now() - t).count();
}

xcb_atom_t atomo(xcb_connection_t *c, const char *nome)
{
    // The 0 asks the server to create the atom if it does not exist yet. A failed request gives a
    // null reply, turned into XCB_ATOM_NONE; the reply belongs to the caller, hence the free.
    xcb_intern_atom_reply_t *r
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit values of a window property, empty when it has none.
std::vector<uint32_t> propriedade(xcb_connection_t *c, xcb_window_t janela, xcb_atom_t nome, xcb_atom_t tipo)
{
    std::vector<uint32_t> valores;
    // The limit of 64 counts 4-byte units, while the length read below is in bytes: a reply of 8
    // bytes gives 2 values.
    xcb_get_property_reply_t *r
        = xcb_get_property_reply(c, xcb_get_property(c, 0, janela, nome, tipo, 0, 64), nullptr);
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        valores.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return valores;
}

// What the client asks of the window manager: granted as asked.
void atender(xcb_connection_t *c, xcb_generic_event_t *e)
{
    // The top bit marks an event sent by another client, so it is masked off before comparing
    // types.
    switch (e->response_type & 0x7f) {
    case XCB_MAP_REQUEST:
        xcb_map_window(c, reinterpret_cast<xcb_map_request_event_t *>(e)->window);
        break;
    case XCB_CONFIGURE_REQUEST: {
        const auto *r = reinterpret_cast<xcb_configure_request_event_t *>(e);
        uint32_t valores[7];
        int n = 0;
        uint16_t mascara = 0;
        // The server expects only the values named in the mask, packed in rising bit order, so the
        // calls below must keep their order. A request for width and height alone gives mask 4 | 8
        // = 12 and two values, with nothing left for x and y.
        const auto por = [&](uint16_t bit, uint32_t valor) {
            if (r->value_mask & bit) {
                mascara |= bit;
                valores[n++] = valor;
            }
        };
        por(XCB_CONFIG_WINDOW_X, uint32_t(r->x));
        por(XCB_CONFIG_WINDOW_Y, uint32_t(r->y));
        por(XCB_CONFIG_WINDOW_WIDTH, r->width);
        por(XCB_CONFIG_WINDOW_HEIGHT, r->height);
        por(XCB_CONFIG_WINDOW_BORDER_WIDTH, r->border_width);
        por(XCB_CONFIG_WINDOW_SIBLING, r->sibling);
        por(XCB_CONFIG_WINDOW_STACK_MODE, r->stack_mode);
        xcb_configure_window(c, r->window, mascara, valores);
        break;
    }
    case XCB_CIRCULATE_REQUEST: {
        const auto *r = reinterpret_cast<xcb_circulate_request_event_t *>(e);
        xcb_circulate_window(c,
            r->place == XCB_PLACE_ON_TOP ? XCB_CIRCULATE_RAISE_LOWEST : XCB_CIRCULATE_LOWER_HIGHEST,
            r->window);
        break;
    }
    default:
        break;
    }
}

} // namespace

// Owns the connection, so each early return in encontrar closes it through the destructor.
struct SondaJanela::Xcb {
    xcb_connection_t *conexao = nullptr;
    xcb_window_t raiz = 0;
    xcb_window_t janela = 0;
    xcb_atom_t protocolos = 0;
    xcb_atom_t ping = 0;

    ~Xcb()
    {
        if (conexao)
            xcb_disconnect(conexao);
    }
};

SondaJanela::SondaJanela() = default;

// Destroying a joinable std::thread ends the program, so a running probe is stopped first, while
// m_xcb still exists.
SondaJanela::~SondaJanela()
{
    if (m_linha.joinable())
        parar();
}

bool SondaJanela::encontrar(long long pid)
{
    if (!std::getenv("DISPLAY"))
        return false;
    auto x = std::make_unique<Xcb>();
    x->conexao = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so failure shows only here, and that
    // object still has to be disconnected.
    if (xcb_connection_has_error(x->conexao))
        return false;
    x->raiz = xcb_setup_roots_iterator(xcb_get_setup(x->conexao)).data->root;
    x->protocolos = atomo(x->conexao, "WM_PROTOCOLS");
    x->ping = atomo(x->conexao, "_NET_WM_PING");
    const xcb_atom_t pidAtomo = atomo(x->conexao, "_NET_WM_PID");

    // Only direct children of the first screen's root are searched; with no window manager,
    // top-level windows are not wrapped in frames.
    xcb_query_tree_reply_t *arvore
        = xcb_query_tree_reply(x->conexao, xcb_query_tree(x->conexao, x->raiz), nullptr);
    if (!arvore)
        return false;
    const xcb_window_t *filhas = xcb_query_tree_children(arvore);
    for (int i = 0; i < xcb_query_tree_children_length(arvore) && !x->janela; ++i) {
        const xcb_window_t j = filhas[i];
        const auto pids = propriedade(x->conexao, j, pidAtomo, XCB_ATOM_CARDINAL);
        if (pids.empty() || pids[0] != uint32_t(pid))
            continue;
        xcb_get_window_attributes_reply_t *a
            = xcb_get_window_attributes_reply(x->conexao, xcb_get_window_attributes(x->conexao, j), nullptr);
        const bool visivel = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        const auto protocolos = propriedade(x->conexao, j, x->protocolos, XCB_ATOM_ATOM);
        if (visivel && std::find(protocolos.begin(), protocolos.end(), x->ping) != protocolos.end())
            x->janela = j;
    }
    std::free(arvore);
    if (!x->janela)
        return false;
    // Stored only on success: a failed search leaves an earlier window in place.
    m_xcb = std::move(x);
    return true;
}

// The answer to a ping goes to the root window for the window manager (the
// client that redirects the root's children) only; so while asking, the probe
// is that manager, and lets every window map and move as it asks.
bool SondaJanela::gerenciar(bool sim)
{
    const uint32_t mascara = sim ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                                 : XCB_EVENT_MASK_NO_EVENT;
    xcb_connection_t *c = m_xcb->conexao;
    // Only one client at a time may select substructure redirect on a window. The checked request
    // waits for the server's verdict, so a role already taken comes back as an error and makes
    // this return false.
    xcb_generic_error_t *erro = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, m_xcb->raiz, XCB_CW_EVENT_MASK, &mascara));
    std::free(erro);
    return !erro;
}

void SondaJanela::comecar(int intervaloMs)
{
    // All of this is set before the thread exists, since the thread reads it without a lock.
    m_intervaloMs = intervaloMs;
    m_resultado = {};
    m_parar = false;
    if (!m_xcb || !gerenciar(true)) {
        m_resultado.semResposta = true; // another window manager: no answers to be had
        return;
    }
    m_linha = std::thread([this] { perguntar(); });
}

SondaJanela::Resultado SondaJanela::parar()
{
    m_parar = true;
    // The thread writes the count and median after its loop, so the join must precede the return.
    // If comecar failed there is no thread and no role to give back.
    if (m_linha.joinable()) {
        m_linha.join();
        gerenciar(false);
    }
    return m_resultado;
}

void SondaJanela::perguntar()
{
    xcb_connection_t *c = m_xcb->conexao;
    std::vector<double> tempos;
    uint32_t numero = 0;
    bool aguardando = false;
    auto enviado = Relogio::now();
    auto proxima = Relogio::now();
    while (!m_parar) {
        // One ping is out at a time, and the interval runs from the answer: with 20 ms and an
        // answer after 50 ms, the next goes out about 70 ms after the first.
        if (!aguardando && Relogio::now() >= proxima) {
            xcb_client_message_event_t ping {};
            ping.response_type = XCB_CLIENT_MESSAGE;
            ping.format = 32;
            ping.window = m_xcb->janela;
            ping.type = m_xcb->protocolos;
            ping.data.data32[0] = m_xcb->ping;
            ping.data.data32[1] = ++numero; // stands in for the time stamp, echoed back
            ping.data.data32[2] = m_xcb->janela;
            // With an empty event mask, the server delivers the message to the client that created
            // the window.
            xcb_send_event(
                c, 0, m_xcb->janela, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ping));
            xcb_flush(c);
            enviado = Relogio::now();
            aguardando = true;
        }
        pollfd p { xcb_get_file_descriptor(c), POLLIN, 0 };
        // The 2 ms limit lets the loop notice m_parar and the next due ping even when no event
        // arrives.
        poll(&p, 1, 2);
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto *m = reinterpret_cast<xcb_client_message_event_t *>(e);
                // The number must match the ping in flight, so a repeated or stale answer is not
                // timed.
                if (aguardando && m->data.data32[0] == m_xcb->ping && m->data.data32[1] == numero) {
                    const double ms = msDesde(enviado);
                    tempos.push_back(ms);
                    m_resultado.maisLentaMs = std::max(m_resultado.maisLentaMs, ms);
                    aguardando = false;
                    proxima = Relogio::now() + std::chrono::milliseconds(m_intervaloMs);
                }
            } else {
                // As redirecting client, the probe holds up the program's map and move requests
                // until it carries them out here.
                atender(c, e);
            }
            std::free(e);
        }
        // Sends what atender queued; xcb would otherwise keep it in its buffer.
        xcb_flush(c);
        if (xcb_connection_has_error(c))
            break;
    }
    // The open wait raises the maximum but is no answer: after answers of 3 and 5 ms and a final
    // wait of 400 ms, maisLentaMs is about 400, perguntas 2 and medianaMs 5.
    if (aguardando) {
        m_resultado.semResposta = true;
        m_resultado.maisLentaMs = std::max(m_resultado.maisLentaMs, msDesde(enviado));
    }
    m_resultado.perguntas = int(tempos.size());
    if (!tempos.empty()) {
        // Only the middle element needs its sorted place. An even count takes the upper middle: 3,
        // 5, 8, 9 gives index 2, so 8.
        std::nth_element(tempos.begin(), tempos.begin() + long(tempos.size() / 2), tempos.end());
        m_resultado.medianaMs = tempos[tempos.size() / 2];
    }
}

#endif
