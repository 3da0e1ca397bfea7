#include "app/sinaisencerramento.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvel {

namespace {

// The write end, read by the handler: a plain int set before the handlers
// are installed and cleared after they are removed.
volatile sig_atomic_t g_escrita = -1;

constexpr int Sinais[] = { SIGTERM, SIGINT, SIGHUP };

} // namespace

void SinaisEncerramento::tratador(int sinal)
{
    const int salvo = errno;
    const unsigned char byte = static_cast<unsigned char>(sinal);
    if (g_escrita >= 0 && ::write(g_escrita, &byte, 1) < 0) {
        // Nothing to do in a signal handler: a full pipe already holds a request.
    }
    errno = salvo;
}

SinaisEncerramento::SinaisEncerramento(QObject *parent)
    : QObject(parent)
{
    if (g_escrita >= 0)
        return; // another instance already owns the handlers
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, m_par) != 0)
        return;
    g_escrita = m_par[0];
    struct sigaction acao = {};
    acao.sa_handler = &SinaisEncerramento::tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : Sinais)
        ::sigaction(sinal, &acao, nullptr);
    m_notificador = new QSocketNotifier(m_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &SinaisEncerramento::ler);
    m_ativo = true;
}

SinaisEncerramento::~SinaisEncerramento()
{
    if (!m_ativo)
        return;
    struct sigaction padrao = {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    for (int sinal : Sinais)
        ::sigaction(sinal, &padrao, nullptr);
    g_escrita = -1;
    delete m_notificador;
    ::close(m_par[0]);
    ::close(m_par[1]);
}

void SinaisEncerramento::ler()
{
    unsigned char bytes[16];
    for (;;) {
        const ssize_t n = ::read(m_par[1], bytes, sizeof bytes);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            emit encerramentoPedido(bytes[i]);
    }
}

} // namespace quorvel
