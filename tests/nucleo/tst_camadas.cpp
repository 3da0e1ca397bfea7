// The direction of the code: each folder of src/ includes only from the
// folders below it (or itself), and no chain of includes comes back to where
// it started.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Lower numbers are lower layers. A folder may include its own files and
// those of folders with a lower number.
const QHash<QString, int> Camadas {
    { QStringLiteral("ports"), 0 }, { QStringLiteral("link"), 1 }, { QStringLiteral("records"), 2 },
    { QStringLiteral("state"), 3 }, { QStringLiteral("operations"), 4 }, { QStringLiteral("buttonbox"), 4 },
    { QStringLiteral("app"), 5 }, { QStringLiteral("ui"), 6 }, { QString(), 7 }, // src/main.cpp
};

QString pastaDe(const QString &relativo)
{
    const qsizetype barra = relativo.indexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : relativo.left(barra);
}

// Problems found under `raiz` (a src/ folder), one line each.
QStringList VerificarCamadas(const QString &raiz)
{
    static const QRegularExpression inclusao(
        QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""), QRegularExpression::MultilineOption);
    const QDir base(raiz);
    QStringList problemas;
    QHash<QString, QStringList> grafo; // file -> files of src/ it includes
    QDirIterator it(
        raiz, { QStringLiteral("*.h"), QStringLiteral("*.cpp") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QString arquivo = base.relativeFilePath(caminho);
        const QString pasta = pastaDe(arquivo);
        if (!Camadas.contains(pasta)) {
            problemas << QStringLiteral("%1: pasta sem camada").arg(arquivo);
            continue;
        }
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly)) {
            problemas << QStringLiteral("%1: ilegível").arg(arquivo);
            continue;
        }
        const QString texto = QString::fromUtf8(f.readAll());
        auto m = inclusao.globalMatch(texto);
        while (m.hasNext()) {
            const QString incluido = m.next().captured(1);
            if (!QFileInfo::exists(base.filePath(incluido)))
                continue; // not one of ours (generated, or a test helper)
            grafo[arquivo] << incluido;
            const QString alvo = pastaDe(incluido);
            if (alvo != pasta && Camadas.value(alvo, 99) >= Camadas.value(pasta))
                problemas << QStringLiteral("%1 inclui %2").arg(arquivo, incluido);
        }
    }
    // Cycles: a depth-first walk that meets a file still on its path.
    QHash<QString, int> estado; // 1 on the path, 2 done
    QStringList caminho;
    std::function<void(const QString &)> visitar = [&](const QString &arquivo) {
        estado[arquivo] = 1;
        caminho << arquivo;
        for (const QString &proximo : grafo.value(arquivo)) {
            if (estado.value(proximo) == 1)
                problemas << QStringLiteral("ciclo: %1 -> %2")
                                 .arg(caminho.mid(caminho.indexOf(proximo)).join(QStringLiteral(" -> ")),
                                     proximo);
            else if (estado.value(proximo) == 0)
                visitar(proximo);
        }
        caminho.removeLast();
        estado[arquivo] = 2;
    };
    QStringList arquivos = grafo.keys();
    arquivos.sort();
    for (const QString &arquivo : arquivos)
        if (estado.value(arquivo) == 0)
            visitar(arquivo);
    return problemas;
}

bool escrever(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

} // namespace

class TstCamadas : public QObject {
    Q_OBJECT
private slots:
    void fontesSeguemAsCamadas()
    {
        const QStringList problemas = VerificarCamadas(QStringLiteral(QUORVEL_FONTES));
        QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    }

    // The check itself: a reverse include and a cycle in a small tree.
    void inclusaoInvertidaECicloSaoApontados()
    {
        QTemporaryDir pasta;
        const QString r = pasta.path() + QLatin1Char('/');
        QVERIFY(escrever(r + "ports/relogio.h", "#pragma once\n"));
        QVERIFY(
            escrever(r + "link/a.h", "#pragma once\n#include \"ports/relogio.h\"\n#include \"link/b.h\"\n"));
        QVERIFY(escrever(r + "link/b.h", "#pragma once\n#include \"link/a.h\"\n"));
        QVERIFY(escrever(r + "link/c.cpp", "#include \"app/cliente.h\"\n#include <QString>\n"));
        QVERIFY(escrever(r + "app/cliente.h", "#pragma once\n#include \"link/a.h\"\n"));
        const QStringList problemas = VerificarCamadas(r);
        QCOMPARE(problemas.size(), 2);
        QVERIFY(problemas.contains(QStringLiteral("link/c.cpp inclui app/cliente.h")));
        QVERIFY(problemas.filter(QStringLiteral("ciclo: ")).size() == 1);
        QVERIFY(problemas.filter(QStringLiteral("ciclo: "))
                    .first()
                    .contains(QStringLiteral("link/a.h -> link/b.h")));
    }
};

QTEST_GUILESS_MAIN(TstCamadas)
#include "tst_camadas.moc"
