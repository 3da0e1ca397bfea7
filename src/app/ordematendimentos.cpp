#include "app/ordematendimentos.h"

#include "state/selecao.h"

#include <QItemSelectionModel>
#include <QStringListModel>

namespace quorvel {

bool MoverAtendimento(QStringListModel &atendimentos, QItemSelectionModel &selecao, int deslocamento)
{
    const int linha = LinhaSelecionada(selecao);
    if (linha < 0 || (deslocamento != -1 && deslocamento != 1))
        return false;
    const int destino = linha + deslocamento;
    if (destino < 0 || destino >= atendimentos.rowCount())
        return false;
    // moveRows takes the row before which the moved one lands.
    const int antesDe = deslocamento < 0 ? destino : destino + 1;
    if (!atendimentos.moveRows(QModelIndex(), linha, 1, QModelIndex(), antesDe))
        return false;
    // The persistent selection already follows the moved row; make sure it is
    // also the current one, as a single-selection list shows it.
    const QModelIndex movida = atendimentos.index(destino);
    if (!selecao.isSelected(movida))
        selecao.select(movida, QItemSelectionModel::ClearAndSelect);
    selecao.setCurrentIndex(movida, QItemSelectionModel::NoUpdate);
    return true;
}

} // namespace quorvel
