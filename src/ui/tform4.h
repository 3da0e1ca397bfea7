#pragma once

#include "ports/dialogos.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace quorvel {

// "Informe a Senha": the administrator password dialog behind
// ConferirSenhaAcesso. Created once at start; shown on demand by pedirSenha.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    // `janelaPrincipal`: the main window, which places the dialog.
    explicit TForm4(QWidget *janelaPrincipal = nullptr);

    // Shows the dialog modally and returns the text of SenhaEdit as it was when
    // the dialog closed (empty after Escape) and whether it was closed by Enter
    // or the close box (confirmada) rather than by Escape. The field is emptied
    // afterwards, so the password does not stay in the window.
    RespostaSenha pedirSenha();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void SenhaEditKeyUp(int tecla);
    bool soltarTecla(QKeyEvent *evento);

    QPointer<QWidget> m_janelaPrincipal;
    QLineEdit *m_senhaEdit;
    bool m_escape = false;
    // Enter or Escape pressed inside the dialog: only its release acts, so the
    // release of a key pressed elsewhere (the one that opened the dialog) does
    // not close it.
    int m_teclaPressionada = 0;
};

} // namespace quorvel
