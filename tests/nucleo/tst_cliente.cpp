/*
 * Drives a Cliente built on scripted dialogs, an adjustable clock and recorded processes, then
 * reads back its message list and service lookups. The three doubles belong to the test class
 * while each test makes its own Cliente, so a clock setting stays in place for the tests that
 * follow. Message rows run from newest to oldest, with row 0 the latest.
 */
#include "app/cliente.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "relogioajustavel.h"

#include <QtTest>

using namespace quorvel;

class TstCliente : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    // Declared after the three doubles, so they are constructed before their addresses go in and
    // outlive this member.
    Portas portas { &dialogos, &relogio, &processos };

private slots:
    // A settings file that exists but fails to read (here a link to a file
    // whose every read is an I/O error) is said once and never saved over.
    void configuracaoIlegivelNuncaESobrescrita()
    {
        QTemporaryDir pasta;
        const QString ini = pasta.filePath(QStringLiteral("QuorvelCli.ini"));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), ini));
        Cliente c(portas);
        c.DiretorioDados = pasta.path() + QLatin1Char('/');
        c.Configuracao.guiche_id = QStringLiteral("9");
        c.CarregarConfiguracao();
        QCOMPARE(c.Mensagens.rowCount(), 1);
        QVERIFY(c.Mensagens.linha(0).contains(QStringLiteral("QuorvelCli.ini")));
        QVERIFY(!c.SalvarConfiguracao());
        QVERIFY(!c.SalvarConfiguracao());
        QCOMPARE(c.Mensagens.rowCount(), 1); // once
        // The failure goes to the message list; no dialog may open for it.
        QVERIFY(dialogos.avisos.isEmpty());
        // Still being a link shows that neither save replaced the file.
        QCOMPARE(QFileInfo(ini).symLinkTarget(), QStringLiteral("/proc/self/mem"));
    }

    void buscasDeAtendimento()
    {
        Cliente c(portas);
        // Entries split at the first '=': "3=A=B" gives code 3 and description A=B, and an entry
        // without '=' has an empty code.
        c.Servidor.setAtendimentosServidor(
            { "1=GERAL", "2=PREFERENCIAL", "SEMCODIGO", "3=A=B", "1=REPETIDO" });
        QCOMPARE(c.Servidor.CodigoAtendimento("PREFERENCIAL"), QString("2"));
        QCOMPARE(c.Servidor.CodigoAtendimento("SEMCODIGO"), QString());
        QCOMPARE(c.Servidor.CodigoAtendimento("A=B"), QString("3"));
        QCOMPARE(c.Servidor.CodigoAtendimento("geral"), QString()); // exact comparison
        QCOMPARE(c.Servidor.DescricaoAtendimento("1"), QString("GERAL")); // first match wins
        QCOMPARE(c.Servidor.DescricaoAtendimento(""), QString("SEMCODIGO"));
        QCOMPARE(c.Servidor.DescricaoAtendimento("9"), QString());
    }

    void mensagensNovasPrimeiroLimitadasA51()
    {
        Cliente c(portas);
        relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33));
        for (int i = 0; i < 60; ++i) {
            relogio.momento = relogio.momento.addSecs(1);
            c.ExibirMensagem(QStringLiteral(": linha %1").arg(i));
        }
        QCOMPARE(c.Mensagens.rowCount(), 51);
        QCOMPARE(c.Mensagens.linha(0), relogio.momento.toString("hh:mm:ss") + ": linha 59");
        QCOMPARE(c.Mensagens.linha(50), QStringLiteral("09:05:43: linha 9"));
    }

    void ecoDaBotoeiraTiraAUltimaLinha()
    {
        Cliente c(portas);
        for (int i = 0; i < 49; ++i)
            c.ExibirMensagem(QStringLiteral(": linha %1").arg(i));
        c.Mensagens.ExibirMensagemBotao(QStringLiteral("eco"));
        QCOMPARE(c.Mensagens.rowCount(), 50); // below 50 nothing is removed
        c.Mensagens.ExibirMensagemBotao(QStringLiteral("  Botão pressionado = botao_a-03 "));
        QCOMPARE(c.Mensagens.rowCount(), 50);
        QVERIFY(c.Mensagens.linha(49).endsWith(QStringLiteral(": linha 1")));
        QVERIFY(c.Mensagens.linha(0).endsWith(QStringLiteral(": Botão pressionado = botao_a-03")));
        QVERIFY(c.Mensagens.linha(1).endsWith(QStringLiteral(": eco")));
    }
};

QTEST_GUILESS_MAIN(TstCliente)
#include "tst_cliente.moc"
