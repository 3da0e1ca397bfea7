#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace quorvel {

// The lines of ListBoxSenha over the entries behind them (SenhasExibidas).
// Lines and entries change only together, through this model, so the view
// always hears of a change.
class ModeloListaSenha : public QAbstractListModel {
    Q_OBJECT
public:
    enum Papel {
        // int: 0 being attended, 1 free, anything else (2 when field 5 is not
        // a number or the entry is missing) plain; the view colours by it.
        PapelEstado = Qt::UserRole + 1,
        // QString: the TSenhaEspera entry behind the line.
        PapelEntrada,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QStringList &linhas() const { return m_linhas; }
    const QStringList &entradas() const { return m_entradas; }

    // New lines and entries (a reset: the selection is dropped).
    void substituir(const QStringList &linhas, const QStringList &entradas);
    // Same lines, other entries behind some of them: rows keep their place
    // and their selection.
    void atualizarEntradas(const QStringList &entradas);
    void limpar();

private:
    QStringList m_linhas;
    QStringList m_entradas;
};

} // namespace quorvel
