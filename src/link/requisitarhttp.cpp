#include "link/requisitarhttp.h"

#include "link/clientehttp.h"

#include <QUrl>

namespace quorvel {

bool RequisitarHttp(const QString &url, QStringList &linhas, int tempoLimite)
{
    const QString texto = url.trimmed();
    const QUrl endereco(
        texto.contains(QLatin1String("://")) ? texto : QLatin1String("http://") + texto, QUrl::TolerantMode);
    const QString esquema = endereco.scheme().toLower();
    if (!endereco.isValid() || endereco.host().isEmpty()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;
    // A request of its own: a list fetched while an operation's request waits
    // does not wait for it.
    ClienteHttp http;
    // An error page is not the list: only a 2xx reply's body is taken.
    if (!http.Requisitar(endereco, tempoLimite) || !http.RespostaSucesso())
        return false;
    linhas = http.RespostaHttp();
    return true;
}

} // namespace quorvel
