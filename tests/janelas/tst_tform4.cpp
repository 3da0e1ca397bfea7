/*
 * Runs the real password dialog and checks what pedirSenha returns for each way of closing it. The
 * call blocks in the dialog's event loop, so each test first queues a zero timer that types and
 * presses keys from inside that loop. A second timer, set by vigiar, closes a dialog that stays
 * open and sets m_expirou, which cleanup turns into a failure. The last test puts the same dialog
 * behind the password gate through DialogosComTForm4, so that key presses decide whether
 * ConferirSenhaAcesso lets the user in.
 */
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "ui/tform4.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QtTest>

using namespace quorvel;

// Needed to store the type in a test data column. The macro has to be used at global scope, so it
// stands before the unnamed namespace.
Q_DECLARE_METATYPE(quorvel::RespostaSenha)

namespace {

// The password question answered by the real dialog.
class DialogosComTForm4 : public DialogosRoteirizados {
public:
    // Only pedirSenha goes to the form; other questions keep their scripted answers. The form is
    // held by reference and must outlive this object.
    explicit DialogosComTForm4(TForm4 &form)
        : m_form(form)
    {
    }
    RespostaSenha pedirSenha() override { return m_form.pedirSenha(); }

private:
    TForm4 &m_form;
};

// The ways of ending the dialog that the rows of fechamento try.
enum Gesto { Enter, EnterNumerico, Escape, CaixaFechar };

} // namespace

Q_DECLARE_METATYPE(Gesto)

class TstTForm4 : public QObject {
    Q_OBJECT

    bool m_expirou = false;

    // Closes a dialog the test failed to close, and fails the test.
    void vigiar(TForm4 &form)
    {
        // The form is the timer's context object, so a form destroyed within the five seconds
        // cancels the call and the captured reference is never used too late.
        QTimer::singleShot(5000, &form, [this, &form] {
            m_expirou = true;
            form.reject();
        });
    }

    // Runs `acao` once the dialog is up.
    RespostaSenha pedir(TForm4 &form, const std::function<void(QLineEdit *)> &acao)
    {
        // Must be queued before pedirSenha, which doesn't return until the dialog closes. acao is
        // copied into the timer's function and gets the password field, found by name.
        QTimer::singleShot(0, &form, [&form, acao] { acao(form.findChild<QLineEdit *>("SenhaEdit")); });
        vigiar(form);
        return form.pedirSenha();
    }

private slots:
    void init() { m_expirou = false; }
    // A dialog closed by the guard may still return a plausible answer, so the timeout is reported
    // here for each test.
    void cleanup() { QVERIFY2(!m_expirou, "the dialog did not close"); }

    void aparencia()
    {
        TForm4 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Informe a Senha"));
        auto *edit = form.findChild<QLineEdit *>("SenhaEdit");
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // The masking character comes from the style, so the style is asked about this particular
        // field.
        QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit), int('*'));
        auto *rotulo = form.findChild<QLabel *>();
        QVERIFY(rotulo);
        QCOMPARE(rotulo->text(), QStringLiteral("Senha:"));
        QCOMPARE(rotulo->buddy(), edit);
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        form.show();
        QCOMPARE(form.minimumSize(), form.maximumSize()); // fixed border
    }

    void fechamento_data()
    {
        QTest::addColumn<Gesto>("gesto");
        QTest::addColumn<RespostaSenha>("esperada");
        QTest::newRow("Enter") << Enter << RespostaSenha { "segredo 1", true };
        QTest::newRow("keypad Enter") << EnterNumerico << RespostaSenha { "segredo 1", true };
        // Escape is the one gesture that withdraws the answer: the typed text is dropped and
        // confirmada is false.
        QTest::newRow("Escape empties the field") << Escape << RespostaSenha { "", false };
        // The close box counts as an answer, just like Enter: the text typed so far is returned as
        // confirmed.
        QTest::newRow("close box keeps the text") << CaixaFechar << RespostaSenha { "segredo 1", true };
    }
    void fechamento()
    {
        QFETCH(Gesto, gesto);
        QFETCH(RespostaSenha, esperada);
        TForm4 form;
        auto *edit = form.findChild<QLineEdit *>("SenhaEdit");
        // Text left in the field before the dialog opens. It must be gone when the window appears,
        // or it would end up in front of "segredo 1".
        edit->setText("sobra de antes");
        bool vazioAoExibir = false;
        bool focado = false;
        const RespostaSenha resposta = pedir(form, [&](QLineEdit *senha) {
            vazioAoExibir = senha->text().isEmpty();
            // focusWidget tells which child has the focus within the window even if the window
            // itself is not active, as can happen offscreen.
            focado = form.focusWidget() == senha;
            QTest::keyClicks(senha, "segredo 1");
            switch (gesto) {
            case Enter:
                QTest::keyClick(senha, Qt::Key_Return);
                break;
            case EnterNumerico:
                // The keypad key has its own code, different from Key_Return, so it needs its own
                // row.
                QTest::keyClick(senha, Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case Escape:
                QTest::keyClick(senha, Qt::Key_Escape);
                break;
            case CaixaFechar:
                form.close();
                break;
            }
        });
        QVERIFY(vazioAoExibir);
        QVERIFY(focado);
        QCOMPARE(resposta.texto, esperada.texto);
        QCOMPARE(resposta.confirmada, esperada.confirmada);
        QVERIFY(!form.isVisible());
        QVERIFY(edit->text().isEmpty()); // the password does not stay in the window
    }

    void escapePressionadoNaoFechaAteSoltar()
    {
        TForm4 form;
        bool abertoAposPressionar = false;
        const RespostaSenha resposta = pedir(form, [&](QLineEdit *senha) {
            QTest::keyClicks(senha, "abc");
            // Press and release are sent apart: while the key is down the window stays and the
            // text is still "abc"; the release empties it and closes.
            QTest::keyPress(senha, Qt::Key_Escape);
            abertoAposPressionar = form.isVisible() && senha->text() == "abc";
            QTest::keyRelease(senha, Qt::Key_Escape);
        });
        QVERIFY(abertoAposPressionar);
        QCOMPARE(resposta.texto, QString());
        QVERIFY(!resposta.confirmada);
    }

    void soltarTeclaDeForaNaoFecha()
    {
        // The Enter that chose the menu item is released inside the new dialog.
        TForm4 form;
        bool abertoAposSoltar = false;
        const RespostaSenha resposta = pedir(form, [&](QLineEdit *senha) {
            // Neither key was pressed in this dialog, so the releases must not confirm or cancel.
            // The typing after them shows that the dialog still works normally.
            QTest::keyRelease(senha, Qt::Key_Return);
            QTest::keyRelease(senha, Qt::Key_Escape);
            abertoAposSoltar = form.isVisible();
            QTest::keyClicks(senha, "certa");
            QTest::keyClick(senha, Qt::Key_Return);
        });
        QVERIFY(abertoAposSoltar);
        QCOMPARE(resposta.texto, QStringLiteral("certa"));
        QVERIFY(resposta.confirmada);
    }

    void posicaoRelativaAJanelaPrincipal()
    {
        QWidget principal;
        principal.resize(400, 300);
        principal.move(210, 140);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // Read back after the window is exposed, since the window system may not put it exactly at
        // (210, 140). From that point the dialog would be at (260, 190).
        const QPoint origem = principal.pos();
        TForm4 form(&principal);
        QPoint posicao;
        pedir(form, [&](QLineEdit *senha) {
            posicao = form.pos();
            QTest::keyClick(senha, Qt::Key_Return);
        });
        QCOMPARE(posicao, origem + QPoint(50, 50));
    }

    void portaoComDialogoReal_data()
    {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<bool>("liberado");
        // Only the exact password, confirmed, opens the gate: "segred" is one letter short, an
        // empty text is refused even with Enter, and Escape discards a password that was right.
        QTest::newRow("right") << "segredo" << false << true;
        QTest::newRow("wrong") << "segred" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("right, then Escape") << "segredo" << true << false;
    }
    void portaoComDialogoReal()
    {
        QFETCH(QString, digitada);
        QFETCH(bool, escape);
        QFETCH(bool, liberado);
        TForm4 form;
        DialogosComTForm4 dialogos(form);
        // pedir can't be used here, because the gate itself calls pedirSenha through the port. The
        // keys are queued directly and the guard is set separately.
        QTimer::singleShot(0, &form, [&] {
            auto *senha = form.findChild<QLineEdit *>("SenhaEdit");
            QTest::keyClicks(senha, digitada);
            QTest::keyClick(senha, escape ? Qt::Key_Escape : Qt::Key_Return);
        });
        vigiar(form);
        QCOMPARE(ConferirSenhaAcesso(DigestoSenhaAcesso("segredo"), dialogos), liberado);
    }
};

QTEST_MAIN(TstTForm4)
#include "tst_tform4.moc"
