// The dialogs that return a choice: TForm10 (special call), TForm12 (change
// of service) and TForm7 in association and forwarding modes, driven as the
// operator would.
#include "anotacoes.h"
#include "ui/tform10.h"
#include "ui/tform12.h"
#include "ui/tform7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace quorvel;

// Each test builds a form on the stack, queues a lambda that plays the operator, and then calls
// the form's blocking method, which returns the choice as a struct. The lambda runs only once that
// method is processing events, so it must be queued first, and it must end in a click that closes
// the dialog, or the call would never return. What the lambda observes goes through the ANOTAR
// macros, and CONFERIR_ANOTACOES is called after the dialog has returned, before the result is
// checked.
class TstDialogosEscolha : public QObject {
    Q_OBJECT

private slots:
    // Rows are picked as 2 then 0, yet the result must be 0, 2: the answer holds row indexes in
    // list order, not the texts "2" and "4" nor the order of clicking.
    void tform10()
    {
        TForm10 f;
        // A plain QVERIFY in here would return only from the lambda, skipping the click that
        // closes the dialog and leaving escolher waiting.
        QTimer::singleShot(0, &f, [&f] {
            ANOTAR_COMPARE(f.EditSenha->text(), QStringLiteral("MARIA - 1"));
            ANOTAR_VERIFY(f.EditSenha->isReadOnly());
            ANOTAR_COMPARE(f.ListBoxAtendimento->count(), 3);
            ANOTAR_VERIFY(f.ListBoxAtendimento->selectedItems().isEmpty());
            f.ListBoxAtendimento->item(2)->setSelected(true);
            f.ListBoxAtendimento->item(0)->setSelected(true);
            f.BitBtn1->click();
        });
        const EscolhaChamadaEspecial e = f.escolher(QStringLiteral("MARIA - 1"), { "2", "3", "4" });
        CONFERIR_ANOTACOES();
        QVERIFY(e.sim);
        QCOMPARE(e.selecionados, QList<int>({ 0, 2 }));

        // The same form is used a second time, now with an empty list; BitBtn2 is the way out that
        // gives sim as false.
        QTimer::singleShot(0, &f, [&f] { f.BitBtn2->click(); });
        QVERIFY(!f.escolher(QStringLiteral("G001 - 1"), {}).sim);
    }

    // Both rows open with service 1 preselected and end in the confirming button; only the
    // Ctrl-click differs, and it turns the returned index from 1 into -1.
    void tform12_data()
    {
        QTest::addColumn<bool>("desmarcar");
        QTest::addColumn<int>("indice");
        QTest::newRow("linha atual") << false << 1;
        QTest::newRow("ctrl-clique desmarca") << true << -1;
    }
    void tform12()
    {
        QFETCH(bool, desmarcar);
        QFETCH(int, indice);
        TForm12 f;
        QTimer::singleShot(0, &f, [&f, desmarcar] {
            ANOTAR_COMPARE(f.windowTitle(), QStringLiteral("Alterar atendimento da senha G001 (MARIA)"));
            ANOTAR_COMPARE(f.ListBoxAtendimento->currentRow(), 1);
            if (desmarcar) {
                // visualItemRect gives viewport coordinates and item views take their mouse events
                // on the viewport, so the click has to go there and not to the list widget itself.
                const QRect r = f.ListBoxAtendimento->visualItemRect(f.ListBoxAtendimento->item(1));
                QTest::mouseClick(
                    f.ListBoxAtendimento->viewport(), Qt::LeftButton, Qt::ControlModifier, r.center());
            }
            f.BitBtn1->click();
        });
        const EscolhaAtendimento e
            = f.escolher(QStringLiteral("G001"), QStringLiteral("MARIA"), { "GERAL", "CAIXA" }, 1);
        CONFERIR_ANOTACOES();
        // Confirming with nothing selected still counts as a yes, so a caller has to check indice
        // for -1 before using it as a row.
        QVERIFY(e.sim);
        QCOMPARE(e.indice, indice);
        // A blank ticket and an empty name drop their parts from the caption, where G001 and MARIA
        // gave "Alterar atendimento da senha G001 (MARIA)".
        QCOMPARE(TForm12::Legenda(QStringLiteral(" "), QString()), QStringLiteral("Alterar atendimento"));
    }

    // In this mode the name is the part left to edit: the one service is shown already selected
    // but locked, and OK is enabled from the start because there is no service to choose.
    void tform7Associacao()
    {
        TForm7 f;
        QTimer::singleShot(0, &f, [&f] {
            ANOTAR_COMPARE(f.windowTitle(), QStringLiteral("Associar nome à senha"));
            ANOTAR_COMPARE(f.LabeledEditNome->text(), QStringLiteral("MARIA"));
            ANOTAR_COMPARE(f.ListBoxAtendimento->count(), 1);
            ANOTAR_VERIFY(f.ListBoxAtendimento->item(0)->isSelected());
            ANOTAR_COMPARE(f.ListBoxAtendimento->item(0)->text(), QStringLiteral("GERAL"));
            ANOTAR_VERIFY(!f.ListBoxAtendimento->isEnabled());
            ANOTAR_VERIFY(!f.CheckBoxEncaminharMultiplasFilas->isEnabled());
            ANOTAR_VERIFY(!f.ButtonAtendimentosLimpar->isEnabled());
            ANOTAR_VERIFY(!f.ComboBoxPosicao->isEnabled());
            ANOTAR_VERIFY(!f.MaskEditHorario->isEnabled());
            ANOTAR_VERIFY(f.BitBtnOk->isEnabled());
            f.LabeledEditNome->setText(QStringLiteral(" JOSE "));
            f.BitBtnOk->click();
        });
        const RespostaNomeAssociado r = f.associar(QStringLiteral("MARIA"), QStringLiteral("GERAL"));
        CONFERIR_ANOTACOES();
        QVERIFY(r.ok);
        // The name comes back exactly as typed, with the spaces around JOSE, so any trimming is
        // left to whoever calls associar.
        QCOMPARE(r.nome, QStringLiteral(" JOSE "));

        QTimer::singleShot(0, &f, [&f] { f.BitBtnCancelar->click(); });
        QVERIFY(!f.associar(QString(), QStringLiteral("GERAL")).ok);
    }

    // The form is shown twice with the same object, so the second showing also proves that the
    // typed server and the rows 1 and 2 chosen in the first one do not linger.
    void tform7Encaminhamento()
    {
        TForm7 f;
        PedidoEncaminhamento pedido;
        pedido.nome = QStringLiteral("MARIA");
        pedido.servidores = QStringList { "127.0.0.1:6502", "10.0.0.5:6502" };
        pedido.indiceServidor = 1;
        pedido.atendimentos = QStringList { "GERAL", "PREFERENCIAL", "CAIXA" };
        QTimer::singleShot(0, &f, [&f] {
            ANOTAR_COMPARE(f.windowTitle(), QStringLiteral("Encaminhar senha para"));
            ANOTAR_COMPARE(f.LabeledEditNome->text(), QStringLiteral("MARIA"));
            ANOTAR_COMPARE(f.ComboBoxServidor->count(), 2);
            ANOTAR_COMPARE(f.ComboBoxServidor->currentText(), QStringLiteral("10.0.0.5:6502"));
            ANOTAR_COMPARE(f.ListBoxAtendimento->count(), 3);
            ANOTAR_VERIFY(f.ListBoxAtendimento->selectedItems().isEmpty());
            ANOTAR_VERIFY(f.ListBoxAtendimento->isEnabled());
            ANOTAR_VERIFY(f.LabelAtendimento->isEnabled());
            ANOTAR_VERIFY(f.ComboBoxPosicao->isEnabled());
            // The time field stays locked until the position combo reaches index 2, which happens
            // further down.
            ANOTAR_VERIFY(!f.MaskEditHorario->isEnabled());
            // OK depends on the selection: disabled with no service, enabled by the first one
            // chosen, and disabled again when the selection is cleared.
            ANOTAR_VERIFY(!f.BitBtnOk->isEnabled());
            ANOTAR_VERIFY(!f.CheckBoxEncaminharMultiplasFilas->isChecked());
            ANOTAR_VERIFY(!f.ButtonAtendimentosLimpar->isEnabled());
            // One service at a time without "Múltiplas filas".
            f.ListBoxAtendimento->item(1)->setSelected(true);
            ANOTAR_COMPARE(f.EditAtendimentosSelecionados->text(), QStringLiteral("PREFERENCIAL"));
            ANOTAR_VERIFY(f.BitBtnOk->isEnabled());
            // Ticking it clears the choice and allows several, shown in list order.
            f.CheckBoxEncaminharMultiplasFilas->click();
            ANOTAR_VERIFY(f.EditAtendimentosSelecionados->text().isEmpty());
            ANOTAR_VERIFY(f.ButtonAtendimentosLimpar->isEnabled());
            // Row 2 is selected before row 0 on purpose, so that "GERAL, CAIXA" can only come from
            // list order and not from the order of selection.
            f.ListBoxAtendimento->item(2)->setSelected(true);
            f.ListBoxAtendimento->item(0)->setSelected(true);
            ANOTAR_COMPARE(f.EditAtendimentosSelecionados->text(), QStringLiteral("GERAL, CAIXA"));
            ANOTAR_COMPARE(f.EditAtendimentosSelecionados->toolTip(), QStringLiteral("GERAL, CAIXA"));
            // The clear button empties the selection but leaves several queues allowed, since two
            // rows can be selected again right after it.
            f.ButtonAtendimentosLimpar->click();
            ANOTAR_VERIFY(f.ListBoxAtendimento->selectedItems().isEmpty());
            ANOTAR_VERIFY(!f.BitBtnOk->isEnabled());
            f.ListBoxAtendimento->item(2)->setSelected(true);
            f.ListBoxAtendimento->item(1)->setSelected(true);
            f.ComboBoxPosicao->setCurrentIndex(2);
            ANOTAR_VERIFY(f.MaskEditHorario->isEnabled());
            // setEditText writes free text as an operator would type it, so the answer carries the
            // text in servidor and no row in indiceServidor.
            f.ComboBoxServidor->setEditText(QStringLiteral("10.0.0.6"));
            f.LabeledEditNome->setText(QStringLiteral("MARIA SILVA"));
            f.BitBtnOk->click();
        });
        const EscolhaEncaminhamento e = f.encaminhar(pedido);
        CONFERIR_ANOTACOES();
        QVERIFY(e.ok);
        QCOMPARE(e.nome, QStringLiteral("MARIA SILVA"));
        QCOMPARE(e.servidor, QStringLiteral("10.0.0.6"));
        QCOMPARE(e.indiceServidor, -1); // typed, not one of the list
        QVERIFY(e.multiplasFilas);
        // Chosen as 2 then 1 and returned as 1, 2: the rows of PREFERENCIAL and CAIXA in the list
        // that was passed in.
        QCOMPARE(e.selecionados, QList<int>({ 1, 2 }));

        // Shown again: the check box as the setting says, the server row
        // preselected, nothing chosen; Cancel.
        pedido.multiplasFilas = true;
        pedido.indiceServidor = 0;
        QTimer::singleShot(0, &f, [&f] {
            ANOTAR_VERIFY(f.CheckBoxEncaminharMultiplasFilas->isChecked());
            ANOTAR_VERIFY(f.ButtonAtendimentosLimpar->isEnabled());
            ANOTAR_COMPARE(f.ComboBoxServidor->currentText(), QStringLiteral("127.0.0.1:6502"));
            ANOTAR_VERIFY(f.ListBoxAtendimento->selectedItems().isEmpty());
            ANOTAR_VERIFY(f.EditAtendimentosSelecionados->text().isEmpty());
            f.BitBtnCancelar->click();
        });
        const EscolhaEncaminhamento cancelada = f.encaminhar(pedido);
        CONFERIR_ANOTACOES();
        QVERIFY(!cancelada.ok);
        // A cancelled answer still carries the preselected server row, so ok has to be read before
        // the other fields.
        QCOMPARE(cancelada.indiceServidor, 0);
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The .moc include after it is needed
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstDialogosEscolha)
#include "tst_dialogosescolha.moc"
