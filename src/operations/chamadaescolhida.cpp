/*
 * Reads a stored desk-call entry into its tagged fields and later finds the same call again in the
 * list by comparing id and sen.
 */
#include "operations/chamadaescolhida.h"

#include "link/codec.h"
#include "state/listachamadasguiche.h"

#include <cstdlib>

namespace quorvel {

ChamadaEscolhida ChamadaEscolhida::Ler(const QString &entrada, int linha)
{
    const auto tag = [&entrada](const char *nome) { return ExtrairTag(QLatin1String(nome), entrada); };
    return { tag("sen"), tag("atd"), tag("cod_atd"), tag("id"), tag("nme"), linha };
}

int ChamadaEscolhida::localizar(const ListaChamadasGuiche &chamadas) const
{
    int achada = -1;
    for (int i = 0; i < chamadas.count(); ++i) {
        const ChamadaEscolhida outra = Ler(chamadas.entrada(i));
        if (outra.id != id || outra.sen != sen)
            continue;
        // With linha 2 and matches at rows 1 and 3, both are one row away and <= lets row 3 win.
        if (achada < 0 || std::abs(i - linha) <= std::abs(achada - linha))
            achada = i;
    }
    return achada;
}

} // namespace quorvel
