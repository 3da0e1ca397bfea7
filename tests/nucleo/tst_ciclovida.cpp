// The client's whole life without a window: started as the main window's
// first showing starts it, connected to the real queue-server simulator,
// calling a ticket, and closed as the main window's close closes it.
#include "app/cliente.h"
#include "arquivos.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "link/codec.h"
#include "ports/relogio.h"
#include "processosgravados.h"
#include "simuladorprocesso.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel;

namespace {

// The operations of the log's records, in the order written.
QStringList operacoes(const QString &texto)
{
    QStringList r;
    for (const QString &linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << ExtrairTag(QStringLiteral("operacao"), linha);
    return r;
}

} // namespace

class TstCicloVida : public QObject {
    Q_OBJECT
    Relogio relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;

private slots:
    void iniciaConectaChamaEEncerra()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        QTemporaryDir pasta;
        {
            QFile ini(pasta.filePath(QStringLiteral("QuorvelCli.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("guiche_id = 4\nhost_ip = 127.0.0.1\nporta_tcp = " + QByteArray::number(sim.tcp)
                + "\nconectar_iniciar = 1\ncomportamento = 0\noperador_nome = ANA\n"
                  "tipo_atendimento = GERAL\ntipo_atendimento = CAIXA\n");
        }
        auto cliente = std::make_unique<Cliente>(
            Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta.path()));
        Cliente &c = *cliente;
        QCOMPARE(c.RecuperarLog(), 0);

        // The first showing reads the settings and connects by itself.
        QSignalSpy exibicao(&c, &Cliente::exibicaoInicialPedida);
        QSignalSpy configuracao(&c.configuracao(), &EstadoConfiguracao::configuracaoMudou);
        c.PrimeiraExibicao({});
        QCOMPARE(exibicao.size(), 1);
        QCOMPARE(exibicao.at(0).at(0).toBool(), false); // not hidden
        QVERIFY(configuracao.size() >= 1);
        QVERIFY(!c.janelas().CarregandoJanela());
        QCOMPARE(c.configuracao().Valores().guiche_id, QStringLiteral("4"));
        QCOMPARE(c.configuracao().NomeOperador(), QStringLiteral("ANA"));
        QCOMPARE(c.mensagens().linha(c.mensagens().rowCount() - 1),
            QStringLiteral("Dica: pressione o botão direito do mouse para outras opções."));
        QVERIFY(QTest::qWaitFor(
            [&c] { return c.mensagens().stringList().join('\n').contains(": Lista de atendimentos OK."); },
            5000));
        QVERIFY(c.painel().botoesOperacao());
        QCOMPARE(c.atendimentosGuiche().Nomes(), (QStringList { "GERAL", "CAIXA" }));

        // A ticket waits; F8 calls it and the server's call reaches the desk list and its store.
        const Simulador::Emitida emitida = sim.emitir(QStringLiteral("1"));
        QVERIFY(!emitida.sen.isEmpty());
        QVERIFY(QTest::qWaitFor([&c] { return c.espera().SenhasExibidas().size() == 1; }, 5000));
        c.acoes().Executar(AcaoOperador::ChamarProxima);
        QVERIFY(QTest::qWaitFor([&c] { return c.chamadasNesteGuiche().count() == 1; }, 5000));
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), c.chamadasNesteGuiche().entrada(0)), emitida.sen);
        QVERIFY(QTest::qWaitFor(
            [&] { return QString::fromUtf8(ler(pasta.filePath("QuorvelCli.sto"))).contains(emitida.sen); },
            5000));

        // The close: the settings saved, the link closed, the pending records written.
        c.Encerrar();
        const QString ini = QString::fromUtf8(ler(c.configuracao().Arquivo()));
        QVERIFY(ini.startsWith(
            QStringLiteral("# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em ")));
        QVERIFY(ini.contains(QStringLiteral("\nguiche_id = 4\n")));
        QVERIFY(ini.contains(QStringLiteral("\nconectar_iniciar =1\n")));
        QVERIFY(ini.contains(QStringLiteral("\ntipo_atendimento = GERAL\ntipo_atendimento = CAIXA\n")));
        QVERIFY(!c.conexao().Conectado());
        QVERIFY(c.registro().LogPendente().isEmpty());
        QCOMPARE(operacoes(QString::fromUtf8(ler(pasta.filePath("QuorvelCli.log")))),
            (QStringList { "conectado", "chamar", "chamado" }));
        QVERIFY(QTest::qWaitFor([&sim] { return sim.log().contains(QStringLiteral("desconectado")); }, 5000));
        cliente.reset();
        // Nothing left unsaved: a new run recovers no record.
        Cliente outro(Portas { &dialogos, &relogio, &processos }, ExecucaoTeste(pasta.path()));
        QCOMPARE(outro.RecuperarLog(), 0);
    }
};

QTEST_GUILESS_MAIN(TstCicloVida)
#include "tst_ciclovida.moc"
