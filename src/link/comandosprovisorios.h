#pragma once

// Provisional builders of the few commands the link and the call of the next
// ticket send. One function per form, all here, so they can be swapped for
// the shared command builders in one place.

#include <QString>
#include <QStringList>

namespace quorvel::provisorio {

inline QString elemento(const char *tag, const QString &valor)
{
    const QString nome = QLatin1String(tag);
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor + QLatin1String("</") + nome + QLatin1Char('>');
}

// "QV@CMD;ATD;<desk>;%FDM%": the service-list request.
inline QString MontarAtd(const QString &guiche)
{
    return QLatin1String("QV@CMD;ATD;") + guiche + QLatin1String(";%FDM%");
}

// prx of a typed number.
inline QString MontarPrxNumero(const QString &sen, const QString &ope, const QString &txtGuiche,
    const QString &guiche, const QString &atd)
{
    return QLatin1String("<cmd><des>prx</des>") + elemento("sen", sen) + elemento("ope", ope)
        + elemento("txt_gch", txtGuiche) + elemento("gch", guiche) + elemento("atd", atd)
        + QLatin1String("</cmd>");
}

// prx of the next ticket of one service or of several services at once.
inline QString MontarPrx(
    const QString &ope, const QString &txtGuiche, const QString &guiche, const QStringList &atds)
{
    QString comando = QLatin1String("<cmd><des>prx</des>") + elemento("ope", ope)
        + elemento("txt_gch", txtGuiche) + elemento("gch", guiche);
    for (const QString &atd : atds)
        comando += elemento("atd", atd);
    return comando + QLatin1String("</cmd>");
}

// prx of one chosen ticket, named by its identity (rem 3).
inline QString MontarPrxIdentidade(const QString &ope, const QString &txtGuiche, const QString &guiche,
    const QString &atd, const QString &id, const QString &rtd)
{
    return QLatin1String("<cmd><des>prx</des><sen></sen><rem>3</rem>") + elemento("ope", ope)
        + elemento("txt_gch", txtGuiche) + elemento("gch", guiche) + elemento("atd", atd) + elemento("id", id)
        + elemento("rtd", rtd) + QLatin1String("</cmd>");
}

} // namespace quorvel::provisorio
