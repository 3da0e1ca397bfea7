/*
 * Judges a waiting-list poll by its status first, then by the err and sen tags in its body.
 */
#include "link/respostaesperahttp.h"

#include "link/codec.h"

namespace quorvel {

bool RespostaEsperaHttpValida(int status, const QString &corpo)
{
    if (status < 200 || status > 299)
        return false;
    const bool temErr = corpo.contains(QLatin1String("<err>")) && corpo.contains(QLatin1String("</err>"));
    if (temErr && ExtrairTag(QStringLiteral("err"), corpo) != QLatin1String("0"))
        return false;
    if (corpo.contains(QLatin1String("<sen>")) && corpo.contains(QLatin1String("</sen>")))
        return true;
    // An err still present here can only be "0", which means an empty list.
    return temErr || corpo.trimmed().isEmpty();
}

} // namespace quorvel
