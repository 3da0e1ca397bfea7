/*
 * Splits a service entry at its first "=": "12=A=B" gives "12" and "A=B".
 */
#include "link/tatendimento.h"

namespace quorvel {

TAtendimento TAtendimento::Ler(const QString &entrada)
{
    const qsizetype igual = entrada.indexOf(QLatin1Char('='));
    if (igual < 0)
        return { QString(), entrada };
    return { entrada.left(igual), entrada.mid(igual + 1) };
}

} // namespace quorvel
