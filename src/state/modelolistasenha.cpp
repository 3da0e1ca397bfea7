#include "state/modelolistasenha.h"

#include "link/senhaespera.h"

namespace quorvel {

int ModeloListaSenha::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

QVariant ModeloListaSenha::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int linha = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return m_linhas.at(linha);
    case PapelEstado:
        return EstadoSenhaEspera(m_entradas.value(linha));
    case Qt::AccessibleDescriptionRole:
        return DescricaoEstadoSenhaEspera(EstadoSenhaEspera(m_entradas.value(linha)));
    case PapelEntrada:
        return m_entradas.value(linha);
    default:
        return {};
    }
}

QHash<int, QByteArray> ModeloListaSenha::roleNames() const
{
    auto nomes = QAbstractListModel::roleNames();
    nomes.insert(PapelEstado, "estado");
    nomes.insert(PapelEntrada, "entrada");
    return nomes;
}

void ModeloListaSenha::substituir(const QStringList &linhas, const QStringList &entradas)
{
    beginResetModel();
    m_linhas = linhas;
    m_entradas = entradas;
    endResetModel();
}

void ModeloListaSenha::atualizarEntradas(const QStringList &entradas)
{
    if (entradas.size() != m_linhas.size()) {
        substituir(m_linhas, entradas);
        return;
    }
    int primeira = -1, ultima = -1;
    for (int i = 0; i < entradas.size(); ++i) {
        if (i < m_entradas.size() && m_entradas.at(i) == entradas.at(i))
            continue;
        if (primeira < 0)
            primeira = i;
        ultima = i;
    }
    m_entradas = entradas;
    if (primeira >= 0)
        emit dataChanged(index(primeira), index(ultima), { PapelEstado, PapelEntrada });
}

void ModeloListaSenha::limpar()
{
    if (m_linhas.isEmpty() && m_entradas.isEmpty())
        return;
    substituir({}, {});
}

} // namespace quorvel
