// The wired button box read from a FIFO that stands in for the joystick
// node: presses, holds, the repeat interval, the axes, a device that
// disappears, the actions sent to a scripted server and their HTTP forms.
#include "app/diretorios.h"
#include "bancadaligacao.h"
#include "joystickfifo.h"
#include "ports/leitorjoystick.h"
#include "servidorhttproteirizado.h"
#include "state/acaobotao.h"

#include <QtTest>

using namespace quorvel;

namespace {

QString acao(
    const QString &botao, int indice, const QString &atendimento, const QString &guiche, int impressora = -1)
{
    TAcaoBotao a;
    a.descricao = botao;
    a.acao = indice;
    a.atendimento = atendimento;
    a.guiche = guiche;
    a.impressora = impressora;
    return a.Texto();
}

const QByteArray Marca = "<cmd><des>marca</des></cmd>";

// A desk connected to a scripted server, its box on a FIFO with six buttons
// and two axes at rest on 0, detected and switched on; the timer is left to
// the test, which ticks by hand.
struct Bancada {
    BancadaLigacao b;
    JoystickFifo fifo;
    Cliente &c = *b.cliente;
    BotoeiraUsb &box = c.botoeira();

    explicit Bancada(const QList<int> &repouso = { 0, 0 }, bool conectar = true)
    {
        Ajustar(c, [](TConfiguracao &cfg) {
            cfg.receptor_usb_com_fio_ativar = true;
            cfg.receptor_usb_acao = { acao("botao_a-01", AcaoImprimirSenha, "1", "3", 0),
                acao("botao_a-02", AcaoRepetir, "1", "7"), acao("botao_a-03", AcaoChamarProxima, "2", "5"),
                acao("botao_a-04", 11, "1", "3"), acao("botao_a-13", AcaoReiniciarContador, "2", "5") };
        });
        if (conectar)
            QVERIFY(b.conectarPronto());
        fifo.estadoInicial(6, repouso);
        box.Dispositivo = fifo.caminho;
        box.DetectarBotoes();
        QVERIFY(box.Ativar(true).algumAberto());
        box.TimerReceptorComFio.stop();
    }

    void tique(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            box.TimerReceptorComFioTimer();
            b.relogio.momento = b.relogio.momento.addMSecs(100);
        }
    }
    void toque(int botao)
    {
        fifo.botao(botao, true);
        fifo.botao(botao, false);
        tique(2);
    }
    // What reached the server since the last call: a marker command is sent
    // last and awaited, so whatever the box sent before it is in.
    QByteArray enviados()
    {
        c.transporte().EnviarComando(QString::fromLatin1(Marca), false);
        if (!QTest::qWaitFor([this] { return b.servidor->recebido.endsWith(Marca); }, 5000))
            return "(sem marca)";
        QByteArray r = b.servidor->recebido;
        b.servidor->recebido.clear();
        return r.chopped(Marca.size());
    }
};

QByteArray prx(const char *gch, const char *atd)
{
    return QByteArray("<cmd><des>prx</des><ope>ANA</ope><gch>") + gch + "</gch><atd>" + atd + "</atd></cmd>";
}
// What buttons 1 and 2 of the test's box send.
const QByteArray Imprimir = "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><atd>1</atd><prn>0</prn></cmd>";
const QByteArray Repetir = "<cmd><des>rep</des><ope>ANA</ope><gch>7</gch><atd>1</atd></cmd>";

// The lines that dropped a held press, oldest first, without their time.
QStringList descartes(const Bancada &t)
{
    QStringList linhas;
    for (const QString &l : t.c.mensagens().stringList())
        if (l.contains(QLatin1String(") descartado: ")))
            linhas.prepend(l.mid(8));
    return linhas;
}

} // namespace

class TstBotoeiraUsb : public QObject {
    Q_OBJECT

private slots:
    void entradaDoArquivo()
    {
        const QString texto = acao("botao_a-03", 1, "2", "5");
        QCOMPARE(texto,
            QStringLiteral("<botao_a-03><codigo></codigo><descricao>botao_a-03</descricao><acao>1</acao>"
                           "<atendimento>2</atendimento><guiche>5</guiche><impressora>-1</impressora>"
                           "</botao_a-03>"));
        TAcaoBotao a;
        QVERIFY(TAcaoBotao::Encontrar({ acao("botao_a-01", 0, "1", "1", 2), texto }, "botao_a-03", a));
        QCOMPARE(a.acao, 1);
        QCOMPARE(a.atendimento, QStringLiteral("2"));
        QCOMPARE(a.guiche, QStringLiteral("5"));
        QCOMPARE(a.impressora, -1);
        QVERIFY(!TAcaoBotao::Encontrar({ texto }, "botao_a-04", a));
        QVERIFY(ExisteAcaoBotao({ texto }, "botao_a-03"));
        QVERIFY(!ExisteAcaoBotao({ texto }, "botao_b-03"));
        // Fields that are not numbers read as -1.
        a = TAcaoBotao::DeTexto("<x><descricao>x</descricao><acao>um</acao><impressora></impressora></x>");
        QCOMPARE(a.acao, -1);
        QCOMPARE(a.impressora, -1);
    }

    // The device node is a deployment setting of QuorvelCli.xml.
    void dispositivoDaImplantacao_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("dispositivo");
        QTest::newRow("sem arquivo") << QByteArray() << "/dev/input/js0";
        QTest::newRow("sem a tag") << QByteArray("<versao_construcao>3</versao_construcao>")
                                   << "/dev/input/js0";
        QTest::newRow("outro nó") << QByteArray(
            "<dispositivo_receptor_usb> /dev/input/js1 </dispositivo_receptor_usb>")
                                  << "/dev/input/js1";
    }
    void dispositivoDaImplantacao()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, dispositivo);
        QTemporaryDir programa;
        if (!xml.isEmpty()) {
            QFile f(programa.filePath("QuorvelCli.xml"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(xml);
        }
        const Diretorios d = Diretorios::Decidir(programa.path(), {}, QProcessEnvironment());
        QCOMPARE(d.DispositivoReceptorUsb, dispositivo);
        Execucao execucao;
        execucao.diretorios = d;
        Cliente c(Portas {}, execucao);
        QCOMPARE(c.botoeira().Dispositivo, dispositivo);
    }

    // Detection: A's buttons and axis codes; B shares the FIFO and finds
    // nothing there. The start waits half a second for the axes only when a
    // reader opened, then switches the box on.
    void inventarioNaAbertura()
    {
        BancadaLigacao b;
        JoystickFifo fifo;
        fifo.estadoInicial(4, { 0, 5 });
        BotoeiraUsb &box = b.cliente->botoeira();
        box.Dispositivo = fifo.caminho;
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.receptor_usb_com_fio_ativar = true; });
        Ajustar(
            *b.cliente, [&](TConfiguracao &v) { v.receptor_usb_temporizacao = 0; }); // hand-edited: clamped
        QSignalSpy fim(&box, &BotoeiraUsb::inventarioConcluido);
        box.IniciarNaAbertura();
        QVERIFY(fim.isEmpty());
        QVERIFY(fim.wait(3000));
        QCOMPARE(box.BotoesDetectados,
            QStringList({ "botao_a-01", "botao_a-02", "botao_a-03", "botao_a-04", "botao_a-11", "botao_a-12",
                "botao_a-13", "botao_a-14" }));
        QVERIFY(box.TimerReceptorComFio.isActive());
        QCOMPARE(box.TimerReceptorComFio.interval(), 1);
        QVERIFY(b.dialogos.avisos.isEmpty());
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.receptor_usb_temporizacao = 1000000; });
        QCOMPARE(box.Temporizacao(), 99999);
    }

    void nenhumDispositivoNaAbertura_data()
    {
        QTest::addColumn<bool>("ativar");
        QTest::addColumn<QStringList>("avisos");
        QTest::newRow("ligada") << true << QStringList { "Erro ao ativar receptor USB com fio!" };
        QTest::newRow("desligada") << false << QStringList {};
    }
    void nenhumDispositivoNaAbertura()
    {
        QFETCH(bool, ativar);
        QFETCH(QStringList, avisos);
        BancadaLigacao b;
        BotoeiraUsb &box = b.cliente->botoeira();
        box.Dispositivo = b.pasta.filePath("nao-existe");
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.receptor_usb_com_fio_ativar = ativar; });
        QSignalSpy fim(&box, &BotoeiraUsb::inventarioConcluido);
        box.IniciarNaAbertura();
        // No wait for the axes of a device that is not there: the inventory
        // ends before a marker queued right after it, with no delay, runs.
        bool marca = false;
        QTimer::singleShot(0, &box, [&] { marca = !fim.isEmpty(); });
        QVERIFY(QTest::qWaitFor([&] { return !fim.isEmpty(); }, 3000));
        QVERIFY(marca);
        QCOMPARE(b.dialogos.avisos, avisos);
        QVERIFY(box.BotoesDetectados.isEmpty());
        QVERIFY(!box.TimerReceptorComFio.isActive());
    }

    // The reader: counts from the initial-state events, a record split over
    // two reads, a button down at opening that is no press.
    void leitor()
    {
        JoystickFifo fifo;
        fifo.estadoInicial(3, { 10, -20, 30 }, { 1 });
        LeitorJoystick l;
        QVERIFY(l.Abrir(fifo.caminho));
        QCOMPARE(l.Botoes(), 3);
        QCOMPARE(l.Eixos(), 3);
        QCOMPARE(l.ValorEixo(1), std::optional<int>(-20));
        QCOMPARE(l.ValorEixo(3), std::optional<int>());
        QVERIFY(!l.FaixaEixo(0)); // not moved since opening
        QVERIFY(!l.Pressionado(1));
        const QByteArray r = JoystickFifo::registro(JS_EVENT_BUTTON, 2, 1);
        fifo.bruto(r.left(5));
        QVERIFY(l.Ler());
        QVERIFY(!l.Pressionado(2));
        fifo.bruto(r.mid(5));
        QVERIFY(l.Ler());
        QVERIFY(l.Pressionado(2));
        fifo.fecharEscritor();
        QVERIFY(!l.Ler());
        QVERIFY(!l.Aberto());
        QVERIFY(!l.Abrir(fifo.caminho + "x"));
    }

    // Held for two seconds: nothing while held, one call at release.
    void seguradoDoisSegundos()
    {
        Bancada t;
        const int linhas = t.c.mensagens().rowCount();
        t.b.marcarLog();
        t.fifo.botao(2, true);
        t.tique(20);
        QCOMPARE(t.enviados(), QByteArray());
        t.fifo.botao(2, false);
        t.tique(10);
        QCOMPARE(t.enviados(), prx("5", "2"));
        QCOMPARE(t.c.mensagens().rowCount(), linhas); // nothing shown, nothing logged
        QVERIFY(t.b.logNovo().isEmpty());
    }

    // Pressed and released between two ticks: still one press.
    void toqueDentroDeUmTique()
    {
        Bancada t;
        QSignalSpy aceitos(&t.box, &BotoeiraUsb::botaoAceito);
        t.toque(2);
        QCOMPARE(aceitos.size(), 1);
        QCOMPARE(aceitos.at(0).at(0).toString(), QStringLiteral("botao_a-03"));
        QCOMPARE(t.enviados(), prx("5", "2"));
    }

    // Buttons 2 and 5 held together and released: the lowest one acts.
    void doisBotoesJuntos()
    {
        Bancada t;
        Ajustar(t.c, [&](TConfiguracao &v) { v.receptor_usb_capturar_comandos = true; });
        t.fifo.botao(1, true);
        t.fifo.botao(4, true);
        t.tique(3);
        t.fifo.botao(4, false);
        t.fifo.botao(1, false);
        t.tique(2);
        QCOMPARE(t.enviados(), QByteArray("<cmd><des>rep</des><ope>ANA</ope><gch>7</gch><atd>1</atd></cmd>"));
        QVERIFY(t.b.mostrou(QStringLiteral(": Botão pressionado = botao_a-02")));
        QCOMPARE(t.c.mensagens().stringList().filter("Botão pressionado").size(), 1);
    }

    // The same code within the interval is ignored (and restarts it); a
    // different code in between is always taken.
    void intervaloEntrePressionamentos()
    {
        Bancada t;
        QSignalSpy aceitos(&t.box, &BotoeiraUsb::botaoAceito);
        t.toque(2); // t0
        t.toque(2); // t0 + 200 ms: ignored
        t.b.relogio.momento = t.b.relogio.momento.addMSecs(400);
        t.toque(2); // 600 ms after the ignored one: taken
        QCOMPARE(aceitos.size(), 2);
        t.toque(2);
        t.toque(1);
        t.toque(2);
        QCOMPARE(aceitos.size(), 4);
        QStringList codigos;
        for (const QList<QVariant> &a : aceitos)
            codigos << a.at(0).toString();
        QCOMPARE(codigos, QStringList({ "botao_a-03", "botao_a-03", "botao_a-02", "botao_a-03" }));
        // An interval of 0 in a hand-edited file counts as 1 ms.
        Ajustar(t.c, [&](TConfiguracao &v) { v.receptor_usb_intervalo_apos_pressionar = 0; });
        QCOMPARE(t.box.IntervaloAposPressionar(), 1);
    }

    void eixos_data()
    {
        QTest::addColumn<int>("eixo");
        QTest::addColumn<int>("repouso");
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("banda");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("eixo 1 dentro da banda") << 1 << 0 << 200 << 256 << "";
        QTest::newRow("eixo 1 abaixo") << 1 << 0 << -300 << 256 << "botao_a-13";
        QTest::newRow("eixo 1 acima") << 1 << 0 << 300 << 256 << "botao_a-14";
        QTest::newRow("eixo 1 no limite") << 1 << 0 << 256 << 256 << "";
        QTest::newRow("eixo 0 oscila +1") << 0 << 0 << 1 << 256 << "";
        QTest::newRow("eixo 0 oscila -1") << 0 << 0 << -1 << 256 << "";
        QTest::newRow("eixo 1 oscila +1") << 1 << 0 << 1 << 256 << "";
        QTest::newRow("eixo 0 no fim negativo") << 0 << 0 << -32767 << 256 << "botao_a-11";
        QTest::newRow("eixo 0 no fim positivo") << 0 << 0 << 32767 << 256 << "botao_a-12";
        QTest::newRow("eixo 0 fora do centro") << 0 << 100 << 357 << 256 << "botao_a-12";
        QTest::newRow("eixo 0 fora do centro, na banda") << 0 << 100 << 356 << 256 << "";
        QTest::newRow("sem banda") << 0 << 0 << 1 << 0 << "botao_a-12";
        // A hand-edited dead band as large as the setting holds: every value is inside it.
        QTest::newRow("banda enorme, repouso acima de zero") << 1 << 100 << 32767 << 2147483647 << "";
        QTest::newRow("banda enorme, repouso abaixo de zero") << 1 << -100 << -32767 << 2147483647 << "";
        QTest::newRow("banda enorme, eixo 0") << 0 << 100 << 32767 << 2147483647 << "";
    }
    void eixos()
    {
        QFETCH(int, eixo);
        QFETCH(int, repouso);
        QFETCH(int, valor);
        QFETCH(int, banda);
        QFETCH(QString, codigo);
        Bancada t(eixo == 0 ? QList<int> { repouso, 0 } : QList<int> { 0, repouso }, false);
        Ajustar(t.c, [&](TConfiguracao &v) { v.receptor_usb_com_fio_diferenca_eixo = banda; });
        QSignalSpy aceitos(&t.box, &BotoeiraUsb::botaoAceito);
        t.fifo.eixo(eixo, valor);
        t.tique(3);
        t.fifo.eixo(eixo, repouso);
        t.tique(3);
        QStringList vistos;
        for (const QList<QVariant> &a : aceitos)
            vistos << a.at(0).toString();
        QCOMPARE(vistos, codigo.isEmpty() ? QStringList() : QStringList { codigo });
    }

    // An axis flicked and back within one tick still acts.
    void eixoRapido()
    {
        Bancada t({ 0, 0 }, false);
        QSignalSpy aceitos(&t.box, &BotoeiraUsb::botaoAceito);
        t.fifo.eixo(1, -20000);
        t.fifo.eixo(1, 0);
        t.tique(2);
        QCOMPARE(aceitos.size(), 1);
        QCOMPARE(aceitos.at(0).at(0).toString(), QStringLiteral("botao_a-13"));
    }

    // The device disappears while a button is held: the readers close, both
    // failing stops the polling with its message, and the box plugged back
    // with the button still down never acts.
    void desconectadoComBotaoSegurado()
    {
        Bancada t;
        t.box.TimerReceptorComFio.start();
        QSignalSpy aceitos(&t.box, &BotoeiraUsb::botaoAceito);
        t.fifo.botao(2, true);
        t.tique(2);
        t.fifo.fecharEscritor();
        t.tique();
        QVERIFY(!t.box.LeitorAberto(0));
        QVERIFY(!t.box.LeitorAberto(1));
        QVERIFY(!t.box.TimerReceptorComFio.isActive());
        QCOMPARE(t.b.dialogos.avisos, QStringList { "Erro ao ativar botoeira/receptor USB com fio." });

        t.fifo.abrirEscritor();
        t.fifo.estadoInicial(6, { 0, 0 }, { 2 });
        QVERIFY(t.box.Ativar(true).algumAberto());
        t.box.TimerReceptorComFio.stop();
        t.tique(3);
        t.fifo.botao(2, false);
        t.tique(5);
        QCOMPARE(aceitos.size(), 0);
        QCOMPARE(t.enviados(), QByteArray());
        // The box works again afterwards.
        t.toque(2);
        QCOMPARE(aceitos.size(), 1);
    }

    // While the configuration dialog is open a press only names its code.
    void configuracaoAberta()
    {
        Bancada t;
        Ajustar(t.c, [&](TConfiguracao &v) { v.receptor_usb_capturar_comandos = true; });
        QSignalSpy naConfiguracao(&t.box, &BotoeiraUsb::botaoNaConfiguracao);
        {
            const JanelasAbertas::Marca aberta = t.c.janelas().Abrir(JanelasAbertas::Aberta::Configuracao);
            t.toque(0);
        }
        QCOMPARE(naConfiguracao.size(), 1);
        QCOMPARE(naConfiguracao.at(0).at(0).toString(), QStringLiteral("botao_a-01"));
        QVERIFY(t.b.mostrou(QStringLiteral(": Botão pressionado = botao_a-01")));
        QCOMPARE(t.enviados(), QByteArray());
        t.tique(3);
        QCOMPARE(t.enviados(), QByteArray());
    }

    // A press while a modal window, another window or a request is pending
    // is taken once it ends, never inside it; a classification never waits.
    void pressionadoDuranteJanela_data()
    {
        QTest::addColumn<int>("caso");
        QTest::newRow("pergunta modal") << 0;
        QTest::newRow("janela ocupada") << 1;
        QTest::newRow("encaminhamento aberto") << 2;
    }
    void pressionadoDuranteJanela()
    {
        QFETCH(int, caso);
        Bancada t;
        QSignalSpy classificacoes(&t.c.execucaoBotao(), &ExecucaoBotao::classificacaoPedida);
        std::optional<JanelasAbertas::Marca> janela;
        const auto ocupar = [&t, &janela, caso](bool sim) {
            janela.reset();
            if (caso == 0)
                t.b.dialogos.modal = sim;
            else if (sim)
                janela.emplace(t.c.janelas().Abrir(caso == 1 ? JanelasAbertas::Aberta::JanelaOcupada
                                                             : JanelasAbertas::Aberta::Encaminhamento));
        };
        ocupar(true);
        t.toque(2);
        t.toque(3); // classification "bom"
        QCOMPARE(classificacoes.size(), 1);
        QCOMPARE(classificacoes.at(0).at(0).toInt(), 3);
        t.tique(3);
        QCOMPARE(t.enviados(), QByteArray());
        ocupar(false);
        t.tique();
        QCOMPARE(t.enviados(), prx("5", "2"));
        t.tique(3);
        QCOMPARE(t.enviados(), QByteArray());
    }

    // Presses during a modal window are held in order, each with the action
    // its code had when pressed, and all run once the window is gone: three
    // prints give three tickets, and a code remapped meanwhile still makes
    // the call it was pressed for.
    void retidosEmOrdemComAAcaoDoMomento()
    {
        Bancada t;
        t.c.servidor().setImpressorasServidor({ "BALCAO" });
        t.b.dialogos.modal = true;
        t.toque(0);
        t.b.relogio.momento = t.b.relogio.momento.addMSecs(600); // past the repeat interval
        t.toque(0);
        t.toque(2);
        t.toque(1);
        t.b.relogio.momento = t.b.relogio.momento.addMSecs(600);
        t.toque(0);
        Ajustar(t.c, [](TConfiguracao &v) {
            v.receptor_usb_acao.replace(2, acao("botao_a-03", AcaoDesligarComputador, "2", "5"));
        });
        t.tique(3);
        QCOMPARE(t.enviados(), QByteArray());
        t.b.dialogos.modal = false;
        t.tique();
        QCOMPARE(t.enviados(), Imprimir + Imprimir + prx("5", "2") + Repetir + Imprimir);
        QCOMPARE(descartes(t), QStringList());
    }

    // A press held longer than a few seconds is dropped, with one line that
    // names it, and never runs.
    void retidoAntigoDescartado()
    {
        Bancada t;
        t.b.dialogos.modal = true;
        t.toque(2);
        t.tique();
        QCOMPARE(descartes(t), QStringList());
        t.b.relogio.momento = t.b.relogio.momento.addSecs(6);
        t.tique();
        QCOMPARE(descartes(t),
            QStringList { ": Botão botao_a-03 (Chamar a próxima senha) descartado: pressionado há mais de 5 "
                          "segundos, enquanto o programa estava ocupado." });
        t.b.dialogos.modal = false;
        t.tique(3);
        QCOMPARE(t.enviados(), QByteArray());
        QCOMPARE(descartes(t).size(), 1);
    }

    // Beyond the few held, a press is dropped with a line; the held ones run.
    void retidosLimitados()
    {
        Bancada t;
        t.b.dialogos.modal = true;
        for (int i = 0; i < BotoeiraUsb::MaximoRetidos + 2; ++i)
            t.toque(i % 2 == 0 ? 2 : 1); // never the same code twice in a row
        const QString cheio
            = QStringLiteral(" descartado: já há 8 pressionamentos aguardando o programa ficar livre.");
        QCOMPARE(descartes(t),
            (QStringList { QStringLiteral(": Botão botao_a-03 (Chamar a próxima senha)") + cheio,
                QStringLiteral(": Botão botao_a-02 (Repetir última senha chamada)") + cheio }));
        t.b.dialogos.modal = false;
        t.tique();
        const QByteArray par = prx("5", "2") + Repetir;
        QCOMPARE(t.enviados(), par + par + par + par);
    }

    // Held presses when the box is switched off or pulled out: no tick will
    // run them, so each is dropped with a line.
    void retidosSemBotoeira_data()
    {
        QTest::addColumn<bool>("desconectada");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("desligada") << false << "botoeira desligada";
        QTest::newRow("desconectada") << true << "botoeira desconectada";
    }
    void retidosSemBotoeira()
    {
        QFETCH(bool, desconectada);
        QFETCH(QString, motivo);
        Bancada t;
        t.b.dialogos.modal = true;
        t.toque(2);
        t.toque(1);
        if (desconectada) {
            t.fifo.fecharEscritor();
            t.tique();
        } else {
            t.box.Ativar(false);
        }
        QCOMPARE(descartes(t),
            (QStringList { QStringLiteral(": Botão botao_a-03 (Chamar a próxima senha) descartado: ") + motivo
                    + QLatin1Char('.'),
                QStringLiteral(": Botão botao_a-02 (Repetir última senha chamada) descartado: ") + motivo
                    + QLatin1Char('.') }));
        t.b.dialogos.modal = false;
        QCOMPARE(t.enviados(), QByteArray());
    }

    // "Classificar bom" answers the confirmation's wait, which goes on with
    // that rating; pressed while nothing is awaited, it does nothing.
    void classificacaoNaConfirmacao()
    {
        Bancada t;
        t.c.chamador().InserirChamadaNesteGuiche("G009", "GERAL", "1", "ID9", "MARIA");
        Ajustar(t.c, [&](TConfiguracao &v) { v.classificar_confirmacao = true; });
        t.enviados();
        t.toque(3);
        QVERIFY(!t.c.classificacao().AguardandoClassificacao());
        QCOMPARE(t.enviados(), QByteArray());
        t.tique(6); // past the repeat interval of the same code

        bool aguardava = false;
        t.b.dialogos.duranteDialogo = [&t, &aguardava] {
            aguardava = t.c.classificacao().AguardandoClassificacao();
            t.toque(3);
        };
        t.c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(aguardava);
        QCOMPARE(t.b.dialogos.classificacoesPedidas.size(), 1);
        QCOMPARE(t.c.classificacao().ClassificacaoAtendimento(), 3);
        const QByteArray enviados = t.enviados();
        QVERIFY2(enviados.contains("<des>con</des><sen>G009</sen>"), enviados.constData());
        QVERIFY2(enviados.contains("<clas>3</clas>"), enviados.constData());
    }

    // Each action index sends its command with the button's own service,
    // desk and printer, and shows nothing when it leaves.
    void acoesPorTcp_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QByteArray>("comando");
        // The one line the press shows; empty for none.
        QTest::addColumn<QString>("linha");
        QTest::newRow("imprimir") << acao("botao_a-05", 0, "1", "5", 1)
                                  << QByteArray("<cmd><des>imp</des><ope>ANA</ope><gch>5</gch><atd>1</atd>"
                                                "<prn>1</prn></cmd>")
                                  << QString();
        QTest::newRow("próxima") << acao("botao_a-05", 1, "2", "9") << prx("9", "2") << QString();
        QTest::newRow("repetir") << acao("botao_a-05", 2, "2",
            "9") << QByteArray("<cmd><des>rep</des><ope>ANA</ope><gch>9</gch><atd>2</atd></cmd>")
                                 << QString();
        QTest::newRow("reiniciar contador")
            << acao("botao_a-05", 3, "2", "9")
            << QByteArray("<cmd><des>rst</des><ope>ANA</ope><gch>9</gch><atd>2</atd></cmd>") << QString();
        QTest::newRow("reiniciar computador")
            << acao("botao_a-05", 4, "2", "9")
            << QByteArray("<cmd><des>res</des><ope>ANA</ope><gch>9</gch></cmd>") << QString();
        QTest::newRow("desligar computador")
            << acao("botao_a-05", 5, "2", "9")
            << QByteArray("<cmd><des>off</des><ope>ANA</ope><gch>9</gch></cmd>") << QString();
        QTest::newRow("vídeo") << acao("botao_a-05", 6, "2", "9")
                               << QByteArray("<cmd><des>vid</des><ope>ANA</ope><gch>9</gch></cmd>")
                               << QString();
        QTest::newRow("programa") << acao("botao_a-05", 7, "2", "9")
                                  << QByteArray("<cmd><des>prg</des><ope>ANA</ope><gch>9</gch></cmd>")
                                  << QString();
        QTest::newRow("classificar fora da confirmação")
            << acao("botao_a-05", 9, "2", "9") << QByteArray() << QString();
        QTest::newRow("índice 13") << acao("botao_a-05", 13, "2", "9") << QByteArray() << QString();
        QTest::newRow("índice que não é número")
            << "<botao_a-05><descricao>botao_a-05</descricao><acao>x</acao></botao_a-05>" << QByteArray()
            << QString();
        QTest::newRow("impressora que o servidor não tem")
            << acao("botao_a-05", 0, "1", "5", 2) << QByteArray()
            << ": A impressora 2 do botão botao_a-05 não está na lista de impressoras do servidor: a senha "
               "não foi impressa.";
        QTest::newRow("sem impressora")
            << acao("botao_a-05", 0, "1", "5", -1) << QByteArray()
            << ": O botão botao_a-05 não tem impressora do servidor: a senha não foi impressa.";
        QTest::newRow("outro botão") << acao("botao_b-05", 1, "1", "5") << QByteArray() << QString();
        QTest::newRow("guichê que quebraria o comando")
            << acao("botao_a-05", 1, "2", "9</gch><gch>1") << QByteArray() << "não é permitido";
    }
    void acoesPorTcp()
    {
        QFETCH(QString, entrada);
        QFETCH(QByteArray, comando);
        QFETCH(QString, linha);
        Bancada t;
        t.c.servidor().setImpressorasServidor({ "BALCAO", "CAIXA" });
        Ajustar(t.c, [&](TConfiguracao &v) { v.receptor_usb_acao = { entrada }; });
        const int linhas = t.c.mensagens().rowCount();
        t.toque(4);
        QCOMPARE(t.enviados(), comando);
        QCOMPARE(t.c.mensagens().rowCount(), linhas + (linha.isEmpty() ? 0 : 1));
        if (!linha.isEmpty())
            QVERIFY2(t.c.mensagens().linha(0).contains(linha), qPrintable(t.c.mensagens().linha(0)));
    }

    // Print, call and repeat go as HTTP requests in HTTP mode; their answers
    // are not looked at and nothing is shown. The rest go by TCP.
    void acoesPorHttp_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QByteArray>("linha");
        QTest::newRow("imprimir") << 0
                                  << QByteArray(
                                         "GET /quorvel?acao=imp&atd=1&guiche=5%20A&ope=ANA&prn=0& HTTP/1.1");
        QTest::newRow("próxima") << 1
                                 << QByteArray("GET /quorvel?acao=prx&atd=1&guiche=5%20A&ope=ANA& HTTP/1.1");
        QTest::newRow("repetir") << 2
                                 << QByteArray("GET /quorvel?acao=rep&atd=1&guiche=5%20A&ope=ANA& HTTP/1.1");
    }
    void acoesPorHttp()
    {
        QFETCH(int, indice);
        QFETCH(QByteArray, linha);
        ServidorHttpRoteirizado http;
        http.corpo = "<err>1</err>";
        Bancada t({ 0, 0 }, false);
        Ajustar(t.c, [&](TConfiguracao &v) { v.porta_tcp = http.portaTcpDoCliente(); });
        t.c.servidor().setModoHttp(true);
        t.c.servidor().setImpressorasServidor({ "BALCAO" });
        Ajustar(t.c,
            [&](TConfiguracao &v) { v.receptor_usb_acao = { acao("botao_a-05", indice, "1", "5 A", 0) }; });
        const int linhas = t.c.mensagens().rowCount();
        t.toque(4);
        QCOMPARE(http.linhas, QList<QByteArray> { linha });
        QCOMPARE(t.c.mensagens().rowCount(), linhas);
    }
};

QTEST_GUILESS_MAIN(TstBotoeiraUsb)
#include "tst_botoeirausb.moc"
