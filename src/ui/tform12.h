#pragma once

#include <QDialog>

namespace quorvel {

// Change of service of a waiting ticket.
class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QWidget *parent = nullptr);
};

} // namespace quorvel
