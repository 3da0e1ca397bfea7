// The main window's drawn images: something is drawn at each size the
// buttons ask for, and grey while the button is disabled.
#include "ui/icones.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

using namespace quorvel;

namespace {

struct Contagem {
    int pintados = 0;
    int coloridos = 0; // pixels whose red, green and blue differ clearly
};

Contagem contar(const QPixmap &pixmap)
{
    const QImage imagem = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Contagem c;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QColor p = imagem.pixelColor(x, y);
            if (p.alpha() < 128)
                continue;
            ++c.pintados;
            if (qMax(qMax(p.red(), p.green()), p.blue()) - qMin(qMin(p.red(), p.green()), p.blue()) > 40)
                ++c.coloridos;
        }
    return c;
}

} // namespace

class TstIcones : public QObject {
    Q_OBJECT
private slots:
    void desenhados_data()
    {
        QTest::addColumn<QIcon>("icone");
        QTest::addColumn<bool>("colorido");
        QTest::newRow("chamar") << IconeChamar() << true;
        QTest::newRow("salvar") << IconeSalvar() << true;
        QTest::newRow("acima") << IconeAcima() << false;
        QTest::newRow("abaixo") << IconeAbaixo() << false;
    }
    void desenhados()
    {
        QFETCH(QIcon, icone);
        QFETCH(bool, colorido);
        QVERIFY(!icone.isNull());
        for (const int lado : { 16, 24, 32 }) {
            const QPixmap normal = icone.pixmap(QSize(lado, lado));
            QCOMPARE(normal.size(), QSize(lado, lado));
            const Contagem n = contar(normal);
            // Drawn, and neither empty nor a filled square.
            QVERIFY2(
                n.pintados > lado * lado / 8 && n.pintados < lado * lado, qPrintable(QString::number(lado)));
            QCOMPARE(n.coloridos > 0, colorido);
            const Contagem d = contar(icone.pixmap(QSize(lado, lado), QIcon::Disabled));
            QVERIFY(d.pintados > lado * lado / 8);
            QCOMPARE(d.coloridos, 0);
        }
    }
};

QTEST_MAIN(TstIcones)
#include "tst_icones.moc"
