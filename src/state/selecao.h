#pragma once

class QItemSelectionModel;

namespace quorvel {

// The selected row of a list: the current row when it is selected, else the
// first selected row (lowest), else -1.
int LinhaSelecionada(const QItemSelectionModel &selecao);

} // namespace quorvel
