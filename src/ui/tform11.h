#pragma once

#include <QDialog>

namespace quorvel {

// Waiting for the classification of an attendance.
class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);
};

} // namespace quorvel
