#pragma once

#include "records/tabelalog.h"

#include <QAbstractTableModel>

namespace quorvel {

// The rows of the log viewer's grid (StringGridLog): ten columns, the newest
// record first. Cells are read from the table only when a view asks for them.
class ModeloLog : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloLog(QObject *parent = nullptr);

    void definirTabela(const TabelaLog &tabela);
    // The grid reduced to its header row.
    void limpar();
    const TabelaLog &tabela() const { return m_tabela; }

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    TabelaLog m_tabela;
};

} // namespace quorvel
