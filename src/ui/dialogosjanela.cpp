#include "ui/dialogosjanela.h"

#include "app/versao.h"

#include <QMessageBox>

namespace quorvel {

bool DialogosJanela::perguntar(const QString &titulo, const QString &texto)
{
    QMessageBox caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, m_pai);
    caixa.setObjectName(QStringLiteral("CaixaPergunta"));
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
    // wired when TForm4 lands: show the password dialog modally and return what was typed.
    return {};
}

} // namespace quorvel
