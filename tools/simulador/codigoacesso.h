#pragma once

#include <QString>

namespace quorvel::simulador {

// The access code a desk sends in the HTTP operator logon when the server
// asks for one (raut): EmbaralharHex of the fixed text "QVC" keyed with the
// shared access secret. Each character of the text (control characters
// pass unchanged) is combined by exclusive-or with the key character at the
// same position (the key repeats), the key character first masked to its
// low bits: 0x0F below "@", 0x1F below "`", 0x3F from there on. Each result
// is written as two lower-case hexadecimal digits, and then the replace-all
// passes a->k, b->m, c->p, d->r, e->t, f->w run in that order.
QString EmbaralharHex(const QString &texto, const QString &chave);
QString CodigoAcessoEsperado(const QString &segredo);

} // namespace quorvel::simulador
