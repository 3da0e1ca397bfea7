#pragma once

#include <QString>

namespace quorvel {

class ListaChamadasGuiche;

// The desk call an operation works on, read from ChamadasNesteGuiche when the
// operator starts it. A call announced meanwhile is inserted at the top, so
// the entry is found again by identity and number, never by its old row.
struct ChamadaEscolhida {
    QString sen;
    QString atd; // the service's name
    QString cod_atd;
    QString id;
    QString nme;
    // The row it was read from.
    int linha = -1;

    static ChamadaEscolhida Ler(const QString &entrada, int linha = -1);

    // Row of this call in `chamadas` now (same id and sen), -1 when it is
    // gone. When the same ticket is listed twice, the row nearest to where it
    // was read (below it on a tie: calls are inserted above).
    int localizar(const ListaChamadasGuiche &chamadas) const;
};

} // namespace quorvel
