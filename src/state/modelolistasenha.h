#pragma once

#include "state/calculoespera.h"

#include <QAbstractListModel>
#include <QStringList>

namespace quorvel {

// The lines of ListBoxSenha over the entries behind them (SenhasExibidas).
// Lines and entries change only together, through this model, so the view
// always hears of a change. A line is written when the view asks for it: a
// list of tens of thousands shows a screenful.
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

    // What a new list changed, as the view heard of it.
    enum class Mudanca {
        Nenhuma, // the same lines over the same entries
        Entradas, // the same lines, other entries behind some (dataChanged)
        Linhas, // rows gone from the front, rows added at the end
        Tudo, // a reset: the selection is dropped
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    // A view lays out every row of a long list on each change: an index is
    // made here without the two virtual calls of the base class.
    QModelIndex index(int row, int column = 0, const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The line of row `linha` (empty outside the rows), whole; the view's
    // DisplayRole is that line as TextoParaExibir gives it.
    QString linha(int linha) const;
    // Every line, written now.
    QStringList linhas() const;
    const QStringList &entradas() const { return m_entradas; }

    // What one processing shows. A list that goes on from the one shown
    // (the same lines from some row on, new ones after them: tickets called
    // from the front, tickets issued at the end) is applied as row removals
    // and insertions, so the rows left keep their selection; the same lines
    // over other entries change those rows only; anything else is a reset.
    Mudanca aplicar(const ResultadoEspera &lista);
    // Lines given as written, over their entries (a reset).
    void substituir(const QStringList &linhas, const QStringList &entradas);
    void limpar();

private:
    // Row `i` shown now and row `j` of `nova` read the same (same entry,
    // same service name, same minutes, same form).
    bool mesmaLinha(qsizetype i, const ResultadoEspera &nova, qsizetype j) const;
    void guardar(const ResultadoEspera &lista);

    QStringList m_entradas;
    QList<LinhaEspera> m_linhas;
    QStringList m_nomes;
    FormaLinhaEspera m_forma;
    // Lines handed in as written (substituir), in place of m_linhas.
    bool m_escritasDadas = false;
    QStringList m_escritas;
    // While a list is being applied, the first place of each name in the new
    // list's names: for each of m_nomes (-1: not there), and for each of its own.
    QList<qint32> m_nomesNaNova;
    QList<qint32> m_nomesDaNova;
};

} // namespace quorvel
