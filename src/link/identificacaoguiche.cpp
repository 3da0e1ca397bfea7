/*
 * Marks a desk with a leading "-": "5" becomes "-5", empty becomes "-".
 */
#include "link/identificacaoguiche.h"

namespace quorvel {

QString GuicheMarcado(const QString &guiche_id, bool nao_exibir_numero_guiche)
{
    return nao_exibir_numero_guiche ? QLatin1Char('-') + guiche_id : guiche_id;
}

} // namespace quorvel
