#pragma once

#include <QDialog>

namespace quorvel {

// Configuration dialog: the tabs and their controls come with the configuration code.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
};

} // namespace quorvel
