#pragma once

#include <QString>

namespace quorvel {

// The reply of the waiting-list poll in HTTP mode (acao=see), judged before
// its tickets are read: a waiting list is a 2xx reply whose body holds the
// tickets as "sen" elements, or holds none (an "err" of "0" alone, or
// nothing at all). Any other status (a 503 of a busy server, a proxy's 404
// page), an "err" other than "0", or a 2xx body with neither is not a list:
// the poll failed, and the list shown stays as it was.
bool RespostaEsperaHttpValida(int status, const QString &corpo);

} // namespace quorvel
