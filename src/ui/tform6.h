#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace quorvel {

// The news window: what changed, newest first.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget *parent = nullptr);

    QPlainTextEdit *MemoNovidades = nullptr;
    QPushButton *ButtonFechar = nullptr;
};

} // namespace quorvel
