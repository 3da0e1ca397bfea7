/*
 * Applies the desk field's rules without rejecting any text: each rule parses it with inteiro and
 * returns either a new number or the text it was given.
 */
#include "app/campoguiche.h"

#include "ports/versao.h"

#include <limits>

namespace quorvel {

namespace {

constexpr qint64 GuicheMaximo = 65535;

// A whole number: an optional sign and at least one ASCII digit, nothing
// else. Values beyond the 64-bit range saturate, which keeps every
// comparison below right.
bool inteiro(const QString &texto, qint64 *valor)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) {
        negativo = texto[i] == QLatin1Char('-');
        ++i;
    }
    if (i == texto.size())
        return false;
    qint64 v = 0;
    // Up to this value, v * 10 + 9 still fits in 64 bits. A longer number stays at or above it,
    // far over both limits tested below, and negating it cannot overflow.
    constexpr qint64 teto = std::numeric_limits<qint64>::max() / 10 - 9;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v > teto ? teto : v * 10 + (c - u'0');
    }
    *valor = negativo ? -v : v;
    return true;
}

} // namespace

QString GuicheDecrementado(const QString &texto)
{
    qint64 n = 0;
    // The upper bound keeps a saturated value from being written back as a number; "70000" still
    // steps down to "69999".
    if (inteiro(texto, &n) && n > 1 && n <= std::numeric_limits<int>::max())
        return QString::number(n - 1);
    return texto;
}

QString GuicheIncrementado(const QString &texto)
{
    qint64 n = 0;
    // "65534" becomes "65535" and stops there. A step drops leading zeros, so "009" gives "10".
    if (inteiro(texto, &n) && n >= 1 && n < GuicheMaximo)
        return QString::number(n + 1);
    return texto;
}

QString GuicheLimitado(const QString &texto)
{
    qint64 n = 0;
    // Text within the limit is not rewritten, so "007" keeps its zeros.
    if (inteiro(texto, &n) && n > GuicheMaximo)
        return QString::number(GuicheMaximo);
    return texto;
}

QString TituloJanelaPrincipal(const QString &guiche, const QString &nomeOperador)
{
    return TituloAplicacao + QLatin1Char(' ') + VersaoPrograma + QStringLiteral(" - ") + guiche
        + QStringLiteral(" - ") + nomeOperador;
}

} // namespace quorvel
