// TForm9, the name-list grid: editing rows, loading files, OK and Cancel.
#include "state/estadoservidor.h"
#include "ui/tform9.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quorvel;

namespace {

// Joins each row as name;service, the form the loaded files use. A row with both cells empty reads
// ";", which is not the same as having no rows.
QStringList linhas(const TForm9 &j)
{
    QStringList r;
    for (const LinhaNomeAssociado &l : j.Linhas())
        r << l.nome + QLatin1Char(';') + l.atendimento;
    return r;
}

// Returns the path even when the file could not be written; the load that follows then fails the
// test. The folder must outlive the path, since its destructor deletes the files.
QString gravar(const QTemporaryDir &pasta, const char *nome, const QByteArray &dados)
{
    const QString caminho = pasta.filePath(QLatin1String(nome));
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly))
        f.write(dados);
    return caminho;
}

} // namespace

// The window needs only a server state, which supplies the services offered, so no connection is
// set up. The tests reach it through key releases, direct handler calls and button clicks, and
// read the result back through Linhas() or the answer of pedirLista().
class TstTForm9 : public QObject {
    Q_OBJECT

private slots:
    // Each step starts from the rows the one before it left, so the order matters.
    void editarLinhas()
    {
        EstadoServidor servidor;
        servidor.setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        TForm9 j(servidor);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QCOMPARE(j.ComboBoxAtendimento->count(), 2);
        // The grid starts with one empty row instead of none, and the first addition has to fill
        // that row, not follow it.
        QCOMPARE(linhas(j), QStringList { ";" });

        // F6 fills the only empty row, then adds rows.
        j.LabeledEditNomeAssociado->setText(QStringLiteral("MARIA"));
        j.ComboBoxAtendimento->setCurrentIndex(0);
        QTest::keyRelease(j.LabeledEditNomeAssociado, Qt::Key_F6);
        QCOMPARE(linhas(j), QStringList { "MARIA;GERAL" });
        j.LabeledEditNomeAssociado->setText(QStringLiteral("JOSÉ"));
        j.ComboBoxAtendimento->setCurrentIndex(1);
        QTest::keyRelease(j.LabeledEditNomeAssociado, Qt::Key_F6);
        QCOMPARE(linhas(j), QStringList({ "MARIA;GERAL", "JOSÉ;PREFERENCIAL" }));
        // The added row becomes the current one.
        QCOMPARE(j.StringGridListaNomesAssociados->currentRow(), 1);
        // Two spaces, not an empty text: the name has to be judged without its blanks. The service
        // box still holds PREFERENCIAL, so a service alone does not make a row.
        j.LabeledEditNomeAssociado->setText(QStringLiteral("  "));
        j.ButtonAdicionarClick(); // a blank name adds nothing
        QCOMPARE(j.Linhas().size(), 2);

        // A click copies the row into the editors; F5 writes them back.
        j.StringGridListaNomesAssociados->setCurrentCell(0, 0);
        // setCurrentCell moves the current cell without a mouse click, so the click handler is
        // called by hand.
        j.StringGridListaNomesAssociadosClick();
        QCOMPARE(j.LabeledEditNomeAssociado->text(), QStringLiteral("MARIA"));
        QCOMPARE(j.ComboBoxAtendimento->currentText(), QStringLiteral("GERAL"));
        j.LabeledEditNomeAssociado->setText(QStringLiteral("MARIA JOSÉ"));
        // Sent to the service box to show that F5 works from there as well. Only the current row,
        // 0, changes.
        QTest::keyRelease(j.ComboBoxAtendimento, Qt::Key_F5);
        QCOMPARE(linhas(j), QStringList({ "MARIA JOSÉ;GERAL", "JOSÉ;PREFERENCIAL" }));

        // F7 deletes; the last deletion leaves one empty row.
        QTest::keyRelease(j.StringGridListaNomesAssociados, Qt::Key_F7);
        // Row 0 was still current, so MARIA JOSÉ goes and JOSÉ moves up to row 0.
        QCOMPARE(linhas(j), QStringList { "JOSÉ;PREFERENCIAL" });
        j.StringGridListaNomesAssociados->setCurrentCell(0, 0);
        j.ButtonExcluirClick();
        // Back to the starting state, so the next addition would again fill the empty row.
        QCOMPARE(linhas(j), QStringList { ";" });
    }

    // A refused file leaves the rows the operator had; a good one replaces them.
    void carregar()
    {
        QTemporaryDir pasta;
        EstadoServidor servidor;
        TForm9 j(servidor);
        // One file with several cases: CRLF line ends, É as the single Latin-1 byte C9, a space
        // after the separator that is trimmed, and a line without a separator, which gives an
        // empty service. The final line end adds no row.
        QVERIFY(j.CarregarArquivo(gravar(pasta, "a.txt", "MARIA;GERAL\r\nJOS\xC9; PREFERENCIAL\r\nSEM\r\n")));
        QCOMPARE(linhas(j), QStringList({ "MARIA;GERAL", "JOSÉ;PREFERENCIAL", "SEM;" }));

        QString aviso;
        // Queued before the load because the message box blocks inside it. The timer fires in the
        // box's own event loop, keeps the text and closes it; without that the test would hang.
        QTimer::singleShot(0, this, [&aviso] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                aviso = caixa->text();
                caixa->accept();
            }
        });
        // The length of 5 is needed: without it QByteArray stops at the null byte and the file
        // would be a valid list.
        QVERIFY(!j.CarregarArquivo(gravar(pasta, "b.txt", QByteArray("X;Y\n\0", 5))));
        QCOMPARE(aviso, QStringLiteral("O arquivo não é uma lista de nomes em texto (contém bytes nulos)."));
        // The first line, X;Y, is valid by itself but does not appear: the file is refused as a
        // whole before the rows are touched.
        QCOMPARE(linhas(j), QStringList({ "MARIA;GERAL", "JOSÉ;PREFERENCIAL", "SEM;" }));
    }

    // The window as the dialog port shows it: the rows and how it was closed.
    void okECancelar_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancelar") << false;
    }
    void okECancelar()
    {
        QFETCH(bool, ok);
        EstadoServidor servidor;
        TForm9 j(servidor);
        j.LabeledEditNomeAssociado->setText(QStringLiteral("ANA"));
        // The state has no services here, so CAIXA is free text: the box takes a service the
        // server did not list.
        j.ComboBoxAtendimento->setEditText(QStringLiteral("CAIXA"));
        j.ButtonAdicionarClick();
        // The click is queued first because pedirLista() returns only when the window is closed.
        QTimer::singleShot(0, this, [&j, ok] { (ok ? j.BitBtnOk : j.BitBtnCancel)->click(); });
        const RespostaListaNomes r = j.pedirLista();
        QCOMPARE(r.confirmada, ok);
        // The rows come back on Cancel too, so a caller must look at confirmada before using them.
        QCOMPARE(r.linhas, ListaNomesAssociados({ { "ANA", "CAIXA" } }));
    }
};

QTEST_MAIN(TstTForm9)
#include "tst_tform9.moc"
