#pragma once

#include <QDialog>

namespace quorvel {

// Printing tickets at the server; not modal, it stays beside the main window.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
};

} // namespace quorvel
