#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// Repeated elements of a message.

// Bodies of the "<cmd>" commands of `texto`, in order: take the first, remove
// that first occurrence of the whole command, look again while both "<cmd>"
// and "</cmd>" remain. `resto` (optional) receives what is left.
QStringList ExtrairComandos(const QString &texto, QString *resto = nullptr);

// Values of the elements `tag` of `texto` as the server's lists are read: take
// the first value, remove every occurrence of that whole element (compared
// without regard to letter case), look again while both the opening and the
// closing text remain. `resto` (optional) receives what is left.
QStringList ExtrairElementosRemovendo(const QString &tag, const QString &texto, QString *resto = nullptr);

} // namespace quorvel
