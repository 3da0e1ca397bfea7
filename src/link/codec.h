#pragma once

#include <QString>

namespace quorvel {

// The two helpers that take server messages and stored records apart.

// Value of the first "<tag>" in `texto` (case-sensitive), up to the first
// "</tag>" after it, or the rest of the text when the closing tag is missing.
// Empty when the opening tag is absent.
QString ExtrairTag(const QString &tag, const QString &texto);
// The same value as a view into `texto`; null when the opening tag is absent.
QStringView ValorTag(QStringView tag, QStringView texto);

// Position of the first `marca` in `texto` at or after `de`, or -1: a search
// for the marker's first character, which is rare in long values, then a
// comparison, so a long list is scanned at memory speed.
qsizetype IndiceMarca(QStringView texto, QStringView marca, qsizetype de = 0);
// Whether `marca` is in `texto`, searched as IndiceMarca does.
inline bool ContemMarca(QStringView texto, QStringView marca)
{
    return IndiceMarca(texto, marca) >= 0;
}

// Field `n` (from 1) of `texto` split at `separador`. Past the last separator,
// and for n == 0, the last field is returned.
QString ExtrairCampo(const QString &texto, int n, QChar separador);

// The values the server writes into those fields.

// True when the desk value `valor` names this desk: equal to `guicheId` as
// text, or equal as integers (-1 and -2 stand for texts that are not numbers).
bool EhEsteGuiche(const QString &valor, const QString &guicheId);
// Integer value of `texto` (optional leading blanks and sign, then digits), or
// `padrao` when it is not a number.
int InteiroOuPadrao(const QString &texto, int padrao);
// A flag as the server writes it: a number other than 0, or the word "true".
bool Verdadeiro(const QString &texto);

} // namespace quorvel
