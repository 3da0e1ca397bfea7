/*
 * Puts the counted caption in place of the plain name only while an item is styled, and turns
 * caption changes into a new layout and a repaint.
 */
#include "ui/delegatelistboxatendimento.h"

#include "state/listaespera.h"

#include <QAbstractItemView>

namespace quorvel {

DelegateListBoxAtendimento::DelegateListBoxAtendimento(const ListaEspera &espera, QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_espera(espera)
{
    view->setItemDelegate(this);
    // The view is the context object, so the connection ends with it and the lambda cannot run on
    // a destroyed view.
    connect(&espera, &ListaEspera::legendasAtendimentoMudaram, view, [this, view] {
        if (view->model() && view->model()->rowCount() > 0)
            emit sizeHintChanged(view->model()->index(0, 0)); // lays the captions out again
        view->viewport()->update();
    });
}

void DelegateListBoxAtendimento::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = m_espera.LegendaAtendimento(index.row());
}

} // namespace quorvel
