// The tray notice as the main window takes part in it: it tells the core
// whether the operator sees it, shows the core's notice, and a click on the
// notice brings it back.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "ui/dialogosjanela.h"
#include "ui/tform1.h"

#include <QDialog>
#include <QSystemTrayIcon>
#include <QtTest>

using namespace quorvel;

class TstBandeja : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    ProcessosGravados processos;
    DialogosRoteirizados dialogos;
    std::unique_ptr<QTemporaryDir> dados;
    std::unique_ptr<Cliente> c;
    std::unique_ptr<TForm1> j;

    // Two tickets, one issued 30 minutes ago (tempo_alerta 15).
    void receberLista()
    {
        c->espera().ReceberEsperaTcp(
            QStringLiteral("<l>A1|1|20261214100000001||2,A2|1|20261214102500001||2</l>"));
    }

private slots:
    void init()
    {
        dados = std::make_unique<QTemporaryDir>();
        relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(10, 30));
        c = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(dados->path() + QLatin1Char('/')));
        j = std::make_unique<TForm1>(*c);
        j->definirBandejaDisponivel(true); // a desktop with a system tray
        TConfiguracao cfg = c->configuracao().Valores();
        cfg.tempo_alerta = 15;
        QVERIFY(ArquivoConfiguracao::Salvar(
            c->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, relogio.agora())));
        c->servidor().setAtendimentosServidor({ "1=GERAL" });
    }
    void cleanup()
    {
        j.reset();
        c.reset();
    }

    void janelaInformaSeEstaAVista()
    {
        QVERIFY(c->alerta().janelaOculta()); // created, not shown yet
        j->FormShow();
        QVERIFY(QTest::qWaitForWindowExposed(j.get()));
        QVERIFY(!c->alerta().janelaOculta());
        j->showMinimized();
        QTRY_VERIFY(c->alerta().janelaOculta());
        j->showNormal();
        QTRY_VERIFY(!c->alerta().janelaOculta());
        j->MenuItemOcultarJanela2Click();
        QVERIFY(c->alerta().janelaOculta());
    }

    void umAvisoEnquantoOcultaECliqueRestaura()
    {
        j->FormShow();
        QSignalSpy aviso(&c->alerta(), &AlertaEspera::avisoBandejaSolicitado);
        receberLista(); // in sight: nothing
        QCOMPARE(aviso.count(), 0);
        j->MenuItemOcultarJanela2Click();
        receberLista();
        receberLista();
        QCOMPARE(aviso.count(), 1);
        QCOMPARE(aviso.at(0).at(1).toString(),
            QStringLiteral("1 senha com mais de 15 min de espera. A mais antiga, do atendimento GERAL, "
                           "espera há 30 min."));

        emit j->IconeBandeja->messageClicked();
        QVERIFY(j->isVisible());
        QVERIFY(!j->isMinimized());
        QVERIFY(!c->alerta().janelaOculta());
    }

    // With restaurar_janela the list itself brings the window back: no notice.
    void restaurarJanelaDispensaAviso()
    {
        j->FormShow();
        Ajustar(*c, [&](TConfiguracao &v) { v.restaurar_janela = true; });
        j->MenuItemOcultarJanela2Click();
        QSignalSpy aviso(&c->alerta(), &AlertaEspera::avisoBandejaSolicitado);
        receberLista();
        QVERIFY(j->isVisible());
        QCOMPARE(aviso.count(), 0);
    }

    // Without a system tray nothing could bring a hidden window back: every
    // way of hiding it minimises it instead, and one line says why.
    void semBandejaMinimiza_data()
    {
        QTest::addColumn<int>("como");
        QTest::newRow("Janela > Ocultar") << 0;
        QTest::newRow("ocultar_janela at the first showing") << 1;
        QTest::newRow("ocultar_janela set in the configuration dialog") << 2;
    }
    void semBandejaMinimiza()
    {
        QFETCH(int, como);
        j->definirBandejaDisponivel(false);
        const QString linha = relogio.agora().toString(QStringLiteral("hh:mm:ss"))
            + QStringLiteral(": Esta área de trabalho não tem bandeja do sistema: a janela foi minimizada em "
                             "vez de ocultada.");
        if (como == 1) {
            TConfiguracao cfg = c->configuracao().Valores();
            cfg.ocultar_janela = true;
            QVERIFY(ArquivoConfiguracao::Salvar(
                c->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, relogio.agora())));
            j->FormShow();
        } else {
            j->FormShow();
            QVERIFY(QTest::qWaitForWindowExposed(j.get()));
            if (como == 0) {
                j->MenuItemOcultarJanela2Click();
            } else {
                Ajustar(*c, [&](TConfiguracao &v) { v.ocultar_janela = true; });
                emit c->configuracaoAplicada();
            }
        }
        QTRY_VERIFY(j->isMinimized());
        QVERIFY(j->isVisible());
        QVERIFY(c->alerta().janelaOculta());
        QCOMPARE(c->mensagens().stringList().count(linha), 1);

        // The notice then goes where the desktop shows it; "Exibir" brings the window back.
        QSignalSpy semBandeja(j.get(), &TForm1::avisoSemBandeja);
        receberLista();
        QCOMPARE(semBandeja.count(), 1);
        QCOMPARE(semBandeja.at(0).at(0).toString(), QStringLiteral("Quorvel Cliente"));
        QCOMPARE(semBandeja.at(0).at(1).toString(),
            QStringLiteral("1 senha com mais de 15 min de espera. A mais antiga, do atendimento GERAL, "
                           "espera há 30 min."));
        j->MenuItemExibirJanelaClick();
        QTRY_VERIFY(!j->isMinimized());
        QVERIFY(!c->alerta().janelaOculta());
    }

    // With a tray the notice stays the tray's.
    void comBandejaAvisoNaBandeja()
    {
        j->FormShow();
        QSignalSpy semBandeja(j.get(), &TForm1::avisoSemBandeja);
        j->MenuItemOcultarJanela2Click();
        QVERIFY(!j->isVisible());
        receberLista();
        QVERIFY(std::none_of(c->mensagens().stringList().cbegin(), c->mensagens().stringList().cend(),
            [](const QString &l) { return l.contains(QStringLiteral("bandeja do sistema")); }));
        j->MostrarAvisoBandeja(QStringLiteral("Quorvel Cliente"), QStringLiteral("texto"));
        QCOMPARE(semBandeja.count(), 0);
    }

    // The real dialog port knows when a modal window is up.
    void dialogoModalAberto()
    {
        DialogosJanela janela;
        QVERIFY(!janela.modalAberto());
        QDialog caixa;
        bool durante = false;
        QTimer::singleShot(0, &caixa, [&] {
            durante = janela.modalAberto();
            caixa.reject();
        });
        caixa.exec();
        QVERIFY(durante);
        QVERIFY(!janela.modalAberto());
    }
};

QTEST_MAIN(TstBandeja)
#include "tst_bandeja.moc"
