/*
 * Checks parts of the client that need no link to a server: the refusal to save over an unreadable
 * settings file, the lookups between service codes and names, and the limits of the message list.
 * Each test builds its own Cliente on the shared test ports, acts on it directly and reads its
 * state objects.
 */
#include "app/cliente.h"
#include "clienteteste.h"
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
    // QTest runs the slots on one object, so these ports and the moment set in the clock carry
    // over between slots.
    Portas portas { &dialogos, &relogio, &processos };

private slots:
    // A settings file that exists but fails to read (here a link to a file
    // whose every read is an I/O error) is said once and never saved over.
    void configuracaoIlegivelNuncaESobrescrita()
    {
        QTemporaryDir pasta;
        const QString ini = pasta.filePath(QStringLiteral("QuorvelCli.ini"));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), ini));
        Cliente c(portas, ExecucaoTeste(pasta.path() + QLatin1Char('/')));
        Ajustar(c, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("9"); });
        c.configuracao().Carregar({});
        QCOMPARE(c.mensagens().rowCount(), 1);
        QVERIFY(c.mensagens().linha(0).contains(QStringLiteral("QuorvelCli.ini")));
        QVERIFY(!c.configuracao().Salvar());
        QVERIFY(!c.configuracao().Salvar());
        QCOMPARE(c.mensagens().rowCount(), 1); // once
        QVERIFY(dialogos.avisos.isEmpty());
        // A save that renamed a new file over this one would turn the link into a plain file; the
        // unchanged target rules that out.
        QCOMPARE(QFileInfo(ini).symLinkTarget(), QStringLiteral("/proc/self/mem"));
    }

    void buscasDeAtendimento()
    {
        Cliente c(portas, ExecucaoTeste());
        // Entries are cut at the first equals sign, so 3=A=B is code 3 with name A=B. An entry
        // without one has an empty code, the same answer an unknown name gets.
        c.servidor().setAtendimentosServidor(
            { "1=GERAL", "2=PREFERENCIAL", "SEMCODIGO", "3=A=B", "1=REPETIDO" });
        QCOMPARE(c.servidor().CodigoAtendimento("PREFERENCIAL"), QString("2"));
        QCOMPARE(c.servidor().CodigoAtendimento("SEMCODIGO"), QString());
        QCOMPARE(c.servidor().CodigoAtendimento("A=B"), QString("3"));
        QCOMPARE(c.servidor().CodigoAtendimento("geral"), QString()); // exact comparison
        QCOMPARE(c.servidor().DescricaoAtendimento("1"), QString("GERAL")); // first match wins
        QCOMPARE(c.servidor().DescricaoAtendimento(""), QString("SEMCODIGO"));
        QCOMPARE(c.servidor().DescricaoAtendimento("9"), QString());
    }

    void mensagensNovasPrimeiroLimitadasA51()
    {
        Cliente c(portas, ExecucaoTeste());
        relogio.momento = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 33));
        for (int i = 0; i < 60; ++i) {
            relogio.momento = relogio.momento.addSecs(1);
            c.mensagens().ExibirMensagem(QStringLiteral(": linha %1").arg(i));
        }
        QCOMPARE(c.mensagens().rowCount(), 51);
        QCOMPARE(c.mensagens().linha(0), relogio.momento.toString("hh:mm:ss") + ": linha 59");
        QCOMPARE(c.mensagens().linha(50), QStringLiteral("09:05:43: linha 9"));
    }

    void ecoDaBotoeiraTiraAUltimaLinha()
    {
        Cliente c(portas, ExecucaoTeste());
        for (int i = 0; i < 49; ++i)
            c.mensagens().ExibirMensagem(QStringLiteral(": linha %1").arg(i));
        c.mensagens().ExibirMensagemBotao(QStringLiteral("eco"));
        QCOMPARE(c.mensagens().rowCount(), 50); // below 50 nothing is removed
        c.mensagens().ExibirMensagemBotao(QStringLiteral("  Botão pressionado = botao_a-03 "));
        QCOMPARE(c.mensagens().rowCount(), 50);
        QVERIFY(c.mensagens().linha(49).endsWith(QStringLiteral(": linha 1")));
        QVERIFY(c.mensagens().linha(0).endsWith(QStringLiteral(": Botão pressionado = botao_a-03")));
        QVERIFY(c.mensagens().linha(1).endsWith(QStringLiteral(": eco")));
    }
};

QTEST_GUILESS_MAIN(TstCliente)
#include "tst_cliente.moc"
