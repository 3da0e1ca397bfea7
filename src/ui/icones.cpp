#include "ui/icones.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace quorvel {

namespace {

// Each image is drawn on a 16 x 16 grid, scaled to the size asked for.
QIcon desenhar(const std::function<void(QPainter &)> &desenho)
{
    QIcon icone;
    for (const int lado : { 16, 32 }) {
        QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(lado / 16.0, lado / 16.0);
        desenho(p);
        p.end();
        icone.addPixmap(QPixmap::fromImage(imagem));
    }
    return icone;
}

void seta(QPainter &p, bool acima)
{
    QPainterPath caminho;
    if (acima) {
        caminho.moveTo(8, 2);
        caminho.lineTo(14, 9);
        caminho.lineTo(10, 9);
        caminho.lineTo(10, 14);
        caminho.lineTo(6, 14);
        caminho.lineTo(6, 9);
        caminho.lineTo(2, 9);
    } else {
        caminho.moveTo(8, 14);
        caminho.lineTo(14, 7);
        caminho.lineTo(10, 7);
        caminho.lineTo(10, 2);
        caminho.lineTo(6, 2);
        caminho.lineTo(6, 7);
        caminho.lineTo(2, 7);
    }
    caminho.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(90, 90, 90));
    p.drawPath(caminho);
}

} // namespace

QIcon IconeChamar()
{
    return desenhar([](QPainter &p) {
        QPainterPath triangulo;
        triangulo.moveTo(4, 2);
        triangulo.lineTo(13, 8);
        triangulo.lineTo(4, 14);
        triangulo.closeSubpath();
        p.setPen(QPen(QColor(20, 90, 30), 1));
        p.setBrush(QColor(40, 150, 60));
        p.drawPath(triangulo);
    });
}

QIcon IconeSalvar()
{
    return desenhar([](QPainter &p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(50, 90, 170));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(4, 2, 8, 5)); // the label
        p.setBrush(QColor(20, 40, 90));
        p.drawRect(QRectF(5, 10, 6, 4)); // the shutter
    });
}

QIcon IconeAcima()
{
    return desenhar([](QPainter &p) { seta(p, true); });
}

QIcon IconeAbaixo()
{
    return desenhar([](QPainter &p) { seta(p, false); });
}

} // namespace quorvel
