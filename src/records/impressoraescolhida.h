#pragma once

#include <QString>

#include <optional>

namespace quorvel {

// The local printer chosen for receipts, kept beside the settings in a small
// file of its own ("QuorvelCliImpressora.txt"): the row `impressora` it was
// chosen at, and the CUPS queue that row was then. The row alone points at
// another queue as soon as one is added or removed before it in the sorted
// list; the queue says which one was meant.
struct ImpressoraEscolhida {
    int linha = -1;
    QString fila;

    // DiretorioDados + "QuorvelCliImpressora.txt".
    static QString Arquivo(const QString &diretorioDados);
    // The choice kept in `caminho`; nothing when the file is missing,
    // unreadable, or holds no row and queue.
    static std::optional<ImpressoraEscolhida> Ler(const QString &caminho);
    // Replaces the file with `escolha`; a choice without a queue (the default
    // printer) removes it. False when it could not be written.
    static bool Gravar(const QString &caminho, const ImpressoraEscolhida &escolha);
};

} // namespace quorvel
