#pragma once

#include <QDialog>

namespace quorvel {

// Special call of a chosen ticket.
class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);
};

} // namespace quorvel
