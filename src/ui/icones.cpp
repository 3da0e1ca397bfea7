#include "ui/icones.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

#include <functional>

namespace quorvel {

namespace {

// An image drawn on a 16 x 16 grid at whatever size it is shown, only when it
// is first painted: nothing is drawn or decoded before the window shows.
class IconeDesenhado : public QIconEngine {
public:
    using Desenho = std::function<void(QPainter &, bool ativo)>;
    explicit IconeDesenhado(Desenho desenho)
        : m_desenho(std::move(desenho))
    {
    }

    void paint(QPainter *p, const QRect &retangulo, QIcon::Mode modo, QIcon::State) override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(retangulo.topLeft());
        p->scale(retangulo.width() / 16.0, retangulo.height() / 16.0);
        m_desenho(*p, modo != QIcon::Disabled);
        p->restore();
    }
    QPixmap pixmap(const QSize &tamanho, QIcon::Mode modo, QIcon::State estado) override
    {
        QPixmap imagem(tamanho);
        imagem.fill(Qt::transparent);
        QPainter p(&imagem);
        paint(&p, QRect(QPoint(0, 0), tamanho), modo, estado);
        return imagem;
    }
    QIconEngine *clone() const override { return new IconeDesenhado(m_desenho); }

private:
    Desenho m_desenho;
};

QIcon desenhado(IconeDesenhado::Desenho desenho)
{
    return QIcon(new IconeDesenhado(std::move(desenho)));
}

// The colour of a stroke and a fill, grey while the button is disabled.
QColor cor(bool ativo, const QColor &c)
{
    return ativo ? c : QColor(150, 150, 150);
}

// An arrow pointing up; pointing down, the same arrow mirrored about the
// grid's middle.
void seta(QPainter &p, bool ativo, bool acima)
{
    QPainterPath caminho;
    caminho.moveTo(8, 2);
    caminho.lineTo(14, 9);
    caminho.lineTo(10, 9);
    caminho.lineTo(10, 14);
    caminho.lineTo(6, 14);
    caminho.lineTo(6, 9);
    caminho.lineTo(2, 9);
    caminho.closeSubpath();
    if (!acima)
        caminho = QTransform(1, 0, 0, -1, 0, 16).map(caminho);
    p.setPen(QPen(cor(ativo, QColor(40, 40, 40)), 1));
    p.setBrush(cor(ativo, QColor(90, 90, 90)));
    p.drawPath(caminho);
}

} // namespace

QIcon IconeChamar()
{
    return desenhado([](QPainter &p, bool ativo) {
        QPainterPath triangulo;
        triangulo.moveTo(4, 2);
        triangulo.lineTo(13, 8);
        triangulo.lineTo(4, 14);
        triangulo.closeSubpath();
        p.setPen(QPen(cor(ativo, QColor(20, 90, 30)), 1));
        p.setBrush(cor(ativo, QColor(40, 150, 60)));
        p.drawPath(triangulo);
    });
}

QIcon IconeSalvar()
{
    return desenhado([](QPainter &p, bool ativo) {
        p.setPen(QPen(cor(ativo, QColor(20, 40, 90)), 1));
        p.setBrush(cor(ativo, QColor(50, 90, 170)));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 230, 230));
        p.drawRect(QRectF(4, 2, 8, 5)); // the label
        p.setBrush(cor(ativo, QColor(20, 40, 90)));
        p.drawRect(QRectF(5, 10, 6, 4)); // the shutter
    });
}

QIcon IconeAcima()
{
    return desenhado([](QPainter &p, bool ativo) { seta(p, ativo, true); });
}

QIcon IconeAbaixo()
{
    return desenhado([](QPainter &p, bool ativo) { seta(p, ativo, false); });
}

} // namespace quorvel
