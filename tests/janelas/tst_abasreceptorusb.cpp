// The configuration dialog's button-box tabs, offscreen: what they show, the
// editors of the action grid and the entries OK writes, the switch and the
// detection on a FIFO standing in for the joystick node.
#include "anotacoes.h"
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "joystickfifo.h"
#include "ports/impressoras.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/acaobotao.h"
#include "ui/abasreceptorusb.h"
#include "ui/tform2.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace quorvel;

namespace {

// Offers no printers of its own, so the names the tests see in the printer combo and column,
// BALCAO and CAIXA, are the ones init() sets on the server.
struct SemImpressoras : Impressoras {
    QStringList nomes() const override { return {}; }
};

// Builds the stored text of one entry through TAcaoBotao itself, so the tests need not spell out
// the format. `indice` is the position in the action combo and `impressora` the position in the
// server's printer list, with -1 for none; `atendimento` is the code before the "=", not the name.
QString acao(
    const QString &botao, int indice, const QString &atendimento, const QString &guiche, int impressora)
{
    TAcaoBotao a;
    a.descricao = botao;
    a.acao = indice;
    a.atendimento = atendimento;
    a.guiche = guiche;
    a.impressora = impressora;
    return a.Texto();
}

} // namespace

// Every test builds its state in init(), drives the dialog from a lambda passed to abrir(), then
// examines the configuration or the file once the dialog has closed. Inside the lambda the checks
// are the ANOTAR_ ones, gathered by CONFERIR_ANOTACOES() afterwards: a failing QVERIFY or QCOMPARE
// would return from the lambda alone, skip the ok() or reject() at its end and leave the dialog
// open.
class TstAbasReceptorUsb : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    // The client is given pointers to these members, so they are declared before it: members are
    // destroyed in reverse order, and the client must go first.
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    SemImpressoras impressoras;
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<JoystickFifo> fifo;
    std::unique_ptr<Cliente> cliente;
    std::unique_ptr<TForm2> dialogo;
    // Borrowed from `dialogo`, which owns it. init() sets it again for each test, and it must not
    // be used after cleanup().
    AbasReceptorUsb *abas = nullptr;

    // Opens the dialog as the menu item does; `agir` runs while it is up and
    // closes it.
    bool abrir(const std::function<void()> &agir)
    {
        // The zero timer is queued before Executar() blocks, so `agir` runs from the dialog's own
        // event loop. If `agir` did not close the dialog, this call would not return.
        QTimer::singleShot(0, this, agir);
        // The tests expect true after reject() as well as after OK, so the result does not tell
        // which way the dialog was left.
        return cliente->AbrirConfiguracao([this] { return dialogo->Executar(); });
    }
    void ok() { dialogo->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click(); }
    // Reads the file from disk at each call, so it proves what was really written and not just
    // what the client holds in memory. It gives an empty string when the file cannot be opened.
    QString arquivo() const
    {
        QFile f(cliente->configuracao().Arquivo());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString celula(int linha, int coluna) const
    {
        // A cell without an item reads "(nada)", which keeps it apart from a cell whose item has
        // empty text; gradeMostraAsAcoes() expects the latter for values it cannot resolve.
        const QTableWidgetItem *item = abas->StringGridReceptorUsbAcao->item(linha, coluna);
        return item ? item->text() : QStringLiteral("(nada)");
    }
    void clicarLinha(int linha)
    {
        QTableWidget *g = abas->StringGridReceptorUsbAcao;
        g->setCurrentCell(linha, 0);
        // setCurrentCell() moves the selection but does not send cellClicked(), so the signal is
        // emitted by hand to act as a mouse click would.
        emit g->cellClicked(linha, 0);
    }

private slots:
    void init()
    {
        // A new folder for each test, so no configuration file carries over. The previous folder
        // is removed here, after cleanup() has already destroyed the client that used it.
        pasta = std::make_unique<QTemporaryDir>();
        // `dialogos` lives as long as the test object, so an unused answer or an old warning would
        // leak into the next test and upset checks such as avisos.size() being 1.
        dialogos.respostasSimNao.clear();
        dialogos.perguntas.clear();
        dialogos.avisos.clear();
        fifo = std::make_unique<JoystickFifo>();
        cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta->path() + QLatin1Char('/')));
        cliente->configuracao().Carregar({}); // first run
        cliente->botoeira().Dispositivo = fifo->caminho;
        cliente->servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        cliente->servidor().setImpressorasServidor({ "BALCAO", "CAIXA" });
        // These three codes and the wireless S1 set below make up the four items expected in the
        // button combo.
        cliente->botoeira().BotoesDetectados = { "botao_a-01", "botao_a-02", "botao_a-03" };
        Ajustar(*cliente, [&](TConfiguracao &v) { v.receptor_usb_sem_fio_botao = { "S1" }; });
        // Some tests change the services or the configuration after this point and still expect
        // the dialog to show them, so its contents have to be filled in on opening, not on
        // construction.
        dialogo = std::make_unique<TForm2>(*cliente, impressoras);
        abas = dialogo->AbasReceptor;
    }
    void cleanup()
    {
        // The dialog was built on a reference to the client, and the client reads the FIFO, so
        // they go in that order: user first, then what it uses.
        dialogo.reset();
        cliente.reset();
        fifo.reset();
    }

    void gradeMostraAsAcoes()
    {
        Ajustar(*cliente, [&](TConfiguracao &v) {
            // The first entry resolves service code 2 to PREFERENCIAL and has no printer; the
            // second resolves printer 1 to CAIXA. The third is out of range throughout: action 13
            // when the last index is 12, service 9 not listed, printer 7 of two. Its row must
            // still appear, with those cells empty and the button and desk as stored.
            v.receptor_usb_acao = { acao("botao_a-03", 1, "2", "5", -1), acao("botao_a-01", 0, "1", "3", 1),
                acao("botao_a-02", 13, "9", "4", 7) };
        });
        QVERIFY(abrir([this] {
            QTableWidget *g = abas->StringGridReceptorUsbAcao;
            QStringList cabecalho;
            QList<int> larguras;
            for (int c = 0; c < g->columnCount(); ++c) {
                cabecalho << g->horizontalHeaderItem(c)->text();
                larguras << g->columnWidth(c);
            }
            ANOTAR_COMPARE(
                cabecalho, QStringList({ "Botão", "Atendimento", "Ação", "Guichê", "Impressora" }));
            ANOTAR_COMPARE(larguras, QList<int>({ 108, 157, 131, 48, 75 }));
            ANOTAR_COMPARE(g->rowCount(), 3);
            QStringList linhas;
            for (int l = 0; l < 3; ++l)
                linhas << QStringList { celula(l, 0), celula(l, 1), celula(l, 2), celula(l, 3), celula(l, 4) }
                              .join('|');
            ANOTAR_COMPARE(linhas,
                QStringList({ "botao_a-03|PREFERENCIAL|Chamar a próxima senha|5|",
                    "botao_a-01|GERAL|Imprimir senha|3|CAIXA", "botao_a-02|||4|" }));
            ANOTAR_COMPARE(abas->ComboBoxBotaoAcao->count(), 13);
            ANOTAR_COMPARE(abas->ComboBoxBotaoAcao->itemText(12), QStringLiteral("Classificar ótimo"));
            QStringList botoes;
            for (int i = 0; i < abas->ComboBoxBotaoDescricao->count(); ++i)
                botoes << abas->ComboBoxBotaoDescricao->itemText(i);
            // Detected codes come first, then the wireless ones. Other tests pick buttons by index
            // and rely on this order: 0 is botao_a-01 and 1 is botao_a-02.
            ANOTAR_COMPARE(botoes, QStringList({ "botao_a-01", "botao_a-02", "botao_a-03", "S1" }));
            ANOTAR_COMPARE(abas->ComboBoxBotaoGuiche->count(), 50);
            // Clicking a row puts it into the editors.
            clicarLinha(1);
            ANOTAR_COMPARE(abas->ComboBoxBotaoDescricao->currentText(), QStringLiteral("botao_a-01"));
            ANOTAR_COMPARE(abas->ComboBoxBotaoAtendimento->currentText(), QStringLiteral("GERAL"));
            ANOTAR_COMPARE(abas->ComboBoxBotaoAcao->currentText(), QStringLiteral("Imprimir senha"));
            ANOTAR_COMPARE(abas->ComboBoxBotaoGuiche->currentText(), QStringLiteral("3"));
            ANOTAR_COMPARE(abas->ComboBoxImpressoraServidor->currentText(), QStringLiteral("CAIXA"));
            // Enabled because row 1 holds action 0, the printing one; editarAcoes() shows action 2
            // disabling it.
            ANOTAR_VERIFY(abas->ComboBoxImpressoraServidor->isEnabled());
            // The wireless receiver is shown, not usable.
            ANOTAR_VERIFY(!abas->CheckBoxReceptorUsbSemFio->isEnabled());
            ANOTAR_VERIFY(!abas->ListBoxReceptorSemFio->isEnabled());
            ANOTAR_COMPARE(abas->ListBoxReceptorSemFio->item(0)->text(), QStringLiteral("S1"));
            dialogo->reject();
        }));
        CONFERIR_ANOTACOES();
    }

    // A service the server lists without "=" is all name and has an empty
    // code, as everywhere else: the list shows its name and the entry keeps
    // the empty code.
    void atendimentoSemIgual()
    {
        // Replaces the list from init(), so index 1 in the service combo is now AVULSO, the one
        // without a code.
        cliente->servidor().setAtendimentosServidor({ "1=GERAL", "AVULSO" });
        QStringList itens;
        QVERIFY(abrir([&] {
            for (int i = 0; i < abas->ComboBoxBotaoAtendimento->count(); ++i)
                itens << abas->ComboBoxBotaoAtendimento->itemText(i);
            abas->ComboBoxBotaoDescricao->setCurrentIndex(0);
            abas->ComboBoxBotaoAtendimento->setCurrentIndex(1);
            abas->ComboBoxBotaoAcao->setCurrentIndex(1);
            abas->ComboBoxBotaoGuiche->setEditText(QStringLiteral("4"));
            abas->ButtonAcaoBotaoAdicionar->click();
            ok();
        }));
        QCOMPARE(itens, QStringList({ "GERAL", "AVULSO" }));
        const QStringList acoes = cliente->configuracao().Valores().receptor_usb_acao;
        QCOMPARE(acoes.size(), 1);
        // QCOMPARE treats a null and an empty QString as equal, so this holds for an empty tag as
        // well as for a value never set.
        QCOMPARE(TAcaoBotao::DeTexto(acoes.first()).atendimento, QString());
    }

    // Adicionar, Alterar and Excluir on the dialog's copy; OK writes it.
    void editarAcoes()
    {
        Ajustar(*cliente,
            [&](TConfiguracao &v) { v.receptor_usb_acao = { acao("botao_a-03", 1, "2", "5", -1) }; });
        QVERIFY(abrir([this] {
            QTableWidget *g = abas->StringGridReceptorUsbAcao;
            abas->ComboBoxBotaoDescricao->setCurrentIndex(1);
            abas->ComboBoxBotaoAtendimento->setCurrentIndex(1);
            abas->ComboBoxBotaoAcao->setCurrentIndex(2);
            // Action 2, repeating a call, prints nothing, so the printer cannot be chosen. Going
            // back to action 0 enables the combo and selects the first printer, which is why the
            // row added below shows BALCAO.
            ANOTAR_VERIFY(!abas->ComboBoxImpressoraServidor->isEnabled());
            abas->ComboBoxBotaoAcao->setCurrentIndex(0);
            ANOTAR_VERIFY(abas->ComboBoxImpressoraServidor->isEnabled());
            ANOTAR_COMPARE(abas->ComboBoxImpressoraServidor->currentIndex(), 0);
            abas->ComboBoxBotaoGuiche->setEditText(QStringLiteral("  "));
            abas->ButtonAcaoBotaoAdicionar->click();
            ANOTAR_COMPARE(g->rowCount(), 1); // blank desk
            // Entries are stored as tagged text, where "<" opens a tag, so such a desk is refused.
            // The single warning counted below belongs to this attempt; the blank desk was refused
            // without one.
            abas->ComboBoxBotaoGuiche->setEditText(QStringLiteral("7<"));
            abas->ButtonAcaoBotaoAdicionar->click();
            ANOTAR_COMPARE(g->rowCount(), 1);
            ANOTAR_COMPARE(dialogos.avisos.size(), 1);
            abas->ComboBoxBotaoGuiche->setEditText(QStringLiteral("7"));
            abas->ButtonAcaoBotaoAdicionar->click();
            ANOTAR_COMPARE(g->rowCount(), 2);
            ANOTAR_COMPARE(celula(1, 0) + '|' + celula(1, 2) + '|' + celula(1, 4),
                QStringLiteral("botao_a-02|Imprimir senha|BALCAO"));
            abas->ButtonAcaoBotaoAdicionar->click(); // that code has an entry already
            ANOTAR_COMPARE(g->rowCount(), 2);

            // The first row becomes botao_a-01, repeat, desk 9.
            clicarLinha(0);
            // The service combo is left alone on purpose: it still holds PREFERENCIAL from the
            // click on the row, and the changed row must keep it.
            abas->ComboBoxBotaoDescricao->setCurrentIndex(0);
            abas->ComboBoxBotaoAcao->setCurrentIndex(2);
            abas->ComboBoxBotaoGuiche->setEditText(QStringLiteral("9"));
            abas->ButtonAcaoBotaoAlterar->click();
            ANOTAR_COMPARE(celula(0, 0) + '|' + celula(0, 1) + '|' + celula(0, 2) + '|' + celula(0, 3),
                QStringLiteral("botao_a-01|PREFERENCIAL|Repetir última senha chamada|9"));
            // Not onto a code another row holds.
            abas->ComboBoxBotaoDescricao->setCurrentIndex(1);
            // Index 1 is botao_a-02, held by the second row, so the change is refused and the
            // first row stays as it was.
            abas->ButtonAcaoBotaoAlterar->click();
            ANOTAR_COMPARE(celula(0, 0), QStringLiteral("botao_a-01"));

            // The answer must be queued before the click, because the question is asked and
            // answered while click() runs.
            dialogos.respostasSimNao.enqueue(false);
            clicarLinha(1);
            abas->ButtonAcaoBotaoExcluir->click();
            ANOTAR_COMPARE(g->rowCount(), 2);
            dialogos.respostasSimNao.enqueue(true);
            // The row is not clicked again: refusing the first question must leave it selected.
            abas->ButtonAcaoBotaoExcluir->click();
            ANOTAR_COMPARE(g->rowCount(), 1);
            ANOTAR_COMPARE(dialogos.perguntas.last(),
                QStringLiteral("Atenção|Deseja excluir a ação do botão botao_a-02?"));
            ANOTAR_COMPARE(abas->ComboBoxBotaoDescricao->currentIndex(), -1);
            ok();
        }));
        CONFERIR_ANOTACOES();
        // The entry is stored by codes and positions, not by the texts in the grid: "Repetir
        // última senha chamada" becomes 2, PREFERENCIAL becomes its code 2, and the printer is -1
        // because that action takes none. The outer tag is the button's code.
        const QString esperado
            = QStringLiteral("receptor_usb_acao = <botao_a-01><codigo></codigo><descricao>botao_a-01"
                             "</descricao><acao>2</acao><atendimento>2</atendimento><guiche>9"
                             "</guiche><impressora>-1</impressora></botao_a-01>\n");
        QVERIFY2(arquivo().contains(esperado), qPrintable(arquivo()));
        // Guards against a second line for the same key, such as one left by the deleted
        // botao_a-02.
        QCOMPARE(arquivo().count(QStringLiteral("receptor_usb_acao")), 1);
        QCOMPARE(cliente->configuracao().Valores().receptor_usb_acao.size(), 1);
    }

    // Switching on from the tab, detecting, a press that selects its code,
    // and the timings and flags OK keeps.
    void ligarEDetectar()
    {
        // Given before the dialog opens, so the state is waiting when the tab tests the device.
        fifo->estadoInicial(3, { 0 });
        BotoeiraUsb &box = cliente->botoeira();
        QVERIFY(abrir([this, &box] {
            dialogo->PageControl->setCurrentWidget(dialogo->TabReceptorUsb);
            ANOTAR_COMPARE(abas->EditReceptorMensagem->text(),
                QStringLiteral(
                    "Botoeira/receptor USB com fio A = OK | Botoeira/receptor USB com fio B = OK"));
            ANOTAR_VERIFY(!box.LeitorAberto(0)); // tested, then left off with the box unticked
            ANOTAR_VERIFY(!abas->ButtonDetectarBotoes->isEnabled());

            // A joystick node sends its initial state at every opening; the FIFO is given it again.
            fifo->estadoInicial(3, { 0 });
            // click() also sends clicked(), as a user's click does, while setChecked() would send
            // only the state change.
            abas->CheckBoxReceptorUsbComFio->click();
            ANOTAR_VERIFY(abas->CheckBoxReceptorUsbComFio->isChecked());
            ANOTAR_VERIFY(box.LeitorAberto(0));
            ANOTAR_VERIFY(box.TimerReceptorComFio.isActive());
            ANOTAR_VERIFY(abas->ButtonDetectarBotoes->isEnabled());

            dialogos.respostasSimNao.enqueue(true);
            abas->ButtonDetectarBotoes->click();
            ANOTAR_COMPARE(dialogos.perguntas.last(),
                QStringLiteral("Atenção|A configuração dos botões do receptor com fio será "
                               "reiniciada.\nDeseja continuar?"));
            ANOTAR_COMPARE(
                dialogos.avisos.last(), QStringLiteral("Não pressione os botões durante a detecção!"));
            // Detection has finished by the time click() returns, so the list is read at once. The
            // first three codes equal those seeded in init(); botao_a-11 and botao_a-12 are what
            // prove that it ran.
            QStringList lista;
            for (int i = 0; i < abas->ListBoxReceptorComFio->count(); ++i)
                lista << abas->ListBoxReceptorComFio->item(i)->text();
            ANOTAR_COMPARE(
                lista, QStringList({ "botao_a-01", "botao_a-02", "botao_a-03", "botao_a-11", "botao_a-12" }));

            // A press only selects its code while the dialog is open.
            fifo->botao(1, true);
            fifo->botao(1, false);
            // The press arrives later, through the event loop, hence the repeated comparison;
            // until then there may be no current item, so null is read as an empty string. Buttons
            // count from 0 on the FIFO and from 1 in the codes, so button 1 is botao_a-02.
            ANOTAR_TRY_COMPARE(abas->ListBoxReceptorComFio->currentItem()
                    ? abas->ListBoxReceptorComFio->currentItem()->text()
                    : QString(),
                QStringLiteral("botao_a-02"));

            abas->SpinEditReceptorUsbTemporizacao->setValue(250);
            abas->SpinEditReceptorUsbIntervaloAposPressionar->setValue(800);
            abas->CheckBoxReceptorUsbCapturarComandos->setChecked(true);
            // trigger() toggles a checkable action, so the check below relies on the option being
            // off in a first-run configuration.
            abas->MenuItemReceptorUsbComFioBotoesExtras->trigger();
            ANOTAR_VERIFY(abas->MenuItemReceptorUsbComFioBotoesExtras->isChecked());
            ok();
        }));
        CONFERIR_ANOTACOES();
        const TConfiguracao &c = cliente->configuracao().Valores();
        QVERIFY(c.receptor_usb_com_fio_ativar);
        QCOMPARE(c.receptor_usb_temporizacao, 250);
        QCOMPARE(c.receptor_usb_intervalo_apos_pressionar, 800);
        QVERIFY(c.receptor_usb_capturar_comandos);
        QVERIFY(c.receptor_usb_com_fio_botoes_extras);
        QCOMPARE(box.BotoesDetectados.size(), 5);
        // Reading must go on after the dialog closes, now at the 250 just entered, without the
        // client being restarted.
        QVERIFY(box.TimerReceptorComFio.isActive());
        QCOMPARE(box.TimerReceptorComFio.interval(), 250);
        const QString texto = arquivo();
        // Each expected line includes its line break, so 250 cannot match a longer number such as
        // 2500.
        for (const char *linha : { "receptor_usb_com_fio_ativar = 1\n",
                 "receptor_usb_com_fio_botoes_extras = 1\n", "receptor_usb_temporizacao = 250\n",
                 "receptor_usb_intervalo_apos_pressionar = 800\n", "receptor_usb_capturar_comandos = 1\n" })
            QVERIFY2(texto.contains(QLatin1String(linha)), linha);
        // Confirms that the press made in the dialog was not also handled as a real one: no
        // message containing this text was logged.
        QVERIFY(cliente->mensagens().stringList().filter("Botão pressionado").isEmpty());
    }

    // No device: the box does not stay ticked and both readers say ERRO;
    // Cancel leaves the box off.
    void semDispositivo()
    {
        // A path inside this test's new, empty folder, so nothing can exist there.
        cliente->botoeira().Dispositivo = pasta->filePath("nao-existe");
        QVERIFY(abrir([this] {
            dialogo->PageControl->setCurrentWidget(dialogo->TabReceptorUsb);
            abas->CheckBoxReceptorUsbComFio->click();
            ANOTAR_VERIFY(!abas->CheckBoxReceptorUsbComFio->isChecked());
            ANOTAR_COMPARE(abas->EditReceptorMensagem->text(),
                QStringLiteral(
                    "Botoeira/receptor USB com fio A = ERRO | Botoeira/receptor USB com fio B = ERRO"));
            ANOTAR_VERIFY(!abas->ListBoxReceptorComFio->isEnabled());
            ANOTAR_VERIFY(!abas->ButtonDetectarBotoes->isEnabled());
            dialogo->reject();
        }));
        CONFERIR_ANOTACOES();
        // The failed attempt must leave nothing running, and the configuration checked below must
        // still have the receiver off.
        QVERIFY(!cliente->botoeira().TimerReceptorComFio.isActive());
        QVERIFY(!cliente->configuracao().Valores().receptor_usb_com_fio_ativar);
    }
};

// QTEST_MAIN creates the application object that widgets need. The .moc include is required
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TstAbasReceptorUsb)
#include "tst_abasreceptorusb.moc"
