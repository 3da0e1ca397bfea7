#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The two files of the print-at-server window, in the data folder:
// "nomes.ini", the names offered for association (one per line, UTF-8, LF),
// and "senhaimpressa.ini", the number of the next print (one decimal line;
// rewritten only when it exists, never created).

// The largest number a print can carry.
inline constexpr qint64 MaximoSenhaImpressa = 999999999;
// Names are kept to this many bytes of UTF-8.
inline constexpr int MaximoBytesNome = 255;

// The names of "nomes.ini"; empty when missing or unreadable. CR LF is
// accepted; blank lines are skipped.
QStringList LerNomesAssociados(const QString &caminho);
// Rewrites "nomes.ini" whole and atomically. False when it failed.
bool SalvarNomesAssociados(const QString &caminho, const QStringList &nomes);

// The number on the first line of "senhaimpressa.ini"; 0 when the file is
// missing, unreadable, or the line is not a number from 0 to MaximoSenhaImpressa.
qint64 LerSenhaImpressa(const QString &caminho);
// Rewrites "senhaimpressa.ini" atomically, only when it exists. False when
// it does not exist or could not be written.
bool SalvarSenhaImpressa(const QString &caminho, qint64 numero);

// `texto` cut to at most `maximo` bytes of UTF-8, at a character boundary.
QString LimitarBytesUtf8(const QString &texto, int maximo);

} // namespace quorvel
