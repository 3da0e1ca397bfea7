#pragma once

#include <QString>

namespace quorvel {

// The two helpers that take server messages and stored records apart.

// Value of the first "<tag>" in `texto` (case-sensitive), up to the first
// "</tag>" after it, or the rest of the text when the closing tag is missing.
// Empty when the opening tag is absent.
QString ExtrairTag(const QString &tag, const QString &texto);

// Field `n` (from 1) of `texto` split at `separador`. Past the last separator,
// and for n == 0, the last field is returned.
QString ExtrairCampo(const QString &texto, int n, QChar separador);

} // namespace quorvel
