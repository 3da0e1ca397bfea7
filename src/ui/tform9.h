#pragma once

#include <QDialog>

namespace quorvel {

// Import of associated names.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
};

} // namespace quorvel
