#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// Repeated elements of a message.
//
// Both loops are written the way the protocol reads them ("take the first,
// remove it, search again") but run in linear time on every message the
// server really sends; see elementos.cpp for how.
//
// An element whose opening text has no closing text after it is incomplete:
// its value is not taken and it stays in `resto` (the loop as written would
// take it again and again forever). That is also what keeps a command whose
// end has not arrived yet for the next read.

// Bodies of the "<cmd>" commands of `texto`, in order: take the body of the
// first command ("<cmd>" up to the first "</cmd>" after it, case-sensitive),
// remove that first occurrence of the whole command, look again while both
// "<cmd>" and "</cmd>" remain. `resto` (optional) receives what is left.
QStringList ExtrairComandos(const QString &texto, QString *resto = nullptr);

// Values of the elements `tag` of `texto` as the server's lists are read
// (prn, atend, sen): while `texto` holds both "<tag>" and "</tag>"
// (case-sensitive), take the first value (as ExtrairTag), remove every
// occurrence of that whole element compared without regard to letter case,
// and look again. `resto` (optional) receives what is left. Values come as
// they are, empty ones included: callers filter.
QStringList ExtrairElementosRemovendo(const QString &tag, const QString &texto, QString *resto = nullptr);

namespace interno {

// Work allowed to the general loop of ExtrairElementosRemovendo, in characters
// scanned. Only malformed messages ever reach that loop; a huge malformed one
// stops there with the values found so far and the rest left in `resto`.
constexpr qint64 OrcamentoElementos = qint64(1) << 28;

// The two halves of ExtrairElementosRemovendo, exposed for the tests.
// The direct path: false (and nothing written) when the message is not in the
// regular shape it can read exactly.
bool ExtrairElementosDireto(const QString &tag, const QString &texto, QStringList *valores, QString *resto);
// The general loop, exact for any text within `orcamento`.
QStringList ExtrairElementosGeral(const QString &tag, const QString &texto, QString *resto, qint64 orcamento);

} // namespace interno

} // namespace quorvel
