#include "link/codec.h"
#include "link/elementos.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace quorvel;

namespace {

// The loops exactly as the protocol describes them, kept here as the yardstick
// (quadratic, only for small texts). A step that removes nothing ends the loop
// instead of repeating forever.
QStringList ReferenciaElementos(const QString &tag, QString t, QString *resto)
{
    const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fechamento = QLatin1String("</") + tag + QLatin1Char('>');
    QStringList valores;
    while (t.contains(abertura) && t.contains(fechamento)) {
        const QString valor = ExtrairTag(tag, t);
        const qsizetype antes = t.size();
        t.remove(abertura + valor + fechamento, Qt::CaseInsensitive);
        if (t.size() == antes)
            break;
        valores << valor;
    }
    *resto = t;
    return valores;
}

QStringList ReferenciaComandos(QString t, QString *resto)
{
    const QString abertura = QStringLiteral("<cmd>");
    const QString fechamento = QStringLiteral("</cmd>");
    QStringList comandos;
    while (t.contains(abertura) && t.contains(fechamento)) {
        const QString corpo = ExtrairTag(QStringLiteral("cmd"), t);
        const QString inteiro = abertura + corpo + fechamento;
        const qsizetype pos = t.indexOf(inteiro);
        if (pos < 0)
            break;
        comandos << corpo;
        t.remove(pos, inteiro.size());
    }
    *resto = t;
    return comandos;
}

QString Sortear(QRandomGenerator &gerador, const QStringList &alfabeto, int maximo)
{
    QString s;
    const int n = gerador.bounded(maximo + 1);
    for (int i = 0; i < n; ++i)
        s += alfabeto.at(gerador.bounded(int(alfabeto.size())));
    return s;
}

// Mostly well-formed lists, the shape servers send, with an odd piece now and then.
QString SortearLista(QRandomGenerator &gerador)
{
    static const QStringList valores = { "a", "A", "b", "", " ", "ab" };
    static const QStringList aberturas = { "<prn>", "<prn>", "<prn>", "<PRN>", "<Prn>" };
    static const QStringList fechamentos = { "</prn>", "</prn>", "</prn>", "</PRN>" };
    static const QStringList entre
        = { "", "", "", "", "", "", "x", "x", "<", "<p", "</", "</prn>", "rn>", "<prn>" };
    QString s;
    const int n = gerador.bounded(8);
    for (int i = 0; i < n; ++i) {
        if (gerador.bounded(3) == 0)
            s += entre.at(gerador.bounded(int(entre.size())));
        s += aberturas.at(gerador.bounded(int(aberturas.size())));
        s += valores.at(gerador.bounded(int(valores.size())));
        s += fechamentos.at(gerador.bounded(int(fechamentos.size())));
    }
    if (gerador.bounded(4) == 0)
        s += entre.at(gerador.bounded(int(entre.size())));
    return s;
}

} // namespace

class TstElementos : public QObject {
    Q_OBJECT
private slots:
    void elementos_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("resto");
        QTest::newRow("list") << "prn"
                              << "<prn>P1</prn><prn>P2</prn>" << QStringList { "P1", "P2" } << "";
        QTest::newRow("repeated value once")
            << "prn"
            << "<prn>A</prn><prn>B</prn><prn>A</prn>" << QStringList { "A", "B" } << "";
        QTest::newRow("value in other case removed")
            << "prn"
            << "<prn>a</prn>x<prn>A</prn>" << QStringList { "a" } << "x";
        QTest::newRow("case variant removed with its value")
            << "prn"
            << "<PRN>a</PRN><prn>a</prn>x" << QStringList { "a" } << "x";
        QTest::newRow("case variant kept otherwise")
            << "prn"
            << "<PRN>a</PRN><prn>b</prn>" << QStringList { "b" } << "<PRN>a</PRN>";
        QTest::newRow("empty and blank values") << "prn"
                                                << "<prn></prn><prn> </prn>" << QStringList { "", " " } << "";
        QTest::newRow("removal joins a new element")
            << "prn"
            << "<pr<prn>y</prn>n>x</prn>" << QStringList { "y", "x" } << "";
        QTest::newRow("unfinished element at the end")
            << "sen"
            << "<sen>1</sen><sen>2" << QStringList { "1" } << "<sen>2";
        QTest::newRow("closing only before opening") << "prn"
                                                     << "</prn><prn>a" << QStringList {} << "</prn><prn>a";
        QTest::newRow("closing only before, case variant goes")
            << "prn"
            << "</prn><PRN>a</PRN><prn>a" << QStringList { "a" } << "</prn><prn>a";
        QTest::newRow("opening inside a value") << "prn"
                                                << "<prn>a<prn>b</prn>c" << QStringList { "a<prn>b" } << "c";
        QTest::newRow("accented letters folded") << "sen"
                                                 << "<sen>É</sen><SEN>é</SEN>" << QStringList { "É" } << "";
        QTest::newRow("services with inner elements")
            << "atend"
            << "<hash>D</hash><atend><codigo>1</codigo><nome_principal>GERAL</nome_principal></atend>"
               "<atend><codigo>2</codigo><nome_principal>PREFERENCIAL</nome_principal></atend><ver>3</ver>"
            << QStringList { "<codigo>1</codigo><nome_principal>GERAL</nome_principal>",
                   "<codigo>2</codigo><nome_principal>PREFERENCIAL</nome_principal>" }
            << "<hash>D</hash><ver>3</ver>";
        QTest::newRow("nothing") << "prn"
                                 << "QV@ATO;D;|3|0|" << QStringList {} << "QV@ATO;D;|3|0|";
    }
    void elementos()
    {
        QFETCH(QString, tag);
        QFETCH(QString, texto);
        QFETCH(QStringList, valores);
        QFETCH(QString, resto);
        QString obtido;
        QCOMPARE(ExtrairElementosRemovendo(tag, texto, &obtido), valores);
        QCOMPARE(obtido, resto);
        QString referencia;
        QCOMPARE(ReferenciaElementos(tag, texto, &referencia), valores);
        QCOMPARE(referencia, resto);
    }

    void comandos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("corpos");
        QTest::addColumn<QString>("resto");
        QTest::newRow("two") << "<cmd>a</cmd><cmd>b</cmd>" << QStringList { "a", "b" } << "";
        QTest::newRow("same command twice") << "<cmd>a</cmd>x<cmd>a</cmd>" << QStringList { "a", "a" } << "x";
        QTest::newRow("case-sensitive")
            << "<CMD>a</CMD><cmd>b</cmd>" << QStringList { "b" } << "<CMD>a</CMD>";
        QTest::newRow("unfinished kept")
            << "<cmd>a</cmd><cmd><des>chm" << QStringList { "a" } << "<cmd><des>chm";
        QTest::newRow("closing only before opening") << "</cmd><cmd>a" << QStringList {} << "</cmd><cmd>a";
        QTest::newRow("removal joins a new command")
            << "<c<cmd>x</cmd>md>y</cmd>" << QStringList { "x", "y" } << "";
        QTest::newRow("opening inside a body")
            << "<cmd>a<cmd>b</cmd>c</cmd>" << QStringList { "a<cmd>b" } << "c</cmd>";
        QTest::newRow("empty body") << "<cmd></cmd>" << QStringList { "" } << "";
        QTest::newRow("none") << "QV@CLI;FILA LIMPA;" << QStringList {} << "QV@CLI;FILA LIMPA;";
    }
    void comandos()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, corpos);
        QFETCH(QString, resto);
        QString obtido;
        QCOMPARE(ExtrairComandos(texto, &obtido), corpos);
        QCOMPARE(obtido, resto);
        QString referencia;
        QCOMPARE(ReferenciaComandos(texto, &referencia), corpos);
        QCOMPARE(referencia, resto);
        QCOMPARE(ExtrairComandos(texto), corpos); // without asking for the rest
    }

    // Random texts over tiny alphabets, against the loops as written.
    void elementosComoOLaco_data()
    {
        QTest::addColumn<QStringList>("alfabeto");
        QTest::newRow("tiny") << QStringList { "<prn>", "</prn>", "<PRN>", "a", "b", "<", "p" };
        QTest::newRow("pieces of tags") << QStringList { "<prn>", "</prn>", "<PRN>", "</PRN>", "a", "A", "<",
            "p", "rn>", "</", "n>", "r" };
        QTest::newRow("lists") << QStringList {}; // SortearLista
    }
    void elementosComoOLaco()
    {
        QFETCH(QStringList, alfabeto);
        QRandomGenerator gerador(20261215);
        int diretos = 0;
        const int casos = 30000;
        for (int i = 0; i < casos; ++i) {
            const QString texto = alfabeto.isEmpty() ? SortearLista(gerador) : Sortear(gerador, alfabeto, 14);
            QString esperado;
            const QStringList valores = ReferenciaElementos(QStringLiteral("prn"), texto, &esperado);
            QString resto;
            const QStringList obtidos = ExtrairElementosRemovendo(QStringLiteral("prn"), texto, &resto);
            if (obtidos != valores || resto != esperado) {
                qWarning() << "texto" << texto << "esperado" << valores << esperado << "obtido" << obtidos
                           << resto;
                QFAIL("differs from the loop as written");
            }
            QStringList direto;
            QString restoDireto;
            if (interno::ExtrairElementosDireto(QStringLiteral("prn"), texto, &direto, &restoDireto)) {
                ++diretos;
                QCOMPARE(direto, valores);
                QCOMPARE(restoDireto, esperado);
            }
            QString restoGeral;
            QCOMPARE(interno::ExtrairElementosGeral(
                         QStringLiteral("prn"), texto, &restoGeral, interno::OrcamentoElementos),
                valores);
            QCOMPARE(restoGeral, esperado);
        }
        // The direct path must carry most texts, or it is not what is tested.
        qInfo("direct path: %d of %d", diretos, casos);
        QVERIFY2(diretos > casos / 2, qPrintable(QString::number(diretos)));
    }

    void comandosComoOLaco_data()
    {
        QTest::addColumn<QStringList>("alfabeto");
        QTest::newRow("tiny") << QStringList { "<cmd>", "</cmd>", "<CMD>", "a", "b", "<", "c" };
        QTest::newRow("pieces of tags")
            << QStringList { "<cmd>", "</cmd>", "<CMD>", "<", "<c", "cm", "md>", "d>", "</", "a", "/cmd>" };
    }
    void comandosComoOLaco()
    {
        QFETCH(QStringList, alfabeto);
        QRandomGenerator gerador(15122026);
        for (int i = 0; i < 30000; ++i) {
            const QString texto = Sortear(gerador, alfabeto, 14);
            QString esperado;
            const QStringList corpos = ReferenciaComandos(texto, &esperado);
            QString resto;
            const QStringList obtidos = ExtrairComandos(texto, &resto);
            if (obtidos != corpos || resto != esperado) {
                qWarning() << "texto" << texto << "esperado" << corpos << esperado << "obtido" << obtidos
                           << resto;
                QFAIL("differs from the loop as written");
            }
        }
    }

    // A long regular list goes through the direct path alone.
    void listaLongaDireta()
    {
        QString texto = QStringLiteral("QV@ATO;D;|3|0|");
        QStringList esperados;
        for (int i = 0; i < 3000; ++i) {
            const QString valor = QStringLiteral("Impressora %1").arg(i % 2000);
            texto += QStringLiteral("<prn>") + valor + QStringLiteral("</prn>");
            if (i < 2000)
                esperados << valor;
        }
        texto += QStringLiteral("<ver>3.9.1</ver>");
        QStringList valores;
        QString resto;
        QVERIFY(interno::ExtrairElementosDireto(QStringLiteral("prn"), texto, &valores, &resto));
        QCOMPARE(valores, esperados);
        QCOMPARE(resto, QStringLiteral("QV@ATO;D;|3|0|<ver>3.9.1</ver>"));
        QString referencia;
        QCOMPARE(ReferenciaElementos(QStringLiteral("prn"), texto, &referencia), esperados);
        QCOMPARE(referencia, resto);
    }

    // The general loop stops within its budget with what it has, the rest
    // left untouched.
    void lacoGeralLimitado()
    {
        QString texto;
        for (int i = 0; i < 200; ++i)
            texto += QStringLiteral("<sen>%1</sen>").arg(i);
        QString resto;
        const QStringList valores
            = interno::ExtrairElementosGeral(QStringLiteral("sen"), texto, &resto, 20000);
        QVERIFY(!valores.isEmpty());
        QVERIFY(valores.size() < 200);
        QString esperado;
        for (int i = int(valores.size()); i < 200; ++i)
            esperado += QStringLiteral("<sen>%1</sen>").arg(i);
        QCOMPARE(resto, esperado);
        for (int i = 0; i < valores.size(); ++i)
            QCOMPARE(valores.at(i), QString::number(i));
    }
};

QTEST_GUILESS_MAIN(TstElementos)
#include "tst_elementos.moc"
