#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// Largest reply body or list file the client takes in (bytes); anything
// bigger is refused as a failed fetch instead of filling the memory.
constexpr qint64 TamanhoMaximoLista = 32 * 1024 * 1024;

// One HTTP GET of `url` ("host:porta/caminho", "http://" assumed when the URL
// names no scheme; only http and https are fetched), as ClienteHttp does it
// (no proxy, no redirects followed). Waits at most
// `tempoLimite` ms in a local event loop that keeps the window painting but
// takes no user input. True when a 2xx reply arrived: `linhas` then holds
// the body (UTF-8) split into lines. False when no reply came (refused, no
// server, time-out, body over TamanhoMaximoLista) or the reply is an error
// (any other status: its page is not the list); `linhas` is left as it was.
bool RequisitarHttp(const QString &url, QStringList &linhas, int tempoLimite);

} // namespace quorvel
