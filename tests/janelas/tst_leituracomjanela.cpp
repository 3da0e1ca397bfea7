// What the server sends while a window of the program is up, seen from the
// real windows: the main window offscreen, the real message boxes, and a
// queue server on a loopback socket.
#include "app/cliente.h"
#include "clienteteste.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "servidorroteirizado.h"
#include "state/arquivoconfiguracao.h"
#include "ui/dialogosjanela.h"
#include "ui/tform1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace quorvel;

// One scenario against real objects: init builds server, dialogs, client and window in the order
// in which each needs what came before, and cleanup takes them down in reverse.
class TstLeituraComJanela : public QObject {
    Q_OBJECT

    RelogioAjustavel relogio;
    ProcessosGravados processos;
    // cleanup does not reset it, so the directory is still there while the client is destroyed; it
    // goes when init replaces it or the test object ends.
    std::unique_ptr<QTemporaryDir> dados;
    std::unique_ptr<ServidorRoteirizado> servidor;
    std::unique_ptr<DialogosJanela> dialogos;
    std::unique_ptr<Cliente> c;
    std::unique_ptr<TForm1> j;

    QStringList linhas(const QListView *lista) const
    {
        QStringList r;
        for (int i = 0; i < lista->model()->rowCount(); ++i)
            r << lista->model()->index(i, 0).data().toString();
        return r;
    }
    bool mostrou(const QString &texto) const
    {
        // The whole line must match, so the caller passes the separator too (": bem-vindo"), and
        // the clock must still read the second in which the line was written.
        return linhas(j->MsgListBox).contains(relogio.agora().toString(QStringLiteral("hh:mm:ss")) + texto);
    }

private slots:
    void init()
    {
        dados = std::make_unique<QTemporaryDir>();
        servidor = std::make_unique<ServidorRoteirizado>();
        dialogos = std::make_unique<DialogosJanela>();
        c = std::make_unique<Cliente>(
            Portas { dialogos.get(), &relogio, &processos }, ExecucaoTeste(dados->path()));
        // The first showing reads the settings file.
        TConfiguracao cfg = c->configuracao().Valores();
        cfg.operador_nome = QStringLiteral("ANA");
        cfg.guiche_id = QStringLiteral("3");
        cfg.host_ip = QStringLiteral("127.0.0.1");
        cfg.porta_tcp = servidor->porta();
        QVERIFY(ArquivoConfiguracao::Salvar(
            c->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, relogio.agora())));
        j = std::make_unique<TForm1>(*c);
        // The dialogs exist before the client and the client before the window, so their parent
        // can be given only now.
        dialogos->definirPai(j.get());
        j->show();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
    }
    void cleanup()
    {
        // The window refers to the client, and the client was given a pointer to the dialogs, so
        // each goes before what it uses.
        j.reset();
        c.reset();
        dialogos.reset();
        servidor.reset();
    }

    // The box about another server version is up; meanwhile the server
    // announces a call for this desk, a waiting list and a free text: the
    // window shows all three, and the call is stored, before the box is
    // closed.
    void caixaDeVersaoAberta()
    {
        c->acoes().Executar(AcaoOperador::ConectarDesconectar);
        // The answer below is sent only after the client's own request has arrived whole, that is,
        // ended by %FDM%; a timeout prints the message list.
        QVERIFY2(QTest::qWaitFor([&] { return servidor->recebido.endsWith("%FDM%"); }, 5000),
            qPrintable(linhas(j->MsgListBox).join(QLatin1Char('\n'))));

        // What the box saw, gathered while it is up; asserted once it is closed.
        QString textoCaixa;
        bool caixaAberta = false;
        QStringList chamadas;
        QStringList espera;
        bool texto = false;
        bool armazenada = false;
        bool fechada = false;
        const QString sto = c->DiretorioDados() + QStringLiteral("QuorvelCli.sto");
        // Shorter than the 15 seconds waited below: when something does not arrive, the box is
        // still closed and the comparisons report what is missing.
        QDeadlineTimer prazo(10000);
        QTimer vigia;
        int etapa = 0;
        // Runs in three stages: 0 waits for the box and sends the three messages once, 1 reads the
        // window again at each tick until all has arrived or the deadline passes, 2 has clicked OK
        // and does nothing more.
        connect(&vigia, &QTimer::timeout, this, [&] {
            auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (etapa == 0) {
                if (!caixa || caixa->objectName() != QLatin1String("CaixaAviso"))
                    return;
                caixaAberta = true;
                textoCaixa = caixa->text();
                // The desk 3 in gch is the guiche_id saved in init.
                servidor->enviar(QByteArray("<cmd><des>chm</des><sen>G021</sen><gch>3</gch><txt_gch>GUICHÊ"
                                            "</txt_gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>ID21</id>"
                                            "<nme></nme></cmd>"));
                servidor->enviar(QByteArray("<espera><l>G022|1|202612140901000022||</l></espera>"));
                servidor->enviar(QByteArray("<cmd><des>msg</des><gch></gch><msg>bem-vindo</msg></cmd>"));
                etapa = 1;
                return;
            }
            if (etapa != 1)
                return;
            chamadas.clear();
            for (int i = 0; i < j->ComboBoxNesteGuiche->count(); ++i)
                chamadas << j->ComboBoxNesteGuiche->itemText(i);
            espera = linhas(j->ListBoxSenha);
            texto = mostrou(QStringLiteral(": bem-vindo"));
            QFile arquivo(sto);
            armazenada = arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains("<sen>G021</sen>");
            const bool tudo = texto && armazenada && !chamadas.isEmpty() && !espera.isEmpty();
            if (!tudo && !prazo.hasExpired())
                return;
            // Turns false if no message box is on top any more when the reading ends.
            caixaAberta = caixaAberta && caixa && QApplication::activeModalWidget() == caixa;
            etapa = 2;
            if (caixa)
                caixa->button(QMessageBox::Ok)->click();
        });
        // Connected second, so it runs after the handler above in the same tick and can see the
        // effect of the click at once.
        connect(&vigia, &QTimer::timeout, this,
            [&] { fechada = etapa == 2 && !QApplication::activeModalWidget(); });
        // Started before the answer is sent, since from then on the box may hold the test's flow
        // and only the timer's ticks act.
        vigia.start(10);

        servidor->enviar(QByteArray("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.0.7</ver>%FDM%"));
        QVERIFY(QTest::qWaitFor([&] { return fechada; }, 15000));
        vigia.stop();

        QCOMPARE(textoCaixa,
            QStringLiteral("O servidor (3.9.0.7) está em versão diferente do cliente (3.9.1.0)."));
        QVERIFY(caixaAberta);
        QCOMPARE(chamadas, QStringList { "G021" });
        QVERIFY(armazenada);
        QCOMPARE(espera.size(), 1);
        QVERIFY2(espera.at(0).contains(QLatin1String("G022")), qPrintable(espera.at(0)));
        QVERIFY(texto);
    }
};

QTEST_MAIN(TstLeituraComJanela)
#include "tst_leituracomjanela.moc"
