/*
 * Checks the simulator's tag and field readers with tables of small texts. Each table slot feeds
 * the slot of the same name without the suffix: elementos() compares the first value and the full
 * list of values of a named element, and campos() compares one numbered field of a semicolon
 * frame. The cases centre on names that end alike, elements left open and fields outside the
 * frame.
 */
#include "leitortags.h"

#include <QtTest>

using namespace quorvel::simulador;

class TstLeitorTags : public QObject {
    Q_OBJECT
private slots:
    // Each row: a text, an element name, its first value and all its values.
    void elementos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QStringList>("todos");
        // Keeps the column order in one place, so it must match the addColumn calls above.
        const auto linha
            = [](const char *caso, const QString &texto, const QString &nome, const QString &primeiro,
                  const QStringList &todos) { QTest::newRow(caso) << texto << nome << primeiro << todos; };
        // The label comes before the desk: "gch" must be found only as a whole name.
        const QString corpo
            = QString::fromUtf8("<des>prx</des><txt_gch>GUICH\xC3\x8A</txt_gch><gch>3</gch><atd>2</atd>");
        const QString chamada = QStringLiteral("<cmd>") + corpo + QStringLiteral("</cmd>");
        // A search for the bare text gch would stop inside txt_gch and give GUICHÊ; the expected
        // value is the 3 that comes later.
        linha("present, after a longer name ending the same", chamada, "gch", "3", { "3" });
        linha("UTF-8 value", chamada, "txt_gch", QStringLiteral("GUICHÊ"), { QStringLiteral("GUICHÊ") });
        linha("the body of a command", chamada, "cmd", corpo, { corpo });
        linha("absent", chamada, "sen", "", {});
        // An element left open counts as absent: the first value is empty and the list has no
        // entries.
        linha("never closed", "<des>let</des><let_txt>AVISO", "let_txt", "", {});
        linha("repeated, in order, repeats kept",
            "<atd>1</atd><cod_atd>9</cod_atd><atd>PREFERENCIAL</atd><atd>1</atd>", "atd", "1",
            { "1", "PREFERENCIAL", "1" });
        linha("repeated, the last one never closed", "<atd>1</atd><atd>2</atd><atd>3", "atd", "1",
            { "1", "2" });
        // ValorDoElemento gives an empty text both here and for an absent element; only the list
        // tells them apart, with one empty entry here and none there.
        linha("empty value is still an element", "<txt_gch></txt_gch><gch>3</gch>", "txt_gch", "", { "" });
    }
    void elementos()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nome);
        QFETCH(QString, primeiro);
        QFETCH(QStringList, todos);
        QCOMPARE(ValorDoElemento(texto, nome), primeiro);
        QCOMPARE(ValoresDoElemento(texto, nome), todos);
    }

    // Each row: a frame, a field number (from 1) and the field.
    void campos_data()
    {
        QTest::addColumn<QString>("quadro");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("campo");
        const auto linha = [](const char *caso, const QString &quadro, int n, const QString &campo) {
            QTest::newRow(caso) << quadro << n << campo;
        };
        const QString del = QStringLiteral("QV@CMD;DEL;3;G001;2;id1;;<ope>ANA</ope>%FDM%");
        // Fields count from 1, so 0 is outside the frame and gives an empty text, as does 9, one
        // past the last.
        linha("field 0", del, 0, "");
        linha("field 1", del, 1, "QV@CMD");
        // Field 6 is id1 and two separators follow it, so field 7 exists but is empty. An empty
        // result therefore does not tell a blank field from a missing one.
        linha("empty field", del, 7, "");
        linha("last field", del, 8, "<ope>ANA</ope>%FDM%");
        linha("past the end", del, 9, "");
        linha(
            "UTF-8 field", QString::fromUtf8("QV@CMD;CST;GUICH\xC3\x8A 12;"), 3, QStringLiteral("GUICHÊ 12"));
    }
    void campos()
    {
        QFETCH(QString, quadro);
        QFETCH(int, n);
        QFETCH(QString, campo);
        QCOMPARE(CampoDoQuadro(quadro, n), campo);
    }
};

QTEST_GUILESS_MAIN(TstLeitorTags)
#include "tst_leitortags.moc"
