// A new desk's first days, without a window, against the real queue-server
// simulator: the first start (no settings file yet) goes on with the
// first-run file's values and connects by itself, the close keeps them, the
// next start connects again; the operator is named by the login name.
#include "app/cliente.h"
#include "arquivos.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "link/codec.h"
#include "ports/relogio.h"
#include "processosgravados.h"
#include "simuladorprocesso.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quorvel;

namespace {

bool mostrou(const Cliente &c, const QString &linha)
{
    for (const QString &l : c.mensagens().stringList())
        if (l.endsWith(linha))
            return true;
    return false;
}

// The given field of every record of the activity log.
QStringList campos(const QString &log, const QString &campo)
{
    QStringList r;
    for (const QString &linha : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << ExtrairTag(campo, linha);
    return r;
}

} // namespace

class TstGuicheNovo : public QObject {
    Q_OBJECT
    Relogio relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;

    std::unique_ptr<Cliente> iniciar(const Execucao &execucao)
    {
        auto c = std::make_unique<Cliente>(Portas { &dialogos, &relogio, &processos }, execucao);
        c->RecuperarLog();
        c->PrimeiraExibicao({});
        return c;
    }

private slots:
    void primeiraExecucaoConectaSozinha()
    {
        QTemporaryDir pasta;
        const Execucao execucao = ExecucaoTeste(pasta.path(), QStringLiteral("ana"));

        // No settings file: the first run writes the built-in first-run file
        // and goes on with it, so it tries its server (127.0.0.1) at once and
        // keeps reconnecting.
        {
            auto c = iniciar(execucao);
            QVERIFY(QFile::exists(c->configuracao().Arquivo()));
            QVERIFY(mostrou(*c, QStringLiteral(": Conectando em 127.0.0.1 via HTTP...")));
            QVERIFY(c->conexao().TimerAutoConectar.isActive());
            QCOMPARE(c->conexao().TimerAutoConectar.interval(), 10000);
            c->Encerrar();
        }
        const QByteArray salvo = ler(pasta.filePath(QStringLiteral("QuorvelCli.ini")));
        QVERIFY2(salvo.contains("\nconectar_iniciar =1\n"), salvo.constData());
        QVERIFY(salvo.contains("\nauto_conectar = 1\n"));
        QVERIFY(salvo.contains("\nclassificar_aviso_inicio = 1\n"));
        QVERIFY(salvo.contains("\nclassificar_som_aviso_inicio = ClassificarAvisoInicio.wav\n"));

        // The administrator points the desk at its server; nothing else is
        // touched. The next start connects by itself.
        Simulador sim;
        QVERIFY(sim.iniciar());
        QByteArray editado = salvo;
        editado.replace("\nporta_tcp = 6502\n", "\nporta_tcp = " + QByteArray::number(sim.tcp) + '\n');
        QVERIFY(editado != salvo);
        QVERIFY(gravar(pasta.filePath(QStringLiteral("QuorvelCli.ini")), editado));
        auto c = iniciar(execucao);
        QVERIFY(QTest::qWaitFor(
            [&c] { return mostrou(*c, QStringLiteral(": Lista de atendimentos OK.")); }, 5000));
        QVERIFY(c->painel().botoesOperacao());
        QVERIFY(c->conexao().TimerAutoConectar.isActive());
        c->Encerrar();
    }

    void primeiraExecucaoDoAdministrador()
    {
        // The administrator gave every desk its first settings: this
        // server, this desk, these services.
        Simulador sim;
        QVERIFY(sim.iniciar());
        QTemporaryDir configuracao;
        const QByteArray primeiro
            = "guiche_id = 8\nhost_ip = 127.0.0.1\nporta_tcp = " + QByteArray::number(sim.tcp)
            + "\nconectar_iniciar = 1\nauto_conectar = 1\ntipo_atendimento = CAIXA\ntipo_atendimento = "
              "GERAL\n";
        QVERIFY(gravar(configuracao.filePath(QStringLiteral("QuorvelCli.ini")), primeiro));
        QTemporaryDir pasta;
        Execucao execucao = ExecucaoTeste(pasta.path(), QStringLiteral("ana"));
        execucao.diretorios.DiretorioConfiguracao = configuracao.path() + QLatin1Char('/');

        for (int inicio = 1; inicio <= 2; ++inicio) {
            auto c = iniciar(execucao);
            QVERIFY2(QTest::qWaitFor(
                         [&c] { return mostrou(*c, QStringLiteral(": Lista de atendimentos OK.")); }, 5000),
                qPrintable(QStringLiteral("início %1: ").arg(inicio)
                    + c->mensagens().stringList().join(QLatin1Char('\n'))));
            QCOMPARE(c->configuracao().Valores().guiche_id, QStringLiteral("8"));
            QCOMPARE(c->atendimentosGuiche().Nomes(), (QStringList { "CAIXA", "GERAL" }));
            QVERIFY(c->conexao().TimerAutoConectar.isActive());
            if (inicio == 1) // the user's file starts as the administrator's
                QCOMPARE(ler(c->configuracao().Arquivo()), primeiro);
            c->Encerrar();
            const QByteArray salvo = ler(c->configuracao().Arquivo());
            QVERIFY(salvo.contains("\nconectar_iniciar =1\n"));
            QVERIFY(salvo.contains("\nauto_conectar = 1\n"));
        }
        QCOMPARE(ler(configuracao.filePath(QStringLiteral("QuorvelCli.ini"))), primeiro); // only read
        QCOMPARE(sim.log().count(QStringLiteral("QV@CMD;ATD;8;")), 2);
    }

    void nomeDoLoginNosComandosENoLog()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        QTemporaryDir pasta;
        QVERIFY(gravar(pasta.filePath(QStringLiteral("QuorvelCli.ini")),
            "guiche_id = 5\nhost_ip = 127.0.0.1\nporta_tcp = " + QByteArray::number(sim.tcp)
                + "\nconectar_iniciar = 1\noperador_nome = %USERNAME%\ntipo_atendimento = GERAL\n"));
        // As a login manager, su or ssh leave it on Linux: no USERNAME.
        Execucao execucao = ExecucaoTeste(pasta.path());
        execucao.ambiente.insert(QStringLiteral("USER"), QStringLiteral("maria"));
        execucao.ambiente.insert(QStringLiteral("LOGNAME"), QStringLiteral("outra"));
        auto c = iniciar(execucao);
        QCOMPARE(c->configuracao().NomeOperador(), QStringLiteral("maria"));
        QVERIFY(QTest::qWaitFor([&c] { return c->painel().botoesOperacao(); }, 5000));

        const Simulador::Emitida emitida = sim.emitir(QStringLiteral("1"));
        QVERIFY(!emitida.sen.isEmpty());
        QVERIFY(QTest::qWaitFor([&c] { return c->espera().SenhasExibidas().size() == 1; }, 5000));
        c->acoes().Executar(AcaoOperador::ChamarProxima);
        QVERIFY(QTest::qWaitFor([&c] { return c->chamadasNesteGuiche().count() == 1; }, 5000));
        c->Encerrar();

        // The call the server received names her, and so does every record.
        static const QRegularExpression chamada(QStringLiteral("<-\t<cmd><des>prx</des>.*<ope>maria</ope>"));
        QVERIFY2(sim.log().contains(chamada), qPrintable(sim.log()));
        const QString log = QString::fromUtf8(ler(pasta.filePath(QStringLiteral("QuorvelCli.log"))));
        QCOMPARE(campos(log, QStringLiteral("operacao")), (QStringList { "conectado", "chamar", "chamado" }));
        QCOMPARE(campos(log, QStringLiteral("operador")), (QStringList { "maria", "maria", "maria" }));
    }
};

QTEST_GUILESS_MAIN(TstGuicheNovo)
#include "tst_guichenovo.moc"
