/*
 * Drives the client's link over local TCP against the test server in BancadaLigacao. Opening the
 * link requests the service list; the reply for this desk fills the server data, narrows the
 * desk's services, brings in the stored calls and enables the operation buttons. Other tests cover
 * how a link ends, by the server, the button, program exit or refusal, and the timer that opens it
 * again. Socket work runs in the event loop, so what depends on the other side is awaited, and the
 * absence of a box is checked after the posted events have run.
 */
#include "bancadaligacao.h"
#include "link/receptormensagens.h"
#include "operations/chamador.h"

#include <QFile>
#include <QtTest>

using namespace quorvel;

class TstConexaoTcp : public QObject {
    Q_OBJECT

private slots:
    void conectarPedeAListaDeAtendimentos()
    {
        BancadaLigacao b;
        EstadoPainel &p = b.cliente->painel();
        QCOMPARE(p.legendaConectar(), QStringLiteral("Conectar   ")); // start-up caption
        p.setEditChamar(QStringLiteral("12"));
        b.cliente->conexao().ConectarDesconectar();
        QCOMPARE(p.legendaConectar(), QStringLiteral("Desconectar"));
        QCOMPARE(p.legendaMenuConectar(), QStringLiteral("Desconectar"));
        QCOMPARE(p.imagemConectar(), EstadoPainel::ImagemDesliga);
        QVERIFY(b.mostrou(QStringLiteral(": Conectando em 127.0.0.1 via TCP...")));
        // The 3 is the desk number, which a reply must carry to be taken in full as this desk's
        // list.
        QTRY_COMPARE(b.servidor->recebido, QByteArray("QV@CMD;ATD;3;%FDM%"));
        QVERIFY(b.mostrou(QStringLiteral(": Conexão OK.")));
        QVERIFY(b.mostrou(QStringLiteral(": Aguarde...")));
        QVERIFY(b.mostrou(QStringLiteral(": Comando enviado com sucesso.")));
        QVERIFY(!p.botoesOperacao()); // until the service list arrives
        QVERIFY(p.editChamar().isEmpty());
        QVERIFY(b.cliente->conexao().Conectado());
    }

    void listaDeAtendimentosDesteGuiche()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.comportamento = 0; });
        b.setAtendimentosGuiche({ "GERAL", "EXTRA", "PREFERENCIAL" });
        QFile sto(c.chamador().ArquivoChamadas());
        QVERIFY(sto.open(QIODevice::WriteOnly));
        // The stored call is on disk before the link opens, because the desk's calls are read from
        // this file by the time the reply is handled; caption 7 below comes from it.
        sto.write("<sng><sen>7</sen></sng><cng>7</cng>\n");
        sto.close();
        QVERIFY(b.conectar());
        // The fields are the access hash, kept with its angle brackets, the desk, the number of
        // services and the services. Balcao is named twice, once ahead of the command and once
        // under an upper-case tag, and comes out once; the blank printer name is dropped.
        b.servidor->enviar(
            QByteArray("<prn>Balcao</prn>QV@ATO;<abc>;|3|2|1=GERAL|2=PREFERENCIAL|<PRN>Balcao</prn>"
                       "<prn> </prn><prn>Caixa</prn><ver>3.9.1.0</ver>"));
        QTRY_VERIFY(b.mostrou(QStringLiteral(": Lista de atendimentos OK.")));
        QCOMPARE(c.servidor().AtendimentosServidor(), QStringList({ "1=GERAL", "2=PREFERENCIAL" }));
        QCOMPARE(c.servidor().AtendimentosOferecidos(), QStringList({ "GERAL", "PREFERENCIAL" }));
        QCOMPARE(c.atendimentosGuiche().Nomes(), QStringList({ "GERAL", "PREFERENCIAL" })); // EXTRA dropped
        QCOMPARE(c.servidor().ImpressorasServidor(), QStringList({ "Balcao", "Caixa" }));
        QCOMPARE(c.servidor().VersaoServidor(), QStringLiteral("3.9.1.0"));
        QCOMPARE(c.servidor().HashSenhaAcesso(), QStringLiteral("<abc>"));
        QVERIFY(c.painel().botoesOperacao());
        QVERIFY(c.painel().confirmarAtendimentoHabilitado());
        // With comportamento 0 the rotation starts at the first service and its row is selected;
        // the next test shows that 1 leaves the choice open.
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), 0);
        QCOMPARE(c.chamador().IndiceAtendimento(), 0);
        QVERIFY(c.atendimentosGuiche().selecao()->isRowSelected(0));
        QCOMPARE(b.logNovo().size(), 1);
        QVERIFY(b.logNovo().at(0).contains("<operacao>conectado</operacao>"));
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList({ "7" }));
        QCOMPARE(c.chamadasNesteGuiche().indiceAtual(), 0);
        QVERIFY(b.esperarEventosPostados()); // a box would be up by now
        QVERIFY(b.dialogos.avisos.isEmpty());
    }

    void listaDeAtendimentosRegraDoComportamento1()
    {
        BancadaLigacao b;
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.comportamento = 1; });
        b.setAtendimentosGuiche({ "GERAL" });
        // The checks below do not wait, so they depend on conectarPronto returning after the list
        // is handled; conectar leaves the reply to the test.
        QVERIFY(b.conectarPronto());
        QVERIFY(b.mostrou(QStringLiteral(": Selecione os atendimentos a serem chamados.")));
        QVERIFY(!b.cliente->atendimentosGuiche().selecao()->hasSelection());
    }

    void listaDeOutroGuicheSoTrocaImpressorasVersaoESenha()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        c.servidor().setAtendimentosServidor({ "9=ANTIGO" });
        QVERIFY(b.conectar());
        // The desk field is 4 where this desk is 3. Once the version has changed the reply has
        // been handled, and the checks show that the old service stays and the buttons remain off.
        b.servidor->enviar(QByteArray("QV@ATO;<d>;|4|1|1=GERAL|<prn>P</prn><ver>1.0</ver>%FDM%"));
        QTRY_COMPARE(c.servidor().VersaoServidor(), QStringLiteral("1.0"));
        QCOMPARE(c.servidor().ImpressorasServidor(), QStringList({ "P" }));
        QCOMPARE(c.servidor().HashSenhaAcesso(), QStringLiteral("<d>"));
        QCOMPARE(c.servidor().AtendimentosServidor(), QStringList({ "9=ANTIGO" }));
        QVERIFY(!c.painel().botoesOperacao());
        QVERIFY(b.esperarEventosPostados()); // a box would be up by now
        QVERIFY(b.dialogos.avisos.isEmpty()); // no version check for another desk
        QVERIFY(!b.mostrou(QStringLiteral(": Mantenha os módulos cliente e servidor na mesma versão.")));
    }

    void versaoDiferenteAbreAviso()
    {
        BancadaLigacao b;
        QVERIFY(b.conectar());
        b.servidor->enviar(QByteArray("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.0.7</ver>%FDM%"));
        QTRY_VERIFY(b.mostrou(QStringLiteral(": Mantenha os módulos cliente e servidor na mesma versão.")));
        // The box follows from the event loop, once the batch has ended.
        QTRY_COMPARE(b.dialogos.avisos,
            QStringList({ "O servidor (3.9.0.7) está em versão diferente do cliente (3.9.1.0)." }));
    }

    // The version box is shown once the batch that brought the service list
    // has ended, and the server is read on while it is up: a call for this
    // desk (listed and stored), a waiting list and a free text are all handled
    // before it is closed.
    void servidorLidoComOAvisoDeVersaoAberto()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        b.setAtendimentosGuiche({ "GERAL" });
        QVERIFY(b.conectar());
        const QString sto = c.chamador().ArquivoChamadas();
        // Starts as true and the other flags as false, so the checks at the end also fail if the
        // hook does not run.
        bool loteEmCurso = true;
        bool chamada = false;
        bool armazenada = false;
        bool espera = false;
        bool texto = false;
        b.dialogos.duranteAviso = [&](const QString &) {
            loteEmCurso = c.receptor().ocupado();
            b.servidor->enviar(QByteArray("<cmd><des>chm</des><sen>G021</sen><gch>3</gch><txt_gch>GUICHÊ"
                                          "</txt_gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>ID21</id>"
                                          "<nme></nme></cmd>"));
            b.servidor->enviar(QByteArray("<espera><l>G022|1|202612140901000022||</l></espera>"));
            // Sent last on the same connection, so once its line shows, the call and the waiting
            // list before it have been handled and can be read without waiting.
            b.servidor->enviar(QByteArray("<cmd><des>msg</des><gch></gch><msg>bem-vindo</msg></cmd>"));
            // This wait runs the event loop from inside the hook, which lets the socket be read
            // while the box is still up.
            texto = QTest::qWaitFor([&] { return b.mostrou(QStringLiteral(": bem-vindo")); }, 5000);
            chamada = c.chamadasNesteGuiche().legendas() == QStringList { "G021" };
            QFile arquivo(sto);
            armazenada = arquivo.open(QIODevice::ReadOnly) && arquivo.readAll().contains("<sen>G021</sen>");
            espera = c.espera().SenhasExibidas() == QStringList { "G022|1|202612140901000022||" };
        };
        b.servidor->enviar(QByteArray("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.0.7</ver>%FDM%"));
        QTRY_COMPARE(b.dialogos.avisos,
            QStringList({ "O servidor (3.9.0.7) está em versão diferente do cliente (3.9.1.0)." }));
        QVERIFY(!loteEmCurso);
        QVERIFY(texto);
        QVERIFY(chamada);
        QVERIFY(armazenada);
        QVERIFY(espera);
    }

    void servidorFechaEOTemporizadorReconecta()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // Both spies exist before the link opens, so their counts cover the first connection, the
        // close and the reconnection together.
        QSignalSpy origem(&c.conexao(), &ConexaoServidor::origemListaEsperaDescartada);
        QSignalSpy limpar(&c.conexao(), &ConexaoServidor::listaEsperaDescartada);
        QVERIFY(b.conectarPronto());
        b.marcarLog();
        // The server's last words before closing are still handled.
        b.servidor->enviar(QByteArray("<cmd><des>chm</des><sen>21</sen><gch>3</gch><txt_gch>GUICHÊ</txt_gch>"
                                      "<atd>GERAL</atd><cod_atd>1</cod_atd><id>X</id><nme></nme></cmd>"));
        // The close follows the send at once, so the call must be read and stored even though the
        // link is already ending.
        b.servidor->fecharCliente();
        QTRY_VERIFY(b.mostrou(QStringLiteral(": Desconectado do host.")));
        QCOMPARE(c.painel().legendaConectar(), QStringLiteral("Conectar   "));
        QCOMPARE(c.painel().legendaMenuConectar(), QStringLiteral("Conectar"));
        QCOMPARE(c.painel().imagemConectar(), EstadoPainel::ImagemLiga);
        QVERIFY(!c.painel().botoesOperacao());
        QVERIFY(!c.conexao().Conectado());
        QCOMPARE(origem.count(), 1);
        QVERIFY(b.logNovo().last().contains("<operacao>desconectado</operacao>"));
        QFile sto(c.chamador().ArquivoChamadas());
        QVERIFY(sto.open(QIODevice::ReadOnly));
        QVERIFY(sto.readAll().startsWith("<sng><sen>21</sen>"));

        // The timer reconnects: the toggle takes "Conectar   " like "Conectar".
        Ajustar(c, [&](TConfiguracao &v) { v.auto_conectar = true; });
        // The interval is in seconds, so the timer fires after about 1000 ms, inside the 5000 ms
        // allowed for the second connection.
        Ajustar(c, [&](TConfiguracao &v) { v.tempo_auto_conexao = 1; });
        c.conexao().AplicarConfiguracao();
        QVERIFY(c.conexao().TimerAutoConectar.isActive());
        QTRY_COMPARE_WITH_TIMEOUT(b.servidor->conexoes, 2, 5000);
        QTRY_COMPARE(b.servidor->recebido, QByteArray("QV@CMD;ATD;3;%FDM%"));
        QCOMPARE(limpar.count(), 1);
        QCOMPARE(c.painel().legendaConectar(), QStringLiteral("Desconectar"));
        // Connected: further ticks leave the link alone.
        c.conexao().TimerAutoConectarTimer();
        // Connecting and disconnecting share one toggle, so a tick passed on to it while connected
        // would drop the link and raise this count, as the button does.
        QCOMPARE(limpar.count(), 1);
        QVERIFY(c.conexao().Conectado());
    }

    void temporizadorSemIntervaloNaoCorre()
    {
        BancadaLigacao b;
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.auto_conectar = true; });
        // A QTimer with interval 0 fires on every pass of the event loop, so 0 must keep it off
        // even with auto_conectar on. A setting of 10 gives 10000 ms.
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.tempo_auto_conexao = 0; });
        b.cliente->conexao().AplicarConfiguracao();
        QVERIFY(!b.cliente->conexao().TimerAutoConectar.isActive());
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.tempo_auto_conexao = 10; });
        b.cliente->conexao().AplicarConfiguracao();
        QCOMPARE(b.cliente->conexao().TimerAutoConectar.interval(), 10000);
        // Applying the settings with auto_conectar off must also stop a timer already running.
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.auto_conectar = false; });
        b.cliente->conexao().AplicarConfiguracao();
        QVERIFY(!b.cliente->conexao().TimerAutoConectar.isActive());
    }

    void desconectarPeloBotao()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QSignalSpy limpar(&c.conexao(), &ConexaoServidor::listaEsperaDescartada);
        QVERIFY(b.conectarPronto());
        // Connecting has already logged its own record; the mark sets it aside, so the empty log
        // below speaks of the close alone.
        b.marcarLog();
        c.conexao().ConectarDesconectar();
        QVERIFY(b.mostrou(QStringLiteral(": Conexão fechada.")));
        // No trailing spaces here, unlike the caption at start-up and after a close by the server;
        // the toggle has to accept both forms.
        QCOMPARE(c.painel().legendaConectar(), QStringLiteral("Conectar"));
        QCOMPARE(c.painel().imagemConectar(), EstadoPainel::ImagemLiga);
        QVERIFY(!c.painel().botoesOperacao());
        QVERIFY(c.servidor().AtendimentosOferecidos().isEmpty());
        QCOMPARE(limpar.count(), 1);
        QVERIFY(!c.conexao().Conectado());
        QTRY_VERIFY(!b.servidor->conectado());
        QVERIFY(!b.mostrou(QStringLiteral(": Desconectado do host."))); // not the server's close
        QVERIFY(b.logNovo().isEmpty());
    }

    // Closing the program is not a close by the server: no record, no line.
    void encerrarNaoRegistraDesconexao()
    {
        BancadaLigacao b;
        QVERIFY(b.conectarPronto());
        b.marcarLog();
        b.cliente->conexao().Encerrar();
        QTRY_VERIFY_WITH_TIMEOUT(!b.servidor->conectado(), 5000); // the server saw the close
        // Delivers a disconnect notice that may still be queued, so the checks for its absence
        // mean something.
        QCoreApplication::processEvents();
        QVERIFY(!b.cliente->conexao().Conectado());
        QVERIFY(!b.mostrou(QStringLiteral(": Desconectado do host.")));
        QVERIFY(b.logNovo().filter(QStringLiteral("<operacao>desconectado</operacao>")).isEmpty());
    }

    void conexaoRecusada()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // A port bound without listening: refused, and no other process can
        // start listening there meanwhile.
        QTcpSocket semServidor;
        // Port 0 lets the system choose a free port, which localPort then gives. The socket has to
        // stay bound until the refusal has come.
        QVERIFY(semServidor.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
        Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = semServidor.localPort(); });
        c.conexao().ConectarDesconectar();
        QTRY_VERIFY(b.mostrou(QStringLiteral(": Conexão - ERRO.")));
        QVERIFY(!c.mensagens().MsgMemo.isEmpty());
        // The error's wording depends on the system, so the expected line is built from MsgMemo,
        // its lines joined by spaces.
        QVERIFY(b.mostrou(QLatin1String(":  ") + c.mensagens().MsgMemo.join(QLatin1String(" "))));
        QCOMPARE(c.painel().legendaConectar(), QStringLiteral("Conectar"));
        QCOMPARE(c.painel().legendaMenuConectar(), QStringLiteral("Conectar"));
        QCOMPARE(c.painel().imagemConectar(), EstadoPainel::ImagemLiga);
    }

    void erroEmVariasLinhas()
    {
        BancadaLigacao b;
        // The two lines stay apart in MsgMemo but become one row of the message list, joined by a
        // space.
        b.cliente->conexao().LTCPError(QStringLiteral("primeira\nsegunda"));
        QVERIFY(b.mostrou(QStringLiteral(":  primeira segunda")));
        QCOMPARE(b.cliente->mensagens().MsgMemo, QStringList({ "primeira", "segunda" }));
    }

    void enviarComandoSemConexao()
    {
        BancadaLigacao b;
        QVERIFY(!b.cliente->transporte().EnviarComando(QStringLiteral("<cmd><des>res</des></cmd>"), true));
        QVERIFY(b.mostrou(QStringLiteral(": É necessário conectar-se ao servidor primeiro.")));
    }

    void enviarComandoLinhaDeSucesso_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("mostrar");
        QTest::addColumn<QString>("linha");
        // Of two atd tags the first is shown, with its spaces; a blank one leaves out the
        // parentheses. In the last row mostrar is false, and the empty linha tells the test to
        // expect no new row.
        QTest::newRow("com atd") << "<cmd><des>rep</des><atd> GERAL </atd><atd>B</atd></cmd>" << true
                                 << ": Comando enviado com sucesso ( GERAL ).";
        QTest::newRow("atd vazio") << "<cmd><des>rep</des><atd> </atd></cmd>" << true
                                   << ": Comando enviado com sucesso.";
        QTest::newRow("sem atd") << "<cmd><des>res</des></cmd>" << true << ": Comando enviado com sucesso.";
        QTest::newRow("sem linha") << "<cmd><des>rep</des><atd>GERAL</atd></cmd>" << false << "";
    }

    void enviarComandoLinhaDeSucesso()
    {
        QFETCH(QString, comando);
        QFETCH(bool, mostrar);
        QFETCH(QString, linha);
        BancadaLigacao b;
        QVERIFY(b.conectar());
        // Drops the list request sent on connecting, which would spoil the exact comparison below.
        // That comparison also shows that the command goes out as UTF-8 with no %FDM% added.
        b.servidor->recebido.clear();
        const int antes = b.cliente->mensagens().rowCount();
        QVERIFY(b.cliente->transporte().EnviarComando(comando, mostrar));
        QTRY_COMPARE(b.servidor->recebido, comando.toUtf8());
        if (linha.isEmpty())
            QCOMPARE(b.cliente->mensagens().rowCount(), antes);
        else
            QCOMPARE(b.cliente->mensagens().linha(0), b.linha(linha));
    }

    void imagemEmbutidaQuandoFaltaOArquivo()
    {
        QTemporaryDir pasta;
        const QString dir = pasta.path() + QLatin1Char('/');
        const QString embutida = EstadoPainel::CaminhoImagem(dir, EstadoPainel::ImagemLiga);
        QVERIFY(embutida.startsWith(QLatin1String(":/")));
        QVERIFY(QFile::exists(embutida));
        QVERIFY(QFile::exists(EstadoPainel::CaminhoImagem(dir, EstadoPainel::ImagemDesliga)));
        QFile arquivo(dir + EstadoPainel::ImagemLiga);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // The file stays empty: its presence in the folder is enough for it to win over the
        // built-in image.
        arquivo.close();
        QCOMPARE(EstadoPainel::CaminhoImagem(dir, EstadoPainel::ImagemLiga), dir + EstadoPainel::ImagemLiga);
    }
};

QTEST_GUILESS_MAIN(TstConexaoTcp)
#include "tst_conexaotcp.moc"
