/*
 * Checks the texts built for a ticket menu and for the hints of one service desk. A ticket arrives
 * as a string with fields split by vertical bars, or as an empty optional when none is selected;
 * its label joins a number or name with a description fetched through a callback. The hint test
 * uses a second string format, with tagged fields. The expected texts are compared character for
 * character, blanks included.
 */
#include "app/dicasnesteguiche.h"
#include "app/legendaspopup.h"

#include <QTest>

using namespace quorvel;

namespace {

QString descricao(const QString &codigo)
{
    return codigo == QLatin1String("7") ? QStringLiteral("PREFERENCIAL") : QStringLiteral("?") + codigo;
}

} // namespace

using Opcional = std::optional<QString>;
// QVariant must know the type before a data table can carry it in a column. The macro has to stay
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Opcional)

class TstLegendasPopup : public QObject {
    Q_OBJECT
private slots:
    void semSenhaLegendasSimples();
    void comSenhaLegendas();
    void rotulo_data();
    void rotulo();
    void atendimentos_data();
    void atendimentos();
    void dicasNesteGuiche();
};

void TstLegendasPopup::semSenhaLegendasSimples()
{
    // Without a ticket the captions lose their quoted label and the ticket items are disabled,
    // even though showing names is switched on.
    const auto l = LegendasPopup::Calcular(std::nullopt, true, descricao, 2, QStringLiteral("GERAL"));
    QVERIFY(!l.itensSenhaHabilitados);
    QCOMPARE(l.AssocNomeSenha, QStringLiteral("Associar nome à senha"));
    QCOMPARE(l.ChamarSenha, QStringLiteral("Chamar senha"));
    QCOMPARE(l.ChamarSenhaSemRetirarFila, QStringLiteral("Chamar senha sem retirar da fila"));
    QCOMPARE(l.ChamarSenhaRetirarFila, QStringLiteral("Chamar senha e retirar das outras filas"));
    QCOMPARE(l.ChamarSenhaEspecial, QStringLiteral("Chamar senha e retirar das outras filas"));
    QCOMPARE(l.AlterarAtendimento, QStringLiteral("Alterar atendimento"));
    QCOMPARE(l.ExcluirSenha, QStringLiteral("Excluir senha"));
}

void TstLegendasPopup::comSenhaLegendas()
{
    // The first field is the number, the second the code for the callback and the fourth the name.
    // Since names are switched off, P012 and 7 become "P012 - PREFERENCIAL" and Maria is not used.
    const auto l = LegendasPopup::Calcular(
        QStringLiteral("P012|7|20261214090533|Maria|1"), false, descricao, 2, std::nullopt);
    QVERIFY(l.itensSenhaHabilitados);
    // Five opening texts carry two blanks before the quote.
    QCOMPARE(l.AssocNomeSenha, QStringLiteral("Associar nome à senha \"P012 - PREFERENCIAL\""));
    QCOMPARE(l.ChamarSenha, QStringLiteral("Chamar senha \"P012 - PREFERENCIAL\""));
    QCOMPARE(l.ChamarSenhaSemRetirarFila,
        QStringLiteral("Chamar senha  \"P012 - PREFERENCIAL\" sem retirar da fila"));
    QCOMPARE(l.ChamarSenhaRetirarFila,
        QStringLiteral("Chamar senha  \"P012 - PREFERENCIAL\" e retirar das outras filas"));
    QCOMPARE(l.ChamarSenhaEspecial, l.ChamarSenhaRetirarFila);
    QCOMPARE(l.AlterarAtendimento, QStringLiteral("Alterar atendimento da senha  \"P012 - PREFERENCIAL\""));
    QCOMPARE(l.ExcluirSenha, QStringLiteral("Excluir senha  \"P012 - PREFERENCIAL\""));
}

void TstLegendasPopup::rotulo_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("exibirNome");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("número") << "12|7|id|Maria|1" << false << "12 - PREFERENCIAL";
    QTest::newRow("nome associado") << "12|7|id|Maria|1" << true << "Maria - PREFERENCIAL";
    QTest::newRow("nome em branco mostra o número") << "12|7|id|   |1" << true << "12 - PREFERENCIAL";
    // With three fields there is no fourth to read, so the label must fall back to the number just
    // as it does for a blank name.
    QTest::newRow("sem campo de nome mostra o número") << "12|7|id" << true << "12 - PREFERENCIAL";
    QTest::newRow("código desconhecido") << "12|99|id||" << false << "12 - ?99";
}

void TstLegendasPopup::rotulo()
{
    QFETCH(QString, entrada);
    QFETCH(bool, exibirNome);
    QFETCH(QString, esperado);
    QCOMPARE(LegendasPopup::RotuloSenha(entrada, exibirNome, descricao), esperado);
}

void TstLegendasPopup::atendimentos_data()
{
    QTest::addColumn<int>("quantos");
    QTest::addColumn<Opcional>("selecionado");
    QTest::addColumn<QString>("reinicia");
    QTest::addColumn<bool>("impressao");
    QTest::newRow("sem atendimentos") << 0 << Opcional() << "-" << false;
    QTest::newRow("atendimento selecionado") << 2 << Opcional(QStringLiteral("GERAL")) << "GERAL" << true;
    // Printing depends on how many services exist, not on the selection: two services with none
    // selected still enable it, while the restart text falls back to "-".
    QTest::newRow("nenhum selecionado") << 2 << Opcional() << "-" << true;
}

void TstLegendasPopup::atendimentos()
{
    // QFETCH finds its column by variable name and requires the same type as addColumn, so both
    // functions must change together.
    QFETCH(int, quantos);
    QFETCH(Opcional, selecionado);
    QFETCH(QString, reinicia);
    QFETCH(bool, impressao);
    const auto l = LegendasPopup::Calcular(std::nullopt, false, descricao, quantos, selecionado);
    QCOMPARE(l.ReiniciaAtual, reinicia);
    QCOMPARE(l.impressaoHabilitada, impressao);
}

void TstLegendasPopup::dicasNesteGuiche()
{
    // The combo hint joins the four tagged values with a comma and a blank, in the order in which
    // they appear here.
    auto d = DicasNesteGuiche::Calcular(
        QStringLiteral("P012"), QStringLiteral("<sen>P012</sen><atd>GERAL</atd><id>X1</id><nme>Ana</nme>"));
    QCOMPARE(d.confirmar, QStringLiteral("Confirmar atendimento da senha P012 neste guichê"));
    QCOMPARE(d.repetir, QStringLiteral("Repetir chamado da senha P012"));
    QCOMPARE(d.combo, QStringLiteral("P012, GERAL, X1, Ana"));
    QCOMPARE(d.atendimento, QStringLiteral("GERAL"));

    // A name made of a single blank counts as absent, and its separator is dropped with it, so the
    // hint ends at X2.
    d = DicasNesteGuiche::Calcular(
        QStringLiteral("P013"), QStringLiteral("<sen>P013</sen><atd>GERAL</atd><id>X2</id><nme> </nme>"));
    QCOMPARE(d.combo, QStringLiteral("P013, GERAL, X2"));
}

QTEST_GUILESS_MAIN(TstLegendasPopup)
#include "tst_legendaspopup.moc"
