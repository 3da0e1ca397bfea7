/*
 * Measures a text once per font and answers later requests from a cache shared by all lines with
 * that text.
 */
#include "ui/delegatemsglistbox.h"

namespace quorvel {

QSize DelegateMsgListBox::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Sizes from another font are wrong; at 512 entries the cache restarts empty.
    if (option.font != m_fonte || m_tamanhos.size() >= MaximoLembrados) {
        m_tamanhos.clear();
        m_fonte = option.font;
    }
    const QString texto = index.data(Qt::DisplayRole).toString();
    const auto lembrado = m_tamanhos.constFind(texto);
    if (lembrado != m_tamanhos.constEnd())
        return *lembrado;
    const QSize tamanho = QStyledItemDelegate::sizeHint(option, index);
    m_tamanhos.insert(texto, tamanho);
    return tamanho;
}

} // namespace quorvel
