#pragma once

#include "app/dialogos.h"

class QWidget;

namespace quorvel {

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

private:
    QWidget *m_pai;
};

} // namespace quorvel
