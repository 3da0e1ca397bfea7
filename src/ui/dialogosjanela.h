#pragma once

#include "ports/dialogos.h"

class QWidget;

namespace quorvel {

class TForm4;
class TForm9;

// The operator's questions and boxes as real message boxes.
class DialogosJanela : public Dialogos {
public:
    // `pai`: the window the boxes belong to (the main window), may be null.
    explicit DialogosJanela(QWidget *pai = nullptr)
        : m_pai(pai)
    {
    }
    void definirPai(QWidget *pai) { m_pai = pai; }

    bool perguntar(const QString &titulo, const QString &texto) override;
    void avisar(const QString &texto) override;
    RespostaSenha pedirSenha() override;
    QString pedirArquivoParaSalvar(
        const QString &titulo, const QString &extensao, const QString &filtro) override;
    RespostaTexto pedirTexto(const QString &titulo, const QString &rotulo) override;
    RespostaListaNomes pedirListaNomes() override;

    // The password dialog the main window created.
    void definirDialogoSenha(TForm4 *form4) { m_form4 = form4; }
    // The name-list window the main window created.
    void definirListaNomes(TForm9 *form9) { m_form9 = form9; }

private:
    QWidget *m_pai;
    TForm4 *m_form4 = nullptr;
    TForm9 *m_form9 = nullptr;
};

} // namespace quorvel
