/*
 * Resolves a list's selection to one row number.
 */
#include "state/selecao.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace quorvel {

int LinhaSelecionada(const QItemSelectionModel &selecao)
{
    const QModelIndex atual = selecao.currentIndex();
    if (atual.isValid() && selecao.isSelected(atual))
        return atual.row();
    // selectedRows() promises no order, so the lowest row is searched for instead of taking the
    // first.
    const QModelIndexList linhas = selecao.selectedRows();
    if (linhas.isEmpty())
        return -1;
    return std::min_element(linhas.cbegin(), linhas.cend(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() < b.row();
    })->row();
}

} // namespace quorvel
