#include "ui/impressorascups.h"

#include <cups/cups.h>

namespace quorvel {

QStringList ImpressorasCups::nomes() const
{
    cups_dest_t *destinos = nullptr;
    const int quantidade = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList lista;
    for (int i = 0; i < quantidade; ++i) {
        if (destinos[i].instance)
            continue; // an instance is the same printer with other options
        lista << QString::fromUtf8(destinos[i].name);
    }
    cupsFreeDests(quantidade, destinos);
    lista.sort(Qt::CaseInsensitive);
    return lista;
}

} // namespace quorvel
