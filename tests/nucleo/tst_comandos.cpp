/*
 * Pins the exact text the command builders produce, down to element order and empty elements. Two
 * formats are covered: tagged commands, built by ComandoTag as a cmd element that opens with des,
 * and delimited ones, built by ComandoDelimitado as QV@CMD followed by fields that end in
 * semicolons. An IdentificacaoGuiche supplies operator, desk and desk label to the tagged
 * builders, and the command decides which of these are written and where. A further test feeds
 * built text back through the codec helpers, so writing and reading are held to the same format.
 */
#include "link/codec.h"
#include "link/comandodelimitado.h"
#include "link/comandos.h"
#include "link/comandotag.h"
#include "link/elementos.h"

#include <QtTest>

using namespace quorvel;

// Desk 3, operator ANA, the default desk label.
static const IdentificacaoGuiche Ana { QStringLiteral("ANA"), QStringLiteral("3"), QStringLiteral("GUICHÊ") };

class TstComandos : public QObject {
    Q_OBJECT
private slots:
    // Every form of the command table, element by element.
    void formas_data()
    {
        QTest::addColumn<QString>("obtido");
        QTest::addColumn<QString>("esperado");
        // The mark is a minus sign in front of the desk, so 3 becomes -3. Marking happens before
        // the builder is called: rows that pass Ana directly expect a plain 3 from the same
        // builders.
        const IdentificacaoGuiche marcada = Ana.marcada(true);

        QTest::newRow("prx typed number") << ComandoChamarNumero(marcada, "15", "1")
                                          << "<cmd><des>prx</des><sen>15</sen><ope>ANA</ope><txt_gch>GUICHÊ</"
                                             "txt_gch><gch>-3</gch><atd>1</atd></cmd>";
        // Calling the next ticket leaves out sen altogether, whereas the chosen-ticket forms below
        // send it empty.
        QTest::newRow("prx next") << ComandoChamarProxima(Ana, "1")
                                  << "<cmd><des>prx</des><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch>"
                                     "<atd>1</atd></cmd>";
        // Several services become repeated atd elements in list order, with no mul element, unlike
        // the enc and imp forms.
        QTest::newRow("prx several services") << ComandoChamarProximaAtendimentos(marcada, { "1", "2" })
                                              << "<cmd><des>prx</des><ope>ANA</ope><txt_gch>GUICHÊ</"
                                                 "txt_gch><gch>-3</gch><atd>1</atd><atd>2</atd></cmd>";
        QTest::newRow("prx chosen rem 3")
            << ComandoChamarSenha(marcada, Retirada::EstaSenha, "1", "ABC123", "1")
            << "<cmd><des>prx</des><sen></sen><rem>3</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>-3</"
               "gch>"
               "<atd>1</atd><id>ABC123</id><rtd>1</rtd></cmd>";
        // EstaSenha writes rtd even when the argument is left out, so the element arrives empty
        // instead of vanishing.
        QTest::newRow("prx chosen rem 3, empty rtd")
            << ComandoChamarSenha(Ana, Retirada::EstaSenha, "GERAL", "I")
            << "<cmd><des>prx</des><sen></sen><rem>3</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch>"
               "<atd>GERAL</atd><id>I</id><rtd></rtd></cmd>";
        // With rem 0 the last argument is dropped: "ignored" appears nowhere in the text.
        QTest::newRow("prx chosen rem 0")
            << ComandoChamarSenha(Ana, Retirada::SemRetirar, "GERAL", "I", "ignored")
            << "<cmd><des>prx</des><sen></sen><rem>0</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch>"
               "<atd>GERAL</atd><id>I</id></cmd>";
        QTest::newRow("prx chosen rem 2")
            << ComandoChamarSenha(Ana, Retirada::RetirarOutrasFilas, "GERAL", "I")
            << "<cmd><des>prx</des><sen></sen><rem>2</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch>"
               "<atd>GERAL</atd><id>I</id></cmd>";
        // No txt_gch is expected with an empty label here; rep for the button box below leaves it
        // out even though Ana has one.
        QTest::newRow("prx button box") << ComandoChamarProximaBotoeira({ "ANA", "5", {} }, "2")
                                        << "<cmd><des>prx</des><ope>ANA</ope><gch>5</gch><atd>2</atd></cmd>";

        // In rep the desk comes before its label, in prx the label comes first. The order belongs
        // to the command, so changing one builder to match another would alter the text sent.
        QTest::newRow("rep") << ComandoRepetir(Ana, "GERAL")
                             << "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><txt_gch>GUICHÊ</txt_gch>"
                                "<atd>GERAL</atd></cmd>";
        QTest::newRow("rep desk call")
            << ComandoRepetirSenha(Ana, "I", "GERAL")
            << "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><txt_gch>GUICHÊ</txt_gch>"
               "<id>I</id><atd>GERAL</atd></cmd>";
        QTest::newRow("rep button box") << ComandoRepetirBotoeira(Ana, "2")
                                        << "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><atd>2</atd></cmd>";

        // The counter value is passed through untrimmed, here with its leading space.
        QTest::newRow("rst one") << ComandoReiniciarContador(Ana, "GERAL",
            " 7") << "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>GERAL</atd><sen> 7</sen></cmd>";
        // Resetting several counters ends with one empty sen after the whole atd list.
        QTest::newRow("rst all") << ComandoReiniciarContadores(Ana, { "1", "2" })
                                 << "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>1</atd><atd>2</atd>"
                                    "<sen></sen></cmd>";
        QTest::newRow("rst button box") << ComandoReiniciarContadorBotoeira(Ana, "2")
                                        << "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>2</atd></cmd>";

        // The service goes out twice, as a code in cod_atd and as a name in atd.
        QTest::newRow("aus") << ComandoAusente(Ana, "12", "I", "1", "GERAL")
                             << "<cmd><des>aus</des><ope>ANA</ope><gch>3</gch><sen>12</sen><id>I</id>"
                                "<cod_atd>1</cod_atd><atd>GERAL</atd></cmd>";
        QTest::newRow("alt") << ComandoAlterarAtendimento(Ana, "12", "I", "2", "PREFERENCIAL")
                             << "<cmd><des>alt</des><ope>ANA</ope><gch>3</gch><sen>12</sen><id>I</id>"
                                "<cod_atd>2</cod_atd><atd>PREFERENCIAL</atd></cmd>";
        // An empty name still writes its nme element, and the number 3 becomes the text of clas.
        QTest::newRow("con") << ComandoConfirmar(Ana, "12", "GERAL", "1", "", "I", 3, "ABCDEF0123456789")
                             << "<cmd><des>con</des><sen>12</sen><ope>ANA</ope><gch>3</gch><atd>GERAL</atd>"
                                "<cod_atd>1</cod_atd><nme></nme><id>I</id><clas>3</clas>"
                                "<con>ABCDEF0123456789</con></cmd>";
        // A false flag leaves out mul, while the empty con is still written.
        QTest::newRow("enc one")
            << ComandoEncaminhar(Ana, "12", "Maria", "I", "", false, { "2" })
            << "<cmd><des>enc</des><sen>12</sen><ope>ANA</ope><gch>3</gch><nme>Maria</nme>"
               "<id>I</id><con></con><cod_atd>2</cod_atd></cmd>";
        // The true flag adds mul with value 1, placed before the codes here but after them in imp.
        QTest::newRow("enc several")
            << ComandoEncaminhar(Ana, "12", "", "I", "C", true, { "2", "5" })
            << "<cmd><des>enc</des><sen>12</sen><ope>ANA</ope><gch>3</gch><nme></nme>"
               "<id>I</id><con>C</con><mul>1</mul><cod_atd>2</cod_atd>"
               "<cod_atd>5</cod_atd></cmd>";

        // The service fields are built first and inserted as ready text between nme and prn, so
        // CamposServicoImpressao settles both atd and mul.
        QTest::newRow("imp print") << ComandoImprimirSenha(
            Ana, "0", "", CamposServicoImpressao({ "2" }, false), 1)
                                   << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>0</sen><nme></nme>"
                                      "<atd>2</atd><prn>1</prn></cmd>";
        QTest::newRow("imp print several")
            << ComandoImprimirSenha(Ana, "8", "José", CamposServicoImpressao({ "1", "3" }, true), 0)
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>8</sen><nme>José</nme>"
               "<atd>1</atd><atd>3</atd><mul>1</mul><prn>0</prn></cmd>";
        // A bare code gets its atd element from CamposServicoDeTexto, and -1 goes out in prn as it
        // is.
        QTest::newRow("imp bare code")
            << ComandoImprimirSenha(Ana, "0", "", CamposServicoDeTexto("2"), -1)
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>0</sen><nme></nme>"
               "<atd>2</atd><prn>-1</prn></cmd>";
        // Same des as printing, but atd comes before nme and neither sen nor prn is written.
        QTest::newRow("imp name") << ComandoImportarNome(Ana, "GERAL", "Maria")
                                  << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><atd>GERAL</atd>"
                                     "<nme>Maria</nme></cmd>";
        // One full command per pair, with nothing between them; the closing cmd is the boundary.
        // An empty list gives empty text.
        QTest::newRow("imp names back to back")
            << ComandosImportarNomes(Ana, { { "GERAL", "Maria" }, { "PREFERENCIAL", "João" } })
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><atd>GERAL</atd><nme>Maria</nme></cmd>"
               "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><atd>PREFERENCIAL</atd><nme>João</nme></cmd>";
        QTest::newRow("imp names none") << ComandosImportarNomes(Ana, {}) << "";
        QTest::newRow("imp button box") << ComandoImprimirBotoeira({ "ANA", "5", {} }, "2", 1)
                                        << "<cmd><des>imp</des><ope>ANA</ope><gch>5</gch><atd>2</atd>"
                                           "<prn>1</prn></cmd>";

        QTest::newRow("blq") << ComandoBloquearImpressao(Ana, { "1", "2" })
                             << "<cmd><des>blq</des><ope>ANA</ope><gch>3</gch><atd>1</atd><atd>2</atd></cmd>";
        QTest::newRow("dbq") << ComandoDesbloquearImpressao(Ana, { "1" })
                             << "<cmd><des>dbq</des><ope>ANA</ope><gch>3</gch><atd>1</atd></cmd>";
        QTest::newRow("let") << ComandoLetreiro(Ana,
            "Bem-vindo") << "<cmd><des>let</des><ope>ANA</ope><gch>3</gch><let_txt>Bem-vindo</let_txt></cmd>";
        QTest::newRow("let empty") << ComandoLetreiro(
            Ana, "") << "<cmd><des>let</des><ope>ANA</ope><gch>3</gch><let_txt></let_txt></cmd>";
        QTest::newRow("res") << ComandoReiniciarServidor(Ana)
                             << "<cmd><des>res</des><ope>ANA</ope><gch>3</gch></cmd>";
        QTest::newRow("off") << ComandoDesligarServidor(Ana)
                             << "<cmd><des>off</des><ope>ANA</ope><gch>3</gch></cmd>";
        QTest::newRow("vlce") << ComandoExecutarVlc(Ana)
                              << "<cmd><des>vlce</des><ope>ANA</ope><gch>3</gch></cmd>";
        QTest::newRow("vlcp") << ComandoPararVlc(Ana)
                              << "<cmd><des>vlcp</des><ope>ANA</ope><gch>3</gch></cmd>";
        QTest::newRow("vid") << ComandoPausarVideo(Ana)
                             << "<cmd><des>vid</des><ope>ANA</ope><gch>3</gch></cmd>";
        QTest::newRow("prg") << ComandoPararPrograma(Ana)
                             << "<cmd><des>prg</des><ope>ANA</ope><gch>3</gch></cmd>";

        // The delimited rows start here. ATD, DEL and ASC end in the %FDM% terminator, CST does
        // not.
        QTest::newRow("ATD") << ComandoPedirAtendimentos("3") << "QV@CMD;ATD;3;%FDM%";
        QTest::newRow("CST") << ComandoConsultarUltimaSenha("3") << "QV@CMD;CST;3;";
        // The empty name keeps its semicolon: without it ope would move up from the eighth field
        // to the seventh.
        QTest::newRow("DEL") << ComandoExcluirSenha("3", "12", "1", "I", "", "ANA")
                             << "QV@CMD;DEL;3;12;1;I;;<ope>ANA</ope>%FDM%";
        QTest::newRow("ASC") << ComandoAssociarNome("3", "12", "1", "I", "Maria Silva", "ANA")
                             << "QV@CMD;ASC;3;12;1;I;Maria Silva;<ope>ANA</ope>%FDM%";
        QTest::newRow("desk kept as stored") << ComandoPedirAtendimentos(" 3 ") << "QV@CMD;ATD; 3 ;%FDM%";
    }
    void formas()
    {
        QFETCH(QString, obtido);
        QFETCH(QString, esperado);
        QCOMPARE(obtido, esperado);
    }

    void guicheMarcado()
    {
        QCOMPARE(GuicheMarcado("3", true), QStringLiteral("-3"));
        QCOMPARE(GuicheMarcado("3", false), QStringLiteral("3"));
        // The minus goes in front of the raw text, with no trimming and no number parsing.
        QCOMPARE(GuicheMarcado(" B ", true), QStringLiteral("- B "));
        const IdentificacaoGuiche m = Ana.marcada(true);
        // Marking returns a changed identity and leaves Ana at desk 3, with operator and label
        // carried over.
        QCOMPARE(m.gch, QStringLiteral("-3"));
        QCOMPARE(m.ope, Ana.ope);
        QCOMPARE(m.txt_gch, Ana.txt_gch);
        QCOMPARE(Ana.marcada(false).gch, QStringLiteral("3"));
        // Only the calls carry the mark; the same identity in another command does not.
        QVERIFY(ComandoChamarProxima(m, "1").contains("<gch>-3</gch>"));
        QVERIFY(ComandoRepetir(Ana, "1").contains("<gch>3</gch>"));
    }

    void camposServico()
    {
        QCOMPARE(CamposServicoImpressao({}, false), QString());
        QCOMPARE(CamposServicoImpressao({ "1", "3" }, true),
            QStringLiteral("<atd>1</atd><atd>3</atd><mul>1</mul>"));
        // A plain code gets wrapped, while text that already opens with the tag comes back
        // unchanged, even without a closing as in the last case.
        QCOMPARE(CamposServicoDeTexto("2"), QStringLiteral("<atd>2</atd>"));
        QCOMPARE(
            CamposServicoDeTexto("<atd>1</atd><mul>1</mul>"), QStringLiteral("<atd>1</atd><mul>1</mul>"));
        QCOMPARE(CamposServicoDeTexto("<atd>1"), QStringLiteral("<atd>1"));
    }

    // What the builders write reads back with the codec's own helpers.
    void idaEVolta()
    {
        // The two commands are joined without a separator, so ExtrairComandos has to find the
        // boundary itself.
        const QString texto = ComandoEncaminhar(Ana, "12", "Maria", "I", "C", true, { "2", "5" })
            + ComandoConfirmar(Ana, "13", "GERAL", "1", "", "J", 4, "X");
        const QStringList corpos = ExtrairComandos(texto);
        QCOMPARE(corpos.size(), 2);
        QCOMPARE(ExtrairTag("des", corpos.at(0)), QStringLiteral("enc"));
        // Both repeated values must come back in order; ExtrairTag would give just the first.
        QCOMPARE(ExtrairElementosRemovendo("cod_atd", corpos.at(0)), (QStringList { "2", "5" }));
        QCOMPARE(ExtrairTag("clas", corpos.at(1)), QStringLiteral("4"));
        // Fields count from 1 with QV@CMD as the first, then DEL, 3, 12, 1 and I, which puts the
        // name at 7.
        QCOMPARE(
            ExtrairCampo(ComandoExcluirSenha("3", "12", "1", "I", "N", "ANA"), 7, ';'), QStringLiteral("N"));
    }

    void construtores()
    {
        QCOMPARE(ElementoTag(QLatin1String("nme"), ""), QStringLiteral("<nme></nme>"));
        QCOMPARE(ComandoTag("x").texto(), QStringLiteral("<cmd><des>x</des></cmd>"));
        // An empty list adds nothing at all, but an empty value still writes its element.
        QCOMPARE(ComandoTag("x").elementos(QLatin1String("a"), {}).elemento(QLatin1String("b"), "").texto(),
            QStringLiteral("<cmd><des>x</des><b></b></cmd>"));
        QCOMPARE(ComandoDelimitado("X").semTerminador(), QStringLiteral("QV@CMD;X;"));
        // A campo call ends its value with one semicolon, so the empty first field shows as two in
        // a row.
        QCOMPARE(
            ComandoDelimitado("X").campo("").campo("a").comTerminador(), QStringLiteral("QV@CMD;X;;a;%FDM%"));
    }
};

QTEST_GUILESS_MAIN(TstComandos)
#include "tst_comandos.moc"
