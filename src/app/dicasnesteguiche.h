#pragma once

#include <QString>

namespace quorvel {

// What choosing a row of ComboBoxNesteGuiche (the calls at this desk) shows.
struct DicasNesteGuiche {
    QString confirmar; // hint of ButtonConfirmarAtendimento
    QString repetir; // hint of ButtonNesteGuicheRepetir
    QString combo; // hint of ComboBoxNesteGuiche
    QString atendimento; // service to select in ComboBoxConfirmarAtendimento

    // `linha`: the row text as shown; `registro`: the call's tagged record
    // (tags sen, atd, id, nme).
    static DicasNesteGuiche Calcular(const QString &linha, const QString &registro);
};

} // namespace quorvel
