#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QPlainTextEdit;

namespace quorvel {

// The server-messages window: the text of the server's last HTTP reply; not
// modal. While it is open, every new reply is copied into it.
class TForm13 : public QDialog {
    Q_OBJECT
public:
    // Placed 25 pixels right of and 40 below the top-left corner of
    // `principal` (the main window), which also owns it.
    explicit TForm13(QWidget *principal = nullptr);

    // The lines of the last HTTP reply, read each time the window opens.
    std::function<QStringList()> RespostaHttp;

    QPlainTextEdit *MemoHtmlServidor = nullptr;

    // True exactly while the window is open.
    bool mensagensServidorVisivel() const { return m_visivel; }
    // Copies a reply into the window (what the HTTP code calls while it is open).
    void ExibirResposta(const QStringList &linhas);

signals:
    void visibilidadeMudou(bool visivel);

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    bool m_visivel = false;
};

} // namespace quorvel
