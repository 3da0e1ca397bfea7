// A server that vanishes without closing the connection (power lost, cable
// pulled): the simulator runs in a network namespace joined to the test by a
// veth pair, and the test takes the namespace's end down, so packets really
// stop and nothing answers the desk's keep-alive probes. Small keep-alive and
// user time-out values come from QuorvelCli.xml.
//
// Needs root and `ip netns` (iproute2); skipped without them.
#include "guicheensaio.h"
#include "link/conexaosecundaria.h"
#include "link/vigilancialigacao.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <unistd.h>

using namespace quorvel;

namespace {

const QByteArray XmlCurto = "<quorvel><tcp_keepalive_ocioso>1</tcp_keepalive_ocioso>"
                            "<tcp_keepalive_intervalo>1</tcp_keepalive_intervalo>"
                            "<tcp_keepalive_sondas>2</tcp_keepalive_sondas>"
                            "<tcp_tempo_limite_envio>2</tcp_tempo_limite_envio></quorvel>\n";

bool ip(const QStringList &argumentos, QString *erro = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("ip"), argumentos);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed() + p.errorString();
        return false;
    }
    return true;
}

// A network namespace with the simulator in it, joined to the test's
// namespace by a veth pair: 10.a.b.1 here, 10.a.b.2 there.
class ServidorIsolado {
public:
    ~ServidorIsolado()
    {
        if (m_simulador) {
            m_simulador->kill();
            m_simulador->waitForFinished(5000);
        }
        if (m_criada) {
            ip({ QStringLiteral("link"), QStringLiteral("del"), m_aqui });
            ip({ QStringLiteral("netns"), QStringLiteral("del"), m_ns });
        }
    }

    // Empty when it worked; else why not.
    QString montar()
    {
        const qint64 pid = QCoreApplication::applicationPid();
        m_ns = QStringLiteral("qvsemfin%1").arg(pid);
        m_aqui = QStringLiteral("qvsfa%1").arg(pid);
        m_la = QStringLiteral("qvsfb%1").arg(pid);
        const QString rede = QStringLiteral("10.%1.%2.").arg(200 + pid % 50).arg((pid / 50) % 250);
        endereco = rede + QLatin1Char('2');
        QString erro;
        if (!ip({ QStringLiteral("netns"), QStringLiteral("add"), m_ns }, &erro))
            return QStringLiteral("ip netns indisponível: ") + erro;
        m_criada = true;
        const bool ok = ip({ QStringLiteral("link"), QStringLiteral("add"), m_aqui, QStringLiteral("type"),
                               QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), m_la },
                            &erro)
            && ip(
                { QStringLiteral("link"), QStringLiteral("set"), m_la, QStringLiteral("netns"), m_ns }, &erro)
            && ip({ QStringLiteral("addr"), QStringLiteral("add"), rede + QStringLiteral("1/30"),
                      QStringLiteral("dev"), m_aqui },
                &erro)
            && ip({ QStringLiteral("link"), QStringLiteral("set"), m_aqui, QStringLiteral("up") }, &erro)
            && naRede({ QStringLiteral("addr"), QStringLiteral("add"), endereco + QStringLiteral("/30"),
                          QStringLiteral("dev"), m_la },
                &erro)
            && naRede(
                { QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("lo"), QStringLiteral("up") },
                &erro)
            && naRede({ QStringLiteral("link"), QStringLiteral("set"), m_la, QStringLiteral("up") }, &erro);
        return ok ? QString() : QStringLiteral("não foi possível montar a rede de teste: ") + erro;
    }

    bool iniciarSimulador()
    {
        m_simulador = std::make_unique<QProcess>();
        m_simulador->start(QStringLiteral("ip"),
            { QStringLiteral("netns"), QStringLiteral("exec"), m_ns,
                qEnvironmentVariable("QUORVEL_SIMULADOR"), QStringLiteral("--endereco"), endereco,
                QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--modo-http"),
                QStringLiteral("0"), QStringLiteral("--servico"), QStringLiteral("1=GERAL"),
                QStringLiteral("--log"), QStringLiteral("/dev/null") });
        static const QRegularExpression linha(QStringLiteral("tcp=[0-9.]+:(\\d+)"));
        QByteArray saida;
        const bool pronto = QTest::qWaitFor(
            [&] {
                saida += m_simulador->readAllStandardOutput();
                return linha.match(QString::fromUtf8(saida)).hasMatch()
                    || m_simulador->state() == QProcess::NotRunning;
            },
            10000);
        porta = quint16(linha.match(QString::fromUtf8(saida)).captured(1).toUInt());
        return pronto && porta != 0;
    }

    // The server's end goes down: what the desk sends is lost, nothing comes back.
    bool derrubar()
    {
        return naRede({ QStringLiteral("link"), QStringLiteral("set"), m_la, QStringLiteral("down") });
    }
    bool levantar()
    {
        return naRede({ QStringLiteral("link"), QStringLiteral("set"), m_la, QStringLiteral("up") });
    }

    QString endereco;
    quint16 porta = 0;

private:
    bool naRede(QStringList argumentos, QString *erro = nullptr)
    {
        argumentos.prepend(m_ns);
        argumentos.prepend(QStringLiteral("exec"));
        argumentos.prepend(QStringLiteral("netns"));
        argumentos.insert(3, QStringLiteral("ip"));
        return ip(argumentos, erro);
    }

    QString m_ns, m_aqui, m_la;
    bool m_criada = false;
    std::unique_ptr<QProcess> m_simulador;
};

} // namespace

class TstServidorSemFin : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServidorIsolado> m_servidor;

private slots:
    void init()
    {
        if (qstrcmp(QTest::currentTestFunction(), "valoresDoXml") == 0)
            return; // no network needed
        if (::geteuid() != 0)
            QSKIP("Precisa de root (rede isolada com ip netns e veth).");
        if (qEnvironmentVariableIsEmpty("QUORVEL_SIMULADOR"))
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
        m_servidor = std::make_unique<ServidorIsolado>();
        const QString erro = m_servidor->montar();
        if (!erro.isEmpty())
            QSKIP(qPrintable(erro));
        QVERIFY(m_servidor->iniciarSimulador());
    }
    void cleanup() { m_servidor.reset(); }

    void valoresDoXml()
    {
        const VigilanciaLigacao padrao;
        QCOMPARE(VigilanciaLigacao::DoXml(QString()), padrao);
        const VigilanciaLigacao v = VigilanciaLigacao::DoXml(QString::fromUtf8(XmlCurto));
        QCOMPARE(v.ociosoS, 1);
        QCOMPARE(v.intervaloS, 1);
        QCOMPARE(v.sondas, 2);
        QCOMPARE(v.tempoLimiteEnvioS, 2);
        // Values the kernel would refuse keep the defaults.
        const VigilanciaLigacao ruim = VigilanciaLigacao::DoXml(
            QStringLiteral("<tcp_keepalive_ocioso>-1</tcp_keepalive_ocioso><tcp_keepalive_sondas>500"
                           "</tcp_keepalive_sondas><tcp_tempo_limite_envio>x</tcp_tempo_limite_envio>"));
        QCOMPARE(ruim, padrao);
    }

    void servidorSomeSemFechar_data()
    {
        QTest::addColumn<bool>("comComando");
        QTest::newRow("ligação ociosa") << false;
        QTest::newRow("comando escrito na ligação morta") << true;
    }

    // The kernel notices the dead server within the deployment's bound; the
    // desk shows the disconnection, writes its record, and reconnects by
    // itself once the server is reachable again.
    void servidorSomeSemFechar()
    {
        QFETCH(bool, comComando);
        GuicheEnsaio g({}, XmlCurto);
        g.configurar(m_servidor->endereco, m_servidor->porta, true, 1);
        g.executar(AcaoOperador::ConectarDesconectar);
        QVERIFY(g.esperarServicos(0, 20000));

        // The captions the connect button takes from the fall on: the
        // reconnection timer (every second) may already be trying again by
        // the time the disconnection line has been seen.
        QStringList legendas;
        QObject::connect(&g.cliente->painel(), &EstadoPainel::legendaConectarMudou, &g.cliente->painel(),
            [&legendas](const QString &legenda) { legendas << legenda; });
        QVERIFY(m_servidor->derrubar());
        const qsizetype queda = g.linhas.size();
        if (comComando) {
            g.executar(AcaoOperador::ChamarProxima);
            // Handed to the kernel: the line says so, and the disconnection corrects it below.
            QVERIFY2(g.vezes(QStringLiteral(": Comando enviado com sucesso (1)."), queda) == 1,
                qPrintable(g.linhas.mid(queda).join(QLatin1Char('\n'))));
        }
        QVERIFY2(g.esperarLinha(QStringLiteral(": Desconectado do host."), queda, 20000),
            qPrintable(g.linhas.mid(queda).join(QLatin1Char('\n'))));
        QCOMPARE(g.vezes(QStringLiteral(": Conexão - ERRO."), queda), 0);
        QVERIFY2(
            legendas.contains(QStringLiteral("Conectar   ")), qPrintable(legendas.join(QLatin1Char('|'))));
        QVERIFY(!g.cliente->registro()
                     .LogPendente()
                     .filter(QStringLiteral("<operacao>desconectado</operacao>"))
                     .isEmpty());

        QVERIFY(m_servidor->levantar());
        QVERIFY2(g.esperarServicos(queda, 60000), qPrintable(g.linhas.mid(queda).join(QLatin1Char('\n'))));
    }

    // The link to another server: a command written into a dead link is not
    // reported as delivered; the kernel's time-out ends it as an error.
    void secundarioNaoConfirmaEscritaPerdida()
    {
        ConexaoSecundaria ligacao;
        ligacao.DefinirVigilancia(VigilanciaLigacao::DoXml(QString::fromUtf8(XmlCurto)));
        QSignalSpy conectado(&ligacao, &ConexaoSecundaria::conectado);
        QSignalSpy escrito(&ligacao, &ConexaoSecundaria::escrito);
        QSignalSpy erro(&ligacao, &ConexaoSecundaria::erro);
        ligacao.Conectar(m_servidor->endereco, m_servidor->porta);
        QVERIFY(conectado.wait(10000));

        // With the server there, a write is confirmed.
        const QByteArray comando = "<cmd><des>msg</des><gch>3</gch></cmd>";
        QCOMPARE(ligacao.Escrever(comando), qint64(comando.size()));
        QVERIFY(escrito.wait(5000));

        QVERIFY(m_servidor->derrubar());
        QCOMPARE(ligacao.Escrever(comando), qint64(comando.size()));
        QVERIFY(erro.wait(20000));
        QCOMPARE(escrito.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TstServidorSemFin)
#include "tst_servidorsemfin.moc"
