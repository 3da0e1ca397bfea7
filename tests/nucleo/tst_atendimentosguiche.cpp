// The desk's services: their order, their selection and the rotation of the
// calling behaviours.
#include "state/atendimentosguiche.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;

namespace {
const QStringList ABC { "A", "B", "C" };
} // namespace

class TstAtendimentosGuiche : public QObject {
    Q_OBJECT
private slots:
    void mover_data();
    void mover();
    void semSelecaoNadaMuda();
    void linhaSelecionada();
    void rodizio_data();
    void rodizio();
    void listaMenorReiniciaORodizio();
};

void TstAtendimentosGuiche::mover_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("deslocamento");
    QTest::addColumn<QStringList>("ordem");
    QTest::addColumn<int>("selecionada");
    QTest::newRow("segunda acima") << 1 << -1 << QStringList { "B", "A", "C" } << 0;
    QTest::newRow("segunda abaixo") << 1 << 1 << QStringList { "A", "C", "B" } << 2;
    QTest::newRow("primeira abaixo") << 0 << 1 << QStringList { "B", "A", "C" } << 1;
    QTest::newRow("última acima") << 2 << -1 << QStringList { "A", "C", "B" } << 1;
    QTest::newRow("primeira acima: nada") << 0 << -1 << ABC << 0;
    QTest::newRow("última abaixo: nada") << 2 << 1 << ABC << 2;
}

void TstAtendimentosGuiche::mover()
{
    QFETCH(int, linha);
    QFETCH(int, deslocamento);
    QFETCH(QStringList, ordem);
    QFETCH(int, selecionada);
    AtendimentosGuiche a;
    a.Definir(ABC, linha);
    const bool moveu = a.Mover(deslocamento);
    QCOMPARE(moveu, ordem != ABC);
    QCOMPARE(a.Nomes(), ordem);
    QCOMPARE(a.LinhaSelecionada(), selecionada);
    QCOMPARE(a.selecao()->selectedRows().size(), 1);
}

void TstAtendimentosGuiche::semSelecaoNadaMuda()
{
    AtendimentosGuiche a;
    a.Definir({ "A", "B" }, -1);
    QVERIFY(!a.Mover(-1));
    QVERIFY(!a.Mover(1));
    QCOMPARE(a.Nomes(), QStringList({ "A", "B" }));
    // A current row that is not selected is no selection.
    a.MarcarAtual(1);
    QVERIFY(!a.Mover(-1));
}

void TstAtendimentosGuiche::linhaSelecionada()
{
    AtendimentosGuiche a;
    a.Definir({ "A", "B", "C", "D" }, 7); // a row outside the list selects nothing
    QCOMPARE(a.LinhaSelecionada(), -1);
    QItemSelectionModel &selecao = *a.selecao();
    selecao.select(selecao.model()->index(3, 0), QItemSelectionModel::Select);
    selecao.select(selecao.model()->index(1, 0), QItemSelectionModel::Select);
    QCOMPARE(a.LinhaSelecionada(), 1); // first selected without a selected current row
    a.MarcarAtual(3);
    QCOMPARE(a.LinhaSelecionada(), 3); // the current row wins when selected
    QCOMPARE(a.NomeSelecionado(), QStringLiteral("D"));
}

// The rotation pointer from one source: a click, the server's list, a call
// that moves it on, and the single-selection behaviours that restart it.
void TstAtendimentosGuiche::rodizio_data()
{
    QTest::addColumn<int>("comportamento");
    QTest::addColumn<int>("clicada");
    QTest::addColumn<int>("aposClique");
    QTest::addColumn<int>("aposLista");
    QTest::addColumn<bool>("multipla");
    QTest::newRow("0") << 0 << 2 << 2 << 0 << false;
    QTest::newRow("1") << 1 << 2 << -1 << -1 << true;
    QTest::newRow("2") << 2 << 1 << 1 << 0 << false;
    QTest::newRow("3") << 3 << 2 << -1 << -1 << false;
    QTest::newRow("4") << 4 << 2 << -1 << -1 << false;
}

void TstAtendimentosGuiche::rodizio()
{
    QFETCH(int, comportamento);
    QFETCH(int, clicada);
    QFETCH(int, aposClique);
    QFETCH(int, aposLista);
    QFETCH(bool, multipla);
    AtendimentosGuiche a;
    a.Definir(ABC, -1);
    QSignalSpy modo(&a, &AtendimentosGuiche::selecaoMultiplaMudou);
    a.AplicarComportamento(comportamento, true);
    QCOMPARE(a.SelecaoMultipla(), multipla);
    QCOMPARE(modo.size(), multipla ? 1 : 0);
    a.EscolhidoPeloOperador(clicada, comportamento);
    QCOMPARE(a.IndiceRodizio(), aposClique);
    a.IniciarRodizioNaLista(comportamento);
    QCOMPARE(a.IndiceRodizio(), aposLista);
    if (aposLista == 0)
        QCOMPARE(a.LinhaSelecionada(), 0);

    // A call starts the rotation at the first row and moves it on, back to
    // the first after the last.
    a.ApontarRodizio(-1);
    QCOMPARE(a.LinhaDoRodizio(), 0);
    a.AvancarRodizio();
    a.AvancarRodizio();
    QCOMPARE(a.LinhaDoRodizio(), 2);
    a.AvancarRodizio();
    QCOMPARE(a.IndiceRodizio(), 0);
}

void TstAtendimentosGuiche::listaMenorReiniciaORodizio()
{
    AtendimentosGuiche a;
    a.Definir(ABC, -1);
    a.ApontarRodizio(2);
    a.Substituir({ "A", "B", "C", "D" });
    QCOMPARE(a.IndiceRodizio(), 2);
    a.Substituir({ "A", "B" });
    QCOMPARE(a.IndiceRodizio(), -1);
    QCOMPARE(a.Nomes(), QStringList({ "A", "B" }));
    a.ManterOferecidos({ "B", "X" });
    QCOMPARE(a.Nomes(), QStringList { "B" });
}

QTEST_GUILESS_MAIN(TstAtendimentosGuiche)
#include "tst_atendimentosguiche.moc"
