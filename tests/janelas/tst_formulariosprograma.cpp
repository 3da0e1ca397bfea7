// The program's windows as main.cpp gets them (FormulariosDoPrograma): only
// the main window exists after the first showing; each other window is built
// the first time it is needed, once, as a child of the main window, found by
// its object name, and set up as the ones built at start were.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "ports/impressoras.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "ui/dialogosjanela.h"
#include "ui/formulariosprograma.h"
#include "ui/tform1.h"
#include "ui/tform13.h"
#include "ui/tform3.h"
#include "ui/tform4.h"
#include "ui/tform8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quorvel;

namespace {

struct SemImpressoras : Impressoras {
    QStringList nomes() const override { return {}; }
};

const char *const Outras[] = { "Form2", "Form3", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9",
    "Form10", "Form11", "Form12", "Form13" };

} // namespace

class TstFormulariosPrograma : public QObject {
    Q_OBJECT
    QTemporaryDir dados;
    RelogioAjustavel relogio;
    ProcessosGravados processos;
    DialogosRoteirizados roteiro;
    SemImpressoras impressoras;
    std::unique_ptr<Cliente> cliente;
    std::unique_ptr<TForm1> janela;
    Formularios formularios;

    int quantas(const char *nome) const
    {
        return int(janela->findChildren<QWidget *>(QLatin1String(nome)).size());
    }

private slots:
    void init()
    {
        Portas portas;
        portas.relogio = &relogio;
        portas.processos = &processos;
        portas.dialogos = &roteiro;
        portas.impressoras = &impressoras;
        cliente = std::make_unique<Cliente>(portas, ExecucaoTeste(dados.path()));
        TConfiguracao cfg = cliente->configuracao().Valores();
        cfg.form_imprimir_left = 210;
        cfg.form_imprimir_top = 130;
        QVERIFY(ArquivoConfiguracao::Salvar(
            cliente->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, relogio.agora())));
        janela = std::make_unique<TForm1>(*cliente);
        formularios = FormulariosDoPrograma(*janela, *cliente, impressoras);
        janela->definirFormularios(formularios);
        janela->FormShow();
    }
    void cleanup()
    {
        formularios = {};
        janela.reset();
        cliente.reset();
    }

    void soAJanelaPrincipalNoInicio()
    {
        QVERIFY(janela->isVisible());
        for (const char *nome : Outras)
            QVERIFY2(quantas(nome) == 0, nome);
        QVERIFY(!formularios.Form8.existente());
        // The first showing centred TForm8's place by the size it will have.
        QCOMPARE(cliente->configuracao().Valores().form_imprimir_left, 210);
    }

    // F7: the print-at-server window, built now where the settings put it,
    // named for screen readers, its moves kept; the same one the next time.
    void impressaoNoServidorAoPrimeiroUso()
    {
        QTest::keyRelease(janela.get(), Qt::Key_F7);
        QCOMPARE(quantas("Form8"), 1);
        auto *form8 = janela->findChild<TForm8 *>(QStringLiteral("Form8"));
        QVERIFY(form8);
        QCOMPARE(form8->parentWidget(), static_cast<QWidget *>(janela.get()));
        QVERIFY(form8->isVisible());
        QCOMPARE(form8->pos(), QPoint(210, 130));
        QCOMPARE(
            form8->ComboBoxImpressoraServidor->accessibleName(), QStringLiteral("Impressora no servidor"));
        form8->move(321, 123);
        QTRY_COMPARE(cliente->configuracao().Valores().form_imprimir_left, 321);
        QCOMPARE(cliente->configuracao().Valores().form_imprimir_top, 123);
        form8->hide();
        QTest::keyRelease(janela.get(), Qt::Key_F7);
        QCOMPARE(quantas("Form8"), 1);
        QCOMPARE(janela->findChild<TForm8 *>(QStringLiteral("Form8")), form8);
        QVERIFY(form8->isVisible());
    }

    // "Sobre" (modal) and "Mensagens de comunicação" (not modal).
    void janelasDoMenuAoPrimeiroUso()
    {
        QString aberta;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                aberta = modal->objectName();
                static_cast<QDialog *>(modal)->accept();
            }
        });
        janela->SobreMenuItem->trigger();
        QCOMPARE(aberta, QStringLiteral("Form3"));
        QCOMPARE(quantas("Form3"), 1);
        janela->MenuItemMsgComunicServidor->trigger();
        auto *form13 = janela->findChild<TForm13 *>(QStringLiteral("Form13"));
        QVERIFY(form13);
        QVERIFY(form13->isVisible());
        QVERIFY(form13->mensagensServidorVisivel());
        for (const char *nome :
            { "Form2", "Form4", "Form5", "Form6", "Form7", "Form8", "Form9", "Form10", "Form11", "Form12" })
            QVERIFY2(quantas(nome) == 0, nome);
    }

    // The dialog port asks for its windows through the same windows.
    void dialogosAoPrimeiroUso()
    {
        DialogosJanela dialogos(janela.get());
        dialogos.definirDialogoSenha(formularios.Form4);
        QString aberta;
        QTimer::singleShot(0, this, [&] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                aberta = modal->objectName();
                static_cast<QDialog *>(modal)->reject();
            }
        });
        dialogos.pedirSenha();
        QCOMPARE(aberta, QStringLiteral("Form4"));
        QCOMPARE(quantas("Form4"), 1);
        QCOMPARE(formularios.Form4.existente(), janela->findChild<TForm4 *>(QStringLiteral("Form4")));
    }
};

QTEST_MAIN(TstFormulariosPrograma)
#include "tst_formulariosprograma.moc"
