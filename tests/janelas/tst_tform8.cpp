// TForm8, the print-at-server window, driven by its keys against a scripted server.
#include "bancadaligacao.h"
#include "ui/tform8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace quorvel;

namespace {

const QByteArray Marcador("<cmd><des>marcador</des></cmd>");

bool enviarMarcador(BancadaLigacao &b)
{
    if (!b.cliente->transporte().EnviarComando(QString::fromLatin1(Marcador), false))
        return false;
    return QTest::qWaitFor([&b] { return b.servidor->recebido.endsWith(Marcador); }, 5000);
}

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

void gravar(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

QStringList itens(const QComboBox *c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

} // namespace

class TstTForm8 : public QObject {
    Q_OBJECT

private slots:
    void exibirEImprimir()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(b.conectarPronto(QStringLiteral("3|1=GERAL|2=PREFERENCIAL|3=CAIXA|")));
        c.servidor().setImpressorasServidor({ "BALCAO", "TRIAGEM" });
        Ajustar(c, [&](TConfiguracao &v) { v.impressora_servidor = 1; });
        Ajustar(c, [&](TConfiguracao &v) { v.auto_incrementar_senha_impressa = true; });
        gravar(c.impressao().ArquivoNomes(), "Maria\nJosé\n");
        gravar(c.impressao().ArquivoSenhaImpressa(), "41\n");
        b.servidor->recebido.clear();

        TForm8 j(c);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.ListBoxAtendimento->count(), 3);
        QCOMPARE(j.ListBoxAtendimento->item(2)->text(), QStringLiteral("CAIXA"));
        QCOMPARE(j.ListBoxAtendimento->currentRow(), 0);
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 41);
        QCOMPARE(itens(j.ComboBoxNomeAssociado), QStringList({ "Maria", "José" }));
        QCOMPARE(j.ComboBoxNomeAssociado->currentText(), QString());
        QCOMPARE(itens(j.ComboBoxImpressoraServidor), QStringList({ "BALCAO", "TRIAGEM" }));
        QCOMPARE(j.ComboBoxImpressoraServidor->currentIndex(), 1);
        QVERIFY(j.CheckBoxAutoIncrementarSenhaImpressa->isChecked());
        QVERIFY(!j.CheckBoxMultiplasFilas->isChecked());

        // F8 last, F6 previous: PREFERENCIAL. F10 to the name box, a name, F9.
        QTest::keyRelease(j.ListBoxAtendimento, Qt::Key_F8);
        QCOMPARE(j.ListBoxAtendimento->currentRow(), 2);
        QTest::keyRelease(j.ListBoxAtendimento, Qt::Key_F6);
        QCOMPARE(j.ListBoxAtendimento->currentRow(), 1);
        QTest::keyRelease(j.ListBoxAtendimento, Qt::Key_F10);
        j.ComboBoxNomeAssociado->setEditText(QStringLiteral("Carla"));
        QTest::keyRelease(j.ComboBoxNomeAssociado->lineEdit(), Qt::Key_F9);
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido,
            QByteArray(
                "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>41</sen><nme>Carla</nme><atd>2</atd>"
                "<prn>1</prn></cmd>")
                + Marcador);
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 42);
        QCOMPARE(ler(c.impressao().ArquivoSenhaImpressa()), QByteArray("42\n"));
        QCOMPARE(ler(c.impressao().ArquivoNomes()), QByteArray("Maria\nJosé\nCarla\n"));
        QCOMPARE(j.ComboBoxNomeAssociado->currentText(), QString());

        // "Múltiplas filas": the setting follows, several rows go in one ticket.
        b.servidor->recebido.clear();
        j.CheckBoxMultiplasFilas->setChecked(true);
        QVERIFY(c.configuracao().Valores().multiplas_filas);
        j.CheckBoxAutoIncrementarSenhaImpressa->setChecked(false);
        QVERIFY(!c.configuracao().Valores().auto_incrementar_senha_impressa);
        j.ListBoxAtendimento->clearSelection();
        j.ListBoxAtendimento->item(2)->setSelected(true);
        j.ListBoxAtendimento->item(0)->setSelected(true);
        j.ComboBoxImpressoraServidor->setCurrentIndex(0);
        QCOMPARE(c.configuracao().Valores().impressora_servidor, qint16(0));
        QTest::keyRelease(&j, Qt::Key_F9);
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido,
            QByteArray("<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>42</sen><nme></nme><atd>1</"
                       "atd><atd>3</atd>"
                       "<mul>1</mul><prn>0</prn></cmd>")
                + Marcador);
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 0);

        // "Limpar nomes", then F4 closes.
        j.MenuItemLimparNomesClick();
        QCOMPARE(j.ComboBoxNomeAssociado->count(), 0);
        QCOMPARE(ler(c.impressao().ArquivoNomes()), QByteArray());
        QTest::keyRelease(j.SpinEditSenhaImpressa, Qt::Key_F4);
        QVERIFY(!j.isVisible());
    }

    // A print that does not leave keeps the number and the name typed.
    void semConexaoNadaMuda()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        c.servidor().setAtendimentosServidor({ "1=GERAL" });
        Ajustar(c, [&](TConfiguracao &v) { v.auto_incrementar_senha_impressa = true; });
        gravar(c.impressao().ArquivoSenhaImpressa(), "7\n");
        TForm8 j(c);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.ComboBoxNomeAssociado->setEditText(QStringLiteral("Carla"));
        j.BitBtnImprimirSenhaServidor->click();
        QCOMPARE(b.dialogos.avisos, QStringList { "É necessário conectar-se ao servidor primeiro." });
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 7);
        QCOMPARE(j.ComboBoxNomeAssociado->currentText(), QStringLiteral("Carla"));
        QCOMPARE(ler(c.impressao().ArquivoSenhaImpressa()), QByteArray("7\n"));
        QCOMPARE(ler(c.impressao().ArquivoNomes()), QByteArray("(ausente)"));
    }
};

QTEST_MAIN(TstTForm8)
#include "tst_tform8.moc"
