/*
 * Pins down the window layout arithmetic as pure numbers, without creating a window. Two tables
 * check the rounding helpers alone; the remaining tests pass the designed rectangles, the designed
 * size and a target size to Aplicar() and look up the resulting rectangles by control name. Most
 * expected positions derive from a half width S or from a fixed distance to the right or bottom
 * edge, so an error in rounding shows up in several controls at once.
 */
#include "app/layoutjanela.h"

#include <QTest>

using namespace quorvel;

class TstLayoutJanela : public QObject {
    Q_OBJECT
private slots:
    void metade_data();
    void metade();
    void larguraMensagens_data();
    void larguraMensagens();
    void projetadoSeMantemNoTamanhoProjetado();
    void formulas_data();
    void formulas();
    void menorQueProjetadoVoltaAoProjetado();
};

void TstLayoutJanela::metade_data()
{
    // Halves are rounded to the nearest integer and ties go to the even neighbour: 459 / 2 = 229.5
    // gives 230, and 461 / 2 = 230.5 also gives 230. Plain integer division would give 229 for the
    // first.
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("esperado");
    QTest::newRow("par") << 458 << 229;
    QTest::newRow("7 -> 4 (3,5 ao par)") << 7 << 4;
    QTest::newRow("5 -> 2 (2,5 ao par)") << 5 << 2;
    QTest::newRow("459 -> 230") << 459 << 230;
    QTest::newRow("461 -> 230") << 461 << 230;
    QTest::newRow("1 -> 0") << 1 << 0;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-3 -> -2") << -3 << -2;
    QTest::newRow("-5 -> -2") << -5 << -2;
}

void TstLayoutJanela::metade()
{
    QFETCH(int, n);
    QFETCH(int, esperado);
    QCOMPARE(LayoutJanela::Metade(n), esperado);
}

void TstLayoutJanela::larguraMensagens_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("projetada");
    QTest::addColumn<int>("esperado");
    QTest::newRow("projetada") << 500 << 500 << 488;
    QTest::newRow("dobro") << 1000 << 500 << 976;
    QTest::newRow("501 -> 488,976") << 501 << 500 << 489;
    QTest::newRow("503 -> 490,928") << 503 << 500 << 491;
    // The expected widths follow largura * 488 / projetada. A designed width of 976 makes the
    // factor exactly one half, so 1, 3 and 5 land on the ties 0.5, 1.5 and 2.5.
    QTest::newRow("empate 0,5 -> 0") << 1 << 976 << 0;
    QTest::newRow("empate 1,5 -> 2") << 3 << 976 << 2;
    QTest::newRow("empate 2,5 -> 2") << 5 << 976 << 2;
}

void TstLayoutJanela::larguraMensagens()
{
    QFETCH(int, largura);
    QFETCH(int, projetada);
    QFETCH(int, esperado);
    QCOMPARE(LayoutJanela::LarguraMensagens(largura, projetada), esperado);
}

void TstLayoutJanela::projetadoSeMantemNoTamanhoProjetado()
{
    // The laid-out positions are exactly what the formulas give at W0 x H0,
    // so the first resize moves nothing.
    const auto &p = LayoutJanela::projetado();
    const auto g
        = LayoutJanela::Aplicar(p, LayoutJanela::tamanhoProjetado(), LayoutJanela::tamanhoProjetado());
    // Equal sizes plus a match for each designed key rule out extra entries as well as lost ones.
    QCOMPARE(g.size(), p.size());
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        QCOMPARE(g.value(it.key()), it.value());
}

void TstLayoutJanela::formulas_data()
{
    // Traced for 501x441: 501 - 42 = 459, halved to S = 230; the right column starts at 6 + 230 +
    // 8 = 244 and is 220 wide; B is S - 100 = 130; half of S is 115; and 501 * 488 / 500 = 488.976
    // gives 489.
    QTest::addColumn<QSize>("tamanho");
    QTest::addColumn<int>("S"); // ListBoxSenha width
    QTest::addColumn<int>("esqDireita"); // left of the right-hand column
    QTest::addColumn<int>("largDireita"); // its width
    QTest::addColumn<int>("B"); // ConectarDesconectarBitBtn width
    QTest::addColumn<int>("metadeS");
    QTest::addColumn<int>("msg"); // MsgListBox width

    // L0 = 6. S = half(W - 42); right column at 6 + S + 8, width half(W - 42) - 10.
    QTest::newRow("501x441 (metade 229,5 -> 230)")
        << QSize(501, 441) << 230 << 244 << 220 << 130 << 115 << 489;
    QTest::newRow("503x440 (metade 230,5 -> 230)")
        << QSize(503, 440) << 230 << 244 << 220 << 130 << 115 << 491;
    QTest::newRow("505x600 (metade 231,5 -> 232)")
        << QSize(505, 600) << 232 << 246 << 222 << 132 << 116 << 493;
    QTest::newRow("507x440 (metade 232,5 -> 232)")
        << QSize(507, 440) << 232 << 246 << 222 << 132 << 116 << 495;
    // Here S itself is odd: 479 / 2 = 239.5 rounds up to 240, so two halves add up to 480, one
    // more than S.
    QTest::newRow("1000x880") << QSize(1000, 880) << 479 << 493 << 469 << 379 << 240 << 976;
    QTest::newRow("777x555 (metade de S 367 -> 368)")
        << QSize(777, 555) << 368 << 382 << 358 << 268 << 184 << 758;
}

void TstLayoutJanela::formulas()
{
    QFETCH(QSize, tamanho);
    QFETCH(int, S);
    QFETCH(int, esqDireita);
    QFETCH(int, largDireita);
    QFETCH(int, B);
    QFETCH(int, metadeS);
    QFETCH(int, msg);
    const int W = tamanho.width();
    const int H = tamanho.height();
    const auto g
        = LayoutJanela::Aplicar(LayoutJanela::projetado(), LayoutJanela::tamanhoProjetado(), tamanho);
    // A name absent from the map yields a default rectangle rather than an error, so a misspelt
    // control shows up as a failed comparison.
    auto r = [&g](const char *nome) { return g.value(QLatin1String(nome)); };
    const int L0 = 6;

    for (const char *nome :
        { "ButtonRepetir", "SpeedButtonSalvar", "SpeedButtonMoverAcima", "SpeedButtonMoverAbaixo" })
        QCOMPARE(r(nome).left(), W - 34);
    // Tops of the small buttons stay where laid out.
    QCOMPARE(r("SpeedButtonMoverAbaixo").top(),
        LayoutJanela::projetado().value(QStringLiteral("SpeedButtonMoverAbaixo")).top());

    QCOMPARE(r("ListBoxSenha").left(), L0);
    QCOMPARE(r("ListBoxSenha").width(), S);
    const struct {
        const char *nome;
        // These four rows keep their distance from the bottom edge and lie 30 apart. With H = 441
        // their tops are 216, 246, 276 and 306.
        int top;
    } direita[] = { { "ButtonConfirmarAtendimento", H - 225 }, { "ComboBoxConfirmarAtendimento", H - 165 },
        { "ButtonAusente", H - 135 }, { "EditConfirmacao", H - 195 } };
    for (const auto &d : direita) {
        QCOMPARE(r(d.nome).left(), esqDireita);
        QCOMPARE(r(d.nome).width(), largDireita);
        QCOMPARE(r(d.nome).top(), d.top);
    }
    QCOMPARE(r("ConectarDesconectarBitBtn").width(), B);
    QCOMPARE(r("EditGuiche").left(), B + 15);
    QCOMPARE(r("ButtonGuicheDecrementa").left(), B + 15);
    QCOMPARE(r("ButtonGuicheIncrementa").left(), B + 55);
    QCOMPARE(r("LabelSenhaEmEspera").width(), S);

    for (const char *nome : { "ListBoxAtendimento", "ChamarBitBtn", "LabelTipoAtendimento" }) {
        QCOMPARE(r(nome).left(), esqDireita);
        QCOMPARE(r(nome).width(), largDireita);
    }
    // Both lists absorb the change in height: 441 gives 126 and 880 gives 565.
    QCOMPARE(r("ListBoxAtendimento").height(), H - 225 - 90);
    QCOMPARE(r("ListBoxSenha").height(), H - 225 - 90);

    QCOMPARE(r("MsgListBox").width(), msg);
    QCOMPARE(r("MsgListBox").top(), H - 102);
    QCOMPARE(r("ChamarNumeroLabel").topLeft(), QPoint(L0, H - 161));
    QCOMPARE(r("LabelNesteGuiche").top(), H - 221);

    // The combo gives up 36 of its half so that the repeat button fits beside it after a gap of 7.
    // With metadeS = 115 the combo spans 79 from x = 121, and the button starts at 207.
    QCOMPARE(r("ComboBoxNesteGuiche").width(), metadeS - 36);
    QCOMPARE(r("ComboBoxNesteGuiche").topLeft(), QPoint(L0 + metadeS, H - 225));
    QCOMPARE(r("ButtonNesteGuicheRepetir").topLeft(), QPoint(L0 + metadeS + metadeS - 36 + 7, H - 225));
    // The height is taken from the result itself, so this compares position and width but leaves
    // the height unchecked.
    QCOMPARE(r("ButtonEncaminharSenha"),
        QRect(L0 + metadeS, H - 195, metadeS, r("ButtonEncaminharSenha").height()));
    QCOMPARE(r("EditChamar"), QRect(L0 + metadeS, H - 165, metadeS, r("EditChamar").height()));
}

void TstLayoutJanela::menorQueProjetadoVoltaAoProjetado()
{
    const auto &p = LayoutJanela::projetado();
    const QSize projetado = LayoutJanela::tamanhoProjetado();
    QCOMPARE(LayoutJanela::Aplicar(p, projetado, QSize(300, 200)), p);
    // Only the height too small: the width formulas still follow W.
    const auto g = LayoutJanela::Aplicar(p, projetado, QSize(1000, 100));
    QCOMPARE(g.value(QStringLiteral("MsgListBox")).width(), 976);
    // The two axes are limited separately. Using the requested height of 100 directly would put
    // the top at -2.
    QCOMPARE(g.value(QStringLiteral("MsgListBox")).top(), projetado.height() - 102);
}

// No GUI application object is needed, since the test handles only QRect, QSize and integers.
QTEST_GUILESS_MAIN(TstLayoutJanela)
#include "tst_layoutjanela.moc"
