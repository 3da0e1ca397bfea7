#include "ui/acessibilidade.h"

#include <QAbstractButton>
#include <QLabel>

namespace quorvel {

QString TextoDoRotulo(const QString &texto)
{
    // "&&" is a literal "&"; any other "&" marks the next letter.
    QString palavras;
    palavras.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('&') && i + 1 < texto.size())
            ++i;
        else if (texto.at(i) == QLatin1Char('&'))
            continue;
        palavras.append(texto.at(i));
    }
    palavras = palavras.trimmed();
    if (palavras.endsWith(QLatin1Char(':')))
        palavras.chop(1);
    return palavras.trimmed();
}

void NomearPeloRotulo(QLabel *rotulo, QWidget *controle)
{
    rotulo->setBuddy(controle);
    controle->setAccessibleName(TextoDoRotulo(rotulo->text()));
}

void NomearBotaoImagem(QAbstractButton *botao, const QString &acao)
{
    botao->setAccessibleName(acao);
    botao->setToolTip(acao);
}

} // namespace quorvel
