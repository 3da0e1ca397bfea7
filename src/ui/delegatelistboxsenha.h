#pragma once

#include <QStyledItemDelegate>

namespace quorvel {

// Draws the lines of ListBoxSenha (bound to ListaEspera::LinhasSenha): the
// text coloured by the state of the entry behind the line (red being
// attended, blue free, black otherwise), light green behind odd lines and the
// window's base colour behind even ones; a selected line is highlighted.
class DelegateListBoxSenha : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor corTexto(int estado);
    static QColor corFundo(int linha, const QPalette &paleta);

    void paint(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace quorvel
