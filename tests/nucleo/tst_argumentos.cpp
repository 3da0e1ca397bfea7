/*
 * Turns lists of command-line words into Argumentos values and compares the fields and
 * user-visible texts with what the client promises. Qt Test runs ler() and acao() once per row of
 * the table built by the slot of the same name ending in _data, and both feed the row to
 * Argumentos::Ler. The column names declared there have to match the strings given to QFETCH and
 * QTEST, which look values up by name at run time. textos() needs no table, as it compares fixed
 * strings.
 */
#include "app/argumentos.h"

#include <QTest>

using namespace quorvel;

class TstArgumentos : public QObject {
    Q_OBJECT
private slots:
    void ler_data();
    void ler();
    void acao_data();
    void acao();
    void textos();
};

void TstArgumentos::ler_data()
{
    // Rows are filled by position, and the four flags share one type, so swapping two of them in a
    // row still compiles. The order is portavel, cartorio, ajuda, versao.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("portavel");
    QTest::addColumn<bool>("cartorio");
    QTest::addColumn<bool>("ajuda");
    QTest::addColumn<bool>("versao");
    QTest::addColumn<QStringList>("desconhecidos");
    QTest::newRow("nenhum") << QStringList() << false << false << false << false << QStringList();
    QTest::newRow("portavel") << QStringList { "portavel" } << true << false << false << false
                              << QStringList();
    // Case and surrounding blanks do not matter for a known word, and a word nobody knows does not
    // stop the reading: "x" is just collected.
    QTest::newRow("maiúsculas e brancos")
        << QStringList { "  PORTAVEL ", "x" } << true << false << false << false << QStringList { "x" };
    // Unknown words keep their input order, with the recognised one taken out from between them.
    QTest::newRow("qualquer posição") << QStringList { "a", "b", "Cartorio", "c" } << false << true << false
                                      << false << QStringList { "a", "b", "c" };
    QTest::newRow("os dois") << QStringList { "cartorio", "portavel" } << true << true << false << false
                             << QStringList();
    // A word has to match whole: a longer word, added hyphens or an accent makes it unknown.
    QTest::newRow("parecidos ignorados")
        << QStringList { "portavel2", "--portavel", "cartório" } << false << false << false << false
        << QStringList { "portavel2", "--portavel", "cartório" };
    QTest::newRow("brancos não contam")
        << QStringList { "", "  " } << false << false << false << false << QStringList();
    QTest::newRow("--help") << QStringList { "portavel", "--help" } << true << false << true << false
                            << QStringList();
    QTest::newRow("-h") << QStringList { "-h" } << false << false << true << false << QStringList();
    QTest::newRow("--version") << QStringList { "--version" } << false << false << false << true
                               << QStringList();
}

void TstArgumentos::ler()
{
    QFETCH(QStringList, args);
    const Argumentos a = Argumentos::Ler(args);
    QTEST(a.portavel, "portavel");
    QTEST(a.cartorio, "cartorio");
    QTEST(a.ajuda, "ajuda");
    QTEST(a.versao, "versao");
    QTEST(a.desconhecidos, "desconhecidos");
}

void TstArgumentos::acao_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("pedir");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("portavel");
    QTest::addColumn<QStringList>("desconhecidos");
    QTest::newRow("sem") << QStringList { "portavel" } << false << QString() << true << QStringList {};
    QTest::newRow("nome depois") << QStringList { "--acao", "chamar" } << true << "chamar" << false
                                 << QStringList {};
    QTest::newRow("com igual") << QStringList { "--acao=repetir" } << true << "repetir" << false
                               << QStringList {};
    QTest::newRow("brancos") << QStringList { " --acao ", " exibir " } << true << "exibir" << false
                             << QStringList {};
    // Both this row and "sem" expect no name; pedir is what tells an option without its name from
    // no option at all.
    QTest::newRow("sem nome") << QStringList { "--acao" } << true << QString() << false << QStringList {};
    // The name after "--acao" is the name, whatever it reads as.
    QTest::newRow("nome que é argumento")
        << QStringList { "--acao", "portavel" } << true << "portavel" << false << QStringList {};
    // As "-acao" is not the option, it does not consume the next word, so "chamar" ends among the
    // unknown ones too.
    QTest::newRow("só com dois hífens") << QStringList { "-acao", "chamar", "acao" } << false << QString()
                                        << false << QStringList { "-acao", "chamar", "acao" };
}

void TstArgumentos::acao()
{
    QFETCH(QStringList, args);
    const Argumentos a = Argumentos::Ler(args);
    QTEST(a.pedirAcao, "pedir");
    QTEST(a.acao, "acao");
    QTEST(a.portavel, "portavel");
    QTEST(a.desconhecidos, "desconhecidos");
}

void TstArgumentos::textos()
{
    // The version number is part of the expected text, while the build number comes from the
    // caller.
    QCOMPARE(Argumentos::TextoVersao(QStringLiteral("57")),
        QStringLiteral("Quorvel Cliente 3.9.1 (construção 57)\n"));
    const QString ajuda = Argumentos::TextoAjuda();
    QVERIFY(ajuda.startsWith(QStringLiteral("Uso: quorvel-cliente [portavel] [cartorio]\n")));
    QVERIFY(ajuda.contains(QStringLiteral("--version")));
    // The longer hint appears because the word without hyphens, in any case, is a real argument;
    // the quoted word keeps the user's spelling. "-x" resembles none and gets the pointer to
    // --help.
    QCOMPARE(Argumentos::AvisoDesconhecido(QStringLiteral("--Portavel")),
        QStringLiteral("Argumento desconhecido ignorado: \"--Portavel\"; sem traços, \"portavel\" guarda os "
                       "dados na pasta do programa."));
    QCOMPARE(Argumentos::AvisoDesconhecido(QStringLiteral("-x")),
        QStringLiteral("Argumento desconhecido ignorado: \"-x\" (veja --help)."));
    QVERIFY(ajuda.contains(QStringLiteral("--acao chamar|repetir|ausente|confirmar|exibir")));
}

QTEST_GUILESS_MAIN(TstArgumentos)
#include "tst_argumentos.moc"
