#pragma once

#include <QDialog>

namespace quorvel {

// Forwarding dialog; its caption is set each time it is shown.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
};

} // namespace quorvel
