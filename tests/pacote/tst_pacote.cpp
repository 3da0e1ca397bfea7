// The Debian packages, as an administrator gets them: built by one cpack run
// from the build folder (quorvel-cliente and quorvel-simulador), checked by
// lintian, desktop-file-validate and appstreamcli, unpacked with dpkg -x into
// throw-away roots, and the programs run from there.
#include "arquivos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using quorvel::ler;

namespace {

// Builds both Debian packages once, unpacks them and checks their control fields, files, hardening
// and behaviour with the system's own tools. initTestCase() fills m_debs and m_raizes, which the
// later slots read through deb(), raiz() and campo(), so nothing else can work before it.
// Short-lived tools go through executar(), which returns a Saida, while the last test drives the
// client and the simulator as long-running processes. Checks that apply to both packages take
// their rows from porPacote(). The packages and their roots lie under m_pasta and are removed with
// it.
struct Saida {
    int codigo = -1;
    QString texto; // stdout and stderr together
};

// Runs a program and waits up to limiteMs for it to end. An empty pasta keeps the test's own
// working directory. A tool that cannot be started gives code -1 and Qt's error text, so a caller
// that prints texto shows which tool is absent.
Saida executar(
    const QString &programa, const QStringList &argumentos, const QString &pasta = {}, int limiteMs = 240000)
{
    QProcess p;
    // Needed before start(): readAll() below reads the standard output channel, and the merge is
    // what brings error messages into it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    Saida s;
    if (!p.waitForStarted(10000)) {
        s.texto = programa + QStringLiteral(": ") + p.errorString();
        return s;
    }
    p.waitForFinished(limiteMs);
    s.texto = QString::fromUtf8(p.readAll());
    // An exit code means nothing after a crash, so a crash becomes -1 and fails a comparison with
    // 0.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

// Upstream version plus Debian revision, joined by the preprocessor's adjacent literals: a
// QUORVEL_VERSAO of 3.9.1 would give "3.9.1-1". It is used both in the file names and for the
// Version field.
const QString Versao = QStringLiteral(QUORVEL_VERSAO "-1");

// One row per package made by the cpack run.
void porPacote()
{
    QTest::addColumn<QString>("pacote");
    QTest::newRow("quorvel-cliente") << QStringLiteral("quorvel-cliente");
    QTest::newRow("quorvel-simulador") << QStringLiteral("quorvel-simulador");
}

} // namespace

class TstPacote : public QObject {
    Q_OBJECT
    QTemporaryDir m_pasta;
    QString m_arquitetura;
    QHash<QString, QString> m_debs; // package -> .deb
    QHash<QString, QString> m_raizes; // package -> its dpkg -x root

    QString deb(const QString &pacote) const { return m_debs.value(pacote); }
    QString raiz(const QString &pacote) const { return m_raizes.value(pacote); }
    // With one field name, dpkg-deb -f prints the bare value without the name, and trimmed() drops
    // its final newline.
    QString campo(const QString &pacote, const QString &nome) const
    {
        return executar(QStringLiteral("dpkg-deb"), { QStringLiteral("-f"), deb(pacote), nome })
            .texto.trimmed();
    }
    // The names of a Depends-like field, without versions.
    QStringList nomes(const QString &pacote, const QString &nome) const
    {
        QStringList lista;
        // "libc6 (>= 2.34), sox" gives libc6 and sox, in the field's order. SkipEmptyParts turns
        // an empty field into an empty list instead of a list with one empty name; the simulator's
        // Recommends relies on that.
        for (const QString &item : campo(pacote, nome).split(QLatin1Char(','), Qt::SkipEmptyParts))
            lista << item.trimmed().section(QLatin1Char(' '), 0, 0);
        return lista;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        const Saida arq = executar(QStringLiteral("dpkg"), { QStringLiteral("--print-architecture") });
        QCOMPARE(arq.codigo, 0);
        m_arquitetura = arq.texto.trimmed();
        // cpack reads its configuration from the build folder, hence the working directory, while
        // -B sends the packages to the temporary folder.
        const Saida cpack = executar(QStringLiteral("cpack"),
            { QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_pasta.path() },
            QStringLiteral(QUORVEL_CONSTRUCAO));
        QVERIFY2(cpack.codigo == 0, qPrintable(cpack.texto));
        QStringList esperados;
        for (const QString &pacote :
            { QStringLiteral("quorvel-cliente"), QStringLiteral("quorvel-simulador") }) {
            // Debian's name_version_architecture pattern, for example
            // quorvel-cliente_3.9.1-1_amd64.deb. The architecture was asked of dpkg above, so the
            // test is not tied to one machine type.
            const QString nome = pacote + QLatin1Char('_') + Versao + QLatin1Char('_') + m_arquitetura
                + QStringLiteral(".deb");
            esperados << nome;
            m_debs.insert(pacote, m_pasta.filePath(nome));
            m_raizes.insert(pacote, m_pasta.filePath(QStringLiteral("raiz-") + pacote));
            // dpkg -x just extracts the files: it needs no root rights, runs no maintainer scripts
            // and leaves the package database alone. deb() and raiz() read the two hashes, so the
            // inserts have to come first.
            const Saida x
                = executar(QStringLiteral("dpkg"), { QStringLiteral("-x"), deb(pacote), raiz(pacote) });
            QVERIFY2(x.codigo == 0, qPrintable(x.texto));
        }
        // An extra package in the folder fails here as well as a missing one. entryList() sorts by
        // name, so the loop above must keep its packages in alphabetical order for the lists to be
        // equal.
        QCOMPARE(QDir(m_pasta.path()).entryList({ QStringLiteral("*.deb") }, QDir::Files), esperados);
    }

    void lintian_data() { porPacote(); }
    // No error and no warning (the informational tags are shown in the log).
    void lintian()
    {
        QFETCH(QString, pacote);
        // A display limit of 0 lifts the cap on how often one tag is printed, so no finding is
        // left out of the text searched below.
        const Saida l = executar(QStringLiteral("lintian"),
            { QStringLiteral("--display-info"), QStringLiteral("--tag-display-limit"), QStringLiteral("0"),
                deb(pacote) });
        // Printed before the checks, so the log holds the full report even when one of them fails.
        qInfo("%s", qPrintable(l.texto.trimmed()));
        QCOMPARE(l.codigo, 0);
        // Lintian can exit with 0 in spite of warnings, so the text is searched too. The multiline
        // option lets ^ match at the start of any line; "I: " lines pass.
        static const QRegularExpression ruim(QStringLiteral("^(E|W): "), QRegularExpression::MultilineOption);
        QVERIFY2(!ruim.match(l.texto).hasMatch(), qPrintable(l.texto));
    }

    void endurecimento_data() { porPacote(); }
    // Debian's hardening flags reached the program: a position-independent
    // executable with full RELRO bound at start, the stack protector and
    // fortified libc calls.
    void endurecimento()
    {
        QFETCH(QString, pacote);
        const QString programa = raiz(pacote) + QStringLiteral("/usr/bin/") + pacote;
        const Saida dinamica = executar(QStringLiteral("readelf"), { QStringLiteral("-d"), programa });
        QCOMPARE(dinamica.codigo, 0);
        // Both words stand on the same FLAGS_1 line, as in "(FLAGS_1) Flags: NOW PIE". They are
        // searched for separately so their order does not matter, and [^\n]* keeps the match from
        // running into another entry.
        for (const char *bandeira : { "NOW", "PIE" })
            QVERIFY2(
                dinamica.texto.contains(QRegularExpression(
                    QStringLiteral("\\(FLAGS_1\\)\\s+Flags:[^\\n]*\\b%1\\b").arg(QLatin1String(bandeira)))),
                qPrintable(dinamica.texto));
        const Saida segmentos = executar(QStringLiteral("readelf"), { QStringLiteral("-lW"), programa });
        // This segment alone would mean partial RELRO; together with the NOW flag found above it
        // is the full form.
        QVERIFY2(segmentos.texto.contains(QLatin1String("GNU_RELRO")), qPrintable(segmentos.texto));
        // -W keeps readelf from shortening long names, which could lose the @ before the symbol
        // version that both patterns below need.
        const Saida simbolos = executar(
            QStringLiteral("readelf"), { QStringLiteral("--dyn-syms"), QStringLiteral("-W"), programa });
        QCOMPARE(simbolos.codigo, 0);
        QVERIFY2(simbolos.texto.contains(QLatin1String(" __stack_chk_fail@")), qPrintable(simbolos.texto));
        static const QRegularExpression fortificada(QStringLiteral(" __(?!stack_chk_fail)\\w+_chk@"));
        QVERIFY2(fortificada.match(simbolos.texto).hasMatch(), qPrintable(simbolos.texto));
    }

    void conteudo_data()
    {
        QTest::addColumn<QString>("pacote");
        QTest::addColumn<QString>("caminho");
        const char *const cliente[] = { "usr/share/applications/br.com.quorvel.Cliente.desktop",
            "usr/share/metainfo/br.com.quorvel.Cliente.metainfo.xml",
            "usr/share/man/man1/quorvel-cliente.1.gz", "usr/share/doc/quorvel-cliente/copyright",
            "usr/share/doc/quorvel-cliente/changelog.Debian.gz" };
        for (const char *c : cliente)
            QTest::addRow("cliente %s", c) << "quorvel-cliente" << QString::fromLatin1(c);
        const char *const simulador[]
            = { "usr/share/man/man1/quorvel-simulador.1.gz", "usr/share/doc/quorvel-simulador/copyright",
                  "usr/share/doc/quorvel-simulador/changelog.Debian.gz" };
        for (const char *c : simulador)
            QTest::addRow("simulador %s", c) << "quorvel-simulador" << QString::fromLatin1(c);
    }
    void conteudo()
    {
        QFETCH(QString, pacote);
        QFETCH(QString, caminho);
        // Paths in the table are relative to the package root, so the slash is added here.
        // isFile() also rejects a directory of that name.
        QVERIFY2(QFileInfo(raiz(pacote) + QLatin1Char('/') + caminho).isFile(), qPrintable(caminho));
    }

    // /usr/bin holds the package's program and nothing else (no pictures, no
    // program of the other package).
    void soOProgramaEmUsrBin_data() { porPacote(); }
    void soOProgramaEmUsrBin()
    {
        QFETCH(QString, pacote);
        // Directories are listed as well, so a stray subfolder fails the comparison; without
        // NoDotAndDotDot the entries . and .. would be in the list.
        QCOMPARE(QDir(raiz(pacote) + QStringLiteral("/usr/bin"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { pacote });
    }

    // The connect button pictures the package no longer installs are inside
    // the program (the resource tree names its files in UTF-16).
    void imagensDosBotoesEmbutidas()
    {
        const QByteArray programa = ler(raiz(QStringLiteral("quorvel-cliente")) + "/usr/bin/quorvel-cliente");
        // Tells a program that could not be read apart from one that lacks a picture.
        QVERIFY(!programa.isEmpty());
        for (const QString &nome : { QStringLiteral("BotaoLiga.bmp"), QStringLiteral("BotaoDesliga.bmp") }) {
            QByteArray utf16;
            // Big-endian UTF-16, high byte first: "Bo" becomes 00 42 00 6F. The high byte is fixed
            // at zero, so this holds just for names whose characters are below U+0100, as these
            // ASCII names are.
            for (const QChar c : nome)
                utf16 += QByteArray(1, '\0') + char(c.unicode());
            QVERIFY2(programa.contains(utf16), qPrintable(nome));
        }
    }

    // The three lists are used differently: depende names must be present with a version,
    // naoDepende names must be absent, and recomenda must equal the whole Recommends field. sox
    // stands in the last two for the client, because it has to be recommended without being
    // required.
    void controle_data()
    {
        QTest::addColumn<QString>("pacote");
        QTest::addColumn<QStringList>("depende"); // among Depends, each computed with its version
        QTest::addColumn<QStringList>("naoDepende");
        QTest::addColumn<QStringList>("recomenda");
        QTest::newRow("quorvel-cliente")
            << "quorvel-cliente"
            << QStringList { "libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6network6",
                   "libqt6widgets6", "libqt6charts6", "libcups2" }
            << QStringList { "qt6-translations-l10n", "sox", "qt6-qpa-plugins", "quorvel-simulador" }
            << QStringList { "qt6-translations-l10n", "sox" };
        QTest::newRow("quorvel-simulador")
            << "quorvel-simulador" << QStringList { "libc6", "libstdc++6", "libqt6core6", "libqt6network6" }
            << QStringList { "libqt6gui6", "libqt6widgets6", "libcups2", "quorvel-cliente" }
            << QStringList {};
    }
    // A Debian revision in the version; Depends as dpkg-shlibdeps computed it
    // (what the program cannot start without); what makes it whole, in Recommends.
    void controle()
    {
        QFETCH(QString, pacote);
        QFETCH(QStringList, depende);
        QFETCH(QStringList, naoDepende);
        QFETCH(QStringList, recomenda);
        QCOMPARE(campo(pacote, QStringLiteral("Package")), pacote);
        QCOMPARE(campo(pacote, QStringLiteral("Version")), Versao);
        // Expected for both packages: the simulator is built from the client's source package.
        QCOMPARE(campo(pacote, QStringLiteral("Source")), QStringLiteral("quorvel-cliente"));
        const QString depends = campo(pacote, QStringLiteral("Depends"));
        const QStringList dependencias = nomes(pacote, QStringLiteral("Depends"));
        for (const QString &p : depende) {
            // The list holds whole names, so a longer package name that merely begins with p does
            // not count.
            QVERIFY2(dependencias.contains(p), qPrintable(p + QStringLiteral(": ") + depends));
            // escape() is needed for names such as libstdc++6, whose plus signs would otherwise
            // act as quantifiers. The search looks for the name followed directly by " (>= ", so
            // an entry without a minimum version fails.
            QVERIFY2(depends.contains(
                         QRegularExpression(QRegularExpression::escape(p) + QStringLiteral(" \\(>= "))),
                qPrintable(p + QStringLiteral(" without a computed version: ") + depends));
        }
        for (const QString &p : naoDepende)
            QVERIFY2(!dependencias.contains(p), qPrintable(p + QStringLiteral(": ") + depends));
        // Order counts here, since nomes() keeps the order of the field.
        QCOMPARE(nomes(pacote, QStringLiteral("Recommends")), recomenda);
    }

    void entradaDeMenu()
    {
        const QString arquivo = raiz(QStringLiteral("quorvel-cliente"))
            + "/usr/share/applications/br.com.quorvel.Cliente.desktop";
        const Saida v = executar(QStringLiteral("desktop-file-validate"), { arquivo });
        // The validator may print warnings or hints and still exit with 0, so its output must be
        // empty too.
        QVERIFY2(v.codigo == 0 && v.texto.trimmed().isEmpty(), qPrintable(v.texto));
        const QString texto = QString::fromUtf8(ler(arquivo));
        // The leading newline ties the match to the start of a line, so TryExec= would not satisfy
        // it. The end is left open because arguments may follow the program name; the Icon check
        // below closes with a newline and so admits no suffix.
        QVERIFY2(texto.contains(QStringLiteral("\nExec=quorvel-cliente")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("\nIcon=quorvel-cliente\n")), qPrintable(texto));
    }

    // The metainfo alone, then with the desktop entry and the icons it names.
    void metadadosAppStream()
    {
        const QString r = raiz(QStringLiteral("quorvel-cliente"));
        // --no-net keeps the result independent of the network, as addresses in the metainfo are
        // not fetched.
        const Saida v = executar(QStringLiteral("appstreamcli"),
            { QStringLiteral("validate"), QStringLiteral("--no-net"),
                r + QStringLiteral("/usr/share/metainfo/br.com.quorvel.Cliente.metainfo.xml") });
        QVERIFY2(v.codigo == 0, qPrintable(v.texto));
        static const QRegularExpression ruim(QStringLiteral("^(E|W): "), QRegularExpression::MultilineOption);
        QVERIFY2(!ruim.match(v.texto).hasMatch(), qPrintable(v.texto));
        // validate-tree takes the package root and looks for usr/share below it, so it sees the
        // files at their installed places.
        const Saida arvore = executar(QStringLiteral("appstreamcli"),
            { QStringLiteral("validate-tree"), QStringLiteral("--no-net"), r });
        QVERIFY2(arvore.codigo == 0, qPrintable(arvore.texto));
        QVERIFY2(!ruim.match(arvore.texto).hasMatch(), qPrintable(arvore.texto));
        const QString metainfo
            = QString::fromUtf8(ler(r + "/usr/share/metainfo/br.com.quorvel.Cliente.metainfo.xml"));
        // The id and the launchable have to agree with the desktop file's name, which conteudo()
        // checks for, or software centres cannot link the two.
        QVERIFY(metainfo.contains(QStringLiteral("<id>br.com.quorvel.Cliente</id>")));
        QVERIFY(metainfo.contains(
            QStringLiteral("<launchable type=\"desktop-id\">br.com.quorvel.Cliente.desktop</launchable>")));
    }

    void icones_data()
    {
        QTest::addColumn<int>("tamanho");
        for (int t : { 16, 22, 24, 32, 48, 64, 128, 256 })
            QTest::addRow("%dx%d", t, t) << t;
    }
    // Each hicolor size holds a PNG of that size.
    void icones()
    {
        QFETCH(int, tamanho);
        // arg() fills both places of %1, so 32 gives hicolor/32x32.
        const QString caminho = raiz(QStringLiteral("quorvel-cliente"))
            + QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/quorvel-cliente.png").arg(tamanho);
        const QByteArray png = ler(caminho);
        // A PNG has an 8-byte signature, then a 4-byte chunk length, then the chunk type at offset
        // 12. An empty read or a foreign format fails here, before numero() indexes into the data.
        QVERIFY2(png.startsWith("\x89PNG\r\n\x1a\n") && png.mid(12, 4) == "IHDR", qPrintable(caminho));
        // PNG numbers are big-endian: 00 00 01 00 is 1 << 8, that is 256. The casts to uchar
        // matter because a plain char may be signed, and a byte from 0x80 up would then spread its
        // sign bit over the result.
        const auto numero = [&png](int i) {
            return (uchar(png[i]) << 24) | (uchar(png[i + 1]) << 16) | (uchar(png[i + 2]) << 8)
                | uchar(png[i + 3]);
        };
        // IHDR data begins at offset 16 with the width, followed by the height at 20.
        QCOMPARE(numero(16), tamanho);
        QCOMPARE(numero(20), tamanho);
    }

    void sons_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("alerta") << "alerta.wav";
        QTest::newRow("início da classificação") << "ClassificarAvisoInicio.wav";
        QTest::newRow("fim da classificação") << "ClassificarAvisoFim.wav";
    }
    void sons()
    {
        QFETCH(QString, nome);
        const QByteArray wav = ler(
            raiz(QStringLiteral("quorvel-cliente")) + QStringLiteral("/usr/share/quorvel-cliente/") + nome);
        // A RIFF file has its size in bytes 4 to 7, so the form type WAVE stands at offset 8.
        QVERIFY2(wav.startsWith("RIFF") && wav.mid(8, 4) == "WAVE", qPrintable(nome));
        QVERIFY2(wav.size() > 4000, qPrintable(nome)); // some tenths of a second of sound
    }

    // What an administrator looks for first.
    void paginaDeManual_data()
    {
        QTest::addColumn<QString>("texto");
        // One row per text, so a failure names what the manual lacks. fromUtf8() is needed for the
        // accented section title.
        for (const char *t : { "host_ip", "porta_tcp", "guiche_id", "conectar_iniciar", "auto_conectar",
                 "tipo_atendimento", "versao_construcao", "<dir>", "hash_senha_administrador",
                 "segredo_acesso", "tabela_codigo_acesso", "dispositivo_receptor_usb", "tcp_keepalive_ocioso",
                 "tcp_tempo_limite_envio", "/etc/quorvel-cliente/QuorvelCli.xml",
                 "/etc/quorvel-cliente/QuorvelCli.ini", "QuorvelCli.sto", "QuorvelCli.log",
                 "/usr/share/quorvel-cliente/", ".SH TECLAS", ".SH AMBIENTE", ".SH SINAIS",
                 ".SH STATUS DE SAÍDA", "SIGTERM", "HOME", "USERNAME" })
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void paginaDeManual()
    {
        QFETCH(QString, texto);
        // -dc writes the unpacked page to standard output and leaves the compressed file in place
        // for the other tests.
        const Saida zcat = executar(QStringLiteral("gzip"),
            { QStringLiteral("-dc"),
                raiz(QStringLiteral("quorvel-cliente")) + "/usr/share/man/man1/quorvel-cliente.1.gz" });
        QCOMPARE(zcat.codigo, 0);
        // A manual source may write a hyphen as \-, which is undone so that texts such as
        // /usr/share/quorvel-cliente/ can match. The replacement works on a copy, since replace()
        // changes its string and zcat is const.
        QVERIFY2(QString(zcat.texto).replace(QStringLiteral("\\-"), QStringLiteral("-")).contains(texto),
            qPrintable(texto));
    }

    void versaoDosProgramasInstalados_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("cliente") << "quorvel-cliente"
                                 << "Quorvel Cliente " QUORVEL_VERSAO;
        QTest::newRow("simulador") << "quorvel-simulador"
                                   << "quorvel-simulador " QUORVEL_VERSAO;
    }
    void versaoDosProgramasInstalados()
    {
        QFETCH(QString, programa);
        QFETCH(QString, inicio);
        // Runs the program from its unpacked root, in the test's own working directory, with 30
        // seconds instead of the usual 240.
        const Saida v = executar(raiz(programa) + QStringLiteral("/usr/bin/") + programa,
            { QStringLiteral("--version") }, {}, 30000);
        QCOMPARE(v.codigo, 0);
        QVERIFY2(v.texto.startsWith(inicio), qPrintable(v.texto));
    }

    // The installed client, in HTTP mode with the installed simulator and
    // the waiting-list alert sound on, plays the alerta.wav of its package
    // when the working folder has none.
    void somPadraoDoProgramaInstalado()
    {
        // Separate folders for HOME, the working directory and the runtime directory; trabalho
        // stays empty, so no alerta.wav can be found there. They are declared before the two
        // QProcess objects, so on an early return the processes are destroyed, and thereby killed,
        // before their folders go.
        QTemporaryDir casa;
        QTemporaryDir trabalho;
        QTemporaryDir execucao;
        QVERIFY(casa.isValid() && trabalho.isValid() && execucao.isValid());
        const QString tocador = casa.filePath(QStringLiteral("tocador"));
        const QString tocados = casa.filePath(QStringLiteral("tocados"));
        {
            // The enclosing block closes the file before the client starts: Linux refuses to
            // execute a file still open for writing, and buffered text might not be on disk yet.
            QFile script(tocador);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + tocados.toUtf8() + "'\n");
            QVERIFY(script.setPermissions(
                QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }

        QProcess simulador;
        // Port 0 lets the system pick a free port, which avoids clashes with other programs; the
        // number is read from the output below.
        simulador.start(
            raiz(QStringLiteral("quorvel-simulador")) + QStringLiteral("/usr/bin/quorvel-simulador"),
            { QStringLiteral("--porta"), QStringLiteral("0"), QStringLiteral("--senhas-iniciais"),
                QStringLiteral("2"), QStringLiteral("--taviso"), QStringLiteral("1"), QStringLiteral("--log"),
                QStringLiteral("/dev/null") });
        QVERIFY(simulador.waitForStarted(10000));
        QString portas;
        // Output can arrive in pieces, so reading goes on until a whole line is there. Ten seconds
        // without new output, or the end of the process, also stops the loop.
        while (!portas.contains(QLatin1Char('\n')) && simulador.waitForReadyRead(10000))
            portas += QString::fromUtf8(simulador.readAllStandardOutput());
        const QRegularExpressionMatch porta
            = QRegularExpression(QStringLiteral("tcp=127\\.0\\.0\\.1:(\\d+)")).match(portas);
        QVERIFY2(porta.hasMatch(), qPrintable(portas));

        {
            QFile ini(casa.filePath(QStringLiteral("QuorvelCli.ini")));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            // Needs the port found above, so the simulator has to be up first. tocador_som_linux
            // points at the script, which makes the chosen sound file visible without an audio
            // device.
            ini.write("host_ip = 127.0.0.1\nporta_tcp = " + porta.captured(1).toUtf8()
                + "\nconectar_iniciar = 1\nemitir_alerta_sonoro = 1\ntocador_som_linux = " + tocador.toUtf8()
                + "\ntipo_atendimento = PREFERENCIAL\ntipo_atendimento = GERAL\n");
        }
        QProcess cliente;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        // Offscreen drawing lets the client open its windows on a machine without a display.
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        ambiente.insert(QStringLiteral("HOME"), casa.path());
        ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao.path());
        cliente.setProcessEnvironment(ambiente);
        cliente.setWorkingDirectory(trabalho.path());
        cliente.setProcessChannelMode(QProcess::MergedChannels);
        cliente.start(
            raiz(QStringLiteral("quorvel-cliente")) + QStringLiteral("/usr/bin/quorvel-cliente"), {});
        QVERIFY(cliente.waitForStarted(10000));

        // canonicalPath() resolves links in the temporary path, because the client is expected to
        // pass the resolved location of its package. The final newline matches the one the script
        // writes after an argument, so the path must end there.
        const QString esperado = QDir(raiz(QStringLiteral("quorvel-cliente"))).canonicalPath()
            + QStringLiteral("/usr/share/quorvel-cliente/alerta.wav\n");
        // The sound comes some time after the start, once the client has connected and received
        // waiting tickets, so the record is read again until the path appears or 30 seconds have
        // passed.
        QTRY_VERIFY2_WITH_TIMEOUT(ler(tocados).contains(esperado.toUtf8()), qPrintable(esperado), 30000);

        // The client goes first, while its server still answers, so its exit code is not affected
        // by a lost connection.
        cliente.terminate();
        QVERIFY(cliente.waitForFinished(15000));
        QCOMPARE(cliente.exitCode(), 0);
        simulador.terminate();
        QVERIFY(simulador.waitForFinished(10000));
    }
};

// The test itself needs no display: this main creates a QCoreApplication, and the graphical client
// runs as a process of its own.
QTEST_GUILESS_MAIN(TstPacote)
#include "tst_pacote.moc"
