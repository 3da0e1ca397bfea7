/*
 * Lists the names of the system's print queues, copying them before libcups frees its array and
 * sorting them without regard to case; the list is empty when the library cannot be opened.
 */
#include "ui/impressorascups.h"

#include "ui/bibliotecacups.h"

namespace quorvel {

QStringList ImpressorasCups::nomes() const
{
    const BibliotecaCups *cups = BibliotecaCups::Abrir();
    if (!cups)
        return {};
    cups_dest_t *destinos = nullptr;
    const int quantidade = cups->GetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QStringList lista;
    for (int i = 0; i < quantidade; ++i) {
        if (destinos[i].instance)
            continue; // an instance is the same printer with other options
        lista << QString::fromUtf8(destinos[i].name);
    }
    cups->FreeDests(quantidade, destinos);
    lista.sort(Qt::CaseInsensitive);
    return lista;
}

} // namespace quorvel
