#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// What the windows are given of a text that came from the server (or from a
// file it named): at most ComprimentoExibicao characters, a longer one cut
// there with "…" after it. Laying out a line of a megabyte holds the window
// for a second or more, and no one reads past a few lines of a list row or a
// tooltip. Only what is shown is cut: what is kept, logged, stored and sent
// back stays whole.
constexpr qsizetype ComprimentoExibicao = 1000;

QString TextoParaExibir(const QString &texto);

// The lines of a text to show whole in a window (a server's reply), each cut
// as TextoParaExibir cuts and at most MaximoLinhasExibicao of them, then a
// line "…" when there were more.
constexpr qsizetype MaximoLinhasExibicao = 1000;
QStringList LinhasParaExibir(const QStringList &linhas);

} // namespace quorvel
