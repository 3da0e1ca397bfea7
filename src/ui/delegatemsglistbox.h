#pragma once

#include <QHash>
#include <QStyledItemDelegate>

namespace quorvel {

// The lines of MsgListBox, drawn as any list draws them. Each new message
// lays out every line again, and the same few texts come back all day ("Há N
// senhas com mais de M min de espera."), so the size of each text is worked
// out once and remembered.
class DelegateMsgListBox : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static constexpr int MaximoLembrados = 512;
    mutable QHash<QString, QSize> m_tamanhos;
    mutable QFont m_fonte; // the font the remembered sizes were measured in
};

} // namespace quorvel
