// The "Gráficos" tab of the log viewer TForm5, offscreen: the chosen day's
// buckets drawn, the day chooser, and "Salvar imagem".
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "ui/tform5.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QtTest>

using namespace quorvel;

namespace {

// Builds one log record on a line of its own. Only the operation, service, confirmation code and
// time vary; host, desk, ticket and operator are fixed, so tests can tell records apart only by
// those four. The time is written as "2026-03-28 09:05".
QByteArray reg(const char *operacao, const char *atendimento, const char *confirmacao, const char *dataHora)
{
    // Starting from a QByteArray makes each + a byte array append; two plain string pointers could
    // not be added.
    return QByteArray(
               "<reg><host>10.0.0.1</host><guiche>3</guiche><senha>A1</senha><identidade>1</identidade>")
        + "<operacao>" + operacao + "</operacao><atendimento>" + atendimento + "</atendimento><confirmacao>"
        + confirmacao + "</confirmacao><operador>ANA</operador><data_hora>" + dataHora
        + "</data_hora></reg>\n";
}

// The values of a bar set, as "v,v,v".
QString valores(const QBarSet *b)
{
    // A bar set holds one value per hour, starting at the first hour of the day shown, so "1,0,1"
    // for a day from 09h to 11h means one at 09h, none at 10h and one at 11h.
    QStringList v;
    for (int i = 0; i < b->count(); ++i)
        v << QString::number(b->at(i));
    return v.join(QLatin1Char(','));
}

} // namespace

// init writes a log covering two days and sets the clock to a later one; each test then builds its
// own TForm5 on the client, so the log has to be in place before the form is created. Tests find
// the widgets by object name and check both the day's totals in atendimentoDia() and the series
// drawn in the charts. Dialog answers are queued in dialogos before the click that needs them.
class TstGraficosLog : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    ProcessosGravados processos;
    DialogosRoteirizados dialogos;
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<Cliente> cliente;

    // WriteOnly truncates, so this replaces the whole log instead of adding to it. The file is
    // closed when the function returns, which flushes it for the form to read.
    void escreverLog(const QByteArray &conteudo)
    {
        QFile arquivo(pasta->filePath("QuorvelCli.log"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }

private slots:
    void init()
    {
        // Drops queued answers and recorded requests of the previous test; the object keeps its
        // address, which is what the client is given below.
        dialogos = DialogosRoteirizados();
        // Two days after the last record, so opening on the most recent day with records (28) can
        // be told from opening on today (30).
        relogio.momento = QDateTime(QDate(2026, 3, 30), QTime(12, 0));
        pasta = std::make_unique<QTemporaryDir>();
        cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta->path() + '/'));
        cliente->RecuperarLog();
        // The 28th has calls at 09:05, 09:20 and 11:00, two confirmations, an absence and a
        // forward. The classification carries the code of the 09:30 confirmation, which is what
        // ties the two together; the 11:10 one has no classification. The 27th has a single call
        // at 08:10.
        escreverLog(reg("chamar", "GERAL", "", "2026-03-27 08:10")
            + reg("chamar", "GERAL", "", "2026-03-28 09:05")
            + reg("chamar", "PREFERENCIAL", "", "2026-03-28 09:20")
            + reg("chamar", "GERAL", "", "2026-03-28 11:00")
            + reg("confirmacao", "GERAL", "AAAA1111BBBB2222", "2026-03-28 09:30")
            + reg("classificacao", "GERAL", "AAAA1111BBBB2222", "2026-03-28 09:30")
            + reg("confirmacao", "GERAL", "CCCC3333DDDD4444", "2026-03-28 11:10")
            + reg("ausente", "GERAL", "", "2026-03-28 10:00")
            + reg("encaminhamento", "GERAL", "", "2026-03-28 11:40"));
    }
    void cleanup()
    {
        // The client goes before its folder, so the directory is not removed under a client that
        // is still alive.
        cliente.reset();
        pasta.reset();
    }

    void abreNoDiaMaisRecente()
    {
        TForm5 form(*cliente);
        auto *abas = form.findChild<QTabWidget *>("PageControlLog");
        QVERIFY(abas);
        QCOMPARE(abas->tabText(1), QStringLiteral("Gráficos"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        abas->setCurrentIndex(1);
        QCOMPARE(form.findChild<QDateEdit *>("DateEditDia")->date(), QDate(2026, 3, 28));
        // The hour range follows the day's records, from the call at 09:05 to the forward at
        // 11:40, so every bar set below has three values.
        QCOMPARE(form.atendimentoDia().primeiraHora, 9);
        QCOMPARE(form.atendimentoDia().ultimaHora, 11);

        // Calls stacked by service, hours 09h to 11h.
        QChart *chamadas = form.findChild<QChartView *>("ChartViewChamadas")->chart();
        QCOMPARE(chamadas->title(), QStringLiteral("Chamadas por hora em 28/03/2026"));
        // value(0) gives null when the chart has no series and the cast passes null on, so the
        // next check fails cleanly instead of crashing.
        auto *pilha = qobject_cast<QStackedBarSeries *>(chamadas->series().value(0));
        QVERIFY(pilha);
        QCOMPARE(pilha->count(), 2);
        QCOMPARE(pilha->barSets().at(0)->label(), QStringLiteral("GERAL"));
        // GERAL was called at 09:05 and 11:00; the PREFERENCIAL call at 09:20 falls in the same
        // first hour but in its own set.
        QCOMPARE(valores(pilha->barSets().at(0)), QStringLiteral("1,0,1"));
        QCOMPARE(pilha->barSets().at(1)->label(), QStringLiteral("PREFERENCIAL"));
        QCOMPARE(valores(pilha->barSets().at(1)), QStringLiteral("1,0,0"));

        // Confirmations by classification, absences and forwards.
        QChart *ocorrencias = form.findChild<QChartView *>("ChartViewOcorrencias")->chart();
        auto *barras = qobject_cast<QAbstractBarSeries *>(ocorrencias->series().value(0));
        QVERIFY(barras);
        QStringList series;
        for (QBarSet *b : barras->barSets())
            series << b->label() + QLatin1Char('=') + valores(b);
        // The confirmation at 09:30 shares its code with a classification and lands in the first
        // set; the one at 11:10 lands in the second. The absence at 10:00 and the forward at 11:40
        // fill the middle and last hours.
        QCOMPARE(series,
            (QStringList { "Confirmadas com classificação=1,0,0", "Confirmadas sem classificação=0,0,1",
                "Ausentes=0,1,0", "Encaminhadas=0,0,1" }));
    }

    void outroDiaEscolhido()
    {
        TForm5 form(*cliente);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto *dia = form.findChild<QDateEdit *>("DateEditDia");
        // Changing the date is enough to recount: the range moves to 08h for the one call of the
        // 27th, with the charts tab not even opened.
        dia->setDate(QDate(2026, 3, 27));
        QCOMPARE(form.atendimentoDia().totalChamadas(), 1);
        QCOMPARE(form.atendimentoDia().primeiraHora, 8);
        // A day without records is still accepted as a choice; it gives an empty summary and a
        // title that says so.
        dia->setDate(QDate(2026, 3, 29));
        QVERIFY(form.atendimentoDia().vazio());
        QCOMPARE(form.findChild<QChartView *>("ChartViewChamadas")->chart()->title(),
            QStringLiteral("Nenhum registro em 29/03/2026"));
    }

    // An empty log opens on today's date (the clock's).
    void logVazio()
    {
        // Replaces the records written by init, and must come before the form is built.
        escreverLog({});
        TForm5 form(*cliente);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.findChild<QDateEdit *>("DateEditDia")->date(), QDate(2026, 3, 30));
        QVERIFY(form.atendimentoDia().vazio());
    }

    void salvarImagem()
    {
        TForm5 form(*cliente);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.findChild<QTabWidget *>("PageControlLog")->setCurrentIndex(1);
        const QString arquivo = pasta->filePath("graficos.png");
        dialogos.arquivos.enqueue(arquivo);
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonSalvarImagem"), Qt::LeftButton);
        // Checked before the next click, because each request is added to this list.
        QCOMPARE(dialogos.arquivosPedidos, QStringList { "Salvar imagem|png|Imagem PNG (*.png)" });
        // Naming the format makes the load fail unless the content really is PNG, whatever the
        // file extension says.
        QImage imagem(arquivo, "PNG");
        QVERIFY(!imagem.isNull());
        QVERIFY(imagem.width() > 300 && imagem.height() > 200);

        // Cancel writes nothing; a folder that cannot be written is told.
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonSalvarImagem"), Qt::LeftButton);
        QVERIFY(dialogos.avisos.isEmpty());
        // The folders nao/existe are never created, so saving has to fail.
        const QString impossivel = pasta->filePath("nao/existe/graficos.png");
        dialogos.arquivos.enqueue(impossivel);
        QTest::mouseClick(form.findChild<QPushButton *>("ButtonSalvarImagem"), Qt::LeftButton);
        QCOMPARE(dialogos.avisos, QStringList { "Não foi possível salvar a imagem em " + impossivel + "." });
    }

    // "Limpar tudo" empties the charts with the grid.
    void limparTudoEsvaziaGraficos()
    {
        TForm5 form(*cliente);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Without this check the last one would also pass on a form that had loaded nothing.
        QVERIFY(!form.atendimentoDia().vazio());
        // Clearing asks for confirmation, so the yes has to be waiting before the menu action is
        // called.
        dialogos.respostasSimNao.enqueue(true);
        form.MenuItemLimparTudoClick();
        QVERIFY(form.atendimentoDia().vazio());
    }
};

QTEST_MAIN(TstGraficosLog)
#include "tst_graficoslog.moc"
