#pragma once

class QItemSelectionModel;
class QStringListModel;

namespace quorvel {

// Ordering of the desk's services (AtendimentosGuiche). Every view shows the
// same model, so moving a row here moves it in all of them at once.

// The selected row of a services list: the current row when it is selected,
// else the first selected row, else -1.
int LinhaAtendimentoSelecionada(const QItemSelectionModel &selecao);

// Exchanges the selected row with the one above (deslocamento -1) or below
// (+1); the selection follows the moved row. False when there is no selected
// row or it is already first (last).
bool MoverAtendimento(QStringListModel &atendimentos, QItemSelectionModel &selecao, int deslocamento);

} // namespace quorvel
