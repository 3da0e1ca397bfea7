// The client core against the real queue-server simulator, started as a child
// process on loopback ports: the operator's day from connecting to calling.
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "link/codec.h"
#include "link/codigoacesso.h"
#include "link/conexaotcp.h"
#include "link/senhaespera.h"
#include "operations/chamador.h"
#include "operations/senhaacesso.h"
#include "ports/relogio.h"
#include "processosgravados.h"
#include "simuladorprocesso.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quorvel;

namespace {

const QStringList Servicos { "GERAL", "PREFERENCIAL", "CAIXA" };

// One desk's client with its data in a throw-away folder and a real clock.
struct Mesa {
    Relogio relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    Portas portas { &dialogos, &relogio, &processos };
    QTemporaryDir pasta;
    std::unique_ptr<Cliente> cliente;

    // `segredo`: the access secret of the deployment file (the built-in one when null).
    Mesa(const QString &guiche, const QString &operador, quint16 porta, int comportamento,
        const QString &segredo = QString())
    {
        Execucao execucao = ExecucaoTeste(pasta.path());
        if (!segredo.isNull())
            execucao.diretorios.EsquemaAcesso.segredo = segredo;
        cliente = std::make_unique<Cliente>(portas, execucao);
        Cliente &c = *cliente;
        Ajustar(c, [&](TConfiguracao &v) {
            v.operador_nome = operador;
            v.guiche_id = guiche;
            v.host_ip = QStringLiteral("127.0.0.1");
            v.porta_tcp = porta;
            v.comportamento = qint8(comportamento);
        });
        c.atendimentosGuiche().Definir(Servicos, -1);
    }

    // How many lines of the message list end with `texto` (after the time).
    int vezes(const QString &texto) const
    {
        int n = 0;
        for (const QString &l : cliente->mensagens().stringList())
            n += l.mid(8) == texto;
        return n;
    }
    bool mostrou(const QString &texto) const { return vezes(texto) > 0; }

    // Connects by the toggle and waits for this desk's service list.
    bool conectar()
    {
        cliente->conexao().ConectarDesconectar();
        return QTest::qWaitFor(
            [this] { return mostrou(QStringLiteral(": Lista de atendimentos OK.")); }, 5000);
    }

    // The log records with operation `operacao`.
    QStringList registros(const QString &operacao) const
    {
        QStringList r;
        for (const QString &reg : cliente->registro().LogPendente())
            if (ExtrairTag(QStringLiteral("operacao"), reg) == operacao)
                r << reg;
        return r;
    }

    QStringList linhasEspera() const { return cliente->espera().LinhasSenha().linhas(); }
};

QString campo(const QString &registro, const char *tag)
{
    return ExtrairTag(QLatin1String(tag), registro);
}

// The waiting-list line of a ticket in the TCP form: issue time, service, number.
QString linhaEspera(const QString &servico, const Simulador::Emitida &s, const QString &nome = {})
{
    const QString h
        = s.id.mid(8, 2) + QLatin1Char(':') + s.id.mid(10, 2) + QLatin1Char(':') + s.id.mid(12, 2);
    return h + QLatin1String(", ") + servico + QLatin1String(", ") + s.sen
        + (nome.isEmpty() ? QString() : QLatin1String(", ") + nome);
}

} // namespace

class TstPontaAPonta : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (qEnvironmentVariableIsEmpty("QUORVEL_SIMULADOR"))
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do programa quorvel-simulador");
    }

    // Connect, the desk's services, the waiting list with its counts, F8, the
    // call arriving for this desk and a call of another desk only shown.
    void diaDeTrabalho()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, 0);
        Cliente &c = *mesa.cliente;
        QVERIFY(!c.painel().botoesOperacao());

        QVERIFY(mesa.conectar());
        QVERIFY(c.conexao().Conectado());
        QVERIFY(c.painel().botoesOperacao());
        QCOMPARE(c.painel().legendaConectar(), QStringLiteral("Desconectar"));
        QCOMPARE(
            c.servidor().AtendimentosServidor(), QStringList({ "1=GERAL", "2=PREFERENCIAL", "3=CAIXA" }));
        QCOMPARE(c.atendimentosGuiche().Nomes(), Servicos);
        QCOMPARE(c.servidor().VersaoServidor(), QStringLiteral("3.9.1.0"));
        QVERIFY2(mesa.dialogos.avisos.isEmpty(), qPrintable(mesa.dialogos.avisos.join(QLatin1Char('\n'))));
        QCOMPARE(mesa.registros(QStringLiteral("conectado")).size(), 1);
        QVERIFY(c.espera().SenhasExibidas().isEmpty());

        // Tickets issued at the trainer's desk reach the waiting list.
        const auto g1 = sim.emitir(QStringLiteral("1"));
        const auto p1 = sim.emitir(QStringLiteral("2"), QStringLiteral("MARIA SILVA"));
        const auto g2 = sim.emitir(QStringLiteral("1"));
        QCOMPARE(g1.sen, QStringLiteral("G001"));
        QCOMPARE(p1.sen, QStringLiteral("P001"));
        QCOMPARE(g2.sen, QStringLiteral("G002"));
        const QStringList esperadas { linhaEspera("GERAL", g1),
            linhaEspera("PREFERENCIAL", p1, "MARIA SILVA"), linhaEspera("GERAL", g2) };
        QTRY_COMPARE_WITH_TIMEOUT(mesa.linhasEspera(), esperadas, 5000);
        QCOMPARE(c.espera().SenhasExibidas().size(), 3);
        QCOMPARE(ExtrairCampo(c.espera().SenhasExibidas().at(1), 3, QLatin1Char('|')), p1.id);
        QCOMPARE(c.espera().SenhasEmAtendimento().size(), 1); // the one with a name
        QCOMPARE(c.espera().LegendaAtendimento(0), QStringLiteral("GERAL (2 senhas)"));
        QCOMPARE(c.espera().LegendaAtendimento(1), QStringLiteral("PREFERENCIAL (1 senha)"));
        QCOMPARE(c.espera().LegendaAtendimento(2), QStringLiteral("CAIXA"));
        QVERIFY(mesa.mostrou(QStringLiteral(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!")));

        // F8 under behaviour 0: GERAL is called, the rotation moves on, and
        // the call comes back for this desk.
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), 0);
        c.chamador().ChamarProxima();
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().count(), 1, 5000);
        QCOMPARE(c.chamadasNesteGuiche().entrada(0),
            ListaChamadasGuiche::MontarEntrada(g1.sen, "GERAL", "1", g1.id, QString()));
        QCOMPARE(c.chamadasNesteGuiche().legenda(0), g1.sen);
        QCOMPARE(c.painel().dicaNesteGuiche(), g1.sen + ", GERAL, " + g1.id);
        QVERIFY(mesa.mostrou(QStringLiteral(": Senha G001 encaminhada ao guiche 3")));
        const QStringList chamar = mesa.registros(QStringLiteral("chamar"));
        QCOMPARE(chamar.size(), 1);
        QCOMPARE(campo(chamar.first(), "atendimento"), QStringLiteral("GERAL"));
        QCOMPARE(campo(chamar.first(), "guiche"), QStringLiteral("3"));
        const QStringList chamado = mesa.registros(QStringLiteral("chamado"));
        QCOMPARE(chamado.size(), 1);
        QCOMPARE(campo(chamado.first(), "senha"), g1.sen);
        QCOMPARE(campo(chamado.first(), "identidade"), g1.id);
        QCOMPARE(campo(chamado.first(), "atendimento"), QStringLiteral("GERAL"));
        QVERIFY(c.registro().LogPendente().indexOf(chamar.first())
            < c.registro().LogPendente().indexOf(chamado.first()));
        // The store holds the call, and the called ticket left the waiting list.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(c.chamador().ArquivoChamadas()), 5000);
        {
            QFile sto(c.chamador().ArquivoChamadas());
            QVERIFY(sto.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(sto.readAll()),
                "<sng>" + c.chamadasNesteGuiche().entrada(0) + "</sng><cng>G001</cng>\n");
        }
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().LegendaAtendimento(0), QStringLiteral("GERAL (1 senha)"), 5000);
        QCOMPARE(mesa.linhasEspera(), QStringList({ esperadas.at(1), esperadas.at(2) }));
        QVERIFY(sim.log().contains(QStringLiteral("==\tpainel: senha G001 (GERAL) GUICHÊ 3")));

        // Another client, desk 5, calls: desk 3 only shows it.
        Mesa outra(QStringLiteral("5"), QStringLiteral("BIA"), sim.tcp, 0);
        QVERIFY(outra.conectar());
        outra.cliente->chamador().ChamarProxima();
        QTRY_COMPARE_WITH_TIMEOUT(outra.cliente->chamadasNesteGuiche().count(), 1, 5000);
        QCOMPARE(outra.cliente->chamadasNesteGuiche().legenda(0), g2.sen);
        QTRY_VERIFY_WITH_TIMEOUT(mesa.mostrou(QStringLiteral(": Senha G002 encaminhada ao guiche 5")), 5000);
        QCOMPARE(c.chamadasNesteGuiche().count(), 1);
        QCOMPARE(c.chamadasNesteGuiche().legenda(0), g1.sen);
        QCOMPARE(mesa.registros(QStringLiteral("chamado")).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().LegendaAtendimento(0), QStringLiteral("GERAL"), 5000);
        QCOMPARE(mesa.linhasEspera(), QStringList({ esperadas.at(1) }));
    }

    // An empty queue answers "FILA LIMPA"; only behaviour 2 moves the
    // rotation on it (behaviour 0 moved it already on the press).
    void filaLimpa_data()
    {
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<int>("rodizio");
        QTest::addColumn<int>("selecionado");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("0: so o botao move") << 0 << 2 << 1 << ": FILA LIMPA (PREFERENCIAL)";
        QTest::newRow("2: a fila limpa move") << 2 << 2 << 2 << ": FILA LIMPA (PREFERENCIAL)";
        QTest::newRow("3: nada move") << 3 << 1 << 1 << ": FILA LIMPA (GERAL,PREFERENCIAL,CAIXA)";
    }
    void filaLimpa()
    {
        QFETCH(int, comportamento);
        QFETCH(int, rodizio);
        QFETCH(int, selecionado);
        QFETCH(QString, aviso);
        Simulador sim;
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, comportamento);
        Cliente &c = *mesa.cliente;
        QVERIFY(mesa.conectar());
        c.atendimentosGuiche().ApontarRodizio(1);
        c.chamador().ChamarProxima();
        QTRY_VERIFY_WITH_TIMEOUT(mesa.mostrou(aviso), 5000);
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), rodizio);
        QCOMPARE(c.chamador().IndiceAtendimento(), selecionado);
        QCOMPARE(c.chamadasNesteGuiche().count(), 0);
        QVERIFY(mesa.registros(QStringLiteral("chamado")).isEmpty());
    }

    // Behaviour 4 calls, by identity, the oldest ticket of the selected service.
    void comportamento4ChamaAMaisAntiga()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, 4);
        Cliente &c = *mesa.cliente;
        QVERIFY(mesa.conectar());
        const auto g1 = sim.emitir(QStringLiteral("1"));
        const auto p1 = sim.emitir(QStringLiteral("2"));
        const auto p2 = sim.emitir(QStringLiteral("2"));
        QVERIFY(!g1.id.isEmpty() && !p1.id.isEmpty() && !p2.id.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().SenhasExibidas().size(), 3, 5000);

        // PREFERENCIAL: P001, though G001 waited longer.
        c.chamador().SelecionarAtendimento(1);
        c.chamador().ChamarProxima();
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().count(), 1, 5000);
        QCOMPARE(c.chamadasNesteGuiche().entrada(0),
            ListaChamadasGuiche::MontarEntrada(p1.sen, "PREFERENCIAL", "2", p1.id, QString()));
        const QStringList chamar = mesa.registros(QStringLiteral("chamar"));
        QCOMPARE(chamar.size(), 1);
        QCOMPARE(campo(chamar.first(), "senha"), p1.sen);
        QCOMPARE(campo(chamar.first(), "identidade"), p1.id);
        const QString log = sim.log();
        QVERIFY2(log.contains(QStringLiteral("<rem>3</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch>"
                                             "<atd>2</atd><id>")
                     + p1.id + QStringLiteral("</id>")),
            qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("==\tpainel: senha P001 (PREFERENCIAL) GUICHÊ 3")));

        // Once the list no longer holds P001, the next is P002; GERAL gives G001.
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().SenhasExibidas().size(), 2, 5000);
        c.chamador().ChamarProxima();
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().count(), 2, 5000);
        QCOMPARE(c.chamadasNesteGuiche().legenda(0), p2.sen);
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().SenhasExibidas().size(), 1, 5000);
        c.chamador().SelecionarAtendimento(0);
        c.chamador().ChamarProxima();
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().count(), 3, 5000);
        QCOMPARE(c.chamadasNesteGuiche().entrada(0),
            ListaChamadasGuiche::MontarEntrada(g1.sen, "GERAL", "1", g1.id, QString()));

        // Nothing left to choose: nothing is sent.
        QTRY_VERIFY_WITH_TIMEOUT(c.espera().SenhasExibidas().isEmpty(), 5000);
        c.chamador().ChamarProxima();
        QVERIFY(mesa.mostrou(QStringLiteral(": Não há senhas em espera.")));
    }

    // The server goes away: the desk shows it, and the reconnection timer
    // brings the link back once the server listens again on the same port.
    void servidorCaiEVolta()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        const quint16 porta = sim.tcp;
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), porta, 0);
        Cliente &c = *mesa.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.auto_conectar = true; });
        Ajustar(c, [&](TConfiguracao &v) { v.tempo_auto_conexao = 1; });
        c.conexao().AplicarConfiguracao();
        QVERIFY(mesa.conectar());
        const auto g1 = sim.emitir(QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().SenhasExibidas().size(), 1, 5000);
        c.chamador().ChamarProxima();
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().count(), 1, 5000);

        sim.matar();
        QTRY_VERIFY_WITH_TIMEOUT(mesa.mostrou(QStringLiteral(": Desconectado do host.")), 5000);
        QVERIFY(!c.conexao().Conectado());
        QVERIFY(!c.painel().botoesOperacao());
        QCOMPARE(mesa.registros(QStringLiteral("desconectado")).size(), 1);
        QCOMPARE(c.chamadasNesteGuiche().count(), 1);

        // The port the system gave the first time; should another process
        // have taken it (or the HTTP one) meanwhile, a fresh one, and the desk
        // is pointed there.
        if (!sim.iniciar(porta)) {
            QVERIFY(sim.iniciar());
            Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = sim.tcp; });
        }
        QTRY_COMPARE_WITH_TIMEOUT(mesa.vezes(QStringLiteral(": Lista de atendimentos OK.")), 2, 5000);
        QVERIFY(c.conexao().Conectado());
        QVERIFY(c.painel().botoesOperacao());
        QCOMPARE(c.painel().legendaConectar(), QStringLiteral("Desconectar"));
        QCOMPARE(mesa.registros(QStringLiteral("conectado")).size(), 2);
        // The desk's call survives the reconnection (reloaded from its store).
        QCOMPARE(c.chamadasNesteGuiche().count(), 1);
        QCOMPARE(c.chamadasNesteGuiche().legenda(0), g1.sen);
        // The restarted server starts from empty queues; the link works again,
        // and the service-list rule restarted the rotation.
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), 0);
        c.chamador().ChamarProxima();
        QTRY_VERIFY_WITH_TIMEOUT(mesa.mostrou(QStringLiteral(": FILA LIMPA (GERAL)")), 5000);
    }

    // A server that takes desks over HTTP: the logon brings services,
    // printers, version, digest and the polling interval; calls go by HTTP
    // and come back as "chm" on the TCP link beside it; the waiting list is
    // polled; the logoff goes out at disconnect and at close.
    void modoHttp()
    {
        Simulador sim;
        sim.opcoes = { "--taviso", "1", "--impressora", "Balcao", "--hash-senha",
            DigestoSenhaAcesso(QStringLiteral("segredo")).mid(1, 32) };
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, 0);
        Cliente &c = *mesa.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.txt_guiche = QStringLiteral("MESA 3"); });

        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp()); // the logon waited for its reply
        QVERIFY(mesa.mostrou(QStringLiteral(": Conectando em 127.0.0.1 via HTTP...")));
        QVERIFY(mesa.mostrou(QStringLiteral(": Conexão estabelecida via HTTP no host 127.0.0.1.")));
        QVERIFY(mesa.mostrou(QStringLiteral(": Lista de atendimentos carregada com sucesso via HTTP.")));
        QVERIFY(mesa.mostrou(QStringLiteral(": Lista de impressoras do servidor carregada com sucesso.")));
        QVERIFY(!mesa.mostrou(QStringLiteral(": Conectando em 127.0.0.1 via TCP...")));
        QCOMPARE(
            c.servidor().AtendimentosServidor(), QStringList({ "1=GERAL", "2=PREFERENCIAL", "3=CAIXA" }));
        QCOMPARE(c.servidor().ImpressorasServidor(), QStringList { "Balcao" });
        QCOMPARE(c.servidor().VersaoServidor(), QStringLiteral("3.9.1.0"));
        QCOMPARE(c.servidor().HashSenhaAcesso(), DigestoSenhaAcesso(QStringLiteral("segredo")));
        QCOMPARE(c.conexaoHttp().TimerGeral.interval(), 1000);
        QVERIFY(c.painel().botoesOperacao());
        QCOMPARE(mesa.registros(QStringLiteral("conectado-http")).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(c.conexao().Conectado(), 5000);
        QVERIFY(!mesa.mostrou(QStringLiteral(": Aguarde..."))); // no service list asked over TCP
        QTRY_VERIFY_WITH_TIMEOUT(sim.log().contains(QStringLiteral("logon: guichê 3")), 5000);

        // The waiting list comes by polling.
        const auto g1 = sim.emitir(QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(c.espera().SenhasExibidas().size(), 1, 5000);
        QCOMPARE(ExtrairCampo(c.espera().SenhasExibidas().at(0), 3, QLatin1Char('|')), g1.id);

        // A call by HTTP; the server's "chm" arrives on the TCP link.
        c.chamador().ChamarProxima();
        QVERIFY(mesa.mostrou(QStringLiteral(": Comando enviado com sucesso via HTTP.")));
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().count(), 1, 5000);
        QCOMPARE(c.chamadasNesteGuiche().legenda(0), g1.sen);
        QVERIFY(sim.log().contains(
            QStringLiteral("GET /quorvel?acao=prx&atd=1&guiche=3&txtgch=MESA%203&ope=ANA&")));

        // Disconnecting sends the logoff; so does closing in HTTP mode.
        c.conexao().ConectarDesconectar();
        QVERIFY(!c.servidor().ModoHttp());
        QTRY_VERIFY_WITH_TIMEOUT(sim.log().count(QStringLiteral("logoff: guichê 3")) == 1, 5000);
        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp());
        c.conexao().Encerrar();
        QTRY_VERIFY_WITH_TIMEOUT(sim.log().count(QStringLiteral("logoff: guichê 3")) == 2, 5000);
    }

    // A server that wants the access code: the right secret logs on, a wrong
    // one is refused (the client stays in HTTP mode: the logon's answer
    // changes nothing). The code itself never reaches the server's log.
    void codigoDeAcesso_data()
    {
        QTest::addColumn<QString>("segredo");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("certo") << "SeGrEdO1" << true;
        QTest::newRow("errado") << "outro123" << false;
    }
    void codigoDeAcesso()
    {
        QFETCH(QString, segredo);
        QFETCH(bool, aceito);
        Simulador sim;
        sim.opcoes = { "--raut", "1", "--segredo", "SeGrEdO1" };
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, 0, segredo);
        Cliente &c = *mesa.cliente;
        c.conexao().ConectarDesconectar();
        QVERIFY(c.servidor().ModoHttp());
        QVERIFY(c.conexaoHttp().ExigeCodigoAcesso);
        QCOMPARE(c.conexaoHttp().CodigoAcesso, CodigoAcesso(c.execucao().diretorios.EsquemaAcesso));
        QTRY_VERIFY_WITH_TIMEOUT(sim.log().contains(QStringLiteral("GET /operador?acao=logon")), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(sim.log().contains(QStringLiteral("logon: guichê 3")), aceito, 5000);
        QCOMPARE(sim.log().contains(QStringLiteral("Código de acesso inválido.")), !aceito);
        QVERIFY(!sim.log().contains(c.conexaoHttp().CodigoAcesso));
    }

    // A server that answers the HTTP logon with an error page: the client
    // works by TCP (and its service list comes as QV@ATO).
    void paginaDeErroVoltaAoTcp()
    {
        Simulador sim; // --modo-http 0: the logon is answered with 404
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, 0);
        Cliente &c = *mesa.cliente;
        QVERIFY(mesa.conectar());
        QVERIFY(!c.servidor().ModoHttp());
        QVERIFY(mesa.mostrou(QStringLiteral(": Conectando em 127.0.0.1 via HTTP...")));
        QVERIFY(mesa.mostrou(QStringLiteral(": Conectando em 127.0.0.1 via TCP...")));
        QVERIFY(!mesa.mostrou(QStringLiteral(": Conexão estabelecida via HTTP no host 127.0.0.1.")));
        QVERIFY(sim.log().contains(QStringLiteral("GET /quorvel?acao=cnx&guiche=3&ope=ANA&")));
        QVERIFY(!c.conexaoHttp().TimerGeral.isActive());
    }

    // One path of each operation on calls and waiting tickets: the server's
    // queues really change.
    void operacoesSenha()
    {
        Simulador sim;
        QVERIFY(sim.iniciar());
        Mesa mesa(QStringLiteral("3"), QStringLiteral("ANA"), sim.tcp, 0);
        Cliente &c = *mesa.cliente;
        QVERIFY(mesa.conectar());
        const auto g1 = sim.emitir(QStringLiteral("1"));
        const auto p1 = sim.emitir(QStringLiteral("2"));
        const auto g2 = sim.emitir(QStringLiteral("1"));
        const auto duas
            = sim.emitir(QStringLiteral("1&atd=2"), QStringLiteral("ROSA")); // GERAL and PREFERENCIAL
        QVERIFY(!duas.id.isEmpty());
        const auto linhaDe = [&c](const QString &sen, const QString &codigo) {
            const QStringList senhas = c.espera().SenhasExibidas();
            for (int i = 0; i < senhas.size(); ++i)
                if (ExtrairCampo(senhas.at(i), 1, QLatin1Char('|')) == sen
                    && ExtrairCampo(senhas.at(i), 2, QLatin1Char('|')) == codigo)
                    return i;
            return -1;
        };
        const auto selecionar = [&](const QString &sen, const QString &codigo) {
            const int i = linhaDe(sen, codigo);
            c.espera().SelecaoSenha().setCurrentIndex(
                c.espera().LinhasSenha().index(i), QItemSelectionModel::ClearAndSelect);
            return i >= 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(linhaDe(duas.sen, QStringLiteral("2")) >= 0, 5000);

        // Called out of turn: it leaves its queue and reaches this desk's list.
        QVERIFY(selecionar(p1.sen, QStringLiteral("2")));
        c.acoes().Executar(AcaoOperador::ChamarSenha);
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().legenda(0), p1.sen, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(linhaDe(p1.sen, QStringLiteral("2")), -1, 5000);

        // The repeat of the desk call and of the service's last call.
        c.acoes().Executar(AcaoOperador::RepetirChamadaNesteGuiche);
        QTRY_VERIFY_WITH_TIMEOUT(
            sim.log().contains(QStringLiteral("painel (repetição): senha ") + p1.sen), 5000);
        c.atendimentosGuiche().Selecionar(1);
        const int repeticoes = int(sim.log().count(QStringLiteral("painel (repetição)")));
        c.acoes().Executar(AcaoOperador::RepetirChamada);
        QTRY_COMPARE_WITH_TIMEOUT(
            int(sim.log().count(QStringLiteral("painel (repetição)"))), repeticoes + 1, 5000);

        // The special call takes the named ticket out of its other queue too.
        QVERIFY(selecionar(duas.sen, QStringLiteral("1")));
        mesa.dialogos.escolhasEspeciais.enqueue({ true, { 0 } });
        c.acoes().Executar(AcaoOperador::ChamarSenhaEspecial);
        QCOMPARE(mesa.dialogos.chamadasEspeciais.value(0), duas.sen + QStringLiteral(" - 1|2"));
        QTRY_COMPARE_WITH_TIMEOUT(c.chamadasNesteGuiche().legenda(0), duas.sen, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(
            linhaDe(duas.sen, QStringLiteral("1")) < 0 && linhaDe(duas.sen, QStringLiteral("2")) < 0, 5000);

        // Absent: the server marks it, the call leaves the list and its store.
        mesa.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(AcaoOperador::InformarAusente);
        QTRY_VERIFY_WITH_TIMEOUT(sim.log().contains(QStringLiteral("ausente: senha ") + duas.sen), 5000);
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList { p1.sen });

        // A changed ticket waits in the new service.
        QVERIFY(selecionar(g1.sen, QStringLiteral("1")));
        mesa.dialogos.escolhasAtendimento.enqueue({ true, 2 }); // CAIXA
        c.acoes().Executar(AcaoOperador::AlterarAtendimento);
        QTRY_VERIFY_WITH_TIMEOUT(linhaDe(g1.sen, QStringLiteral("3")) >= 0, 5000);

        // An associated name comes back in the row.
        QVERIFY(selecionar(g1.sen, QStringLiteral("3")));
        mesa.dialogos.nomesAssociados.enqueue({ true, QStringLiteral("JOSE SILVA") });
        c.acoes().Executar(AcaoOperador::AssociarNomeSenha);
        QTRY_COMPARE_WITH_TIMEOUT(
            CampoSenhaEspera(c.espera().SenhasExibidas().value(linhaDe(g1.sen, QStringLiteral("3"))), 4),
            QStringLiteral("JOSE SILVA"), 5000);

        // A deleted ticket is gone from the waiting list.
        QVERIFY(selecionar(g2.sen, QStringLiteral("1")));
        mesa.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(AcaoOperador::ExcluirSenha);
        QTRY_COMPARE_WITH_TIMEOUT(linhaDe(g2.sen, QStringLiteral("1")), -1, 5000);

        // Last number and reset.
        c.acoes().Executar(AcaoOperador::UltimoNumero);
        QTRY_VERIFY_WITH_TIMEOUT(
            c.mensagens().stringList().join('\n').contains(QStringLiteral("Última senha chamada")), 5000);
        c.atendimentosGuiche().Selecionar(0);
        c.painel().setEditChamar(QStringLiteral("50"));
        mesa.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(AcaoOperador::ReiniciarContador);
        QTRY_VERIFY_WITH_TIMEOUT(
            sim.log().contains(QStringLiteral("contador reiniciado: GERAL, próxima senha G050")), 5000);
        QVERIFY(c.painel().editChamar().isEmpty());
        QVERIFY2(mesa.dialogos.avisos.isEmpty(), qPrintable(mesa.dialogos.avisos.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TstPontaAPonta)
#include "tst_pontaaponta.moc"
