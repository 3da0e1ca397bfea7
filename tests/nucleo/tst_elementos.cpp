/*
 * Checks that ExtrairElementosRemovendo returns the values of a tag's elements and the text left
 * over exactly as a plain, slower loop would. The fixed rows hold both functions to the same
 * written answers, so the loop is itself tested before it serves as the measure. The later tests
 * then build texts from seeded random numbers and only compare the two results, values and
 * leftover alike.
 */
#include "link/codec.h"
#include "link/elementos.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace quorvel;

namespace {

// The list loop written out plainly: take the first value, remove every
// occurrence of the whole element regardless of letter case, look again.
QStringList referencia(const QString &tag, QString t, QString *resto)
{
    const QString abertura = "<" + tag + ">", fechamento = "</" + tag + ">";
    QStringList valores;
    // The search for tags is case-sensitive, so a text with only <SEN> elements is never entered
    // and stays whole.
    while (t.contains(abertura) && t.contains(fechamento)) {
        const QString valor = ExtrairTag(tag, t);
        const qsizetype antes = t.size();
        // Removal ignores case although the search does not: in "<sen>a</sen><SEN>A</SEN>" the
        // value "a" takes both elements away and is listed once.
        t.remove(abertura + valor + fechamento, Qt::CaseInsensitive);
        // Both tags can be present without forming an element, as in "</sen><sen>a". Nothing is
        // removed then, and without this exit the loop would run forever.
        if (t.size() == antes)
            break;
        valores << valor;
    }
    *resto = t;
    return valores;
}

} // namespace

class TstElementos : public QObject {
    Q_OBJECT
private slots:
    void elementosRemovendo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("resto");
        QTest::newRow("list") << "<err>0</err><sen>a</sen>x<sen>b</sen>" << QStringList { "a", "b" }
                              << "<err>0</err>x";
        QTest::newRow("repeat in other case")
            << "<sen>Ana</sen><sen>ANA</sen><sen>b</sen>" << QStringList { "Ana", "b" } << "";
        QTest::newRow("empty value") << "<sen></sen><sen> </sen>" << QStringList { "", " " } << "";
        QTest::newRow("capital tags only") << "<SEN>a</SEN>" << QStringList {} << "<SEN>a</SEN>";
        QTest::newRow("capital repeat of a taken value")
            << "<sen>a</sen><SEN>A</SEN>" << QStringList { "a" } << "";
        QTest::newRow("capital closing spans")
            << "<sen>a</SEN><sen>b</sen>" << QStringList { "a</SEN><sen>b" } << "";
        QTest::newRow("removal joins a new element")
            << "<se<sen>x</sen>n>y</sen>" << QStringList { "x", "y" } << "";
        // Taking "x" leaves "<sen>y</se<sen>z</sen>n>". The first opening now pairs with the only
        // closing, giving "y</se<sen>z" and leaving "n>".
        QTest::newRow("removals join a new element around another")
            << "<se<sen>x</sen>n>y</se<sen>z</sen>n>" << QStringList { "x", "y</se<sen>z" } << "n>";
        QTest::newRow("unclosed") << "<sen>a" << QStringList {} << "<sen>a";
        QTest::newRow("closing first") << "</sen><sen>a" << QStringList {} << "</sen><sen>a";
        // An opening pairs with the nearest closing after it, so the inner opening becomes part of
        // the value.
        QTest::newRow("nested opening") << "<sen><sen>a</sen></sen>" << QStringList { "<sen>a" } << "</sen>";
    }
    void elementosRemovendo()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, valores);
        QFETCH(QString, resto);
        QString fora, foraReferencia;
        QCOMPARE(ExtrairElementosRemovendo("sen", texto, &fora), valores);
        QCOMPARE(fora, resto);
        QCOMPARE(referencia("sen", texto, &foraReferencia), valores);
        QCOMPARE(foraReferencia, resto);
    }

    // Texts built from pieces that make every awkward case likely.
    void igualAoLacoSimples()
    {
        const QStringList pecas { "<sen>", "</sen>", "<SEN>", "</Sen>", "<se", "n>", "</", "a", "A", "b", "<",
            ">", "x y", "|", "<err>0</err>", "ç", "Ç" };
        // The fixed seed brings a failing text back on the next run.
        QRandomGenerator aleatorio(20261214);
        for (int caso = 0; caso < 20000; ++caso) {
            QString texto;
            // From 0 to 13 pieces, so the empty text is tried too.
            const int n = int(aleatorio.bounded(14));
            for (int i = 0; i < n; ++i)
                texto += pecas.at(int(aleatorio.bounded(pecas.size())));
            QString fora, foraReferencia;
            const QStringList esperado = referencia("sen", texto, &foraReferencia);
            QCOMPARE(ExtrairElementosRemovendo("sen", texto, &fora), esperado);
            QCOMPARE(fora, foraReferencia);
        }
    }

    void listasBemFormadas()
    {
        // The shape the server sends, with repeats; must agree with the loop.
        QRandomGenerator aleatorio(7);
        for (int caso = 0; caso < 500; ++caso) {
            QString texto = "<err>0</err>";
            for (int i = 0; i < 30; ++i) {
                // There are 40 possible values for 30 elements, so repeats are common, and "7a"
                // with "7A" makes a repeat that differs only in case.
                const QString valor
                    = QString::number(aleatorio.bounded(20)) + (aleatorio.bounded(2) ? "a" : "A");
                texto += "<sen>" + valor + "</sen>" + (aleatorio.bounded(3) == 0 ? "\n" : "");
            }
            QString fora, foraReferencia;
            QCOMPARE(
                ExtrairElementosRemovendo("sen", texto, &fora), referencia("sen", texto, &foraReferencia));
            QCOMPARE(fora, foraReferencia);
        }
    }
};

QTEST_GUILESS_MAIN(TstElementos)
#include "tst_elementos.moc"
