// TForm8, the print-at-server window, driven by its keys against a scripted server.
#include "bancadaligacao.h"
#include "ui/tform8.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace quorvel;

namespace {

// The marker tells a missing file from an empty one. Clearing the names must leave an empty file,
// while a print that was not sent must not create one.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

// The QFile destructor closes and flushes the file on return, so the data is on disk before a form
// reads it. A failed open is recorded but returns from this helper only.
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

// Each test builds its own BancadaLigacao, so configuration, files and received bytes are not
// shared between them.
class TstTForm8 : public QObject {
    Q_OBJECT

private slots:
    void exibirEImprimir()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // The list names three services as number=name pairs, which become the three rows checked
        // below.
        QVERIFY(b.conectarPronto(QStringLiteral("3|1=GERAL|2=PREFERENCIAL|3=CAIXA|")));
        c.servidor().setImpressorasServidor({ "BALCAO", "TRIAGEM" });
        Ajustar(c, [&](TConfiguracao &v) { v.impressora_servidor = 1; });
        Ajustar(c, [&](TConfiguracao &v) { v.auto_incrementar_senha_impressa = true; });
        // Both files are written before the window is created, since it shows their contents when
        // it opens.
        gravar(c.impressao().ArquivoNomes(), "Maria\nJosé\n");
        gravar(c.impressao().ArquivoSenhaImpressa(), "41\n");
        // Drops the bytes of the connection phase, so the comparison below covers just what the
        // print sends.
        b.servidor->recebido.clear();

        TForm8 j(c);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.ListBoxAtendimento->count(), 3);
        QCOMPARE(j.ListBoxAtendimento->item(2)->text(), QStringLiteral("CAIXA"));
        QCOMPARE(j.ListBoxAtendimento->currentRow(), 0);
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 41);
        QCOMPARE(itens(j.ComboBoxNomeAssociado), QStringList({ "Maria", "José" }));
        // The stored names fill the list, but none of them is preselected.
        QCOMPARE(j.ComboBoxNomeAssociado->currentText(), QString());
        QCOMPARE(itens(j.ComboBoxImpressoraServidor), QStringList({ "BALCAO", "TRIAGEM" }));
        // Index 1 comes from the impressora_servidor setting and selects TRIAGEM.
        QCOMPARE(j.ComboBoxImpressoraServidor->currentIndex(), 1);
        QVERIFY(j.CheckBoxAutoIncrementarSenhaImpressa->isChecked());
        QVERIFY(!j.CheckBoxMultiplasFilas->isChecked());

        // F8 last, F6 previous: PREFERENCIAL. F10 to the name box, a name, F9.
        QTest::keyRelease(j.ListBoxAtendimento, Qt::Key_F8);
        // The shortcuts are sent as key releases, because that is the event the window acts on.
        QCOMPARE(j.ListBoxAtendimento->currentRow(), 2);
        QTest::keyRelease(j.ListBoxAtendimento, Qt::Key_F6);
        QCOMPARE(j.ListBoxAtendimento->currentRow(), 1);
        QTest::keyRelease(j.ListBoxAtendimento, Qt::Key_F10);
        j.ComboBoxNomeAssociado->setEditText(QStringLiteral("Carla"));
        // Sent to the combo box's inner line edit, where the focus would be while typing; the
        // shortcut has to work from there too.
        QTest::keyRelease(j.ComboBoxNomeAssociado->lineEdit(), Qt::Key_F9);
        QVERIFY(enviarMarcador(b));
        // Row 1 is PREFERENCIAL, sent as service number 2, while the printer goes out as its
        // zero-based index 1. The expected bytes end with the marker, so a duplicate or extra
        // command before it would fail the comparison.
        QCOMPARE(b.servidor->recebido,
            QByteArray(
                "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>41</sen><nme>Carla</nme><atd>2</atd>"
                "<prn>1</prn></cmd>")
                + Marcador);
        // With auto-increment on, a sent print moves 41 to 42 on screen and in the file, adds the
        // new name to the stored list and empties the name box.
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
        // Rows are selected in the order 2, 0, after dropping the earlier selection, yet the
        // command lists services 1 and 3: the order sent is that of the rows, not of the
        // selection.
        j.ListBoxAtendimento->clearSelection();
        j.ListBoxAtendimento->item(2)->setSelected(true);
        j.ListBoxAtendimento->item(0)->setSelected(true);
        j.ComboBoxImpressoraServidor->setCurrentIndex(0);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(c.configuracao().Valores().impressora_servidor, qint16(0));
        QTest::keyRelease(&j, Qt::Key_F9);
        QVERIFY(enviarMarcador(b));
        // An empty name still produces its tag, and the several services go in one command with
        // mul set to 1.
        QCOMPARE(b.servidor->recebido,
            QByteArray("<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>42</sen><nme></nme><atd>1</"
                       "atd><atd>3</atd>"
                       "<mul>1</mul><prn>0</prn></cmd>")
                + Marcador);
        // With auto-increment off, a sent print resets the number to 0 instead of moving 42 to 43.
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 0);

        // "Limpar nomes", then F4 closes.
        j.MenuItemLimparNomesClick();
        QCOMPARE(j.ComboBoxNomeAssociado->count(), 0);
        QCOMPARE(ler(c.impressao().ArquivoNomes()), QByteArray());
        QTest::keyRelease(j.SpinEditSenhaImpressa, Qt::Key_F4);
        QVERIFY(!j.isVisible());
    }

    // F4 closes the window from any control: its press opens no combo box's
    // list (which would take the release and keep the window open).
    void f4FechaDeQualquerControle_data()
    {
        // The empty name stands for the name box's inner line edit, which the test reaches through
        // the combo box instead of by object name.
        QTest::addColumn<QString>("controle");
        QTest::newRow("impressora no servidor") << "ComboBoxImpressoraServidor";
        QTest::newRow("nome associado") << "ComboBoxNomeAssociado";
        QTest::newRow("texto do nome associado") << "";
        QTest::newRow("atendimentos") << "ListBoxAtendimento";
        QTest::newRow("número da senha") << "SpinEditSenhaImpressa";
    }
    void f4FechaDeQualquerControle()
    {
        QFETCH(QString, controle);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        c.servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        c.servidor().setImpressorasServidor({ "BALCAO", "TRIAGEM" });
        TForm8 j(c);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QWidget *alvo
            = controle.isEmpty() ? j.ComboBoxNomeAssociado->lineEdit() : j.findChild<QWidget *>(controle);
        QVERIFY(alvo);
        alvo->setFocus();
        // Press and release are sent separately so the state between them can be inspected: no
        // popup may be open and the window must still be visible.
        QTest::keyPress(alvo, Qt::Key_F4);
        const QWidget *aberta = QApplication::activePopupWidget();
        const bool visivelDepoisDaPressao = j.isVisible();
        // A popup is closed before the release and reported only afterwards, so a failed check
        // does not leave it open for the next data row.
        if (aberta)
            const_cast<QWidget *>(aberta)->close();
        QTest::keyRelease(alvo, Qt::Key_F4);
        // On failure the message gives the class of the popup that opened.
        QVERIFY2(!aberta, aberta ? aberta->metaObject()->className() : "");
        QVERIFY(visivelDepoisDaPressao);
        QVERIFY(!j.isVisible());
    }

    // "Limpar nomes" is in the name box's own menu too, beside its edit items.
    void limparNomesNoMenuDoNome()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        c.servidor().setAtendimentosServidor({ "1=GERAL" });
        gravar(c.impressao().ArquivoNomes(), "Maria\nJosé\n");
        TForm8 j(c);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.ComboBoxNomeAssociado->count(), 2);
        QLineEdit *nome = j.ComboBoxNomeAssociado->lineEdit();
        // Unfinished text in the box lets the final check prove that clearing the names also
        // clears what was typed.
        nome->setText(QStringLiteral("Car"));
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(4, 4), nome->mapToGlobal(QPoint(4, 4)));
        // sendEvent() delivers the request synchronously, so the menu is already the active popup
        // on the next line.
        QApplication::sendEvent(nome, &pedido);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *limpar = nullptr;
        QStringList itens;
        // Collects the visible labels for the failure message and finds the action by object name,
        // leaving its caption to a separate check.
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                itens << a->text();
            if (a->objectName() == QLatin1String("MenuItemLimparNomes"))
                limpar = a;
        }
        // The action is run and the menu closed before the assertions, since a failing one returns
        // at once and would leave the popup open.
        if (limpar)
            limpar->trigger();
        menu->close();
        QVERIFY2(limpar, qPrintable(itens.join(QLatin1String(" | "))));
        QVERIFY(itens.size() > 1); // the edit items stay
        QCOMPARE(itens.constLast(), QStringLiteral("Limpar nomes"));
        QCOMPARE(j.ComboBoxNomeAssociado->count(), 0);
        QCOMPARE(j.ComboBoxNomeAssociado->currentText(), QString());
        QCOMPARE(ler(c.impressao().ArquivoNomes()), QByteArray());
    }

    // A print that does not leave keeps the number and the name typed.
    void semConexaoNadaMuda()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        c.servidor().setAtendimentosServidor({ "1=GERAL" });
        // Auto-increment is on so that an unchanged 7 shows the number advances only after a
        // successful send, not on the click alone.
        Ajustar(c, [&](TConfiguracao &v) { v.auto_incrementar_senha_impressa = true; });
        gravar(c.impressao().ArquivoSenhaImpressa(), "7\n");
        TForm8 j(c);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.ComboBoxNomeAssociado->setEditText(QStringLiteral("Carla"));
        // The bench is not connected in this test, so the click ends in the warning checked below.
        j.BitBtnImprimirSenhaServidor->click();
        QCOMPARE(b.dialogos.avisos, QStringList { "É necessário conectar-se ao servidor primeiro." });
        QCOMPARE(j.SpinEditSenhaImpressa->value(), 7);
        QCOMPARE(j.ComboBoxNomeAssociado->currentText(), QStringLiteral("Carla"));
        QCOMPARE(ler(c.impressao().ArquivoSenhaImpressa()), QByteArray("7\n"));
        // The marker shows that the typed name was not stored: the names file does not even exist.
        QCOMPARE(ler(c.impressao().ArquivoNomes()), QByteArray("(ausente)"));
    }
};

// Supplies main() with a QApplication for the widgets. The moc include after it is needed because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstTForm8)
#include "tst_tform8.moc"
