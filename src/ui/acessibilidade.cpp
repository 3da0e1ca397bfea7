#include "ui/acessibilidade.h"

#include <QWidget>

namespace quorvel {

void NomearParaAcessibilidade(QWidget *janela)
{
    if (!janela)
        return;
    const QList<QWidget *> controles = janela->findChildren<QWidget *>();
    for (QWidget *w : controles) {
        const QString nome = w->objectName();
        // Qt's own inner parts (viewports, scroll bars) keep theirs.
        if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_")) || !w->accessibleName().isEmpty())
            continue;
        w->setAccessibleName(nome);
    }
}

} // namespace quorvel
