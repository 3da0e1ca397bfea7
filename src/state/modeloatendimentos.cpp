/*
 * Answers the accessible text role through the m_legenda callback and leaves the other roles to
 * the string list.
 */
#include "state/modeloatendimentos.h"

namespace quorvel {

void ModeloAtendimentos::AtualizarLegendas()
{
    // An empty list has no first or last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), { Qt::AccessibleTextRole });
}

QVariant ModeloAtendimentos::data(const QModelIndex &index, int role) const
{
    if (role == Qt::AccessibleTextRole && m_legenda
        && checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return m_legenda(index.row());
    return QStringListModel::data(index, role);
}

} // namespace quorvel
