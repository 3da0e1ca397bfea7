#pragma once

class QItemSelectionModel;
class QStringListModel;

namespace quorvel {

// Ordering of the desk's services (AtendimentosGuiche). Every view shows the
// same model, so moving a row here moves it in all of them at once.

// Exchanges the selected row with the one above (deslocamento -1) or below
// (+1); the selection follows the moved row. False when there is no selected
// row or it is already first (last).
bool MoverAtendimento(QStringListModel &atendimentos, QItemSelectionModel &selecao, int deslocamento);

} // namespace quorvel
