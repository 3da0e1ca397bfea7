/*
 * Moves the selected row of a string list up or down with MoverAtendimento and checks the result,
 * with LinhaSelecionada reporting which row counts as selected. Each test builds its own list
 * model and a selection model over it, so no case depends on another. The selection must follow
 * the moved item.
 */
#include "app/ordematendimentos.h"
#include "state/selecao.h"

#include <QItemSelectionModel>
#include <QStringListModel>
#include <QTest>

using namespace quorvel;

class TstOrdemAtendimentos : public QObject {
    Q_OBJECT
private slots:
    void mover_data();
    void mover();
    void semSelecaoNadaMuda();
    void linhaSelecionada();
};

void TstOrdemAtendimentos::mover_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("deslocamento");
    QTest::addColumn<QStringList>("ordem");
    QTest::addColumn<int>("selecionada");
    const QStringList inicial { "A", "B", "C" };
    QTest::newRow("segunda acima") << 1 << -1 << QStringList { "B", "A", "C" } << 0;
    QTest::newRow("segunda abaixo") << 1 << 1 << QStringList { "A", "C", "B" } << 2;
    QTest::newRow("primeira abaixo") << 0 << 1 << QStringList { "B", "A", "C" } << 1;
    QTest::newRow("última acima") << 2 << -1 << QStringList { "A", "C", "B" } << 1;
    // Row 0 with offset -1 would land on -1, and row 2 with offset 1 on 3, so order and selection
    // must both stay put.
    QTest::newRow("primeira acima: nada") << 0 << -1 << inicial << 0;
    QTest::newRow("última abaixo: nada") << 2 << 1 << inicial << 2;
}

void TstOrdemAtendimentos::mover()
{
    QFETCH(int, linha);
    QFETCH(int, deslocamento);
    QFETCH(QStringList, ordem);
    QFETCH(int, selecionada);
    QStringListModel modelo({ "A", "B", "C" });
    QItemSelectionModel selecao(&modelo);
    selecao.setCurrentIndex(modelo.index(linha), QItemSelectionModel::ClearAndSelect);
    const bool moveu = MoverAtendimento(modelo, selecao, deslocamento);
    // The expected result follows from the order column: an unchanged list means false.
    QCOMPARE(moveu, ordem != QStringList({ "A", "B", "C" }));
    QCOMPARE(modelo.stringList(), ordem);
    QCOMPARE(LinhaSelecionada(selecao), selecionada);
    // Catches an old row left selected beside the new one, which the row comparison alone could
    // miss.
    QCOMPARE(selecao.selectedRows().size(), 1);
}

void TstOrdemAtendimentos::semSelecaoNadaMuda()
{
    QStringListModel modelo({ "A", "B" });
    QItemSelectionModel selecao(&modelo);
    QVERIFY(!MoverAtendimento(modelo, selecao, -1));
    // An absent row reported as -1 plus 1 gives 0, a valid target, so this direction needs its own
    // check.
    QVERIFY(!MoverAtendimento(modelo, selecao, 1));
    QCOMPARE(modelo.stringList(), QStringList({ "A", "B" }));
    // A current row that is not selected is no selection.
    selecao.setCurrentIndex(modelo.index(1), QItemSelectionModel::NoUpdate);
    // Row 1 has room to move up, so only the missing selection can refuse it.
    QVERIFY(!MoverAtendimento(modelo, selecao, -1));
}

void TstOrdemAtendimentos::linhaSelecionada()
{
    QStringListModel modelo({ "A", "B", "C", "D" });
    QItemSelectionModel selecao(&modelo);
    QCOMPARE(LinhaSelecionada(selecao), -1);
    // Row 3 is picked before row 1, so the expected 1 means topmost, not earliest picked.
    selecao.select(modelo.index(3), QItemSelectionModel::Select);
    selecao.select(modelo.index(1), QItemSelectionModel::Select);
    QCOMPARE(LinhaSelecionada(selecao), 1); // first selected without a selected current row
    selecao.setCurrentIndex(modelo.index(3), QItemSelectionModel::NoUpdate);
    QCOMPARE(LinhaSelecionada(selecao), 3); // the current row wins when selected
}

QTEST_GUILESS_MAIN(TstOrdemAtendimentos)
#include "tst_ordematendimentos.moc"
