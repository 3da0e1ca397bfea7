/*
 * Paints one row of the waiting list and reports the room that row needs. The state stored with
 * the row picks the text colour and the row number picks the background, but a selected row takes
 * both from the palette's highlight pair.
 */
#include "ui/delegatelistboxsenha.h"

#include "state/modelolistasenha.h"

#include <QPainter>

namespace quorvel {

QColor DelegateListBoxSenha::corTexto(int estado)
{
    switch (estado) {
    case 0:
        return QColor(Qt::red);
    case 1:
        return QColor(Qt::blue);
    default:
        return QColor(Qt::black);
    }
}

QColor DelegateListBoxSenha::corFundo(int linha, const QPalette &paleta)
{
    // Rows count from 0: row 0 gets the base colour, row 1 the green, row 2 the base colour again.
    return linha % 2 == 1 ? QColor(192, 220, 192) : paleta.color(QPalette::Base);
}

void DelegateListBoxSenha::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selecionada = option.state.testFlag(QStyle::State_Selected);
    const QVariant estado = index.data(ModeloListaSenha::PapelEstado);
    // A row without a state becomes 2, which corTexto draws in black; toInt() on an invalid
    // QVariant would give 0, the red.
    const int codigo = estado.isValid() ? estado.toInt() : 2;

    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect,
        selecionada ? option.palette.color(QPalette::Highlight) : corFundo(index.row(), option.palette));
    painter->setFont(option.font);
    painter->setPen(selecionada ? option.palette.color(QPalette::HighlightedText) : corTexto(codigo));
    painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        index.data(Qt::DisplayRole).toString());
    painter->restore();
}

QSize DelegateListBoxSenha::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics medidas(option.font);
    return { medidas.horizontalAdvance(index.data(Qt::DisplayRole).toString()), medidas.height() };
}

} // namespace quorvel
