/*
 * Checks two text helpers with tables of cases: ExtrairTag, which returns the value between a
 * tag's opening and closing, and ExtrairCampo, which returns the nth field of separated text. Qt
 * Test runs a _data function first and then its namesake once per row, fetching the columns by
 * name. Both helpers answer odd input with text, so the tables pin what comes back when a tag is
 * absent or an index is out of range.
 */
#include "link/codec.h"

#include <QtTest>

using namespace quorvel;

class TstCodec : public QObject {
    Q_OBJECT
private slots:
    void extrairTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("first of two") << "sen"
                                      << "<sen>12</sen><sen>13</sen>"
                                      << "12";
        // Without a closing tag the value runs to the end of the text.
        QTest::newRow("no closing") << "sen"
                                    << "x<sen>12"
                                    << "12";
        QTest::newRow("absent") << "sen"
                                << "<atd>GERAL</atd>"
                                << "";
        QTest::newRow("case-sensitive") << "des"
                                        << "<DES>prx</DES>"
                                        << "";
        QTest::newRow("empty value") << "nme"
                                     << "<nme></nme>"
                                     << "";
        QTest::newRow("spaces kept") << "nme"
                                     << "<nme> Ana </nme>"
                                     << " Ana ";
        // The search for the closing starts after the opening, so a stray closing in front cannot
        // cut the value.
        QTest::newRow("closing before opening ignored") << "a"
                                                        << "</a><a>v</a>"
                                                        << "v";
        QTest::newRow("multi-byte") << "txt_gch"
                                    << "<txt_gch>GUICHÊ</txt_gch>"
                                    << "GUICHÊ";
        QTest::newRow("opening at the very end") << "sen"
                                                 << "x<sen>"
                                                 << "";
        // Nesting is not counted: the value ends at the first closing after the first opening,
        // which leaves the inner opening in the result.
        QTest::newRow("same tag inside") << "a"
                                         << "<a><a>x</a></a>"
                                         << "<a>x";
        // The closing bracket is part of the match, so senha does not pass for sen.
        QTest::newRow("longer tag with same start") << "sen"
                                                    << "<senha>1</senha><sen>2</sen>"
                                                    << "2";
        QTest::newRow("closing of another tag ignored") << "nme"
                                                        << "<nme>Ana</nm></nme>"
                                                        << "Ana</nm>";
        // This character takes two UTF-16 units in a QString, and both must survive.
        QTest::newRow("outside the BMP") << "nme"
                                         << "<nme>\U0001F600</nme>"
                                         << "\U0001F600";
    }
    void extrairTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(ExtrairTag(tag, texto), esperado);
    }

    void extrairCampo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("field 2") << "a|b|c" << 2 << "b";
        QTest::newRow("field 1") << "a|b|c" << 1 << "a";
        QTest::newRow("field 3") << "a|b|c" << 3 << "c";
        // Fields count from 1, and an index past the last field gives the last one: 5 of 3 gives
        // c. Zero and negative indexes do the same.
        QTest::newRow("past end") << "a|b|c" << 5 << "c";
        QTest::newRow("zero") << "a|b|c" << 0 << "c";
        QTest::newRow("no separator") << "abc" << 2 << "abc";
        QTest::newRow("empty text") << "" << 1 << "";
        // Empty fields keep their place, so field 2 is the gap and not c.
        QTest::newRow("empty middle") << "a||c" << 2 << "";
        QTest::newRow("trailing separator") << "a|b|" << 3 << "";
        QTest::newRow("multi-byte around") << "Ê|ção|ü" << 2 << "ção";
        QTest::newRow("negative") << "a|b|c" << -1 << "c";
        QTest::newRow("only separators") << "||" << 2 << "";
        QTest::newRow("outside the BMP") << "\U0001F600|\U0001F601" << 2 << "\U0001F601";
    }
    void extrairCampo()
    {
        QFETCH(QString, texto);
        QFETCH(int, n);
        QFETCH(QString, esperado);
        QCOMPARE(ExtrairCampo(texto, n, QLatin1Char('|')), esperado);
    }
};

QTEST_GUILESS_MAIN(TstCodec)
#include "tst_codec.moc"
