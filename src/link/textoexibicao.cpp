/*
 * Shortens server text for display, by length and by number of lines; short input passes through
 * unchanged.
 */
#include "link/textoexibicao.h"

namespace quorvel {

namespace {
const QChar Reticencias(0x2026);
} // namespace

QString TextoParaExibir(const QString &texto)
{
    if (texto.size() <= ComprimentoExibicao)
        return texto;
    qsizetype corte = ComprimentoExibicao;
    // If the 1000th character opens a surrogate pair, the cut moves to 999.
    if (texto.at(corte - 1).isHighSurrogate()) // never half a character
        --corte;
    return texto.left(corte) + Reticencias;
}

QStringList LinhasParaExibir(const QStringList &linhas)
{
    QStringList exibidas;
    exibidas.reserve(qMin(linhas.size(), MaximoLinhasExibicao + 1));
    for (const QString &linha : linhas) {
        // Tested before appending: exactly 1000 lines get no extra line.
        if (exibidas.size() == MaximoLinhasExibicao) {
            exibidas << QString(Reticencias);
            break;
        }
        exibidas << TextoParaExibir(linha);
    }
    return exibidas;
}

} // namespace quorvel
