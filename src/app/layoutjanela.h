#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

namespace quorvel {

// The main window's controls sit at absolute positions; on every resize a
// handful of them are moved and stretched by fixed formulas that keep the
// waiting list and the right-hand column sharing the width. Geometries are
// keyed by the controls' object names.
class LayoutJanela {
public:
    using Geometrias = QHash<QString, QRect>;

    // The laid-out size of the window (W0 x H0), which is also its minimum.
    static QSize tamanhoProjetado();
    // Every control at its laid-out place, for a window of tamanhoProjetado().
    static const Geometrias &projetado();

    // Half of `n` to the nearest integer, exact halves to the even neighbour.
    static int Metade(int n);
    // The width of MsgListBox: W / W0 x 488 to the nearest integer (ties to even).
    static int LarguraMensagens(int largura, int larguraProjetada);

    // The geometry of every control for a window of `tamanho`, starting from
    // `projetado` laid out in `tamanhoProjetado`. A size below the laid-out
    // one is taken as the laid-out one (the window never gets smaller).
    static Geometrias Aplicar(const Geometrias &projetado, QSize tamanhoProjetado, QSize tamanho);
};

} // namespace quorvel
