/*
 * Checks how the rows of the waiting list and of the service list are drawn: a delegate paints
 * into images whose pixels are counted by colour, a real list view is grabbed and clicked, and the
 * service captions are read from the style option. Each test builds its own Cliente through
 * clienteComLista, so the same four tickets stand behind the expected colours and counts. Where a
 * test has views, the client is declared first, since the views work on its models and must be
 * gone before it.
 */
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "ui/delegatelistboxatendimento.h"
#include "ui/delegatelistboxsenha.h"

#include <QComboBox>
#include <QListView>
#include <QPainter>
#include <QtTest>

using namespace quorvel;

namespace {

// Only ticket, service code and state vary: entrada("2", "1", "1") gives
// "2|1|202612141020000001|NOME|1".
QString entrada(const QString &senha, const QString &codigo, const QString &estado)
{
    return senha + "|" + codigo + "|202612141020000001|NOME|" + estado;
}

// Pixels of `imagem` inside `area` that are clearly of the hue of `cor`
// (anti-aliased edges aside).
int pixelsDaCor(const QImage &imagem, const QRect &area, const QColor &cor)
{
    // The bounds are inclusive, as QRect's right() and bottom() name the last pixel; each channel
    // may differ by at most 39, so (216, 39, 0) still counts as red and (215, 0, 0) does not.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = imagem.pixelColor(x, y);
            if (qAbs(p.red() - cor.red()) < 40 && qAbs(p.green() - cor.green()) < 40
                && qAbs(p.blue() - cor.blue()) < 40)
                ++n;
        }
    return n;
}

} // namespace

class TstListBoxSenha : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    Portas portas { &dialogos, &relogio, &processos };

    // The second field of an entry is a service code, so tickets 1 and 2 belong to GERAL and 3 and
    // 4 to PREFERENCIAL, which is where the two counts of 2 come from.
    std::unique_ptr<Cliente> clienteComLista()
    {
        auto c = std::make_unique<Cliente>(portas, ExecucaoTeste());
        c->servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        c->atendimentosGuiche().Definir({ "GERAL", "PREFERENCIAL" }, -1);
        // Being attended, free, plain, and a fourth plain row.
        c->espera().ReceberEsperaTcp("<l>" + entrada("1", "1", "0") + "," + entrada("2", "1", "1") + ","
            + entrada("3", "2", "x") + "," + entrada("4", "2", "7") + "</l>");
        return c;
    }
    // Bold, large and not anti-aliased, so that the letters keep the full pen colour and enough
    // pixels pass the tolerance of pixelsDaCor.
    static QFont fonteNitida()
    {
        QFont fonte(QStringLiteral("DejaVu Sans Mono"));
        fonte.setPixelSize(18);
        fonte.setBold(true);
        fonte.setStyleStrategy(QFont::NoAntialias);
        return fonte;
    }

private slots:
    void coresPorEstadoEFundoDasLinhas()
    {
        auto c = clienteComLista();
        QCOMPARE(c->espera().LinhasSenha().rowCount(), 4);
        DelegateListBoxSenha delegado;
        QPalette paleta;
        paleta.setColor(QPalette::Base, QColor(250, 250, 250));
        const QColor verde(192, 220, 192);
        // State 0 is red and state 1 is blue; the other values, here x and 7, stay black.
        const QColor esperadas[] = { Qt::red, Qt::blue, Qt::black, Qt::black };
        for (int linha = 0; linha < 4; ++linha) {
            QStyleOptionViewItem opcao;
            opcao.font = fonteNitida();
            opcao.palette = paleta;
            opcao.state = QStyle::State_Enabled;
            const QModelIndex indice = c->espera().LinhasSenha().index(linha);
            const QSize tamanho = delegado.sizeHint(opcao, indice);
            QCOMPARE(tamanho.height(), QFontMetrics(opcao.font).height());
            // The extra 40 pixels stay free of text, so the right edge shows the background alone.
            opcao.rect = QRect(QPoint(0, 0), QSize(tamanho.width() + 40, tamanho.height()));
            QImage imagem(opcao.rect.size(), QImage::Format_RGB32);
            // Magenta is expected in neither text nor background: a pixel that keeps it was not
            // painted by the delegate.
            imagem.fill(Qt::magenta);
            {
                QPainter pintor(&imagem);
                delegado.paint(&pintor, opcao, indice);
            }
            const QColor fundo = linha % 2 ? verde : paleta.color(QPalette::Base);
            QCOMPARE(imagem.pixelColor(opcao.rect.right(), opcao.rect.bottom()), fundo);
            QCOMPARE(imagem.pixelColor(opcao.rect.right(), 0), fundo);
            const QRect texto(0, 0, tamanho.width(), tamanho.height());
            QVERIFY2(pixelsDaCor(imagem, texto, esperadas[linha]) > 20, qPrintable(QString::number(linha)));
            // A black row must show neither colour, a red one no blue and a blue one no red.
            for (const QColor &outra : { QColor(Qt::red), QColor(Qt::blue) })
                if (outra != esperadas[linha])
                    QCOMPARE(pixelsDaCor(imagem, texto, outra), 0);
            QCOMPARE(pixelsDaCor(imagem, opcao.rect, Qt::magenta), 0); // the whole row is filled
        }
    }

    void linhaSelecionadaRealcada()
    {
        auto c = clienteComLista();
        DelegateListBoxSenha delegado;
        QStyleOptionViewItem opcao;
        opcao.font = fonteNitida();
        opcao.palette.setColor(QPalette::Highlight, QColor(20, 60, 160));
        opcao.palette.setColor(QPalette::HighlightedText, Qt::white);
        opcao.state = QStyle::State_Enabled | QStyle::State_Selected;
        opcao.rect = QRect(0, 0, 300, QFontMetrics(opcao.font).height());
        QImage imagem(opcao.rect.size(), QImage::Format_RGB32);
        QPainter pintor(&imagem);
        delegado.paint(&pintor, opcao, c->espera().LinhasSenha().index(1));
        pintor.end();
        QCOMPARE(imagem.pixelColor(299, 0), QColor(20, 60, 160));
        QVERIFY(pixelsDaCor(imagem, opcao.rect, Qt::white) > 20);
    }

    void vistaRealUsaODelegado()
    {
        auto c = clienteComLista();
        QListView ListBoxSenha;
        ListBoxSenha.setModel(&c->espera().LinhasSenha());
        // Set after the model, because setModel gives the view a selection model of its own.
        ListBoxSenha.setSelectionModel(&c->espera().SelecaoSenha());
        // The view does not own its delegate; the parent passed here is what frees it.
        ListBoxSenha.setItemDelegate(new DelegateListBoxSenha(&ListBoxSenha));
        ListBoxSenha.setFont(fonteNitida());
        ListBoxSenha.resize(900, 200); // wider than every line
        ListBoxSenha.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ListBoxSenha));
        // Grabs the viewport, not the whole list, so that visualRect's coordinates apply to the
        // image.
        const QImage imagem = ListBoxSenha.viewport()->grab().toImage();
        const QRect linha1 = ListBoxSenha.visualRect(c->espera().LinhasSenha().index(1));
        QVERIFY(linha1.isValid());
        // The odd row is green up to the right edge of the list.
        QCOMPARE(imagem.pixelColor(imagem.width() - 2, linha1.center().y()), QColor(192, 220, 192));
        QVERIFY(
            pixelsDaCor(imagem, ListBoxSenha.visualRect(c->espera().LinhasSenha().index(0)), Qt::red) > 20);

        // A click selects through the core's selection; the hint follows it.
        QTest::mouseClick(ListBoxSenha.viewport(), Qt::LeftButton, {}, linha1.center());
        QCOMPARE(c->espera().SenhaSelecionada(), 1);
        QCOMPARE(c->espera().DicaSenhaSelecionada(), QString("2, 202612141020000001, NOME"));
    }

    void nomesDosServicosComContagem()
    {
        auto c = clienteComLista();
        QListView ListBoxAtendimento;
        ListBoxAtendimento.setModel(c->atendimentosGuiche().modelo());
        ListBoxAtendimento.setSelectionModel(c->atendimentosGuiche().selecao());
        // Opens the protected initStyleOption, so the caption can be read as text without
        // painting.
        struct Exposto : DelegateListBoxAtendimento {
            using DelegateListBoxAtendimento::DelegateListBoxAtendimento;
            using DelegateListBoxAtendimento::initStyleOption;
        };
        // The constructor installs the delegate on the list, which the next check confirms; no
        // setItemDelegate is called here.
        auto *delegado = new Exposto(c->espera(), &ListBoxAtendimento);
        QCOMPARE(ListBoxAtendimento.itemDelegate(), static_cast<QAbstractItemDelegate *>(delegado));
        QComboBox ComboBoxConfirmarAtendimento;
        // Shares the model with the list but not its delegate, so the names must appear here
        // without counts.
        ComboBoxConfirmarAtendimento.setModel(c->atendimentosGuiche().modelo());

        const auto legenda = [&](int linha) {
            QStyleOptionViewItem opcao;
            delegado->initStyleOption(&opcao, c->atendimentosGuiche().modelo()->index(linha, 0));
            return opcao.text;
        };
        QCOMPARE(legenda(0), QString("GERAL (2 senhas)"));
        QCOMPARE(legenda(1), QString("PREFERENCIAL (2 senhas)"));
        QCOMPARE(ComboBoxConfirmarAtendimento.itemText(0), QString("GERAL"));

        // New counts lay the captions out again and repaint.
        QSignalSpy relayout(delegado, &QAbstractItemDelegate::sizeHintChanged);
        // The new list replaces the old: GERAL falls from 2 to 1 and takes the singular,
        // PREFERENCIAL falls to 0 and loses its suffix.
        c->espera().ReceberEsperaTcp("<l>" + entrada("9", "1", "2") + "</l>");
        QCOMPARE(relayout.count(), 1);
        QCOMPARE(legenda(0), QString("GERAL (1 senha)"));
        QCOMPARE(legenda(1), QString("PREFERENCIAL"));
        QCOMPARE(ComboBoxConfirmarAtendimento.itemText(0), QString("GERAL"));
    }
};

QTEST_MAIN(TstListBoxSenha)
#include "tst_listboxsenha.moc"
