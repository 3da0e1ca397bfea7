#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace quorvel {

class Cliente;

// The about window: images, versions of the client and of the server.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(const Cliente &cliente, QWidget *parent = nullptr);

    QLabel *ImageLogo = nullptr;
    QLabel *ImageCoruja = nullptr;
    QLabel *ImageLaz = nullptr;
    QPlainTextEdit *MemoSobre = nullptr;
    QPushButton *ButtonOk = nullptr;

    // Runs each time the window is shown: the versions as they are now
    // (the server's as it announced it, "0" until then).
    void FormShow();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    const Cliente &m_cliente;
};

} // namespace quorvel
