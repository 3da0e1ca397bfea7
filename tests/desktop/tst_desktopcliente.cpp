// The real quorvel-cliente in a desktop session of the test's own: an X
// server without a system tray (Xvfb), a private session bus, the real
// simulator or a scripted queue server. The operator's actions from the
// desktop (--acao, gapplication), the refusal while a question is up, the
// exit statuses, the window minimised instead of hidden, the second start
// and the notice through the desktop's notification service.
#include "arquivos.h"
#include "barramentoprivado.h"
#include "displayxvfb.h"
#include "servidornotificacoes.h"
#include "servidorroteirizado.h"
#include "simuladorprocesso.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>

using namespace quorvel;

namespace {

// Start of the main window's title, by which it is told from the program's dialogs, such as
// "Atenção". It holds the version, so it has to change together with the program's title.
const QString Titulo = QStringLiteral("Quorvel Cliente 3.9.1 - ");

// What a finished program left behind. Status -1 stands for a crash or for no end within the time
// limit, apart from the program's own codes 0 to 3.
struct Saida {
    int status = -1;
    QString padrao;
    QString erro;
};

} // namespace

// The program runs as a separate process, so the tests see it only from outside: its name on the
// bus, its windows and their properties on the X server, its pending log files, its output and
// what reaches the queue server. The display and the bus last for the whole run; folders and
// clients are made anew for each test.
class TstDesktopCliente : public QObject {
    Q_OBJECT
    DisplayXvfb x;
    BarramentoPrivado barramento;
    // Not connected until initTestCase replaces it; naSessao() needs it connected.
    QDBusConnection bus { QString() };
    QString m_original;
    QString m_xdotool;
    QString m_gapplication;
    std::unique_ptr<QTemporaryDir> m_pasta; // program and portable data
    std::unique_ptr<QTemporaryDir> m_runtime;
    std::unique_ptr<QTemporaryDir> m_casa;
    QString m_programa;
    // Owned here and deleted by cleanup(), so a client is stopped even when its test leaves early
    // on a failed check.
    QList<QProcess *> m_clientes;

    // Starts from the test's own environment and redirects what ties a program to a session:
    // display, bus, runtime folder and home. The bus address is a parameter so that a test can
    // also point a program at a bus that does not exist.
    QProcessEnvironment ambiente(const QString &enderecoBus) const
    {
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("DISPLAY"), x.display);
        a.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        a.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), enderecoBus);
        a.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
        a.insert(QStringLiteral("HOME"), m_casa->path());
        // An inherited one would name the authority file of another X session.
        a.remove(QStringLiteral("XAUTHORITY"));
        return a;
    }

    // Has to come before iniciarCliente(), as the client gets its settings from this file. The
    // file is closed when the function returns, so the text is on disk by then. A failed QVERIFY
    // here leaves only this helper; the test is marked as failed but goes on.
    void escreverIni(const QString &texto)
    {
        QFile ini(m_pasta->filePath(QStringLiteral("QuorvelCli.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(texto.toUtf8());
    }

    // Returns without waiting for the client to be up. Callers wait for naSessao() or for the
    // process to end, so a client that dies at start does not cost them the whole timeout.
    QProcess *iniciarCliente()
    {
        auto *p = new QProcess;
        m_clientes << p;
        p->setProcessEnvironment(ambiente(barramento.endereco));
        p->setWorkingDirectory(m_pasta->path());
        p->start(m_programa, { QStringLiteral("portavel") });
        return p;
    }

    // The client is up once it holds its name on the bus.
    bool naSessao() const
    {
        return bus.interface()->isServiceRegistered(QStringLiteral("br.com.quorvel.Cliente"));
    }

    // Log records not yet saved, as the running client keeps them.
    QByteArray registros() const
    {
        // Joins the pending files in the order of their names, and is empty while there is none.
        // Callers look for one record anywhere in the text and repeat the call until it shows up.
        QByteArray texto;
        const QDir dir(m_pasta->path());
        for (const QString &nome :
            dir.entryList({ QStringLiteral("QuorvelCli.log.*.pendente") }, QDir::Files))
            texto += ler(dir.filePath(nome));
        return texto;
    }

    // Runs a program to its end and blocks the test's event loop meanwhile. What the program needs
    // an answer from must therefore live in another process: a server object of this test would
    // not answer until this returns.
    Saida executar(const QString &programa, const QStringList &argumentos, const QString &enderecoBus) const
    {
        QProcess p;
        p.setProcessEnvironment(ambiente(enderecoBus));
        p.start(programa, argumentos);
        Saida s;
        // A program that hangs is killed and reaped before `p` goes out of scope; the status stays
        // -1 and the text in `erro` shows up in the failed comparison.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            s.erro = QStringLiteral("(sem resposta em 30 s)");
            return s;
        }
        // The exit code means nothing after a crash, so that case becomes -1 instead of a number
        // that could pass for a real one.
        s.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.padrao = QString::fromUtf8(p.readAllStandardOutput());
        s.erro += QString::fromUtf8(p.readAllStandardError());
        return s;
    }
    Saida acao(const QString &nome) const
    {
        return executar(m_programa, { QStringLiteral("--acao"), nome }, barramento.endereco);
    }

    // The main window of `cliente` as the X server has it.
    QString janelaPrincipal(const QProcess *cliente) const
    {
        // With no window, or with more than one that matches, the result is empty, and both
        // minimizada() and emFrente() are then false.
        const QStringList janelas = x.janelasVisiveis(cliente->processId(), Titulo);
        return janelas.size() == 1 ? janelas.first() : QString();
    }
    // Minimised, but still there: mapped, shown iconified.
    bool minimizada(const QProcess *cliente) const
    {
        // A hidden window would not be in the list of visible ones, so finding it is already part
        // of the answer. Both properties have to agree: one alone could be read halfway through
        // the change.
        const QString janela = janelaPrincipal(cliente);
        return !janela.isEmpty()
            && x.propriedade(janela, QStringLiteral("WM_HINTS")).contains(QStringLiteral("Iconic"))
            && x.propriedade(janela, QStringLiteral("_NET_WM_STATE"))
                   .contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    }
    // Shown as "Janela" > "Exibir" shows it: normal, above the others.
    bool emFrente(const QProcess *cliente) const
    {
        // Not the plain opposite of minimizada(): the window also has to be kept above the others,
        // so both can be false while the state changes.
        const QString janela = janelaPrincipal(cliente);
        return !janela.isEmpty()
            && !x.propriedade(janela, QStringLiteral("WM_HINTS")).contains(QStringLiteral("Iconic"))
            && x.propriedade(janela, QStringLiteral("_NET_WM_STATE"))
                   .contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
    }

private slots:
    void initTestCase()
    {
        m_original = qEnvironmentVariable("QUORVEL_CLIENTE");
        // Something missing fails the run instead of skipping it, so an incomplete setup cannot
        // pass for a success.
        if (m_original.isEmpty())
            QFAIL("QUORVEL_CLIENTE não definido: o teste precisa do programa quorvel-cliente");
        if (qEnvironmentVariable("QUORVEL_SIMULADOR").isEmpty())
            QFAIL("QUORVEL_SIMULADOR não definido: o teste precisa do quorvel-simulador");
        m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (m_xdotool.isEmpty())
            QFAIL("xdotool não encontrado (pacote xdotool): o teste responde a uma pergunta do programa");
        m_gapplication = QStandardPaths::findExecutable(QStringLiteral("gapplication"));
        if (m_gapplication.isEmpty())
            QFAIL("gapplication não encontrado (pacote libglib2.0-bin)");
        QString erro;
        QVERIFY2(x.iniciar(&erro), qPrintable(erro));
        QVERIFY2(barramento.iniciar(&erro), qPrintable(erro));
        bus = QDBusConnection::connectToBus(barramento.endereco, QStringLiteral("teste"));
        QVERIFY(bus.isConnected());
    }

    // Each test gets empty folders and its own copy of the program, so settings, logs and locks do
    // not pass from one to the next. The copy keeps the permissions of the original and can be
    // run; the portable data lies beside it.
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>();
        m_runtime = std::make_unique<QTemporaryDir>();
        m_casa = std::make_unique<QTemporaryDir>();
        m_programa = m_pasta->filePath(QStringLiteral("quorvel-cliente"));
        QVERIFY(QFile::copy(m_original, m_programa));
    }

    void cleanup()
    {
        for (QProcess *p : std::as_const(m_clientes)) {
            // SIGTERM first, with 10 s for the client to end by itself, then kill(). The wait
            // after kill() matters: deleting a QProcess that still runs is not a clean end.
            if (p->state() != QProcess::NotRunning) {
                ::kill(pid_t(p->processId()), SIGTERM);
                if (!p->waitForFinished(10000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
            delete p;
        }
        m_clientes.clear();
        // The bus may notice the end of a client a little after the process is gone. Without this
        // wait the next test could take the old name for its own client being up.
        QTRY_VERIFY_WITH_TIMEOUT(!naSessao(), 10000);
    }

    // Each action reaches the simulator as its key or button sends it; a
    // request while the operator is asked something is refused, the
    // question's own action runs once it is answered.
    void acoesNoServidor()
    {
        Simulador simulador;
        QVERIFY(simulador.iniciar());
        escreverIni(
            QStringLiteral("guiche_id = 1\nhost_ip = 127.0.0.1\nporta_tcp = %1\nconectar_iniciar = 1\n"
                           "auto_conectar = 0\ntipo_atendimento = GERAL\n")
                .arg(simulador.tcp));
        QProcess *cliente = iniciarCliente();
        // Also true when the process has died; the next wait, for the "conectado" record, is what
        // fails in that case.
        QTRY_VERIFY_WITH_TIMEOUT(naSessao() || cliente->state() == QProcess::NotRunning, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(registros().contains("<operacao>conectado</operacao>"), 10000);
        const Simulador::Emitida senha = simulador.emitir(QStringLiteral("1"));
        QVERIFY(!senha.sen.isEmpty());
        // Waits until the ticket has gone out in the waiting list; called any earlier, "chamar"
        // might find nobody waiting.
        QTRY_VERIFY_WITH_TIMEOUT(
            simulador.log().contains(QStringLiteral("<espera><l>%1|").arg(senha.sen)), 10000);

        Saida s = acao(QStringLiteral("chamar"));
        QCOMPARE(s.status, 0);
        QCOMPARE(s.padrao, QStringLiteral("Ação \"chamar\" executada.\n"));
        // Read at once, without a retry: when --acao has returned 0 the command has to be at the
        // simulator already.
        QVERIFY(simulador.log().contains(QStringLiteral("<des>prx</des>")));
        // The call has to be complete before "repetir", which needs a current ticket.
        QTRY_VERIFY_WITH_TIMEOUT(registros().contains("<operacao>chamado</operacao>"), 10000);

        // The same request through GLib's own tool, which shows that the interface serves callers
        // that know nothing of --acao. It prints no text of the client's, so the status and the
        // simulator's log are what is checked.
        s = executar(m_gapplication,
            { QStringLiteral("action"), QStringLiteral("br.com.quorvel.Cliente"), QStringLiteral("repetir") },
            barramento.endereco);
        QVERIFY2(s.status == 0, qPrintable(s.erro));
        QTRY_VERIFY_WITH_TIMEOUT(simulador.log().contains(QStringLiteral("<des>rep</des>")), 10000);

        s = acao(QStringLiteral("confirmar"));
        QCOMPARE(s.status, 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            simulador.log().contains(QStringLiteral("atendimento confirmado: senha %1").arg(senha.sen)),
            10000);

        // "Ausente" asks first; meanwhile every request is refused.
        QProcess ausente;
        // Started by hand because executar() would block: this process does not end until the
        // question has been answered, and the test has to answer it.
        ausente.setProcessEnvironment(ambiente(barramento.endereco));
        ausente.start(m_programa, { QStringLiteral("--acao"), QStringLiteral("ausente") });
        QStringList pergunta;
        // The assignment inside the condition is meant: each retry reads the window list again,
        // and the last one is kept for the focus change further down.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(pergunta = x.janelasVisiveis(cliente->processId(), QStringLiteral("Atenção"))).isEmpty(),
            20000);
        s = acao(QStringLiteral("chamar"));
        QCOMPARE(s.status, 1);
        QCOMPARE(s.erro,
            QStringLiteral(
                "quorvel-cliente: ação \"chamar\" recusada: Há uma janela aberta no Quorvel Cliente; "
                "feche-a primeiro.\n"));
        s = executar(m_gapplication,
            { QStringLiteral("action"), QStringLiteral("br.com.quorvel.Cliente"), QStringLiteral("chamar") },
            barramento.endereco);
        QCOMPARE(s.status, 1);
        QVERIFY2(s.erro.contains(QStringLiteral("br.com.quorvel.Cliente.AcaoRecusada: Há uma janela aberta")),
            qPrintable(s.erro));
        // The two refusals must not have closed or answered the question; its own request is still
        // waiting.
        QCOMPARE(ausente.state(), QProcess::Running);

        // Return answers the question's default button, "Sim".
        x.executar(m_xdotool, { QStringLiteral("windowfocus"), QStringLiteral("--sync"), pergunta.first() });
        // The key goes to the window that has the focus, so the focus is set, and waited for with
        // --sync, before it.
        x.executar(m_xdotool, { QStringLiteral("key"), QStringLiteral("Return") });
        QVERIFY(ausente.waitForFinished(20000));
        QCOMPARE(ausente.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(ausente.readAllStandardOutput()),
            QStringLiteral("Ação \"ausente\" executada.\n"));
        QTRY_VERIFY_WITH_TIMEOUT(
            simulador.log().contains(QStringLiteral("ausente: senha %1").arg(senha.sen)), 10000);
        // The refused calls sent nothing.
        QCOMPARE(simulador.log().count(QStringLiteral("<des>prx</des>")), 1);
    }

    // The desktop entry offers the same actions, each running --acao; the
    // desktop's own tool reads them under the application id.
    void entradaDesktop()
    {
        const QDir dist(QStringLiteral(QUORVEL_DIST));
        const QStringList entradas = dist.entryList({ QStringLiteral("*.desktop") }, QDir::Files);
        QCOMPARE(entradas.size(), 1);
        const QString texto = QString::fromUtf8(ler(dist.filePath(entradas.first())));
        const QStringList nomes { "chamar", "repetir", "ausente", "confirmar", "exibir" };
        // The newlines at both ends make this match the whole line, so a further action or another
        // order would fail.
        QVERIFY2(texto.contains(QStringLiteral("\nActions=chamar;repetir;ausente;confirmar;exibir;\n")),
            qPrintable(texto));
        for (const QString &nome : nomes) {
            const qsizetype secao = texto.indexOf(QStringLiteral("\n[Desktop Action %1]\n").arg(nome));
            QVERIFY2(secao >= 0, qPrintable(nome));
            // Starting at secao + 1 skips the newline and bracket of this section's own header.
            // With the header at 100 and the next one at 180, `corpo` is the 80 characters from
            // 100; the last section has no next header, and -1 takes the rest.
            const qsizetype fim = texto.indexOf(QStringLiteral("\n["), secao + 1);
            const QString corpo = texto.mid(secao, fim < 0 ? -1 : fim - secao);
            QVERIFY2(corpo.contains(QStringLiteral("\nExec=quorvel-cliente --acao %1\n").arg(nome)),
                qPrintable(corpo));
            QVERIFY2(corpo.contains(QStringLiteral("\nName=")), qPrintable(corpo));
        }
        // With that key the desktop would start the program through the bus instead of running
        // Exec.
        QVERIFY(!texto.contains(QStringLiteral("DBusActivatable")));

        QTemporaryDir dados;
        QVERIFY(QDir(dados.path()).mkpath(QStringLiteral("applications")));
        // Stored under the application id because gapplication looks up "<id>.desktop", whatever
        // the file is called in the source folder.
        QVERIFY(QFile::copy(dist.filePath(entradas.first()),
            dados.filePath(QStringLiteral("applications/br.com.quorvel.Cliente.desktop"))));
        QProcess lista;
        QProcessEnvironment a = QProcessEnvironment::systemEnvironment();
        a.insert(QStringLiteral("XDG_DATA_DIRS"), dados.path());
        // The empty home of this test stands in for the user's data folder, so an entry installed
        // on the machine is not read instead.
        a.insert(QStringLiteral("XDG_DATA_HOME"), m_casa->path());
        // An entry whose program is not on the path is not read at all.
        a.insert(
            QStringLiteral("PATH"), m_pasta->path() + QLatin1Char(':') + a.value(QStringLiteral("PATH")));
        lista.setProcessEnvironment(a);
        lista.start(
            m_gapplication, { QStringLiteral("list-actions"), QStringLiteral("br.com.quorvel.Cliente") });
        QVERIFY(lista.waitForFinished(10000));
        QCOMPARE(lista.exitCode(), 0);
        QStringList listadas
            = QString::fromUtf8(lista.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Both lists are sorted: what counts is the set of names, and the order was checked in the
        // Actions line above.
        listadas.sort();
        QStringList esperadas = nomes;
        esperadas.sort();
        QCOMPARE(listadas, esperadas);
    }

    // What --acao says and returns: ran, refused, no client, a wrong name.
    void estadosDeSaida()
    {
        // Nothing running in the session; then no session bus at all.
        Saida s = acao(QStringLiteral("chamar"));
        // The statuses told apart in this test: 0 ran, 1 refused by the client, 2 no client
        // reached, 3 wrong command line.
        QCOMPARE(s.status, 2);
        QVERIFY2(
            s.erro.startsWith(QStringLiteral("quorvel-cliente: nenhum Quorvel Cliente aberto nesta sessão")),
            qPrintable(s.erro));
        // The path names a socket nobody made, so connecting to the bus itself fails; for the
        // caller that is the same as no client.
        s = executar(m_programa, { QStringLiteral("--acao"), QStringLiteral("exibir") },
            QStringLiteral("unix:path=") + m_runtime->filePath(QStringLiteral("nenhum-barramento")));
        QCOMPARE(s.status, 2);

        // No client is running yet, and still the status is 3 and not 2, so the name is checked
        // before anyone is looked for. The three cases are an unknown name, no name, and a known
        // one in the wrong case given with "=".
        for (const QStringList &errado :
            { QStringList { QStringLiteral("--acao"), QStringLiteral("excluir") },
                QStringList { QStringLiteral("--acao") }, QStringList { QStringLiteral("--acao=Chamar") } }) {
            s = executar(m_programa, errado, barramento.endereco);
            QCOMPARE(s.status, 3);
            QVERIFY2(s.erro.endsWith(QStringLiteral("(chamar, repetir, ausente, confirmar, exibir).\n")),
                qPrintable(s.erro));
        }

        // A client that is not connected: the key's own refusal.
        escreverIni(QStringLiteral("guiche_id = 1\nconectar_iniciar = 0\nauto_conectar = 0\n"));
        QProcess *cliente = iniciarCliente();
        QTRY_VERIFY_WITH_TIMEOUT(naSessao() || cliente->state() == QProcess::NotRunning, 20000);
        // The wait above also ends when the client has died, so its name is checked once more.
        QVERIFY(naSessao());
        s = acao(QStringLiteral("chamar"));
        QCOMPARE(s.status, 1);
        QCOMPARE(s.erro,
            QStringLiteral("quorvel-cliente: ação \"chamar\" recusada: É necessário conectar-se ao servidor "
                           "primeiro.\n"));
        // Showing the window needs no server, so the same client that refused "chamar" accepts
        // this one.
        s = acao(QStringLiteral("exibir"));
        QCOMPARE(s.status, 0);
        QCOMPARE(s.padrao, QStringLiteral("Ação \"exibir\" executada.\n"));
    }

    // No system tray on this display: ocultar_janela minimises the window
    // (it stays mapped, iconified) and says why; "exibir" brings it back.
    void semBandejaMinimiza()
    {
        escreverIni(QStringLiteral("guiche_id = 1\nocultar_janela = 1\n"));
        QProcess *cliente = iniciarCliente();
        QTRY_VERIFY_WITH_TIMEOUT(naSessao() || cliente->state() == QProcess::NotRunning, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(minimizada(cliente), 10000);
        QByteArray erro;
        // Reading empties the buffer, so the pieces are added up over the retries; the message may
        // come in two reads and would be found in neither alone.
        QTRY_VERIFY_WITH_TIMEOUT(
            (erro += cliente->readAllStandardError())
                .contains(QStringLiteral("Esta área de trabalho não tem bandeja do sistema: a "
                                         "janela foi minimizada em vez de ocultada.\n")
                              .toUtf8()),
            5000);
        QCOMPARE(acao(QStringLiteral("exibir")).status, 0);
        QTRY_VERIFY_WITH_TIMEOUT(emFrente(cliente), 10000);
    }

    // A second start with permitir_uma_instancia brings the running window
    // forward and ends.
    void segundaInstanciaTrazAFrente()
    {
        escreverIni(QStringLiteral("guiche_id = 1\nocultar_janela = 1\npermitir_uma_instancia = 1\n"));
        QProcess *primeira = iniciarCliente();
        QTRY_VERIFY_WITH_TIMEOUT(naSessao() || primeira->state() == QProcess::NotRunning, 20000);
        // Only from a minimised window does "emFrente" further down prove that the second start
        // did something.
        QTRY_VERIFY_WITH_TIMEOUT(minimizada(primeira), 10000);

        const Saida s = executar(m_programa, { QStringLiteral("portavel") }, barramento.endereco);
        QCOMPARE(s.status, 0);
        QCOMPARE(s.padrao,
            QStringLiteral("O Quorvel Cliente já está aberto: a janela dele foi trazida à frente.\n"));
        QTRY_VERIFY_WITH_TIMEOUT(emFrente(primeira), 10000);
        // It was the second start that ended, not the first giving way to it.
        QCOMPARE(primeira->state(), QProcess::Running);
    }

    // A second start while the first is still opening (its connection at
    // start waits for an HTTP logon that never answers): it holds the lock
    // but is not on the bus yet; the second start waits for it.
    void segundaInstanciaDuranteAbertura()
    {
        QTcpServer mudo; // the HTTP port: accepts, never answers
        QVERIFY(mudo.listen(QHostAddress::LocalHost, 0));
        QVERIFY(mudo.serverPort() > 8);
        // The HTTP port is the TCP port plus 8, so the setting is worked out backwards: with
        // `mudo` on 40008 the client is told 40000 and sends its logon to 40008. The check above
        // keeps the result greater than 0.
        escreverIni(
            QStringLiteral("guiche_id = 1\nhost_ip = 127.0.0.1\nporta_tcp = %1\nconectar_iniciar = 1\n"
                           "auto_conectar = 0\nocultar_janela = 1\npermitir_uma_instancia = 1\n")
                .arg(mudo.serverPort() - 8));
        QProcess *primeira = iniciarCliente();
        // A pending connection means that the client has reached its logon, the moment this test
        // needs; the next line makes sure that it has not taken its name yet.
        QTRY_VERIFY_WITH_TIMEOUT(
            mudo.hasPendingConnections() || primeira->state() == QProcess::NotRunning, 20000);
        QVERIFY(!naSessao());

        const Saida s = executar(m_programa, { QStringLiteral("portavel") }, barramento.endereco);
        QCOMPARE(s.status, 0);
        QCOMPARE(s.padrao,
            QStringLiteral("O Quorvel Cliente já está aberto: a janela dele foi trazida à frente.\n"));
        QTRY_VERIFY_WITH_TIMEOUT(emFrente(primeira), 10000);
    }

    // Tickets waiting too long while the window is minimised, no tray: the
    // notice goes to the desktop's notification service; choosing it brings
    // the window back.
    void avisoSemBandeja()
    {
        // Without "body-markup" among the capabilities the body comes unescaped, as the pattern
        // below expects it.
        ServidorNotificacoes notificacoes(
            barramento.endereco, { QStringLiteral("body"), QStringLiteral("actions") });
        QVERIFY(notificacoes.publicar());
        ServidorRoteirizado servidor;
        escreverIni(
            QStringLiteral("guiche_id = 3\nhost_ip = 127.0.0.1\nporta_tcp = %1\nconectar_iniciar = 1\n"
                           "auto_conectar = 0\ntipo_atendimento = GERAL\nocultar_janela = 1\n"
                           "tempo_alerta = 15\n")
                .arg(servidor.porta()));
        QProcess *cliente = iniciarCliente();
        // The client ends its message with %FDM%; the answer is sent only once the whole of it has
        // arrived, as a real server would do.
        QTRY_VERIFY_WITH_TIMEOUT(
            servidor.recebido.endsWith("%FDM%") || cliente->state() == QProcess::NotRunning, 20000);
        servidor.enviar(QStringLiteral("QV@ATO;<>;|3|1|1=GERAL|<ver>3.9.1.0</ver>%FDM%"));
        QTRY_VERIFY_WITH_TIMEOUT(registros().contains("<operacao>conectado</operacao>"), 10000);
        // Minimised before the ticket is sent, because the notice under test is the one for a
        // window that is out of sight.
        QTRY_VERIFY_WITH_TIMEOUT(minimizada(cliente), 10000);

        // Issued an hour ago (across midnight the wait only grows).
        const QDateTime emitida = QDateTime::currentDateTime().addSecs(-3600);
        // An id is the time of issue in 14 digits followed by 0001. The time lies 3600 s back,
        // which makes 60 min of wait against the 15 of tempo_alerta.
        const QString id = emitida.toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral("0001");
        servidor.enviar(QStringLiteral("<espera><l>G001|1|%1||2</l></espera>").arg(id));
        QTRY_VERIFY_WITH_TIMEOUT(!notificacoes.avisos.isEmpty(), 10000);
        const ServidorNotificacoes::Aviso a = notificacoes.avisos.first();
        QCOMPARE(a.aplicacao, QStringLiteral("Quorvel Cliente"));
        QCOMPARE(a.resumo, QStringLiteral("Senhas em espera"));
        QCOMPARE(a.icone, QStringLiteral("quorvel-cliente"));
        // The minutes are captured and not compared as text, because they depend on how long the
        // start took: 60 at least, 61 or more if a minute has turned meanwhile.
        static const QRegularExpression corpo(
            QStringLiteral("^1 senha com mais de 15 min de espera\\. A mais antiga, do atendimento GERAL, "
                           "espera há (\\d+) min\\.$"));
        const QRegularExpressionMatch m = corpo.match(a.corpo);
        QVERIFY2(m.hasMatch(), qPrintable(a.corpo));
        QVERIFY(m.captured(1).toInt() >= 60);
        QVERIFY(a.acoes.contains(QStringLiteral("default")));

        // The id has to be the one this notice was answered with, as signals for other ids are not
        // the client's.
        notificacoes.invocarAcao(a.id, QStringLiteral("default"));
        QTRY_VERIFY_WITH_TIMEOUT(emFrente(cliente), 10000);
    }
};

// The test itself opens no window; DISPLAY is set only for the programs it starts.
QTEST_GUILESS_MAIN(TstDesktopCliente)
#include "tst_desktopcliente.moc"
