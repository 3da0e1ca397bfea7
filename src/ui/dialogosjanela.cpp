/*
 * Puts the core's questions to the operator through modal dialogs and turns the way each one
 * closes into a plain value. The simple boxes are built on the stack for one call, while the
 * larger forms sit behind Formulario handles: disponivel() is tested first, and obter() then
 * builds the window on its first use. A handle with no window gives a default-made answer instead
 * of failing, so a caller gets a result either way.
 */
#include "ui/dialogosjanela.h"

#include "ports/versao.h"
#include "ui/dialogoarquivo.h"
#include "ui/tform10.h"
#include "ui/tform11.h"
#include "ui/tform12.h"
#include "ui/tform4.h"
#include "ui/tform7.h"
#include "ui/tform9.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace quorvel {

bool DialogosJanela::perguntar(const QString &titulo, const QString &texto)
{
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, m_pai);
    caixa.setObjectName(QStringLiteral("CaixaPergunta"));
    // A result other than Yes counts as a refusal, and that includes Escape, which Qt maps to the
    // No button here.
    return caixa.exec() == QMessageBox::Yes;
}

void DialogosJanela::avisar(const QString &texto)
{
    QMessageBox caixa(QMessageBox::NoIcon, TituloAplicacao, texto, QMessageBox::Ok, m_pai);
    caixa.setObjectName(QStringLiteral("CaixaAviso"));
    caixa.exec();
}

RespostaSenha DialogosJanela::pedirSenha()
{
    // Without the dialog nothing was typed: the check refuses.
    return m_form4.disponivel() ? m_form4.obter()->pedirSenha() : RespostaSenha {};
}

QString DialogosJanela::pedirArquivoParaSalvar(
    const QString &titulo, const QString &extensao, const QString &filtro)
{
    return EscolherArquivoParaSalvar(m_pai, titulo, extensao, filtro);
}

RespostaTexto DialogosJanela::pedirTexto(const QString &titulo, const QString &rotulo)
{
    QInputDialog caixa(m_pai);
    caixa.setObjectName(QStringLiteral("CaixaTexto"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(rotulo);
    caixa.setTextEchoMode(QLineEdit::Normal);
    caixa.setTextValue(QString());
    const bool ok = caixa.exec() == QDialog::Accepted;
    // The flag tells two empty texts apart: OK on an empty field gives an empty text with true,
    // Cancel gives an empty text with false.
    return { ok ? caixa.textValue() : QString(), ok };
}

RespostaListaNomes DialogosJanela::pedirListaNomes()
{
    return m_form9.disponivel() ? m_form9.obter()->pedirLista() : RespostaListaNomes {};
}

EscolhaChamadaEspecial DialogosJanela::escolherChamadaEspecial(
    const QString &senha, const QStringList &codigos)
{
    return m_form10.disponivel() ? m_form10.obter()->escolher(senha, codigos) : EscolhaChamadaEspecial {};
}

EscolhaAtendimento DialogosJanela::escolherAtendimento(
    const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual)
{
    return m_form12.disponivel() ? m_form12.obter()->escolher(senha, nome, atendimentos, indiceAtual)
                                 : EscolhaAtendimento {};
}

RespostaNomeAssociado DialogosJanela::pedirNomeAssociado(const QString &nome, const QString &atendimento)
{
    return m_form7.disponivel() ? m_form7.obter()->associar(nome, atendimento) : RespostaNomeAssociado {};
}

EscolhaEncaminhamento DialogosJanela::escolherEncaminhamento(const PedidoEncaminhamento &pedido)
{
    return m_form7.disponivel() ? m_form7.obter()->encaminhar(pedido) : EscolhaEncaminhamento {};
}

AvisosClassificacao DialogosJanela::aguardarClassificacao(const AvisosClassificacao &avisos)
{
    // Without the window the notices go back just as they came, so the caller goes on with the
    // values it already had.
    return m_form11.disponivel() ? m_form11.obter()->aguardar(avisos) : avisos;
}

bool DialogosJanela::modalAberto() const
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace quorvel
