/*
 * Checks the pieces between raw socket reads and the simulator's logic: cutting incoming bytes
 * into commands, frames and discarded text, and building the comma-separated list, the QV@ATO
 * frame and the numbered blocks. The reader tests pass text in several reads to one
 * LeitorDeComandos, which keeps unfinished bytes from call to call, and compare the items it hands
 * out. The builders are checked against exact text or by taking their output apart again with
 * ExtrairCampo and ExtrairTag.
 */
#include "leitordecomandos.h"
#include "mensagensservidor.h"

#include "link/codec.h"

#include <QtTest>

using namespace quorvel;
using namespace quorvel::simulador;

namespace {

// "C:" whole command, "Q:" whole frame, "X:" discarded text.
QStringList Descrever(const QList<LeitorDeComandos::Item> &itens)
{
    // Kind and text become one string per item, so a single QCOMPARE checks order, kind and
    // content together and a failure prints them readably.
    QStringList d;
    for (const auto &i : itens) {
        const char *tipo = i.tipo == LeitorDeComandos::Tipo::Comando ? "C:"
            : i.tipo == LeitorDeComandos::Tipo::Quadro               ? "Q:"
                                                                     : "X:";
        d << QLatin1String(tipo) + i.texto;
    }
    return d;
}

} // namespace

class TstLeitorDeComandos : public QObject {
    Q_OBJECT
private slots:
    // Each row: the reads, in order, separated by "¦"; the items that come out of all of them.
    void separar_data()
    {
        QTest::addColumn<QString>("leituras");
        QTest::addColumn<QStringList>("esperado");
        const QString prx = QStringLiteral("<cmd><des>prx</des><gch>3</gch><atd>1</atd></cmd>");
        const QString rep = QStringLiteral("<cmd><des>rep</des><gch>3</gch></cmd>");
        QTest::newRow("one command") << prx << QStringList { "C:" + prx };
        QTest::newRow("two in one read") << prx + rep << QStringList { "C:" + prx, "C:" + rep };
        QTest::newRow("split inside a tag")
            << QStringLiteral("<cmd><des>pr¦x</des><gch>3</gch><atd>1</atd></c¦md>")
            << QStringList { "C:" + prx };
        QTest::newRow("split inside the opening marker")
            << QStringLiteral("<c¦md><des>rep</des><gch>3</gch></cmd>") << QStringList { "C:" + rep };
        QTest::newRow("service list request in pieces")
            << QStringLiteral("QV@C¦MD;AT¦D;3;%FD¦M%") << QStringList { "Q:QV@CMD;ATD;3;%FDM%" };
        // No %FDM% follows here, so a CST frame has to end at the separator after its third field,
        // with the next command starting right behind it.
        QTest::newRow("last number has no terminator")
            << QStringLiteral("QV@CMD;CST;3;") + rep << QStringList { "Q:QV@CMD;CST;3;", "C:" + rep };
        // The first read could still be followed by more digits. A frame handed out too early
        // would show up as QV@CMD;CST;12 without its last separator.
        QTest::newRow("last number waits for its separator")
            << QStringLiteral("QV@CMD;CST;12¦;") << QStringList { "Q:QV@CMD;CST;12;" };
        QTest::newRow("delete frame with operator")
            << QStringLiteral("QV@CMD;DEL;3;G001;2;id1;;<ope>ANA</ope>%FDM%")
            << QStringList { "Q:QV@CMD;DEL;3;G001;2;id1;;<ope>ANA</ope>%FDM%" };
        QTest::newRow("garbage before and between")
            << QStringLiteral("lixo ") + prx + QStringLiteral("\r\n???") + rep
            << QStringList { "X:lixo ", "C:" + prx, "X:\r\n???", "C:" + rep };
        // In the row above the same line end is reported, because other junk follows it before the
        // next command.
        QTest::newRow("line ends alone are not reported")
            << prx + QStringLiteral("\r\n") + rep << QStringList { "C:" + prx, "C:" + rep };
        // The second opening cmd ends the wait for the first closing one: the 13 characters before
        // it are discarded and the new command is read whole.
        QTest::newRow("command never closed, then another")
            << QStringLiteral("<cmd><des>prx") + rep << QStringList { "X:<cmd><des>prx", "C:" + rep };
        QTest::newRow("frame cut short by a command")
            << QStringLiteral("QV@CMD;ATD;3;") + rep << QStringList { "X:QV@CMD;ATD;3;", "C:" + rep };
        // The marker is discarded by itself because no separator follows it; the x is then
        // ordinary junk in front of a command, which gives two discarded items.
        QTest::newRow("marker without separator")
            << QStringLiteral("QV@CMDx") + rep << QStringList { "X:QV@CMD", "X:x", "C:" + rep };
        QTest::newRow("multi-byte split between reads")
            << QStringLiteral("<cmd><txt_gch>GUICH\xC3¦\x8A</txt_gch></cmd>")
            << QStringList { QStringLiteral("C:<cmd><txt_gch>GUICHÊ</txt_gch></cmd>") };
    }
    void separar()
    {
        QFETCH(QString, leituras);
        QFETCH(QStringList, esperado);
        LeitorDeComandos leitor;
        QList<LeitorDeComandos::Item> itens;
        // Latin-1 rows carry raw bytes so a read can end inside a UTF-8 character.
        const bool bytes = leituras.contains(QChar(0xC3));
        // The splitter is U+00A6 and never reaches the reader. In the byte row toLatin1() turns
        // U+00C3 and U+008A into the single bytes C3 and 8A, the two halves of Ê in UTF-8;
        // toUtf8() would make two bytes of each.
        for (const QString &parte : leituras.split(QChar(0xA6)))
            itens += leitor.acrescentar(bytes ? parte.toLatin1() : parte.toUtf8());
        QCOMPARE(Descrever(itens), esperado);
        // Each row ends in a complete item, so nothing may stay buffered.
        QCOMPARE(leitor.pendente(), 0);
    }

    void pendenteLimitado()
    {
        // Each read brings 128 bytes, 28 of opening text and 100 of filler, and no command is
        // closed. The 20 reads add up to 2560 bytes against a limit of 1000, so the reader has to
        // discard some.
        LeitorDeComandos leitor(1000);
        QByteArray longo = "<cmd><des>let</des><let_txt>";
        QList<LeitorDeComandos::Item> itens;
        for (int i = 0; i < 20; ++i)
            itens += leitor.acrescentar(longo + QByteArray(100, 'a'));
        QVERIFY(leitor.pendente() <= 1000);
        QVERIFY(!itens.isEmpty());
        QCOMPARE(itens.last().tipo, LeitorDeComandos::Tipo::Descartado);
        // The connection goes on working afterwards.
        itens = leitor.acrescentar("</let_txt></cmd><cmd><des>res</des></cmd>");
        // Only the last item is checked, as the tail of the abandoned text may yield items of its
        // own before it.
        QCOMPARE(itens.last().tipo, LeitorDeComandos::Tipo::Comando);
        QCOMPARE(itens.last().texto, QStringLiteral("<cmd><des>res</des></cmd>"));
    }

    void textoSeparadoPorVirgulas_data()
    {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("plain") << QStringList { "G001|2|x||", "P001|1|y||" } << "G001|2|x||,P001|1|y||";
        // A space, a comma or a quote inside an entry makes the whole entry quoted; the pipes
        // alone do not, as the plain row shows.
        QTest::newRow("space quoted")
            << QStringList { "G001|2|x|MARIA DA SILVA|" } << "\"G001|2|x|MARIA DA SILVA|\"";
        QTest::newRow("comma quoted") << QStringList { "a,b" } << "\"a,b\"";
        QTest::newRow("quote doubled") << QStringList { "o \"Zé\"" } << "\"o \"\"Zé\"\"\"";
        QTest::newRow("empty list") << QStringList {} << "";
    }
    void textoSeparadoPorVirgulas()
    {
        QFETCH(QStringList, entradas);
        QFETCH(QString, esperado);
        QCOMPARE(TextoSeparadoPorVirgulas(entradas), esperado);
    }

    void quadroAtoLidoComoOClienteLe()
    {
        const QString q = MontarQuadroAto(QStringLiteral("<abc>"), QStringLiteral("3"),
            { QStringLiteral("1=GERAL"), QStringLiteral("2=PREFERENCIAL") },
            { QStringLiteral("P1"), QStringLiteral("P2") }, QStringLiteral("3.9.1.0"));
        QCOMPARE(ExtrairCampo(q, 2, QLatin1Char(';')), QStringLiteral("<abc>"));
        QCOMPARE(ExtrairTag(QStringLiteral("ver"), q), QStringLiteral("3.9.1.0"));
        // What remains without the elements is the plain frame: split on the pipe, it gives the
        // desk 3, the count 2 and then that many code=name pairs.
        QString semElementos = q;
        semElementos.remove(QStringLiteral("<prn>P1</prn>")).remove(QStringLiteral("<prn>P2</prn>"));
        semElementos.remove(QStringLiteral("<ver>3.9.1.0</ver>"));
        QCOMPARE(semElementos, QStringLiteral("QV@ATO;<abc>;|3|2|1=GERAL|2=PREFERENCIAL|"));
    }

    void blocos()
    {
        // The text has 126 UTF-16 units: 11 of opening, 100 of filler, 2 for the emoji and 13 of
        // closing. The emoji holds units 111 and 112, counted from 0, so a plain cut every 16
        // units would fall at 112, between its surrogates. That block must end one unit earlier.
        const QString texto = QStringLiteral("<espera><l>") + QString(100, QLatin1Char('x'))
            + QStringLiteral("😀</l></espera>");
        const QStringList b = DividirEmBlocos(texto, 16);
        QVERIFY(b.size() > 2);
        QString junto;
        // In each block b is 1 only on the first and f only on the last. Having more than two
        // blocks guarantees a middle one where both are 0.
        for (qsizetype i = 0; i < b.size(); ++i) {
            QCOMPARE(
                ExtrairTag(QStringLiteral("b"), b.at(i)), i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(ExtrairTag(QStringLiteral("f"), b.at(i)),
                i + 1 == b.size() ? QStringLiteral("1") : QStringLiteral("0"));
            const QString c = ExtrairTag(QStringLiteral("c"), b.at(i));
            QVERIFY(c.size() <= 16);
            QVERIFY(!c.isEmpty() && !c.back().isHighSurrogate()); // never half a character
            junto += c;
        }
        QCOMPARE(junto, texto);
    }
};

QTEST_GUILESS_MAIN(TstLeitorDeComandos)
#include "tst_leitordecomandos.moc"
