/*
 * Adapts a TabelaLog to Qt's table model: counts and headings come from the table, and cell text
 * passes through TextoParaExibir on its way to the view.
 */
#include "records/modelolog.h"

#include "link/textoexibicao.h"

#include <limits>

namespace quorvel {

ModeloLog::ModeloLog(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void ModeloLog::definirTabela(const TabelaLog &tabela)
{
    // The swap must sit between the two reset calls, or views would keep indexes into rows the new
    // table may lack.
    beginResetModel();
    m_tabela = tabela;
    endResetModel();
}

void ModeloLog::limpar()
{
    definirTabela({});
}

int ModeloLog::rowCount(const QModelIndex &pai) const
{
    // The grid is flat: a valid parent is a cell, which has no children.
    if (pai.isValid())
        return 0;
    return int(std::min<qsizetype>(m_tabela.quantidade(), std::numeric_limits<int>::max()));
}

int ModeloLog::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : TabelaLog::NumeroColunas;
}

QVariant ModeloLog::data(const QModelIndex &indice, int papel) const
{
    if (papel != Qt::DisplayRole || !checkIndex(indice, CheckIndexOption::IndexIsValid))
        return {};
    // A field of a record may hold a whole text of the server.
    return TextoParaExibir(m_tabela.campo(indice.row(), indice.column()));
}

QVariant ModeloLog::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0
        && secao < TabelaLog::NumeroColunas)
        return TabelaLog::Cabecalhos().at(secao);
    return {};
}

} // namespace quorvel
