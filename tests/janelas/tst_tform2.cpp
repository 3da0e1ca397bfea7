// The configuration dialog, offscreen, through its controls' names: what it
// shows, what OK applies and saves, what Cancel leaves, and "Excluir e sair".
#include "anotacoes.h"
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "ports/impressoras.h"
#include "processosgravados.h"
#include "records/impressoraescolhida.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "ui/tform2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace quorvel;

namespace {

// Printer list under the test's control. Tests replace lista between openings to imitate queues
// being added or removed.
struct ImpressorasFixas : Impressoras {
    QStringList lista;
    QStringList nomes() const override { return lista; }
};

} // namespace

// Drives the configuration dialog against a real client that keeps its files in a temporary
// folder. Most tests set values on the client, call abrir with the operator's actions, and then
// check the client's values, the file text and the notices recorded by the scripted dialogs.
// Checks made while the dialog is up use the ANOTAR_ macros and are settled by CONFERIR_ANOTACOES
// after abrir returns, because a plain QVERIFY would leave only the lambda and the dialog would
// stay open.
class TstTForm2 : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    ImpressorasFixas impressoras;
    // Declared before the client and dialog, so it is destroyed after them. init replaces it only
    // once cleanup has dropped the previous client.
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<Cliente> cliente;
    std::unique_ptr<TForm2> dialogo;

    // Opens the dialog as the menu item does; `agir` runs while it is up and
    // closes it. True when it opened.
    bool abrir(const std::function<void()> &agir)
    {
        bool aberto = false;
        // Queued first because Executar blocks until the dialog closes; the timer fires inside its
        // event loop. It refers to locals of this call, so abrir is for openings that are expected
        // to be let through, and agir must end by closing the dialog.
        QTimer::singleShot(0, this, [&] {
            // Being visible is not enough: the client must also count the configuration as open
            // and its window slot as taken.
            aberto = dialogo->isVisible() && cliente->janelas().ConfiguracaoAberta()
                && !cliente->janelas().JanelaLivre();
            agir();
        });
        const bool liberado = cliente->AbrirConfiguracao([this] { return dialogo->Executar(); });
        return liberado && aberto;
    }
    // Clicks the real button, so validation runs as it does for the operator. A refused value
    // leaves the dialog open, and agir then has to correct it or cancel.
    void ok() { dialogo->findChild<QPushButton *>(QStringLiteral("ButtonOk"))->click(); }
    // Reads the settings file from disk, not the values in memory. A file that cannot be opened
    // gives an empty string.
    QString arquivo() const
    {
        QFile f(cliente->configuracao().Arquivo());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private slots:
    void init()
    {
        pasta = std::make_unique<QTemporaryDir>();
        // The scripted dialogs live as long as the test object, so answers and records left by the
        // previous test are cleared here.
        dialogos.respostasSimNao.clear();
        dialogos.senhas.clear();
        dialogos.perguntas.clear();
        dialogos.avisos.clear();
        dialogos.senhasPedidas = 0;
        impressoras.lista = QStringList { "Balcao", "Caixa" };
        cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta->path(), QStringLiteral("ana")));
        cliente->configuracao().Carregar({}); // first run
        dialogo = std::make_unique<TForm2>(*cliente, impressoras);
    }
    void cleanup()
    {
        // The dialog was built on the client, so it goes first.
        dialogo.reset();
        cliente.reset();
    }

    void abasEControles()
    {
        QCOMPARE(dialogo->windowTitle(), QStringLiteral("Quorvel Cliente - Configuração"));
        QStringList abas;
        for (int i = 0; i < dialogo->PageControl->count(); ++i)
            abas << dialogo->PageControl->tabText(i);
        QCOMPARE(abas,
            QStringList({ "Geral", "Atendimentos", "Permissões", "Receptor USB", "Ações do receptor USB",
                "Impressão" }));
        QCOMPARE(dialogo->ComboBoxComportamento->count(), 5);
        QCOMPARE(dialogo->ComboBoxGuiche->count(), 50);

        // The dialog already exists from init, so these values can only appear if it reads the
        // configuration again on opening. Printer 1 is zero-based: in { "Balcao", "Caixa" } it is
        // "Caixa".
        Ajustar(*cliente, [](TConfiguracao &c) {
            c.host_ip = QStringLiteral("10.1.2.3");
            c.porta_tcp = 7000;
            c.guiche_id = QStringLiteral("12");
            c.comportamento = 3;
            c.permitir_reiniciar_desligar_servidor = true;
            c.auto_conectar = false;
            c.impressora = 1;
        });
        // The server offers three services and the desk serves two of them. The list must show
        // those two selected and leave PREFERENCIAL unselected.
        cliente->servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL", "3=CAIXA" });
        cliente->atendimentosGuiche().Definir({ "CAIXA", "GERAL" }, -1);
        QVERIFY(abrir([this] {
            ANOTAR_COMPARE(dialogo->HostEdit->text(), QStringLiteral("10.1.2.3"));
            ANOTAR_COMPARE(dialogo->PortaTcpSpinEdit->value(), 7000);
            ANOTAR_COMPARE(dialogo->ComboBoxGuiche->currentText(), QStringLiteral("12"));
            ANOTAR_COMPARE(dialogo->ComboBoxComportamento->currentIndex(), 3);
            ANOTAR_COMPARE(dialogo->ComboBoxComportamento->toolTip(),
                QStringLiteral("Chamar a primeira senha dentre os atendimentos listados"));
            ANOTAR_VERIFY(dialogo->CheckBoxPermitirReiniciarDesligarServidor->isChecked());
            // The reconnect time is editable only while automatic reconnection is ticked. It
            // starts unticked here, and ticking it below must enable the field at once.
            ANOTAR_VERIFY(!dialogo->SpinEditTempoAutoConectar->isEnabled());
            ANOTAR_COMPARE(dialogo->ComboBoxImpressora->currentText(), QStringLiteral("Caixa"));
            ANOTAR_COMPARE(dialogo->ComboBoxOperador->toolTip(), QStringLiteral("ana")); // %USERNAME%
            ANOTAR_COMPARE(dialogo->EditArquivoConfiguracao->text(), cliente->configuracao().Arquivo());
            ANOTAR_VERIFY(dialogo->LabelSenhasEmEsperaLista->isHidden());
            QList<QString> selecionados;
            for (QListWidgetItem *i : dialogo->ListBoxAtendimento->selectedItems())
                selecionados << i->text();
            // The order of selectedItems() is not something to rely on, so the names are sorted
            // before the comparison.
            std::sort(selecionados.begin(), selecionados.end());
            ANOTAR_COMPARE(selecionados, QList<QString>({ "CAIXA", "GERAL" }));
            dialogo->CheckBoxAutoConectar->setChecked(true);
            ANOTAR_VERIFY(dialogo->SpinEditTempoAutoConectar->isEnabled());
            dialogo->reject();
        }));
        CONFERIR_ANOTACOES();
        // Closing must release what opening took, or no other window could be opened afterwards.
        QVERIFY(!cliente->janelas().ConfiguracaoAberta());
        QVERIFY(cliente->janelas().JanelaLivre());
    }

    void mesclaDeAtendimentos_data()
    {
        QTest::addColumn<QStringList>("guiche");
        QTest::addColumn<QStringList>("dialogo");
        QTest::addColumn<QStringList>("selecionados");
        QTest::addColumn<QStringList>("resultado");
        // C was offered and not chosen, so it is dropped. A stays, and B, new to the desk, is
        // added at the end.
        QTest::newRow("C,A com A,B escolhidos") << QStringList { "C", "A" } << QStringList { "A", "B", "C" }
                                                << QStringList { "A", "B" } << QStringList { "A", "B" };
        // With nothing offered the dialog had nothing to choose from, so the desk's list is kept
        // whole.
        QTest::newRow("nada oferecido")
            << QStringList { "C", "A" } << QStringList {} << QStringList {} << QStringList { "C", "A" };
        // An empty choice does not empty the desk: C and A stay although both were offered.
        QTest::newRow("nada escolhido") << QStringList { "C", "A" } << QStringList { "A", "C" }
                                        << QStringList {} << QStringList { "C", "A" };
        // Services the desk already had keep their own order, C before A, whatever order the
        // dialog lists them in. Only B is appended.
        QTest::newRow("ordem do guichê mantida")
            << QStringList { "C", "A" } << QStringList { "A", "B", "C" } << QStringList { "A", "B", "C" }
            << QStringList { "C", "A", "B" };
    }
    void mesclaDeAtendimentos()
    {
        QFETCH(QStringList, guiche);
        QFETCH(QStringList, dialogo);
        QFETCH(QStringList, selecionados);
        QFETCH(QStringList, resultado);
        QCOMPARE(MesclarAtendimentos(guiche, dialogo, selecionados), resultado);
    }

    // OK: the file holds the change, the values applied before the save are
    // in it, the services merge, a rotation pointer past the list is reset,
    // and the restart notice follows.
    void okAplicaESalva()
    {
        cliente->servidor().setAtendimentosServidor({ "1=A", "2=B", "3=C" });
        cliente->atendimentosGuiche().Definir({ "C", "A" }, -1);
        // Points at index 1, which is A in { C, A }. Once C is dropped the list has one entry,
        // index 1 no longer exists, and the pointer must go back to -1.
        cliente->atendimentosGuiche().ApontarRodizio(1);
        // A desk that does not reconnect by itself (a first run does).
        Ajustar(*cliente, [](TConfiguracao &v) { v.auto_conectar = false; });
        // Saved once beforehand so that there is a file to compare with. The check below makes
        // sure the old value really is in it.
        QVERIFY(cliente->configuracao().Salvar());
        const QString antes = arquivo();
        QVERIFY(antes.contains(QStringLiteral("permitir_reiniciar_desligar_servidor = 0")));
        QSignalSpy aplicada(cliente.get(), &Cliente::configuracaoAplicada);
        QVERIFY(abrir([this] {
            dialogo->CheckBoxPermitirReiniciarDesligarServidor->setChecked(true);
            dialogo->CheckBoxAutoConectar->setChecked(true);
            dialogo->SpinEditTempoAutoConectar->setValue(7);
            // The rows follow the server's order A, B, C. Desk services start selected, so taking
            // C away leaves A as the only choice.
            dialogo->ListBoxAtendimento->item(2)->setSelected(false); // C
            dialogo->ListBoxAtendimento->item(1)->setSelected(false); // B
            dialogo->ComboBoxComportamento->setCurrentIndex(4);
            ok();
        }));
        QCOMPARE(aplicada.size(), 1);
        const QString depois = arquivo();
        QVERIFY(depois.contains(QStringLiteral("permitir_reiniciar_desligar_servidor = 1")));
        QVERIFY(depois.contains(QStringLiteral("auto_conectar = 1")));
        QVERIFY(depois.contains(QStringLiteral("tempo_auto_conexao = 7")));
        QVERIFY(depois.contains(QStringLiteral("comportamento = 4")));
        QCOMPARE(cliente->atendimentosGuiche().Nomes(), QStringList { "A" });
        QCOMPARE(cliente->atendimentosGuiche().IndiceRodizio(), -1);
        QVERIFY(cliente->conexao().TimerAutoConectar.isActive());
        // The 7 seconds typed in the dialog become 7000 ms, and the timer runs although
        // reconnection was off before OK.
        QCOMPARE(cliente->conexao().TimerAutoConectar.interval(), 7000);
        QCOMPARE(dialogos.avisos,
            QStringList { "Reinicie o programa para que todas as alterações tenha efeito." });
        // Only the changed keys differ (besides the header's time).
        const QStringList a = antes.split(QLatin1Char('\n')).mid(1),
                          d = depois.split(QLatin1Char('\n')).mid(1);
        // Sets compare lines whatever their position, so each difference is a key whose text
        // changed, appeared or went away.
        const QSet<QString> sa(a.cbegin(), a.cend()), sd(d.cbegin(), d.cend());
        QCOMPARE(QSet<QString>(sd).subtract(sa),
            QSet<QString>({ "permitir_reiniciar_desligar_servidor = 1", "auto_conectar = 1",
                "tempo_auto_conexao = 7", "comportamento = 4" }));
        // The lines that vanished are the old values plus the line for service C. The line for A
        // is in both files and so in neither difference.
        QCOMPARE(QSet<QString>(sa).subtract(sd),
            QSet<QString>({ "permitir_reiniciar_desligar_servidor = 0", "auto_conectar = 0",
                "tempo_auto_conexao = 10", "comportamento = 0", "tipo_atendimento = C" }));
    }

    void cancelarNadaMuda()
    {
        Ajustar(*cliente, [&](TConfiguracao &v) { v.auto_conectar = true; });
        Ajustar(*cliente, [&](TConfiguracao &v) { v.tempo_auto_conexao = 3; });
        // Puts the 3-second reconnection into effect before the dialog opens. Opening must stop
        // the timer and Cancel must start it again.
        cliente->conexao().AplicarConfiguracao();
        const QString antes = arquivo();
        QVERIFY(abrir([this] {
            ANOTAR_VERIFY(!cliente->conexao().TimerAutoConectar.isActive()); // stopped while open
            dialogo->HostEdit->setText(QStringLiteral("outro"));
            dialogo->reject();
        }));
        CONFERIR_ANOTACOES();
        QCOMPARE(cliente->configuracao().Valores().host_ip, QStringLiteral("127.0.0.1"));
        QCOMPARE(arquivo(), antes);
        QVERIFY(cliente->conexao().TimerAutoConectar.isActive());
    }

    // A value that would break a frame keeps the dialog open with a message.
    // A stored desk or desk label longer than what the operator may type is
    // shown and kept whole through OK; typing is capped at 20 characters, and
    // the cap follows the stored value down as it is shortened.
    void valorLongoGuardadoFicaInteiro_data()
    {
        QTest::addColumn<bool>("rotulo"); // txt_guiche rather than guiche_id
        QTest::newRow("guichê") << false;
        QTest::newRow("texto do campo guichê") << true;
    }
    void valorLongoGuardadoFicaInteiro()
    {
        QFETCH(bool, rotulo);
        // 27 characters, 7 more than may be typed into an empty field.
        const QString longo = QStringLiteral("Atendimento Preferencial 01");
        const QString chave = rotulo ? QStringLiteral("txt_guiche") : QStringLiteral("guiche_id");
        Ajustar(*cliente, [&](TConfiguracao &c) { (rotulo ? c.txt_guiche : c.guiche_id) = longo; });
        // Returns a copy, so each call gives the value held at that moment, before or after an OK.
        const auto guardado = [&] {
            const TConfiguracao &c = cliente->configuracao().Valores();
            return rotulo ? c.txt_guiche : c.guiche_id;
        };
        // The label has its own edit box, while the desk is typed into the combo box's inner line
        // edit. The steps below work the same on both.
        const auto campo = [&]() -> QLineEdit * {
            return rotulo ? dialogo->EditTxtGuiche : dialogo->ComboBoxGuiche->lineEdit();
        };

        QString mostrado, comLetraAMais;
        QVERIFY(abrir([&] {
            mostrado = campo()->text();
            // Puts the cursor at the end without selecting, so the key would append. Over a
            // selection it would replace the stored text.
            campo()->end(false);
            QTest::keyClicks(campo(), QStringLiteral("X"));
            comLetraAMais = campo()->text();
            ok();
        }));
        QCOMPARE(mostrado, longo);
        QCOMPARE(comLetraAMais, longo); // past the cap: refused
        QCOMPARE(guardado(), longo);
        // The closing line break shows that the value ends there, with nothing cut and nothing
        // added.
        QVERIFY(arquivo().contains(chave + QStringLiteral(" = ") + longo + QLatin1Char('\n')));

        QString encurtado, digitado;
        QVERIFY(abrir([&] {
            campo()->end(false);
            // Backspace takes the text from 27 to 26 characters and the cap comes down with it, so
            // Y and Z are both refused. After clear() the cap is 20, and of the 25 letters typed
            // the first 20 stay.
            QTest::keyClick(campo(), Qt::Key_Backspace);
            QTest::keyClicks(campo(), QStringLiteral("YZ"));
            encurtado = campo()->text();
            campo()->clear();
            QTest::keyClicks(campo(), QString(25, QLatin1Char('g')));
            digitado = campo()->text();
            ok();
        }));
        QCOMPARE(encurtado, longo.chopped(1));
        QCOMPARE(digitado, QString(20, QLatin1Char('g')));
        QCOMPARE(guardado(), digitado);
    }

    // OK when the settings file cannot be written (it could not be read at
    // start, or its folder is gone) says the settings were not saved instead
    // of asking for a restart; the values hold in this run.
    void okSemGravarOArquivo_data()
    {
        QTest::addColumn<bool>("ilegivel");
        QTest::addColumn<QStringList>("avisos");
        const QString naoSalvas = QStringLiteral(
            "As configurações não foram salvas: as alterações valem apenas até o programa ser fechado.");
        // The two cases differ in when the trouble starts. A file unreadable from the start gives
        // only the "not saved" notice. If loading went well and the write fails on OK, the save
        // error comes first and that notice follows.
        QTest::newRow("ilegível ao iniciar") << true << QStringList { naoSalvas };
        QTest::newRow("pasta trocada por um arquivo")
            << false << QStringList { QStringLiteral("Erro ao salvar configuração!"), naoSalvas };
    }
    void okSemGravarOArquivo()
    {
        QFETCH(bool, ilegivel);
        QFETCH(QStringList, avisos);
        // A subfolder of its own, because the second case has to move the whole data folder away
        // while the client is using it.
        const QString dados = pasta->filePath(QStringLiteral("dados"));
        QVERIFY(QDir().mkpath(dados));
        if (ilegivel) // a folder where the file should be: it cannot be opened, even as root
            QVERIFY(QDir(dados).mkdir(QStringLiteral("QuorvelCli.ini")));
        // The client from init has already loaded its settings elsewhere, so a new one is started
        // on this folder. The old dialog is dropped before the client it was built on.
        dialogo.reset();
        cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(dados, QStringLiteral("ana")));
        cliente->configuracao().Carregar({});
        dialogo = std::make_unique<TForm2>(*cliente, impressoras);
        // Done only after loading, so the client starts normally and the failure happens on
        // saving.
        if (!ilegivel) {
            // Root ignores permissions: the folder moves away and a regular
            // file takes its place.
            QVERIFY(QDir(pasta->path()).rename(QStringLiteral("dados"), QStringLiteral("guardado")));
            QFile arquivo(dados);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
        }
        // Drops whatever loading may have recorded, so that the comparison covers the notices from
        // OK alone.
        dialogos.avisos.clear();
        QVERIFY(abrir([this] {
            dialogo->HostEdit->setText(QStringLiteral("10.0.0.9"));
            ok();
        }));
        QCOMPARE(dialogos.avisos, avisos);
        // The failed save does not undo the change: the new host stays in force in memory.
        QCOMPARE(cliente->configuracao().Valores().host_ip, QStringLiteral("10.0.0.9"));
    }

    void valorQueQuebraQuadro()
    {
        QVERIFY(abrir([this] {
            // A desk with ";" in it is refused: the first OK must leave the dialog up with an
            // error naming the field. The second OK, with a valid desk, is what closes it and lets
            // abrir return.
            dialogo->ComboBoxGuiche->setEditText(QStringLiteral("3;4"));
            ok();
            ANOTAR_VERIFY(dialogo->isVisible());
            ANOTAR_VERIFY(dialogo->LabelErro->isVisible());
            ANOTAR_VERIFY(dialogo->LabelErro->text().contains(QStringLiteral("Nº ou nome do guichê")));
            dialogo->ComboBoxGuiche->setEditText(QStringLiteral("4"));
            ok();
        }));
        CONFERIR_ANOTACOES();
        QCOMPARE(cliente->configuracao().Valores().guiche_id, QStringLiteral("4"));
    }

    void semImpressorasGuardaAEscolhida()
    {
        Ajustar(*cliente, [&](TConfiguracao &v) { v.impressora = 1; });
        // With no printers there is no row to select. OK must then keep the stored 1 and not
        // replace it with the combo box's "no selection".
        impressoras.lista.clear();
        QVERIFY(abrir([this] { ok(); }));
        QCOMPARE(cliente->configuracao().Valores().impressora, qint16(1));
    }

    // The local printer is shown by the queue receipts go to, also after a
    // queue added before it moved its row; OK without another choice changes
    // neither QuorvelCli.ini nor the queue remembered with `impressora`;
    // choosing a row remembers its queue, even when the row number is the same.
    void impressoraMostradaPelaFila()
    {
        // The queue name is remembered in a file of its own in the data folder, apart from
        // QuorvelCli.ini.
        const QString memoria = ImpressoraEscolhida::Arquivo(cliente->DiretorioDados());
        Ajustar(*cliente, [](TConfiguracao &c) { c.impressora = 1; });
        QVERIFY(ImpressoraEscolhida::Gravar(memoria, { 1, QStringLiteral("Caixa") }));
        // "Anexo" pushes "Caixa" from row 1 to row 2, and the stored row 1 now falls on "Balcao".
        // Going by the number would show the wrong printer; the remembered name gives "Caixa".
        impressoras.lista = QStringList { "Anexo", "Balcao", "Caixa" };
        QVERIFY(cliente->configuracao().Salvar());
        const QString antes = arquivo();
        // Reads the file anew on each call. If nothing can be read it gives a default value, so
        // the checks below fail with a message instead of using an empty optional.
        const auto lembrada
            = [&] { return ImpressoraEscolhida::Ler(memoria).value_or(ImpressoraEscolhida {}); };

        QString mostrada;
        QVERIFY(abrir([&] {
            mostrada = dialogo->ComboBoxImpressora->currentText();
            ok();
        }));
        QCOMPARE(mostrada, QStringLiteral("Caixa"));
        QCOMPARE(arquivo(), antes);
        // The remembered row stays 1 although "Caixa" is now shown at row 2: without a new choice
        // the pair is left as it was.
        QCOMPARE(lembrada().linha, 1);
        QCOMPARE(lembrada().fila, QStringLiteral("Caixa"));

        // The queue is gone: no row is shown, and OK keeps the choice.
        impressoras.lista = QStringList { "Anexo", "Balcao" };
        // Starts at 0 so that the -1 expected below can only come from the dialog.
        int linhaMostrada = 0;
        QVERIFY(abrir([&] {
            linhaMostrada = dialogo->ComboBoxImpressora->currentIndex();
            ok();
        }));
        QCOMPARE(linhaMostrada, -1);
        QCOMPARE(arquivo(), antes);
        QCOMPARE(lembrada().fila, QStringLiteral("Caixa"));

        // Row 1 chosen: the same number, another queue.
        QVERIFY(abrir([&] {
            // Row 1 of { "Anexo", "Balcao" } is "Balcao". The stored number is 1 before and after,
            // so only the remembered queue can show that a choice was made.
            dialogo->ComboBoxImpressora->setCurrentIndex(1);
            ok();
        }));
        QCOMPARE(cliente->configuracao().Valores().impressora, qint16(1));
        QCOMPARE(lembrada().linha, 1);
        QCOMPARE(lembrada().fila, QStringLiteral("Balcao"));
    }

    void senhaPedidaUmaVez()
    {
        // The server's password is held as a digest, and what the operator types is checked
        // against it.
        cliente->servidor().setHashSenhaAcesso(DigestoSenhaAcesso(QStringLiteral("segredo")));
        dialogos.senhas << RespostaSenha { "errada", true };
        // Called directly, not through abrir: a refused opening never runs the dialog, so a queued
        // action would have no loop to run in. The window slot must be free again afterwards.
        QVERIFY(!cliente->AbrirConfiguracao([] { return std::optional<EdicaoConfiguracao>(); }));
        QVERIFY(cliente->janelas().JanelaLivre());
        dialogos.senhas << RespostaSenha { "segredo", true };
        QVERIFY(abrir([this] { dialogo->reject(); }));
        // One request for each attempt, the refused one and the accepted one.
        QCOMPARE(dialogos.senhasPedidas, 2);
    }

    void excluirESair()
    {
        // Leaves an operation in the log, so the test can see that leaving writes it out before
        // the program goes.
        cliente->contexto().GravarLog(QStringLiteral("chamar"));
        cliente->RecuperarLog();
        // The queue remembered with the printer row goes with the settings.
        const QString memoria = ImpressoraEscolhida::Arquivo(cliente->DiretorioDados());
        QVERIFY(ImpressoraEscolhida::Gravar(memoria, { 1, QStringLiteral("Caixa") }));
        QSignalSpy encerrar(cliente.get(), &Cliente::encerramentoPedido);
        // The answer to the confirmation has to be queued before the click that asks for it.
        dialogos.respostasSimNao << true;
        // No OK or Cancel follows: the command itself closes the dialog, otherwise abrir would not
        // return.
        QVERIFY(abrir([this] { dialogo->MenuItemExcluirSairClick(); }));
        QVERIFY(!QFileInfo::exists(memoria));
        QCOMPARE(dialogos.perguntas.value(0),
            QStringLiteral("Atenção|Deseja excluir o arquivo de configuração e fechar o programa?"));
        // The exit is requested through a signal, exactly once.
        QCOMPARE(encerrar.size(), 1);
        QVERIFY(!QFileInfo::exists(cliente->configuracao().Arquivo()));
        // Saving is refused from here on, and the file is checked again in case the attempt had
        // created it anyway.
        QVERIFY(!cliente->configuracao().Salvar()); // the close does not bring it back
        QVERIFY(!QFileInfo::exists(cliente->configuracao().Arquivo()));
        QVERIFY(cliente->registro().LogPendente().isEmpty()); // written to the log
        // The name is appended directly, so DiretorioDados() has to end with a separator.
        QFile log(cliente->DiretorioDados() + QStringLiteral("QuorvelCli.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("<operacao>chamar</operacao>"));
    }
};

QTEST_MAIN(TstTForm2)
#include "tst_tform2.moc"
