#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QPlainTextEdit;

namespace quorvel {

class Cliente;

// The server-messages window: the text of the server's last HTTP reply; not
// modal. While it is open, every new reply is copied into it.
class TForm13 : public QDialog {
    Q_OBJECT
public:
    // Placed 25 pixels right of and 40 below the top-left corner of
    // `principal` (the main window), which also owns it.
    explicit TForm13(QWidget *principal = nullptr);

    // Where the replies come from: the last one is shown each time the window
    // opens, and each new one while it is open.
    void ligar(const Cliente &cliente);

    QPlainTextEdit *MemoHtmlServidor = nullptr;

    // True exactly while the window is open.
    bool mensagensServidorVisivel() const { return m_visivel; }
    // Shows a reply as plain text, with the password digest masked.
    void ExibirResposta(const QStringList &linhas);

signals:
    void visibilidadeMudou(bool visivel);

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    QPointer<const Cliente> m_cliente;
    bool m_visivel = false;
};

} // namespace quorvel
