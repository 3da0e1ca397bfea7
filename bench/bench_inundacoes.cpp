// Floods, long texts, long waiting lists and idle cost of the real program,
// measured from outside: a server on 127.0.0.1 that the client connects to,
// and /proc for the client's memory and processor time.
//
//   bench_inundacoes [--acessibilidade] [--mb N] [--ocioso S] [--secoes LISTA]
//                    [programa ...]
//
// Each program given (default: the quorvel-cliente beside the bench) is copied
// into a temporary folder and run in portable mode, one after the other, with
// a private session bus as on a desktop; the figures of all of them end in one
// table, side by side. --acessibilidade starts the clients as a screen reader
// finds them (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 with the AT-SPI bus, which
// the session bus starts). --secoes picks among inundacoes (--mb megabytes of
// unending input), grandes (messages and frames of 64 KiB, 256 KiB and 1 MiB),
// listas (waiting lists of 10,000, 30,000 and 100,000 tickets) and ocioso (a
// five-ticket list every 2 s for --ocioso seconds); all by default.
//
// Without a display the clients run offscreen. With one (xvfb-run -a will do)
// the client's window is also asked, as a window manager asks, whether it
// answers, every 20 ms throughout each case; the slowest answer is the longest
// the window would have looked frozen. Nothing is asserted.
#include "medidasprocesso.h"
#include "sondajanela.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace medidas;

namespace {

// The figures of every program, by case, in the order the cases ran.
struct Tabela {
    std::vector<QString> casos;
    std::map<QString, std::vector<QString>> valores;
    int programas = 0;

    void anotar(int programa, const QString &caso, const QString &valor)
    {
        auto &linha = valores[caso];
        if (linha.empty())
            casos.push_back(caso);
        linha.resize(size_t(programas));
        linha[size_t(programa)] = valor;
    }
};

double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Bancada {
    QTemporaryDir pasta;
    QTcpServer servidor;
    QProcess cliente;
    QTcpSocket *ligacao = nullptr;
    qint64 pid = 0;
    qint64 ocioso = 0;
    SondaJanela sonda;
    bool comJanela = false;

    bool iniciar(const QString &programa, const QString &barramento, bool acessibilidade)
    {
        // Kept afterwards when asked (QUORVEL_MANTER_PASTA=1), so that a
        // profile taken of the client can still find its program file.
        pasta.setAutoRemove(qEnvironmentVariableIntValue("QUORVEL_MANTER_PASTA") == 0);
        if (!servidor.listen(QHostAddress::LocalHost))
            return false;
        const QString copia = pasta.filePath(QStringLiteral("quorvel-cliente"));
        QFile::copy(programa, copia);
        QFile ini(pasta.filePath(QStringLiteral("QuorvelCli.ini")));
        ini.open(QIODevice::WriteOnly);
        // Nothing listens on port + 8: the HTTP connect fails at once and the
        // client takes the TCP way.
        ini.write(QStringLiteral("host_ip = 127.0.0.1\nporta_tcp = %1\nconectar_iniciar = 1\nguiche_id = 3\n"
                                 "auto_conectar = 0\ntipo_atendimento = GERAL;PREFERENCIAL\n")
                      .arg(servidor.serverPort())
                      .toUtf8());
        ini.close();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        if (!ambiente.contains(QStringLiteral("DISPLAY")))
            ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("HOME"), pasta.path());
        if (!barramento.isEmpty())
            ambiente.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), barramento);
        if (acessibilidade)
            ambiente.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        cliente.setProcessEnvironment(ambiente);
        cliente.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        cliente.start(copia, { QStringLiteral("portavel") });
        if (!cliente.waitForStarted(10000))
            return false;
        pid = cliente.processId();
        if (!servidor.waitForNewConnection(20000))
            return false;
        ligacao = servidor.nextPendingConnection();
        QByteArray pedido;
        while (!pedido.contains("%FDM%") && ligacao->waitForReadyRead(10000))
            pedido += ligacao->readAll();
        if (!pedido.contains("QV@CMD;ATD;3;"))
            return false;
        enviar("QV@ATO;<>;|3|2|1=GERAL|2=PREFERENCIAL|<ver>3.9.1.0</ver>%FDM%");
        pausa(1500);
        esperar();
        ocioso = residenteKiB(pid);
        comJanela = sonda.encontrar(pid);
        return true;
    }

    void encerrar()
    {
        cliente.terminate();
        if (!cliente.waitForFinished(10000))
            cliente.kill();
    }

    void enviar(const QByteArray &bytes)
    {
        ligacao->write(bytes);
        while (ligacao->bytesToWrite() > 0)
            ligacao->waitForBytesWritten(30000);
    }

    // Sends `total` bytes made by `pedaco`.
    void inundar(const QByteArray &inicio, const std::function<QByteArray(qint64)> &pedaco, qint64 total)
    {
        enviar(inicio);
        qint64 enviados = 0;
        while (enviados < total) {
            const QByteArray p = pedaco(enviados);
            ligacao->write(p);
            enviados += p.size();
            while (ligacao->bytesToWrite() > 1024 * 1024)
                ligacao->waitForBytesWritten(30000);
        }
        while (ligacao->bytesToWrite() > 0)
            ligacao->waitForBytesWritten(30000);
    }

    // The window's answers since `perguntarJanela`. Each answer costs the
    // client a little, so while asking, "idle" allows for the answers' own
    // cost, measured first.
    void perguntarJanela()
    {
        if (!comJanela)
            return;
        sonda.comecar();
        pausa(100);
        const double cpu0 = cpuLinhaPrincipalMs(pid);
        pausa(400);
        limiarMs = std::max(0.05, (cpuLinhaPrincipalMs(pid) - cpu0) / 4.0 * 2.0 + 0.05);
    }
    SondaJanela::Resultado respostasJanela()
    {
        limiarMs = 0.05;
        return comJanela ? sonda.parar() : SondaJanela::Resultado {};
    }
    // Until the main thread has been idle for two windows of `janelaMs`.
    void esperar(int janelaMs = 100) { esperarOcioso(pid, janelaMs, limiarMs * janelaMs / 100.0); }
    double limiarMs = 0.05; // per 100 ms
    static QString textoJanela(const SondaJanela::Resultado &r)
    {
        return QStringLiteral("%1 respostas, mediana %2 ms, mais lenta %3 ms%4")
            .arg(r.perguntas)
            .arg(r.medianaMs, 0, 'f', 1)
            .arg(r.maisLentaMs, 0, 'f', 1)
            .arg(r.semResposta ? QStringLiteral(" (sem resposta no fim)") : QString());
    }

    bool armazenado(const QByteArray &texto)
    {
        QFile sto(pasta.filePath(QStringLiteral("QuorvelCli.sto")));
        return sto.open(QIODevice::ReadOnly) && sto.readAll().contains(texto);
    }
};

QByteArray chamada(const QByteArray &senha, const char *guiche)
{
    return QByteArray("<cmd><des>chm</des><sen>") + senha + "</sen><gch>" + guiche
        + "</gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>A0001-20261215101530</id><nme></nme><txt_gch>"
        + QStringLiteral("GUICHÊ").toUtf8() + "</txt_gch></cmd>";
}

// `n` tickets from the `primeira`-th; `variante` moves every issue time.
QByteArray listaEspera(int n, int variante, int primeira = 0)
{
    QByteArray l = "<espera><l>";
    l.reserve(n * 32 + 32);
    char hora[16];
    for (int i = primeira; i < primeira + n; ++i) {
        const int s = (i * 7 + variante) % 86400;
        std::snprintf(hora, sizeof hora, "%02d%02d%02d", s / 3600, s / 60 % 60, s % 60);
        if (i > primeira)
            l += ',';
        l += QByteArray::number(1000 + i) + '|' + QByteArray::number(i % 2 + 1) + "|A000"
            + QByteArray::number(i % 10) + "-15" + hora + "||2";
    }
    return l + "</l></espera>";
}

// A text of `n` bytes as a server might send: words, no tags.
QByteArray textoLongo(qint64 n)
{
    const QByteArray palavras = "texto longo vindo do servidor ";
    QByteArray t = palavras.repeated(int(n / palavras.size() + 1));
    t.truncate(n);
    return t;
}

struct Execucao {
    Bancada &b;
    Tabela &tabela;
    int programa;
    QElapsedTimer t;

    void anotar(const QString &caso, const QString &valor)
    {
        tabela.anotar(programa, caso, valor);
        std::printf("%-52s %s\n", caso.toUtf8().constData(), valor.toUtf8().constData());
        std::fflush(stdout);
    }

    // 1. A tag that never closes, a frame that never ends, chunks that never
    // finish; 100,000 calls for another desk; one byte every 100 ms.
    void inundacoes(qint64 total)
    {
        const QByteArray x(64 * 1024, 'x');
        const auto medir = [&](const QString &nome, const QByteArray &inicio,
                               const std::function<QByteArray(qint64)> &pedaco, qint64 bytes) {
            zerarPico(b.pid);
            const double cpu0 = cpuProcessoMs(b.pid);
            b.perguntarJanela();
            t.start();
            b.inundar(inicio, pedaco, bytes);
            const qint64 ms = t.elapsed();
            b.esperar();
            const auto janela = b.respostasJanela();
            anotar(nome,
                QStringLiteral("%1 ms, cpu %2 ms, pico +%3 MB, depois +%4 MB; janela: %5")
                    .arg(ms)
                    .arg(cpuProcessoMs(b.pid) - cpu0, 0, 'f', 0)
                    .arg(double(picoKiB(b.pid) - b.ocioso) / 1024.0, 0, 'f', 1)
                    .arg(double(residenteKiB(b.pid) - b.ocioso) / 1024.0, 0, 'f', 1)
                    .arg(Bancada::textoJanela(janela)));
            b.enviar("</cmd></m>%FDM%"); // ends whatever was left open
            pausa(300);
            b.esperar();
        };
        const QString mb = QStringLiteral(" (%1 MB)").arg(double(total) / 1e6, 0, 'f', 0);
        medir(
            QStringLiteral("etiqueta <cmd> sem fechar") + mb, "<cmd><des>msg</des><msg>",
            [&](qint64) { return x; }, total);
        medir(
            QStringLiteral("quadro QV@CLI sem fim") + mb, "QV@CLI;", [&](qint64) { return x; }, total);
        const QByteArray fragmento = "<m><b>0</b><c>" + x + "</c><f>0</f></m>";
        medir(
            QStringLiteral("fragmentos <m> sem o último") + mb, "<m><b>1</b><c></c><f>0</f></m>",
            [&](qint64) { return fragmento; }, total);

        // 100,000 calls for another desk in one burst, then one for this
        // desk: done when that one is in the call store.
        {
            QByteArray rajada;
            for (qint64 i = 0; i < 100000; ++i)
                rajada += chamada(QByteArray::number(i), "9");
            rajada += chamada("777777", "3");
            zerarPico(b.pid);
            const double cpu0 = cpuProcessoMs(b.pid);
            b.perguntarJanela();
            t.start();
            b.inundar(
                {}, [&](qint64 de) { return rajada.mid(de, 64 * 1024); }, rajada.size());
            while (!b.armazenado("<sen>777777</sen>") && t.elapsed() < 600000)
                pausa(5);
            const qint64 ms = t.elapsed();
            const double cpu = cpuProcessoMs(b.pid) - cpu0;
            b.esperar();
            anotar(QStringLiteral("100000 chm de outro guichê"),
                QStringLiteral("%1 ms, %2 us por chamada; janela: %3")
                    .arg(ms)
                    .arg(cpu / 100.0, 0, 'f', 1)
                    .arg(Bancada::textoJanela(b.respostasJanela())));
        }

        {
            const double cpu0 = cpuProcessoMs(b.pid);
            b.perguntarJanela();
            const QByteArray gota = "<cmd><des>msg</des><gch>3</gch><msg>gota a gota</msg></cmd>";
            for (int i = 0; i < 100; ++i) {
                b.enviar(gota.mid(i % gota.size(), 1));
                pausa(100);
            }
            b.esperar();
            anotar(QStringLiteral("um byte a cada 100 ms (10 s)"),
                QStringLiteral("cpu %1 ms; janela: %2")
                    .arg(cpuProcessoMs(b.pid) - cpu0, 0, 'f', 1)
                    .arg(Bancada::textoJanela(b.respostasJanela())));
        }
    }

    // 2. Messages and frames of 64 KiB, 256 KiB and 1 MiB that do end, so the
    // client takes them whole: the main thread's work and the window's
    // slowest answer while it handles each.
    void grandes()
    {
        struct Caso {
            const char *nome;
            std::function<QByteArray(const QByteArray &)> mensagem;
        };
        const Caso casos[] = {
            { "texto msg",
                [](const QByteArray &t) {
                    return "<cmd><des>msg</des><gch>3</gch><msg>" + t + "</msg></cmd>";
                } },
            { "aviso de fila (atd)",
                [](const QByteArray &t) {
                    return "<cmd><des>FILA LIMPA</des><atd>" + t + "</atd><gch>9</gch></cmd>";
                } },
            { "quadro QV@CLI com aviso",
                [](const QByteArray &t) { return "QV@CLI;FILA LIMPA;x;" + t + ";%FDM%"; } },
            { "quadro QV@CLI sem aviso", [](const QByteArray &t) { return "QV@CLI;" + t + "%FDM%"; } },
            { "fragmentos <m> de um msg",
                [](const QByteArray &t) {
                    const QByteArray msg = "<cmd><des>msg</des><gch>3</gch><msg>" + t + "</msg></cmd>";
                    QByteArray m;
                    const int pedaco = 32 * 1024;
                    for (qsizetype de = 0; de < msg.size(); de += pedaco)
                        m += "<m><b>" + QByteArray(de == 0 ? "1" : "0") + "</b><c>" + msg.mid(de, pedaco)
                            + "</c><f>" + QByteArray(de + pedaco >= msg.size() ? "1" : "0") + "</f></m>";
                    return m;
                } },
            { "chm para este guichê (sen)", [](const QByteArray &t) { return chamada(t, "3"); } },
            { "lista de espera, um nome",
                [](const QByteArray &t) {
                    return "<espera><l>\"1000|1|A0001-15101530|" + t + "|2\"</l></espera>";
                } },
            { "quadro QV@ATO, um serviço",
                [](const QByteArray &t) {
                    return "QV@ATO;<>;|3|3|1=GERAL|2=PREFERENCIAL|3=" + t + "|<ver>3.9.1.0</ver>%FDM%";
                } },
        };
        for (const qint64 kib : { 64, 256, 1024 }) {
            const QByteArray texto = textoLongo(kib * 1024);
            for (const Caso &caso : casos) {
                const QByteArray mensagem = caso.mensagem(texto);
                b.esperar();
                const double cpu0 = cpuLinhaPrincipalMs(b.pid);
                b.perguntarJanela();
                b.enviar(mensagem);
                pausa(200); // a frame without its end marker ends on the quiet timer
                b.esperar();
                const double cpu = cpuLinhaPrincipalMs(b.pid) - cpu0;
                const auto janela = b.respostasJanela();
                anotar(QStringLiteral("%1 de %2 KiB").arg(QString::fromUtf8(caso.nome)).arg(kib),
                    QStringLiteral("mais lenta %1 ms, linha principal %2 ms")
                        .arg(janela.maisLentaMs, 0, 'f', 1)
                        .arg(cpu, 0, 'f', 1));
            }
            // A short list and a few messages between sizes, so each size
            // starts from the same plain window.
            b.enviar(listaEspera(5, 0));
            for (int i = 0; i < 60; ++i)
                b.enviar(
                    "<cmd><des>msg</des><gch>3</gch><msg>linha " + QByteArray::number(i) + "</msg></cmd>");
            b.enviar(chamada("1", "3"));
            b.enviar("QV@ATO;<>;|3|2|1=GERAL|2=PREFERENCIAL|<ver>3.9.1.0</ver>%FDM%");
            pausa(300);
            b.esperar();
        }
    }

    // The main thread's time for one list sent, from the bytes written to the
    // window painted and idle again.
    double umaLista(const QByteArray &lista)
    {
        b.esperar(50);
        const double cpu0 = cpuLinhaPrincipalMs(b.pid);
        b.enviar(lista);
        b.esperar(50);
        return cpuLinhaPrincipalMs(b.pid) - cpu0;
    }

    // 3. Long lists: the first one after an empty list, the same one again,
    // the oldest ticket called and one issued, and every entry changed. The
    // processor time first, without asking the window (each question costs
    // the client a little); then the window is asked while the same lists
    // come again.
    void listas()
    {
        const QByteArray vazia = "<espera><l></l></espera>";
        for (const int n : { 10000, 30000, 100000 }) {
            const int vezes = n >= 100000 ? 5 : 10;
            const QByteArray base = listaEspera(n, 0);
            const QByteArray outra = listaEspera(n, 1);
            std::vector<QByteArray> deslizantes;
            for (int i = 1; i <= vezes; ++i)
                deslizantes.push_back(listaEspera(n, 0, i));
            struct Caso {
                QString nome;
                std::function<void(int)> antes; // before the i-th list: what it follows
                std::function<const QByteArray &(int)> lista;
            };
            const Caso casos[] = {
                { QStringLiteral("primeira"), [&](int) { b.enviar(vazia); },
                    [&](int) -> const QByteArray & { return base; } },
                { QStringLiteral("inalterada"), [](int) {}, [&](int) -> const QByteArray & { return base; } },
                { QStringLiteral("uma chamada e uma emitida"),
                    [&](int i) {
                        if (i == 0)
                            b.enviar(base);
                    },
                    [&](int i) -> const QByteArray & { return deslizantes[size_t(i)]; } },
                { QStringLiteral("todas mudadas"), [](int) {},
                    [&](int i) -> const QByteArray & { return i % 2 ? base : outra; } },
            };
            b.enviar(base);
            for (const Caso &caso : casos) {
                std::vector<double> ms;
                for (int i = 0; i < vezes; ++i) {
                    caso.antes(i);
                    ms.push_back(umaLista(caso.lista(i)));
                }
                b.perguntarJanela();
                for (int i = 0; i < vezes; ++i) {
                    caso.antes(i);
                    b.enviar(caso.lista(i));
                    b.esperar(50);
                }
                const auto janela = b.respostasJanela();
                anotar(QStringLiteral("lista de %1 senhas, %2").arg(n).arg(caso.nome),
                    QStringLiteral("%1 ms (mediana; máx. %2), mais lenta %3 ms; residentes %4 MB")
                        .arg(mediana(ms), 0, 'f', 1)
                        .arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1)
                        .arg(janela.maisLentaMs, 0, 'f', 1)
                        .arg(double(residenteKiB(b.pid)) / 1024.0, 0, 'f', 1));
            }
        }
    }

    // 4. Idle cost while connected: the same five-ticket list every 2 s.
    void ocioso(int segundos)
    {
        const QByteArray cinco = listaEspera(5, 0);
        b.enviar(cinco);
        b.esperar();
        const double cpu0 = cpuProcessoMs(b.pid);
        const double principal0 = cpuLinhaPrincipalMs(b.pid);
        t.start();
        const int vezes = segundos / 2;
        for (int i = 0; i < vezes; ++i) {
            b.enviar(cinco);
            pausa(2000);
        }
        const double decorrido = double(t.elapsed());
        const double cpu = cpuProcessoMs(b.pid) - cpu0;
        anotar(QStringLiteral("lista de 5 senhas a cada 2 s (%1 s)").arg(segundos),
            QStringLiteral("%1 % de um núcleo, %2 ms por lista (linha principal %3 ms)")
                .arg(cpu * 100.0 / decorrido, 0, 'f', 3)
                .arg(cpu / vezes, 0, 'f', 2)
                .arg((cpuLinhaPrincipalMs(b.pid) - principal0) / vezes, 0, 'f', 2));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList programas;
    qint64 mb = 100;
    int segundosOcioso = 30;
    bool acessibilidade = false;
    QStringList secoes { QStringLiteral("ocioso"), QStringLiteral("inundacoes"), QStringLiteral("grandes"),
        QStringLiteral("listas") };
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == QLatin1String("--acessibilidade"))
            acessibilidade = true;
        else if (a == QLatin1String("--mb") && i + 1 < args.size())
            mb = args.at(++i).toLongLong();
        else if (a == QLatin1String("--ocioso") && i + 1 < args.size())
            segundosOcioso = args.at(++i).toInt();
        else if (a == QLatin1String("--secoes") && i + 1 < args.size())
            secoes = args.at(++i).split(QLatin1Char(','));
        else
            programas << a;
    }
    if (programas.isEmpty())
        programas << QCoreApplication::applicationDirPath() + QStringLiteral("/../src/quorvel-cliente");

    BarramentoSessao barramento;
    if (!barramento.iniciar())
        std::fprintf(stderr, "sem dbus-daemon: os clientes correm sem barramento de sessão\n");
    else if (acessibilidade && !barramento.iniciarAcessibilidade())
        std::fprintf(stderr, "o barramento AT-SPI não começou (at-spi2-core)\n");

    Tabela tabela;
    tabela.programas = int(programas.size());
    for (int p = 0; p < programas.size(); ++p) {
        std::printf(
            "== %s%s\n", qPrintable(programas.at(p)), acessibilidade ? " (acessibilidade ligada)" : "");
        Bancada b;
        if (!b.iniciar(programas.at(p), barramento.endereco(), acessibilidade)) {
            std::fprintf(stderr, "o cliente não se ligou ao servidor de medida\n");
            return 1;
        }
        std::printf("ocioso: %.1f MB residentes; janela %s\n", double(b.ocioso) / 1024.0,
            b.comJanela ? "perguntada" : "não perguntada (sem tela)");
        Execucao e { b, tabela, p, {} };
        if (secoes.contains(QLatin1String("ocioso")))
            e.ocioso(segundosOcioso);
        if (secoes.contains(QLatin1String("inundacoes")))
            e.inundacoes(mb * 1000 * 1000);
        if (secoes.contains(QLatin1String("grandes")))
            e.grandes();
        if (secoes.contains(QLatin1String("listas")))
            e.listas();
        b.encerrar();
    }

    if (programas.size() > 1) {
        std::printf("\n== lado a lado");
        for (int p = 0; p < programas.size(); ++p)
            std::printf(" | %d: %s", p + 1, qPrintable(programas.at(p)));
        std::printf("\n");
        for (const QString &caso : tabela.casos) {
            std::printf("%s\n", caso.toUtf8().constData());
            const auto &linha = tabela.valores[caso];
            for (size_t p = 0; p < linha.size(); ++p)
                std::printf("  %zu: %s\n", p + 1, linha[p].toUtf8().constData());
        }
    }
    return 0;
}
