#pragma once

#include <QString>

namespace quorvel {

// The access code a desk sends in the HTTP operator logon when the server
// asks for one. Client and server must compute it the same way; this is the
// one routine both use.
struct EsquemaCodigoAcesso {
    // The access secret (SegredoAcesso).
    QString segredo;
    // The replace-all passes that follow the hexadecimal writing, as pairs of
    // characters separated by blanks ("ak bm" turns every "a" into "k", then
    // every "b" into "m").
    QString tabela;

    // The built-in scheme, used when the deployment sets none.
    static EsquemaCodigoAcesso Padrao();
};

// Each character of `texto` (control characters pass unchanged) is combined by
// exclusive-or with the key character at the same position (the key repeats),
// the key character first masked to its low bits: 0x0F below "@", 0x1F below
// "`", 0x3F from there on. Each result is written as two lower-case
// hexadecimal digits, and then the passes of `tabela` run in order.
QString EmbaralharHex(const QString &texto, const QString &chave, const QString &tabela);

// EmbaralharHex of the fixed text "QVC" keyed with the scheme's secret.
QString CodigoAcesso(const EsquemaCodigoAcesso &esquema);

} // namespace quorvel
