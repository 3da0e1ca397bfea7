// What a screen reader reads in every window, read through QAccessible (the
// interface the Linux accessibility bridge serves): each control is named by
// its caption or by the words of the label beside it, never by its object
// name; every control that takes the focus has a name; and what the lists
// only draw (the waiting count beside a service, the colour of a waiting
// ticket) is in their items' accessible texts.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "ports/impressoras.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "ui/dialogosjanela.h"
#include "ui/formularios.h"
#include "ui/tform1.h"
#include "ui/tform10.h"
#include "ui/tform11.h"
#include "ui/tform12.h"
#include "ui/tform13.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"
#include "ui/tform5.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tform9.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace quorvel;

namespace {

// Two fixed printer names, so what TForm2 is given does not depend on the printers of the machine.
struct ImpressorasFixas : Impressoras {
    QStringList nomes() const override { return { QStringLiteral("Balcao"), QStringLiteral("Caixa") }; }
};

// Written as code writes names: no blank, and camel case, an underscore or
// a word glued to a number ("ListBoxSenha", "qt_spinbox", "BitBtn1").
bool pareceIdentificador(const QString &texto)
{
    // Both patterns must match: "ListBoxSenha" is one word with a lower-case letter before a
    // capital, while "Senha" and "OK" are words without such a sign, "G013" has a single letter
    // before its digits and "Senha:" is no plain word.
    static const QRegularExpression palavra(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QRegularExpression codigo(QStringLiteral("[a-z][A-Z]|_|[A-Za-z]{2}[0-9]"));
    return palavra.match(texto).hasMatch() && codigo.match(texto).hasMatch();
}

// The accessible nodes that only hold others; every other node is a control
// and is read as a whole (a combo box's inner field, a list's viewport and
// scroll bars are its own parts).
bool ehRecipiente(QAccessibleInterface *i)
{
    // Asked before the role, since a scroll area can report a role listed below, such as Client,
    // and its viewport and scroll bars would then be read as controls.
    if (qobject_cast<QAbstractScrollArea *>(i->object()))
        return false;
    switch (i->role()) {
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::AlertMessage:
    case QAccessible::Client:
    case QAccessible::Grouping:
    case QAccessible::LayeredPane:
    case QAccessible::Splitter:
    case QAccessible::Border:
    case QAccessible::PageTabList:
    case QAccessible::PopupMenu:
    case QAccessible::ToolBar:
        return true;
    // A role that is not listed ends the descent, so a new kind of container has to be added above
    // for its contents to be read.
    default:
        return false;
    }
}

// What is heard for one control, and why it fails, if it does.
struct Leitor {
    QSet<QString> nomesDeObjeto; // of every widget of the window
    // The failures, the readings and the count are not cleared between windows, so a Leitor made
    // for one window keeps its results apart.
    QStringList falhas;
    QStringList lidos; // "object name = heard name", for the failure message
    int controles = 0;

    // Walks the accessible tree from i downwards, judging each node before its children; caminho
    // grows by one name per level and only serves the failure messages.
    void ler(QAccessibleInterface *i, const QString &caminho)
    {
        if (!i || !i->isValid())
            return;
        // Null for a node without a widget, such as a menu's action, which then cannot count as
        // taking the focus here.
        auto *w = qobject_cast<QWidget *>(i->object());
        // A menu's items are its actions.
        const QString objeto = i->object() ? i->object()->objectName() : QString();
        const QString onde = caminho + QLatin1Char('/')
            + (objeto.isEmpty()
                    ? (w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("-"))
                    : objeto);
        const QString nome = i->text(QAccessible::Name);
        // A combo box reads its current row as name; the label beside it is
        // the relation a screen reader announces with it.
        QStringList rotulos;
        for (const auto &[rotulo, relacao] : i->relations(QAccessible::Label)) {
            Q_UNUSED(relacao);
            rotulos << rotulo->text(QAccessible::Name);
        }
        // Labels win only for combo boxes; other controls are judged by the name they report,
        // which must already hold the label's words.
        const QString ouvido = i->role() == QAccessible::ComboBox && !rotulos.isEmpty()
            ? rotulos.join(QLatin1Char(' '))
            : nome;
        // A widget with a focus proxy hands the focus on, so it needs no name for taking it.
        const bool focavel = i->state().focusable && w && !w->focusProxy();
        // Names that start with qt_ are given by Qt to inner parts; such a part is read only when
        // it takes the focus or is a page tab.
        const bool nomeado = !objeto.isEmpty() && !objeto.startsWith(QLatin1String("qt_"));
        if (nomeado || focavel || i->role() == QAccessible::PageTab) {
            ++controles;
            lidos << objeto + QStringLiteral(" = \"") + ouvido + QLatin1Char('"');
            QStringList textos { nome, ouvido };
            // Where nothing but the name is heard the two are equal, and one failure would be
            // listed twice.
            textos.removeDuplicates();
            for (const QString &texto : std::as_const(textos)) {
                // Catches object names that look like ordinary words, such as "Senha", which
                // pareceIdentificador lets through; the else keeps it to one failure per text.
                if (nomesDeObjeto.contains(texto))
                    falhas << onde + QStringLiteral(": lido pelo nome de objeto \"") + texto
                            + QLatin1Char('"');
                else if (pareceIdentificador(texto))
                    falhas << onde + QStringLiteral(": lido como identificador \"") + texto
                            + QLatin1Char('"');
            }
            // Uses what is heard, not the name: a combo box without a current row passes when its
            // label has words.
            if (focavel && ouvido.trimmed().isEmpty())
                falhas << onde + QStringLiteral(": recebe o foco e não tem nome");
        }
        // A control is not entered, so its inner parts add neither readings nor failures.
        if (ehRecipiente(i))
            for (int k = 0; k < i->childCount(); ++k)
                ler(i->child(k), onde);
    }

    void lerJanela(QWidget *janela)
    {
        nomesDeObjeto.clear();
        // QObject and not QWidget, so that the names of actions are in the set too.
        const QList<QObject *> objetos = janela->findChildren<QObject *>();
        for (const QObject *o : objetos)
            if (!o->objectName().isEmpty())
                nomesDeObjeto.insert(o->objectName());
        nomesDeObjeto.insert(janela->objectName());
        ler(QAccessible::queryAccessibleInterface(janela), QString());
        // The window's menus are windows of their own: their titles and items.
        const QList<QMenu *> menus = janela->findChildren<QMenu *>();
        for (QMenu *menu : menus)
            ler(QAccessible::queryAccessibleInterface(menu), janela->objectName());
    }
};

} // namespace

// Builds the thirteen windows anew for each row of each test, on a client with scripted dialogs,
// so what one test does to a window or a model does not reach the next.
class TstNomesAcessiveis : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    ProcessosGravados processos;
    DialogosRoteirizados dialogos;
    ImpressorasFixas impressoras;
    std::unique_ptr<QTemporaryDir> dados;
    std::unique_ptr<Cliente> c;
    std::unique_ptr<TForm1> j;
    // Plain pointers to windows that live and die with j: they are valid from init until cleanup
    // resets it, and init fills them again.
    Formularios f;

    QWidget *janelaDe(const QString &nome) const
    {
        // Each entry may be dereferenced, so init must have set all thirteen; a name that none of
        // them has gives null.
        QWidget *const todas[] = { f.Form1, f.Form2, f.Form3, f.Form4, f.Form5, f.Form6, f.Form7, f.Form8,
            f.Form9, f.Form10, f.Form11, f.Form12, f.Form13 };
        for (QWidget *w : todas)
            if (w->objectName() == nome)
                return w;
        return nullptr;
    }

    // Services, waiting tickets and calls, as a working desk has them.
    void preencher()
    {
        // The services come from two sides: their order on screen from tipo_atendimento, their
        // codes from the server's list. GERAL is thus row 0 with code 8 and PREFERENCIAL row 1
        // with code 7.
        TConfiguracao cfg = c->configuracao().Valores();
        cfg.chamar_numero_especifico = true;
        cfg.tipo_atendimento = QStringList { "GERAL", "PREFERENCIAL" };
        QVERIFY(ArquivoConfiguracao::Salvar(
            c->configuracao().Arquivo(), ArquivoConfiguracao::Gerar(cfg, relogio.agora())));
        // Called directly to take in the file just saved, without the window going on screen.
        j->FormShow();
        c->servidor().setAtendimentosServidor({ "7=PREFERENCIAL", "8=GERAL" });
    }

    // The waiting list as a processing of the server's list leaves it.
    void esperando(const QStringList &senhas)
    {
        // Hands over the entries already split, without the wrapping they have on the wire; an
        // empty list clears the waiting tickets.
        c->espera().ProcessarSenhasRecebidas(senhas, VarianteEspera::Tcp);
    }

    static QString nomeDoItem(QWidget *lista, int linha)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(lista);
        QAccessibleInterface *item = i ? i->child(linha) : nullptr;
        return item ? item->text(QAccessible::Name) : QStringLiteral("<sem item>");
    }
    // For a plain ticket an empty description is expected, so a missing item returns a marker text
    // that cannot be taken for it.
    static QString descricaoDoItem(QWidget *lista, int linha)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(lista);
        QAccessibleInterface *item = i ? i->child(linha) : nullptr;
        return item ? item->text(QAccessible::Description) : QStringLiteral("<sem item>");
    }

private slots:
    void init()
    {
        dados = std::make_unique<QTemporaryDir>();
        c = std::make_unique<Cliente>(Portas { &dialogos, &relogio, &processos },
            ExecucaoTeste(dados->path() + QLatin1Char('/'), QStringLiteral("ana")));
        j = std::make_unique<TForm1>(*c);
        // As the program creates them.
        f = Formularios();
        f.Form1 = j.get();
        // From Form2 to Form13 the windows are children of j, which deletes them with itself.
        f.Form2 = new TForm2(*c, impressoras, j.get());
        f.Form3 = new TForm3(*c, j.get());
        f.Form4 = new TForm4(j.get());
        f.Form5 = new TForm5(*c, j.get());
        f.Form6 = new TForm6(j.get());
        f.Form7 = new TForm7(j.get());
        f.Form8 = new TForm8(*c, j.get());
        f.Form9 = new TForm9(c->servidor(), j.get());
        f.Form10 = new TForm10(j.get());
        f.Form11 = new TForm11(*c, j.get());
        f.Form12 = new TForm12(j.get());
        f.Form13 = new TForm13(j.get());
        // Form13 gets the client by this call, as its constructor takes only the parent.
        f.Form13->ligar(*c);
        // Handed over only when every pointer in f is set.
        j->definirFormularios(f);
    }
    void cleanup()
    {
        // Takes the other twelve windows with it; several of them refer to the client, which must
        // therefore go last.
        j.reset();
        c.reset();
    }

    // One row per window: n = 4 gives the tag TForm4 and the object name Form4, which janelaDe
    // looks up.
    void janelas_data()
    {
        QTest::addColumn<QString>("janela");
        for (int n = 1; n <= 13; ++n)
            QTest::newRow(qPrintable(QStringLiteral("TForm%1").arg(n))) << QStringLiteral("Form%1").arg(n);
    }
    // Every named control and every control that takes the focus, shown.
    void janelas()
    {
        QFETCH(QString, janela);
        // Filled before the window is shown, so lists and combo boxes that hold services or
        // tickets have rows when they are read.
        preencher();
        esperando({ "P012|7|2024010110153000|Maria|0", "G013|8|2024010110200000||1" });
        QWidget *w = janelaDe(janela);
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Leitor leitor;
        leitor.lerJanela(w);
        // Hidden before the checks, as a failing one returns from the test at once.
        w->hide();
        // Without this a walk that read nothing would pass, since it has no failures either.
        QVERIFY2(leitor.controles > 0, "nenhum controle lido");
        QVERIFY2(leitor.falhas.isEmpty(),
            qPrintable(leitor.falhas.join(QLatin1Char('\n')) + QStringLiteral("\n-- lidos:\n")
                + leitor.lidos.join(QLatin1Char('\n'))));
    }

    // The names the operator's words give, control by control.
    void nomesPelosRotulos_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("nome");
        // The tag joins window and control, as in "Form2 HostEdit", so a failing row names its
        // control. The expected names carry accents and are decoded as UTF-8.
        const auto linha = [](const char *janela, const char *controle, const char *nome) {
            QTest::newRow(
                qPrintable(QString::fromLatin1(janela) + QLatin1Char(' ') + QLatin1String(controle)))
                << QString::fromLatin1(janela) << QString::fromLatin1(controle) << QString::fromUtf8(nome);
        };
        linha("Form1", "ListBoxSenha", "Senhas em espera");
        linha("Form1", "ListBoxAtendimento", "Tipo de Atendimento");
        linha("Form1", "MsgListBox", "Mensagens");
        linha("Form1", "EditGuiche", "Guichê");
        linha("Form1", "EditConfirmacao", "Código de confirmação");
        linha("Form1", "EditChamar", "Chamar número");
        linha("Form1", "SpeedButtonMoverAcima", "Subir atendimento");
        linha("Form1", "SpeedButtonMoverAbaixo", "Descer atendimento");
        linha("Form1", "SpeedButtonSalvar", "Salvar ordem");
        linha("Form1", "ChamarBitBtn", "F8 Chamar");
        // The windows are read as created, so this is the caption before any connection.
        linha("Form1", "ConectarDesconectarBitBtn", "Conectar");
        linha("Form1", "ButtonAusente", "Ausente");
        // Looked up as a QWidget below, so this has to be the menu itself, not one of its actions.
        linha("Form1", "MenuItemSenha", "Senha");
        linha("Form2", "HostEdit", "Nome do host ou IP:");
        linha("Form2", "SpinEditTempoAutoConectar", "Intervalo de auto-conexão em segundos");
        linha("Form2", "EditArquivoConfiguracao", "Arquivo de configuração");
        linha("Form2", "ListBoxAtendimento", "Selecione apenas os atendimentos que deseja chamar.");
        linha("Form2", "ListBoxReceptorComFio", "Botões do receptor USB com fio");
        linha("Form2", "ListBoxReceptorSemFio", "Botões do receptor USB sem fio");
        linha("Form2", "StringGridReceptorUsbAcao", "Ações dos botões");
        linha("Form2", "EditImprimirArquivo", "Arquivo de impressão");
        linha("Form2", "ButtonImprimirArquivo", "Escolher o arquivo de impressão");
        linha("Form2", "EditModeloImpressao", "Modelo:");
        linha("Form2", "MemoModeloImpressao", "Modelo de impressão");
        linha("Form2", "CheckBoxConectarIniciar", "Conectar ao iniciar");
        linha("Form2", "ButtonOk", "OK");
        linha("Form3", "MemoSobre", "Sobre");
        linha("Form4", "SenhaEdit", "Senha:");
        linha("Form5", "EditArquivoLog", "Arquivo de log");
        linha("Form5", "StringGridLog", "Registros");
        linha("Form5", "LabeledEditCodigo", "Código");
        linha("Form5", "BitBtnFechar", "Fechar");
        linha("Form6", "MemoNovidades", "Novidades");
        linha("Form7", "ListBoxAtendimento", "Atendimento");
        linha("Form7", "MaskEditHorario", "Horário");
        linha("Form7", "EditAtendimentosSelecionados", "Atendimentos selecionados");
        linha("Form8", "ListBoxAtendimento", "Atendimentos");
        linha("Form8", "SpinEditSenhaImpressa", "Número da senha:");
        linha("Form9", "StringGridListaNomesAssociados", "Lista de nomes associados");
        linha("Form9", "LabeledEditNomeAssociado", "Nome");
        linha("Form10", "EditSenha", "Senha:");
        linha("Form10", "ListBoxAtendimento", "Chamar senha e excluir dos atendimentos selecionados");
        linha("Form11", "EditClassificarSomAvisoInicio",
            "Arquivo do aviso sonoro ao solicitar a classificação");
        linha("Form12", "ListBoxAtendimento", "Selecione o novo atendimento");
        linha("Form13", "MemoHtmlServidor", "Mensagens de comunicação do servidor");
    }
    void nomesPelosRotulos()
    {
        QFETCH(QString, janela);
        QFETCH(QString, controle);
        QFETCH(QString, nome);
        QWidget *w = janelaDe(janela);
        QVERIFY(w);
        // Searches by object name at any depth; ListBoxAtendimento exists in several windows, so
        // the window must be chosen first.
        auto *alvo = w->findChild<QWidget *>(controle);
        QVERIFY2(alvo, qPrintable(controle));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(alvo);
        QVERIFY(i);
        // Blanks around a caption are not heard.
        QCOMPARE(i->text(QAccessible::Name).trimmed(), nome);
    }

    // Combo boxes read their current row; the label beside them is their
    // label relation, and an empty one reads the label's words.
    void caixasDeCombinacao_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("rotulo");
        // rotulo is the label's text as drawn, colon included; vazia is the box's own name with no
        // row to read, where the colon is gone.
        QTest::addColumn<QString>("vazia");
        QTest::newRow("neste guichê")
            << "Form1"
            << "ComboBoxNesteGuiche" << QStringLiteral("Neste guichê:") << QStringLiteral("Neste guichê");
        // No label is expected beside this one: value(0) of an empty list is an empty string,
        // which equals the empty rotulo.
        QTest::newRow("a confirmar") << "Form1"
                                     << "ComboBoxConfirmarAtendimento" << QString()
                                     << QStringLiteral("Atendimento a confirmar");
        QTest::newRow("ação do botão")
            << "Form2"
            << "ComboBoxBotaoAcao" << QStringLiteral("Ação") << QStringLiteral("Ação");
        QTest::newRow("porta sem fio")
            << "Form2"
            << "ComboBoxReceptorUsbSemFioPorta" << QStringLiteral("Porta:") << QStringLiteral("Porta");
        QTest::newRow("servidor") << "Form7"
                                  << "ComboBoxServidor" << QStringLiteral("Servidor:")
                                  << QStringLiteral("Servidor");
        QTest::newRow("atendimento da lista")
            << "Form9"
            << "ComboBoxAtendimento" << QStringLiteral("Atendimento") << QStringLiteral("Atendimento");
    }
    void caixasDeCombinacao()
    {
        QFETCH(QString, janela);
        QFETCH(QString, controle);
        QFETCH(QString, rotulo);
        QFETCH(QString, vazia);
        auto *caixa = janelaDe(janela)->findChild<QComboBox *>(controle);
        QVERIFY2(caixa, qPrintable(controle));
        // An empty model leaves the box without a current row, so its name cannot come from one.
        // The box owns the model, and init makes new windows for the next test row.
        caixa->setModel(new QStringListModel(caixa));
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(caixa);
        QStringList rotulos;
        for (const auto &relacao : i->relations(QAccessible::Label))
            rotulos << relacao.first->text(QAccessible::Name);
        // The label beside it first; a group box around it comes after.
        QCOMPARE(rotulos.value(0), rotulo);
        QCOMPARE(i->text(QAccessible::Name), vazia);
    }

    // "GERAL (3 senhas)" is drawn beside the service; its item reads it.
    void contagemNoTextoDoAtendimento()
    {
        preencher();
        QAbstractItemModel *modelo = j->ListBoxAtendimento->model();
        QCOMPARE(modelo->rowCount(), 2);
        QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("GERAL"));
        // Code 8 is GERAL, with G001, G002 and G003; code 7 is PREFERENCIAL, with P001 alone,
        // hence the singular.
        esperando({ "G001|8|2024010110000000||", "G002|8|2024010110000100||", "P001|7|2024010110000200||",
            "G003|8|2024010110000300||" });
        QCOMPARE(nomeDoItem(j->ListBoxAtendimento, 0), QStringLiteral("GERAL (3 senhas)"));
        QCOMPARE(nomeDoItem(j->ListBoxAtendimento, 1), QStringLiteral("PREFERENCIAL (1 senha)"));
        // The names themselves stay plain, for the operations and the other list.
        QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("GERAL"));
        QCOMPARE(j->ComboBoxConfirmarAtendimento->itemText(0), QStringLiteral("GERAL"));

        // Made after the first list, so it records only what follows. The signal tells the views
        // that an item's text has changed although the names have not.
        QSignalSpy mudou(modelo, &QAbstractItemModel::dataChanged);
        // Replaces the list: GERAL has no ticket left and reads without a count.
        esperando({ "P001|7|2024010110000200||" });
        QVERIFY(!mudou.isEmpty());
        QCOMPARE(nomeDoItem(j->ListBoxAtendimento, 0), QStringLiteral("GERAL"));
        QCOMPARE(nomeDoItem(j->ListBoxAtendimento, 1), QStringLiteral("PREFERENCIAL (1 senha)"));
        esperando({});
        QCOMPARE(nomeDoItem(j->ListBoxAtendimento, 1), QStringLiteral("PREFERENCIAL"));
    }

    // The colour of a waiting line says its state; its item says it too.
    void corDaSenhaEmEspera()
    {
        preencher();
        // The last field is the state: 0 reads as being attended, 1 as free, and an empty one has
        // no description.
        esperando(
            { "P012|7|2024010110153000|Maria|0", "G013|8|2024010110200000||1", "G014|8|2024010110210000||" });
        QCOMPARE(j->ListBoxSenha->model()->rowCount(), 3);
        QCOMPARE(descricaoDoItem(j->ListBoxSenha, 0), QStringLiteral("Em atendimento"));
        QCOMPARE(descricaoDoItem(j->ListBoxSenha, 1), QStringLiteral("Livre"));
        QCOMPARE(descricaoDoItem(j->ListBoxSenha, 2), QString());
        // From G014|8|2024010110210000: the digits after the date give 10:21:00 and code 8 gives
        // GERAL.
        QCOMPARE(nomeDoItem(j->ListBoxSenha, 2), QStringLiteral("10:21:00, GERAL, G014"));
    }

    // The message boxes, the input box and the file dialog of the dialog
    // port, read while up.
    void caixasDoPortoDeDialogos_data()
    {
        QTest::addColumn<QString>("caixa");
        QTest::newRow("pergunta") << "CaixaPergunta";
        QTest::newRow("aviso") << "CaixaAviso";
        QTest::newRow("texto") << "CaixaTexto";
        QTest::newRow("arquivo") << ""; // Qt's own dialog, without a name of ours
    }
    void caixasDoPortoDeDialogos()
    {
        QFETCH(QString, caixa);
        // The real dialogs, with the main window as parent; the client of this test keeps its
        // scripted ones.
        DialogosJanela janelas(j.get());
        Leitor leitor;
        bool lida = false;
        // Queued before the call that opens the box, because that call returns only when the box
        // is closed: the function runs in the box's own event loop.
        QTimer::singleShot(0, this, [&] {
            QWidget *aberta = QApplication::activeModalWidget();
            if (aberta && (aberta->objectName() == caixa || caixa.isEmpty())) {
                leitor.lerJanela(aberta);
                lida = true;
            }
            // Closed even when the name does not match, otherwise the opening call would not
            // return; lida then stays false and the test fails.
            if (aberta)
                aberta->close();
        });
        if (caixa == QLatin1String("CaixaPergunta"))
            janelas.perguntar(QStringLiteral("Atenção"), QStringLiteral("Deseja continuar?"));
        else if (caixa == QLatin1String("CaixaAviso"))
            janelas.avisar(QStringLiteral("Selecione um atendimento."));
        else if (caixa.isEmpty())
            janelas.pedirArquivoParaSalvar(
                QStringLiteral("Salvar"), QStringLiteral("txt"), QStringLiteral("Texto (*.txt)"));
        else
            janelas.pedirTexto(QStringLiteral("Letreiro"), QStringLiteral("Novo texto do letreiro:"));
        QVERIFY(lida);
        QVERIFY(leitor.controles > 0);
        QVERIFY2(leitor.falhas.isEmpty(),
            qPrintable(leitor.falhas.join(QLatin1Char('\n')) + QStringLiteral("\n-- lidos:\n")
                + leitor.lidos.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstNomesAcessiveis)
#include "tst_nomesacessiveis.moc"
