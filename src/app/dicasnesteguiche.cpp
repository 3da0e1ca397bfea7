/*
 * Builds the hint texts for one selected call, and picks out its service, from the displayed row
 * and the tagged record.
 */
#include "app/dicasnesteguiche.h"

#include "link/codec.h"

namespace quorvel {

DicasNesteGuiche DicasNesteGuiche::Calcular(const QString &linha, const QString &registro)
{
    DicasNesteGuiche d;
    d.confirmar = QStringLiteral("Confirmar atendimento da senha ") + linha + QStringLiteral(" neste guichê");
    d.repetir = QStringLiteral("Repetir chamado da senha ") + linha;
    d.atendimento = ExtrairTag(QStringLiteral("atd"), registro);
    const QString separador = QStringLiteral(", ");
    // With sen A12, atd Caixa and id 7 this gives "A12, Caixa, 7"; nme is appended after another
    // separator unless it is blank.
    d.combo = ExtrairTag(QStringLiteral("sen"), registro) + separador + d.atendimento + separador
        + ExtrairTag(QStringLiteral("id"), registro);
    const QString nome = ExtrairTag(QStringLiteral("nme"), registro);
    if (!nome.trimmed().isEmpty())
        d.combo += separador + nome;
    return d;
}

} // namespace quorvel
