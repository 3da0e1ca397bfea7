/*
 * Reads the keep-alive and time-out settings from tagged text and sets them as options on a
 * socket. DoXml starts from the class defaults and lets lerInteiro replace only those whose tag
 * holds a number in range; Aplicar later hands the values to the kernel.
 */
#include "link/vigilancialigacao.h"

#include "link/codec.h"

#include <climits>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace quorvel {

namespace {

// The kernel's limits: TCP_KEEPIDLE and TCP_KEEPINTVL up to 32767 s,
// TCP_KEEPCNT up to 127, TCP_USER_TIMEOUT in milliseconds in an int.
void lerInteiro(const QString &texto, const char *tag, int minimo, int maximo, int &valor)
{
    bool ok = false;
    const int lido = ExtrairTag(QLatin1String(tag), texto).trimmed().toInt(&ok);
    // toInt gives 0 on failure, and 0 is a valid setting for two of the tags, so `ok` has to be
    // tested too.
    if (ok && lido >= minimo && lido <= maximo)
        valor = lido;
}

bool opcao(int fd, int nivel, int nome, int valor)
{
    return ::setsockopt(fd, nivel, nome, &valor, sizeof valor) == 0;
}

} // namespace

VigilanciaLigacao VigilanciaLigacao::DoXml(const QString &texto)
{
    VigilanciaLigacao v;
    lerInteiro(texto, "tcp_keepalive_ocioso", 0, 32767, v.ociosoS);
    lerInteiro(texto, "tcp_keepalive_intervalo", 1, 32767, v.intervaloS);
    lerInteiro(texto, "tcp_keepalive_sondas", 1, 127, v.sondas);
    // Aplicar multiplies this by 1000: the largest value, 2147483, becomes 2147483000, which still
    // fits an int.
    lerInteiro(texto, "tcp_tempo_limite_envio", 0, INT_MAX / 1000, v.tempoLimiteEnvioS);
    return v;
}

bool VigilanciaLigacao::Aplicar(qintptr descritor) const
{
    const int fd = int(descritor);
    if (fd < 0)
        return false;
    bool ok = opcao(fd, SOL_SOCKET, SO_KEEPALIVE, ociosoS > 0 ? 1 : 0);
    if (ociosoS > 0) {
        // The call stands left of `&& ok` so that an earlier refusal does not skip this option.
        ok = opcao(fd, IPPROTO_TCP, TCP_KEEPIDLE, ociosoS) && ok;
        ok = opcao(fd, IPPROTO_TCP, TCP_KEEPINTVL, intervaloS) && ok;
        ok = opcao(fd, IPPROTO_TCP, TCP_KEEPCNT, sondas) && ok;
    }
    if (tempoLimiteEnvioS > 0)
        ok = opcao(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, tempoLimiteEnvioS * 1000) && ok;
    return ok;
}

} // namespace quorvel
