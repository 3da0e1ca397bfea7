// The Debian package, as an administrator gets it: built by cpack from the
// build folder, checked by lintian, unpacked with dpkg -x into a throw-away
// root, and both programs run from there.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The code stays at -1 when the program cannot be started or ends by crashing, so a comparison
// with 0 covers those cases too.
struct Saida {
    int codigo = -1;
    QString texto; // stdout and stderr together
};

Saida executar(
    const QString &programa, const QStringList &argumentos, const QString &pasta = {}, int limiteMs = 240000)
{
    QProcess p;
    // With one channel the messages keep their order, and a failing check can print everything the
    // tool said.
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    Saida s;
    // Without a process there is no output, so the text is built from the program's name and the
    // system's error for the caller's QVERIFY2 to show.
    if (!p.waitForStarted(10000)) {
        s.texto = programa + QStringLiteral(": ") + p.errorString();
        return s;
    }
    p.waitForFinished(limiteMs);
    s.texto = QString::fromUtf8(p.readAll());
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return s;
}

} // namespace

// initTestCase fills m_deb and m_raiz once; the tests only read them, so they do not depend on
// each other's order. The temporary folder takes the package and the unpacked tree away at the
// end.
class TstPacote : public QObject {
    Q_OBJECT
    QTemporaryDir m_pasta;
    QString m_deb;
    QString m_raiz;

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        // cpack runs inside the build folder, where it finds its configuration, while -B sends the
        // package and the working files to the temporary folder.
        const Saida cpack = executar(QStringLiteral("cpack"),
            { QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), m_pasta.path() },
            QStringLiteral(QUORVEL_CONSTRUCAO));
        QVERIFY2(cpack.codigo == 0, qPrintable(cpack.texto));
        // Comparing the whole list demands exactly one package, with this version and architecture
        // in its name. QDir::Files leaves out any directories created along the way.
        const QStringList debs = QDir(m_pasta.path()).entryList({ QStringLiteral("*.deb") }, QDir::Files);
        QCOMPARE(debs, QStringList { QStringLiteral("quorvel-cliente_" QUORVEL_VERSAO "_amd64.deb") });
        m_deb = m_pasta.filePath(debs.first());
        m_raiz = m_pasta.filePath(QStringLiteral("raiz"));
        // Option -x only extracts files: nothing is installed, no maintainer script runs and no
        // root rights are needed.
        const Saida x = executar(QStringLiteral("dpkg"), { QStringLiteral("-x"), m_deb, m_raiz });
        QVERIFY2(x.codigo == 0, qPrintable(x.texto));
    }

    // lintian ends with 0 when it found no error (its warnings are allowed).
    void lintianSemErros()
    {
        const Saida l = executar(
            QStringLiteral("lintian"), { QStringLiteral("--tag-display-limit"), QStringLiteral("0"), m_deb });
        QVERIFY2(l.codigo == 0 && !l.texto.contains(QLatin1String("E: ")), qPrintable(l.texto));
        // Puts the tolerated warnings in the test log even when the check passes.
        qInfo("%s", qPrintable(l.texto.trimmed()));
    }

    void conteudo_data()
    {
        QTest::addColumn<QString>("caminho");
        for (const char *c : { "usr/bin/quorvel-cliente", "usr/bin/quorvel-simulador",
                 "usr/share/applications/quorvel-cliente.desktop",
                 "usr/share/icons/hicolor/64x64/apps/quorvel-cliente.png",
                 "usr/share/man/man1/quorvel-cliente.1.gz", "usr/share/man/man1/quorvel-simulador.1.gz",
                 "usr/share/doc/quorvel-cliente/copyright", "usr/share/doc/quorvel-cliente/changelog.gz" })
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void conteudo()
    {
        QFETCH(QString, caminho);
        QVERIFY2(QFileInfo::exists(m_raiz + QLatin1Char('/') + caminho), qPrintable(caminho));
    }

    // Computed from the binaries, plus what they load at run time.
    void dependencias()
    {
        const Saida d = executar(
            QStringLiteral("dpkg-deb"), { QStringLiteral("-f"), m_deb, QStringLiteral("Depends") });
        QCOMPARE(d.codigo, 0);
        // A substring is enough, so version limits and suffixed names such as libqt6core6t64 also
        // match. The brackets in the message build a QString first, because two plain C strings
        // cannot be added.
        for (const char *pacote : { "libc6", "libqt6core6", "libqt6network6", "libqt6widgets6",
                 "libqt6charts6", "libcups2", "qt6-qpa-plugins", "qt6-translations-l10n" })
            QVERIFY2(d.texto.contains(QLatin1String(pacote)), qPrintable(pacote + (": " + d.texto)));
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
        // The shorter limit of 30 seconds is ample for a program that should only print its
        // version and end. The empty folder keeps the test's own working directory.
        const Saida v = executar(
            m_raiz + QStringLiteral("/usr/bin/") + programa, { QStringLiteral("--version") }, {}, 30000);
        QCOMPARE(v.codigo, 0);
        // Only the beginning is fixed, so more text may follow the version.
        QVERIFY2(v.texto.startsWith(inicio), qPrintable(v.texto));
    }
};

QTEST_GUILESS_MAIN(TstPacote)
#include "tst_pacote.moc"
