#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace quorvel {

class ListaEspera;

// ListBoxAtendimento shows the model AtendimentosGuiche (with the selection
// SelecaoAtendimento) and this delegate, which writes each service name with
// its waiting count, "GERAL (3 senhas)", while the names in the model stay
// plain for ComboBoxConfirmarAtendimento and every operation. Installing it
// on `view` also repaints the view whenever the counts change.
class DelegateListBoxAtendimento : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegateListBoxAtendimento(const ListaEspera &espera, QAbstractItemView *view);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const ListaEspera &m_espera;
};

} // namespace quorvel
