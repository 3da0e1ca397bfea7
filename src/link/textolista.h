#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// Lists the server sends as plain text.

// Entries of a comma-separated text: entries are separated by ","; an entry
// holding a blank, a comma or a double quote is written in double quotes with
// its own double quotes doubled; outside double quotes a blank (or any control
// character) also ends an entry and is skipped. Empty entries ("a,,b", a
// trailing ",") are kept as empty texts.
// An entry equal to the next ones of `anteriores` (the entries of the list
// before, in order) is that entry again, shared rather than copied: a list
// that changed in a few entries costs few new texts.
QStringList LerTextoVirgulas(QStringView texto, const QStringList &anteriores = {});

// Where `texto` is among the next few items of `lista` from `proxima` (the
// list before, walked in order), moving `proxima` past it; -1 when it is not
// there and `proxima` stays.
qsizetype ProximaIgual(const QStringList &lista, QStringView texto, qsizetype &proxima);

// `texto` without the blanks and control characters at either end.
QString SemBrancosNasPontas(const QString &texto);

// Lines of `texto`, whatever the line ends (LF, CR LF or CR). A line end at
// the very end does not start another (empty) line.
QStringList DividirLinhas(const QString &texto);

// Lines of a text file's bytes: UTF-8 without a leading byte-order mark,
// split as DividirLinhas does.
QStringList LinhasDeArquivo(const QByteArray &conteudo);

} // namespace quorvel
