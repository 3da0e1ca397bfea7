#pragma once

#include "ports/dialogos.h"

class QWidget;

namespace quorvel {

class TForm4;
class TForm9;
class TForm7;
class TForm10;
class TForm12;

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
    EscolhaChamadaEspecial escolherChamadaEspecial(const QString &senha, const QStringList &codigos) override;
    EscolhaAtendimento escolherAtendimento(
        const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual) override;
    RespostaNomeAssociado pedirNomeAssociado(const QString &nome, const QString &atendimento) override;
    // Any application-modal window: a box, a dialog of the core or one the
    // menu opened.
    bool dialogoAberto() const override;

    // The password dialog the main window created.
    void definirDialogoSenha(TForm4 *form4) { m_form4 = form4; }
    // The dialogs that return a choice: association (TForm7), special call
    // (TForm10), change of service (TForm12). Without one, it is declined.
    void definirDialogosEscolha(TForm7 *form7, TForm10 *form10, TForm12 *form12)
    {
        m_form7 = form7;
        m_form10 = form10;
        m_form12 = form12;
    }
    // The name-list window the main window created.
    void definirListaNomes(TForm9 *form9) { m_form9 = form9; }

private:
    QWidget *m_pai;
    TForm4 *m_form4 = nullptr;
    TForm9 *m_form9 = nullptr;
    TForm7 *m_form7 = nullptr;
    TForm10 *m_form10 = nullptr;
    TForm12 *m_form12 = nullptr;
};

} // namespace quorvel
