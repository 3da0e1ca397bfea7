// TForm11, the wait for a classification, offscreen and through the real
// dialog port: what closes it and with which value, the sound settings it
// hands back, its place and its "Emitir" buttons.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "ui/dialogosjanela.h"
#include "ui/tform11.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace quorvel;

// Tests the classification wait through the same port call the program uses. Each test gets a
// fresh client, parent window and form, and the form is registered with the dialog port, which
// shows it when aguardarClassificacao is called. That call blocks, so fechamento queues its
// operator actions on a zero timer beforehand and reads the outcome from the wait object and the
// returned settings. The sound tests never open the wait: they click the buttons directly and look
// at the recorded process launches.
class TstTForm11 : public QObject {
    Q_OBJECT

    RelogioAjustavel relogio;
    DialogosJanela dialogos;
    ProcessosGravados processos;
    std::unique_ptr<Cliente> cliente;
    std::unique_ptr<QWidget> principal;
    // Owned by principal as its Qt parent, so cleanup does not delete it. A test that deletes it
    // by hand must first take it out of the dialog port.
    TForm11 *form = nullptr;

private slots:
    void init()
    {
        processos.chamadas.clear();
        cliente = std::make_unique<Cliente>(Portas { &dialogos, &relogio, &processos }, ExecucaoTeste());
        principal = std::make_unique<QWidget>();
        // A known origin away from 0,0 lets fechamento check the form's offset from its parent.
        principal->move(100, 60);
        form = new TForm11(*cliente, principal.get());
        dialogos.definirClassificacao(form);
    }
    void cleanup()
    {
        // The port lets go of the form first. principal then deletes it as a child, and the client
        // goes last because the form was built on it.
        dialogos.definirClassificacao(nullptr);
        principal.reset();
        cliente.reset();
    }

    void controles()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Aguardando classificação do atendido"));
        QCOMPARE(form->size(), QSize(450, 250));
        QCOMPARE(form->ButtonConfirmarSemClassificar->text(), QStringLiteral("Confirmar sem classificar"));
        QCOMPARE(form->ButtonConfirmacaoCancelar->text(), QStringLiteral("Cancelar"));
        QCOMPARE(form->CheckBoxClassificarAvisoInicio->text(),
            QStringLiteral("Emitir aviso sonoro ao solicitar a classificação"));
        QCOMPARE(form->CheckBoxClassificarAvisoFim->text(),
            QStringLiteral("Emitir aviso sonoro ao finalizar a classificação"));
        QVERIFY(form->findChild<QPushButton *>(QStringLiteral("ButtonArquivoSomClassificarSomAvisoFim")));
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    }

    void fechamento_data()
    {
        QTest::addColumn<int>("forma");
        QTest::addColumn<int>("classificacao");
        // Expected results: a pressed grade comes back as its number, "ignorar" and confirming
        // without classifying both give 0, and both ways of cancelling give -1.
        QTest::newRow("botoeira: bom") << 0 << 3;
        QTest::newRow("botoeira: ignorar") << 1 << 0;
        QTest::newRow("Confirmar sem classificar") << 2 << 0;
        QTest::newRow("Cancelar") << 3 << -1;
        QTest::newRow("caixa de fechar") << 4 << -1;
    }
    void fechamento()
    {
        QFETCH(int, forma);
        QFETCH(int, classificacao);
        EsperaClassificacao &espera = cliente->classificacao();
        bool visivel = false;
        QPoint posicao;
        // Queued before the blocking call, so it runs in that call's event loop. It captures
        // locals by reference and only stores what it sees: a failed QVERIFY in here would return
        // from the lambda alone and leave the window open.
        QTimer::singleShot(0, this, [&] {
            visivel = form->isVisible() && espera.AguardandoClassificacao();
            posicao = form->pos();
            // The operator changes the end sound while the window is up.
            form->CheckBoxClassificarAvisoFim->setChecked(true);
            form->EditClassificarSomAvisoFim->setText(QStringLiteral("fim.wav"));
            switch (forma) {
            case 0:
                espera.Classificar(3);
                espera.Classificar(1); // a second press changes nothing
                break;
            case 1:
                espera.Classificar(0);
                break;
            case 2:
                form->ButtonConfirmarSemClassificar->click();
                break;
            case 3:
                form->ButtonConfirmacaoCancelar->click();
                break;
            default:
                form->close();
                break;
            }
        });
        espera.Iniciar();
        // The settings go in with the end sound off and "antes.wav". Only the end pair is edited
        // while the window is up, so the returned start pair must match what was passed.
        const AvisosClassificacao avisos = dialogos.aguardarClassificacao(
            { true, false, QStringLiteral("inicio.wav"), QStringLiteral("antes.wav") });
        // The wait is ended before the value is read, so the result has to outlive it.
        espera.Encerrar();

        QVERIFY(visivel);
        // The parent stands at (100, 60), so the form is 25 to the right of it and 40 below: 100 +
        // 25 and 60 + 40.
        QCOMPARE(posicao, QPoint(125, 100));
        QVERIFY(!form->isVisible());
        QCOMPARE(espera.ClassificacaoAtendimento(), classificacao);
        QVERIFY(avisos.inicio);
        QVERIFY(avisos.fim);
        QCOMPARE(avisos.somInicio, QStringLiteral("inicio.wav"));
        QCOMPARE(avisos.somFim, QStringLiteral("fim.wav"));
    }

    void emitir()
    {
        QTemporaryDir pasta;
        const QString som = pasta.filePath(QStringLiteral("aviso.wav"));
        QFile f(som);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An empty file is enough, since the test looks only at the recorded command and not at
        // playback.
        f.close();
        Ajustar(*cliente, [&](TConfiguracao &v) { v.tocador_som_linux = QStringLiteral("aplay"); });
        form->EditClassificarSomAvisoInicio->setText(som);
        form->EditClassificarSomAvisoFim->setText(pasta.filePath(QStringLiteral("falta.wav")));
        form->ButtonEmitirClassificarSomAvisoInicio->click();
        form->ButtonEmitirClassificarSomAvisoFim->click(); // no such file: nothing
        // Two clicks and one launch: the missing file started nothing.
        QCOMPARE(processos.chamadas.size(), 1);
        QCOMPARE(processos.chamadas.first().programa, QStringLiteral("aplay"));
        QCOMPARE(processos.chamadas.first().argumentos, QStringList { som });
    }

    // A bare name that the working directory lacks: the program's own sound.
    void emitirSomDoPrograma()
    {
        QTemporaryDir sons;
        QVERIFY(QFile(sons.filePath(QStringLiteral("ClassificarAvisoFim.wav"))).open(QIODevice::WriteOnly));
        Execucao execucao = ExecucaoTeste();
        // The sound folder is set before the client is built from this copy. QTemporaryDir::path()
        // has no trailing slash, so one is added.
        execucao.diretorios.DiretorioSons = sons.path() + QLatin1Char('/');
        // Same order as in cleanup: port, form, then client. The parent window is kept and
        // receives the new form.
        dialogos.definirClassificacao(nullptr);
        delete form;
        cliente = std::make_unique<Cliente>(Portas { &dialogos, &relogio, &processos }, execucao);
        form = new TForm11(*cliente, principal.get());
        dialogos.definirClassificacao(form);
        form->EditClassificarSomAvisoFim->setText(QStringLiteral("ClassificarAvisoFim.wav"));
        form->ButtonEmitirClassificarSomAvisoFim->click();
        QCOMPARE(processos.chamadas.size(), 1);
        QCOMPARE(processos.chamadas.first().argumentos,
            QStringList { sons.filePath(QStringLiteral("ClassificarAvisoFim.wav")) });
    }
};

QTEST_MAIN(TstTForm11)
#include "tst_tform11.moc"
