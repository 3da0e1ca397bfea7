/*
 * Moves a window to the centre worked out from its screen's size, or leaves it in place when there
 * is no screen.
 */
#include "ui/centralizar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorvel {

void CentralizarNaTela(QWidget &janela)
{
    const QScreen *tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->geometry();
    janela.move(area.width() / 2 - janela.width() / 2, area.height() / 2 - janela.height() / 2);
}

} // namespace quorvel
