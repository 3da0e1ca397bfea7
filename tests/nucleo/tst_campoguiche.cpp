/*
 * Checks the text rules of the desk number field and the format of the main window title, without
 * opening a window. One table drives the three field functions: a row holds a text and what must
 * come back from stepping it down, stepping it up and typing it. Stepping and typing treat large
 * numbers differently, so the rows gather around 1 and 65535 and then turn to texts that are not
 * plain positive numbers.
 */
#include "app/campoguiche.h"

#include <QTest>

using namespace quorvel;

class TstCampoGuiche : public QObject {
    Q_OBJECT
private slots:
    void regras_data();
    void regras();
    void titulo();
};

void TstCampoGuiche::regras_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("menos"); // after "<"
    QTest::addColumn<QString>("mais"); // after ">"
    QTest::addColumn<QString>("digitado"); // after typing it

    QTest::newRow("1") << "1"
                       << "1"
                       << "2"
                       << "1";
    QTest::newRow("2") << "2"
                       << "1"
                       << "3"
                       << "2";
    QTest::newRow("65534") << "65534"
                           << "65533"
                           << "65535"
                           << "65534";
    QTest::newRow("65535") << "65535"
                           << "65534"
                           << "65535"
                           << "65535";
    // Above the limit the functions part ways: 70000 steps down by one to 69999, does not step up,
    // and becomes 65535 when typed.
    QTest::newRow("70000") << "70000"
                           << "69999"
                           << "70000"
                           << "65535";
    // Too long for a 64-bit integer: stepping leaves the text as it is, yet typing still brings it
    // down to 65535.
    QTest::newRow("enorme") << "99999999999999999999999"
                            << "99999999999999999999999"
                            << "99999999999999999999999"
                            << "65535";
    QTest::newRow("0") << "0"
                       << "0"
                       << "0"
                       << "0";
    QTest::newRow("negativo") << "-3"
                              << "-3"
                              << "-3"
                              << "-3";
    // A step rewrites the number without its leading zeros, 007 to 6 or 8, while typing keeps
    // them.
    QTest::newRow("zeros à esquerda") << "007"
                                      << "6"
                                      << "8"
                                      << "007";
    QTest::newRow("nome") << "A"
                          << "A"
                          << "A"
                          << "A";
    QTest::newRow("nome com número") << "12B"
                                     << "12B"
                                     << "12B"
                                     << "12B";
    QTest::newRow("vazio") << ""
                           << ""
                           << ""
                           << "";
    // The leading blank keeps this from counting as a number, so it is neither stepped nor
    // trimmed.
    QTest::newRow("com branco") << " 5"
                                << " 5"
                                << " 5"
                                << " 5";
}

void TstCampoGuiche::regras()
{
    QFETCH(QString, texto);
    QFETCH(QString, menos);
    QFETCH(QString, mais);
    QFETCH(QString, digitado);
    QCOMPARE(GuicheDecrementado(texto), menos);
    QCOMPARE(GuicheIncrementado(texto), mais);
    QCOMPARE(GuicheLimitado(texto), digitado);
}

void TstCampoGuiche::titulo()
{
    QCOMPARE(TituloJanelaPrincipal(QStringLiteral("7"), QStringLiteral("ana")),
        QStringLiteral("Quorvel Cliente 3.9.1 - 7 - ana"));
    // Empty arguments keep both separators, which leaves two blanks between the dashes.
    QCOMPARE(TituloJanelaPrincipal(QString(), QString()), QStringLiteral("Quorvel Cliente 3.9.1 -  - "));
}

QTEST_GUILESS_MAIN(TstCampoGuiche)
#include "tst_campoguiche.moc"
