#pragma once

#include <QDialog>
#include <functional>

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

    // The server's version as it announced it; "0" until then.
    std::function<QString()> VersaoServidor;

    QLabel *ImageLogo = nullptr;
    QLabel *ImageCoruja = nullptr;
    QLabel *ImageLaz = nullptr;
    QPlainTextEdit *MemoSobre = nullptr;
    QPushButton *ButtonOk = nullptr;

    // Runs each time the window is shown.
    void FormShow();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    const Cliente &m_cliente;
};

} // namespace quorvel
