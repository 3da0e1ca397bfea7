#pragma once

#include <QString>

namespace quorvel {

// "-" + guiche_id when nao_exibir_numero_guiche is on, else guiche_id as it
// is (never trimmed).
QString GuicheMarcado(const QString &guiche_id, bool nao_exibir_numero_guiche);

// Who sends a command: the values most commands carry.
struct IdentificacaoGuiche {
    QString ope; // NomeOperador
    QString gch; // guiche_id as stored (a button's own desk for the button box)
    QString txt_gch; // txt_guiche

    // The same, with the desk written marked (calls of the next ticket).
    IdentificacaoGuiche marcada(bool nao_exibir_numero_guiche) const
    {
        return { ope, GuicheMarcado(gch, nao_exibir_numero_guiche), txt_gch };
    }
};

} // namespace quorvel
