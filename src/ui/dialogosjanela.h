#pragma once

#include "ports/dialogos.h"
#include "ui/formularios.h"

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
    QString pedirArquivoParaSalvar(
        const QString &titulo, const QString &extensao, const QString &filtro) override;
    RespostaTexto pedirTexto(const QString &titulo, const QString &rotulo) override;
    RespostaListaNomes pedirListaNomes() override;
    EscolhaChamadaEspecial escolherChamadaEspecial(const QString &senha, const QStringList &codigos) override;
    EscolhaAtendimento escolherAtendimento(
        const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual) override;
    RespostaNomeAssociado pedirNomeAssociado(const QString &nome, const QString &atendimento) override;
    EscolhaEncaminhamento escolherEncaminhamento(const PedidoEncaminhamento &pedido) override;
    // Any modal window of the application is up.
    bool modalAberto() const override;
    AvisosClassificacao aguardarClassificacao(const AvisosClassificacao &avisos) override;

    // The password dialog (built when first asked for, as the others).
    void definirDialogoSenha(const Formulario<TForm4> &form4) { m_form4 = form4; }
    // The dialogs that return a choice: association (TForm7), special call
    // (TForm10), change of service (TForm12). Without one, it is declined.
    void definirDialogosEscolha(
        const Formulario<TForm7> &form7, const Formulario<TForm10> &form10, const Formulario<TForm12> &form12)
    {
        m_form7 = form7;
        m_form10 = form10;
        m_form12 = form12;
    }
    // The name-list window.
    void definirListaNomes(const Formulario<TForm9> &form9) { m_form9 = form9; }
    // The classification window. Without one, nothing is classified.
    void definirClassificacao(const Formulario<TForm11> &form11) { m_form11 = form11; }

private:
    QWidget *m_pai;
    Formulario<TForm4> m_form4;
    Formulario<TForm9> m_form9;
    Formulario<TForm7> m_form7;
    Formulario<TForm10> m_form10;
    Formulario<TForm12> m_form12;
    Formulario<TForm11> m_form11;
};

} // namespace quorvel
