// The main window by keyboard alone, and the names screen readers read:
// offscreen, through the real widgets.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "ui/tform1.h"
#include "ui/tform5.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace quorvel;

namespace {

// The controls in the order Tab visits them.
const QStringList OrdemTabulacao { "ConectarDesconectarBitBtn", "EditGuiche", "ButtonGuicheDecrementa",
    "ButtonGuicheIncrementa", "ChamarBitBtn", "ButtonRepetir", "ListBoxSenha", "ListBoxAtendimento",
    "SpeedButtonMoverAcima", "SpeedButtonMoverAbaixo", "SpeedButtonSalvar", "ComboBoxNesteGuiche",
    "ButtonNesteGuicheRepetir", "ButtonEncaminharSenha", "EditChamar", "ButtonConfirmarAtendimento",
    "EditConfirmacao", "ComboBoxConfirmarAtendimento", "ButtonAusente", "MsgListBox" };

QString focado()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("<none>");
}

} // namespace

class TstTeclado : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    ProcessosGravados processos;
    DialogosRoteirizados dialogos;
    std::unique_ptr<QTemporaryDir> dados;
    std::unique_ptr<Cliente> c;
    std::unique_ptr<TForm1> j;

    // Shown and active, connected-looking (the operation buttons enabled),
    // with the typed-number field and two waiting tickets.
    void exibir()
    {
        TConfiguracao cfg = c->configuracao().Valores();
        cfg.chamar_numero_especifico = true;
        cfg.tipo_atendimento = QStringList { "GERAL", "PREFERENCIAL" };
        QVERIFY(ArquivoConfiguracao::Salvar(
            c->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, relogio.agora())));
        j->FormShow();
        c->painel().setBotoesOperacao(true);
        c->painel().setConfirmarAtendimentoHabilitado(true);
        c->servidor().setAtendimentosServidor({ "7=PREFERENCIAL", "8=GERAL" });
        c->espera().LinhasSenha().substituir(
            { "P012 - Maria", "P013" }, { "P012|7|ID1|Maria|1", "P013|8|ID2||" });
        j->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.get()));
    }

    // Moves through `menu` with the arrow keys to `alvo` and takes it:
    // Return on an item, Right on a submenu (which is returned).
    QMenu *escolher(QMenu *menu, QAction *alvo)
    {
        for (int i = 0; i < 40 && menu->activeAction() != alvo; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        if (menu->activeAction() != alvo)
            return nullptr;
        if (alvo->menu()) {
            QTest::keyClick(menu, Qt::Key_Right);
            return alvo->menu()->isVisible() ? alvo->menu() : nullptr;
        }
        QTest::keyClick(menu, Qt::Key_Return);
        return menu;
    }

private slots:
    void init()
    {
        dialogos = DialogosRoteirizados();
        dados = std::make_unique<QTemporaryDir>();
        c = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(dados->path() + QLatin1Char('/')));
        Ajustar(*c, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ana"); });
        j = std::make_unique<TForm1>(*c);
        j->definirBandejaDisponivel(true); // a desktop with a system tray
    }
    void cleanup()
    {
        j.reset();
        c.reset();
    }

    void tabulacaoSegueOLayout()
    {
        exibir();
        j->ConectarDesconectarBitBtn->setFocus(Qt::TabFocusReason);
        QStringList visitados { focado() };
        for (int i = 0; i < OrdemTabulacao.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visitados << focado();
        }
        QCOMPARE(visitados, OrdemTabulacao + QStringList { OrdemTabulacao.first() }); // and round again

        QStringList voltando;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            voltando << focado();
        }
        QCOMPARE(voltando, (QStringList { "MsgListBox", "ButtonAusente", "ComboBoxConfirmarAtendimento" }));
    }

    // Disabled buttons (no connection) are passed over; the order stays.
    void tabulacaoSemConexao()
    {
        exibir();
        c->painel().setBotoesOperacao(false);
        j->ConectarDesconectarBitBtn->setFocus(Qt::TabFocusReason);
        QStringList visitados;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visitados << focado();
        }
        QCOMPARE(visitados,
            (QStringList { "EditGuiche", "ButtonGuicheDecrementa", "ButtonGuicheIncrementa", "ListBoxSenha",
                "ListBoxAtendimento" }));
    }

    // What a screen reader reads for each control the keyboard reaches: a
    // caption or the words of a label, never the object name.
    void nomesAcessiveis()
    {
        exibir();
        QStringList nomes = OrdemTabulacao;
        nomes << "LabelSenhaEmEspera"
              << "LabelTipoAtendimento"
              << "LabelNesteGuiche"
              << "ChamarNumeroLabel";
        for (const QString &nome : nomes) {
            auto *w = j->findChild<QWidget *>(nome);
            QVERIFY2(w, qPrintable(nome));
            QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(interface, qPrintable(nome));
            const QString lido = interface->text(QAccessible::Name).trimmed();
            QVERIFY2(!lido.isEmpty(), qPrintable(nome));
            QVERIFY2(
                lido != nome && w->accessibleName() != nome, qPrintable(nome + QStringLiteral(" = ") + lido));
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(j->ListBoxSenha)->text(QAccessible::Name),
            QStringLiteral("Senhas em espera"));
        QCOMPARE(QAccessible::queryAccessibleInterface(j->ButtonAusente)->text(QAccessible::Name),
            QStringLiteral("Ausente"));
        // What the operator reads stays the description: the hint.
        QCOMPARE(QAccessible::queryAccessibleInterface(j->ChamarBitBtn)->text(QAccessible::Description),
            QStringLiteral("Chama a próxima senha"));
        // Labels name the control beside them.
        QCOMPARE(j->LabelNesteGuiche->buddy(), static_cast<QWidget *>(j->ComboBoxNesteGuiche));
        QCOMPARE(j->ChamarNumeroLabel->buddy(), static_cast<QWidget *>(j->EditChamar));
    }

    // The other windows are named the same way, by their own captions and labels.
    void nomesAcessiveisDasOutrasJanelas()
    {
        auto *form5 = new TForm5(*c, j.get());
        Formularios f;
        f.Form1 = j.get();
        f.Form5 = form5;
        j->definirFormularios(f);
        for (const char *nome : { "EditArquivoLog", "StringGridLog", "LabeledEditCodigo",
                 "LabeledEditServidor", "LabeledEditGuiche", "LabeledEditSenha", "LabeledEditIdentidade",
                 "LabeledEditOperacao", "LabeledEditAtendimento", "LabeledEditConfirmacao",
                 "LabeledEditDataHora", "LabeledEditOperador", "EditDelimitadorCampo", "EditDelimitadorTexto",
                 "CheckBoxPrimeiraLinhaCabecalho", "ButtonExportar", "BitBtnFechar", "DateEditDia",
                 "ButtonSalvarImagem", "ChartViewChamadas", "ChartViewOcorrencias" }) {
            auto *w = form5->findChild<QWidget *>(nome);
            QVERIFY2(w, nome);
            const QString lido = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            QVERIFY2(!lido.isEmpty(), nome);
            QVERIFY2(lido != QLatin1String(nome), nome);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(form5->findChild<QWidget *>("LabeledEditOperador"))
                     ->text(QAccessible::Name),
            QStringLiteral("Operador"));
    }

    void teclaDeMenuAbrePopup_data()
    {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        const int menu = Qt::Key_Menu, f10 = Qt::Key_F10, nada = Qt::NoModifier, shift = Qt::ShiftModifier;
        QTest::newRow("waiting list, menu key") << "ListBoxSenha" << menu << nada;
        QTest::newRow("waiting list, Shift+F10") << "ListBoxSenha" << f10 << shift;
        QTest::newRow("services, menu key") << "ListBoxAtendimento" << menu << nada;
        QTest::newRow("services, Shift+F10") << "ListBoxAtendimento" << f10 << shift;
        QTest::newRow("messages, menu key") << "MsgListBox" << menu << nada;
        QTest::newRow("messages, Shift+F10") << "MsgListBox" << f10 << shift;
        QTest::newRow("call button, Shift+F10") << "ChamarBitBtn" << f10 << shift;
        QTest::newRow("calls at this desk, menu key") << "ComboBoxNesteGuiche" << menu << nada;
    }
    void teclaDeMenuAbrePopup()
    {
        QFETCH(QString, controle);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        exibir();
        auto *w = j->findChild<QWidget *>(controle);
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(focado(), controle);
        QVERIFY(!j->QuorvelPopupMenu->isVisible());
        QTest::keyClick(w, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QTRY_VERIFY(j->QuorvelPopupMenu->isVisible());
        // The keyboard is in the menu, on its first item that can be chosen.
        QCOMPARE(j->QuorvelPopupMenu->activeAction(), j->MenuItemConectarDesconectar);
        QTest::keyClick(j->QuorvelPopupMenu, Qt::Key_Escape);
        QTRY_VERIFY(!j->QuorvelPopupMenu->isVisible());
    }

    // F10 alone and the menu key with Ctrl are not menu keys.
    void outrasTeclasNaoAbrem()
    {
        exibir();
        j->ListBoxSenha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j->ListBoxSenha, Qt::Key_F10);
        QTest::keyClick(j->ListBoxSenha, Qt::Key_Menu, Qt::ControlModifier);
        // Whatever the keys posted has run once a call posted after them has.
        bool passou = false;
        QMetaObject::invokeMethod(
            this, [&passou] { passou = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(passou);
        QVERIFY(!j->QuorvelPopupMenu->isVisible());
    }

    // Arrow to a waiting ticket, the menu key, and its items name that
    // ticket; a text field keeps its own editing menu.
    void popupDaSenhaFocada()
    {
        exibir();
        j->ListBoxSenha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j->ListBoxSenha, Qt::Key_Down);
        QTest::keyClick(j->ListBoxSenha, Qt::Key_Down);
        QCOMPARE(j->ListBoxSenha->currentIndex().row(), 1);
        c->espera().SelecaoSenha().clearSelection(); // focused but not selected
        QTest::keyClick(j->ListBoxSenha, Qt::Key_Menu);
        QTRY_VERIFY(j->QuorvelPopupMenu->isVisible());
        QCOMPARE(c->espera().SenhaSelecionada(), 1);
        QVERIFY(j->MenuItemChamarSenha->isEnabled());
        QCOMPARE(j->MenuItemChamarSenha->text(), QStringLiteral("Chamar senha \"P013 - GERAL\""));
        QCOMPARE(j->ListBoxSenha->toolTip(), QStringLiteral("P013, ID2"));
        QTest::keyClick(j->QuorvelPopupMenu, Qt::Key_Escape);
        QTRY_VERIFY(!j->QuorvelPopupMenu->isVisible());

        j->EditGuiche->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j->EditGuiche, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!j->QuorvelPopupMenu->isVisible());
        QMenu *edicao = nullptr;
        QTRY_VERIFY((edicao = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        edicao->close();
    }

    // Every operation of the popup is reached by keys: here "Senha" down to
    // "Excluir senha", and "Janela" down to "Ocultar", which hides the window.
    void menuPercorridoPeloTeclado()
    {
        exibir();
        j->ListBoxSenha->setFocus(Qt::TabFocusReason);
        QTest::keyClick(j->ListBoxSenha, Qt::Key_Down);
        QTest::keyClick(j->ListBoxSenha, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(j->QuorvelPopupMenu->isVisible());
        QMenu *senha = escolher(j->QuorvelPopupMenu, j->MenuItemSenha->menuAction());
        QVERIFY(senha);
        // "Excluir senha" of the ticket under the keyboard runs the operation,
        // which first asks for the administrator password.
        Ajustar(*c, [&](TConfiguracao &v) { v.permitir_excluir_senha = false; });
        c->servidor().setHashSenhaAcesso(DigestoSenhaAcesso("segredo"));
        QCOMPARE(j->MenuItemExcluirSenha->text(), QStringLiteral("Excluir senha  \"P013 - GERAL\""));
        QVERIFY(escolher(senha, j->MenuItemExcluirSenha));
        QCOMPARE(dialogos.senhasPedidas, 1);
        QTRY_VERIFY(!j->QuorvelPopupMenu->isVisible());

        QTest::keyClick(j->ListBoxSenha, Qt::Key_Menu);
        QTRY_VERIFY(j->QuorvelPopupMenu->isVisible());
        QMenu *janela = escolher(j->QuorvelPopupMenu, j->MenuItemJanela->menuAction());
        QVERIFY(janela);
        QVERIFY(escolher(janela, j->MenuItemOcultarJanela2));
        QTRY_VERIFY(!j->isVisible());
    }
};

QTEST_MAIN(TstTeclado)
#include "tst_teclado.moc"
