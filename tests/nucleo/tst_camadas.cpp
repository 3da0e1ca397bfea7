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
    { QStringLiteral("app"), 5 }, { QStringLiteral("ui"), 6 }, { QStringLiteral("desktop"), 6 },
    { QString(), 7 }, // src/main.cpp
};

// What the windows (and the desktop session beside them) may not include
// even though it lies below them: the operations and the link's live
// objects. They show state and hand intents to src/app; plain value types
// from below are fine.
const QStringList ProibidosNasJanelas { QStringLiteral("operations/"), QStringLiteral("link/conexaotcp.h"),
    QStringLiteral("link/conexaosecundaria.h"), QStringLiteral("link/clientehttp.h"),
    QStringLiteral("link/receptormensagens.h"), QStringLiteral("link/requisitarhttp.h"),
    QStringLiteral("buttonbox/botoeirausb.h") };

bool proibidoNasJanelas(const QString &incluido)
{
    for (const QString &p : ProibidosNasJanelas)
        if (p.endsWith(QLatin1Char('/')) ? incluido.startsWith(p) : incluido == p)
            return true;
    return false;
}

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
            else if ((pasta == QLatin1String("ui") || pasta == QLatin1String("desktop") || pasta.isEmpty())
                && proibidoNasJanelas(incluido))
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

// The public data members of `classe` in the header `texto`: lines of its
// public sections that declare a variable (no parenthesis, not a type alias,
// friend or macro).
QStringList DadosPublicos(const QString &texto, const QString &classe)
{
    const qsizetype inicio = texto.indexOf(QStringLiteral("class %1 ").arg(classe));
    if (inicio < 0)
        return { QStringLiteral("classe %1 não encontrada").arg(classe) };
    const qsizetype fim = texto.indexOf(QStringLiteral("\n};"), inicio);
    const QStringList linhas = texto.mid(inicio, fim - inicio).split(QLatin1Char('\n'));
    static const QRegularExpression secao(QStringLiteral("^\\s*(public|protected|private|signals)\\s*:"));
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s+[A-Za-z_][\\w:<>,\\s*&]*[\\s*&]\\w+\\s*(=[^()]*|\\{[^()]*\\})?;"));
    QStringList achados;
    bool publica = false;
    int profundidade = 0;
    for (const QString &linha : linhas) {
        const auto m = secao.match(linha);
        if (m.hasMatch() && profundidade <= 1)
            publica = m.captured(1) == QLatin1String("public");
        const bool membro = profundidade == 1 && publica && !linha.contains(QLatin1Char('('))
            && !linha.trimmed().startsWith(QLatin1String("using"))
            && !linha.trimmed().startsWith(QLatin1String("friend")) && declaracao.match(linha).hasMatch();
        if (membro)
            achados << linha.trimmed();
        profundidade += int(linha.count(QLatin1Char('{'))) - int(linha.count(QLatin1Char('}')));
    }
    return achados;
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

    // The client hands out owners and intents, never its data.
    void clienteSemDadosPublicos()
    {
        QFile cabecalho(QStringLiteral(QUORVEL_FONTES "/app/cliente.h"));
        QVERIFY(cabecalho.open(QIODevice::ReadOnly));
        const QStringList dados
            = DadosPublicos(QString::fromUtf8(cabecalho.readAll()), QStringLiteral("Cliente"));
        QVERIFY2(dados.isEmpty(), qPrintable(dados.join(QLatin1Char('\n'))));
    }

    // The check of public data itself, on a small class.
    void dadosPublicosSaoApontados()
    {
        const QString texto
            = QStringLiteral("class Cliente : public QObject {\n    Q_OBJECT\npublic:\n"
                             "    Cliente();\n    int Valor() const { return m_valor; }\n"
                             "    bool JanelaLivre = true;\n    QStringList ModeloImpressao;\n"
                             "    using Tipo = int;\nprivate:\n    int m_valor = 0;\n};\n");
        QCOMPARE(DadosPublicos(texto, QStringLiteral("Cliente")),
            QStringList({ QStringLiteral("bool JanelaLivre = true;"),
                QStringLiteral("QStringList ModeloImpressao;") }));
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
        QVERIFY(escrever(r + "operations/chamador.h", "#pragma once\n"));
        QVERIFY(escrever(r + "ui/tform1.cpp",
            "#include \"app/cliente.h\"\n#include \"operations/chamador.h\"\n#include "
            "\"ports/relogio.h\"\n"));
        // The desktop session sits beside the windows: neither includes the
        // other, and it reaches no operation either.
        QVERIFY(escrever(r + "ui/tform1.h", "#pragma once\n"));
        QVERIFY(escrever(r + "desktop/aplicacao.cpp",
            "#include \"app/cliente.h\"\n#include \"ui/tform1.h\"\n#include \"operations/chamador.h\"\n"));
        const QStringList problemas = VerificarCamadas(r);
        QCOMPARE(problemas.size(), 5);
        QVERIFY(problemas.contains(QStringLiteral("ui/tform1.cpp inclui operations/chamador.h")));
        QVERIFY(problemas.contains(QStringLiteral("desktop/aplicacao.cpp inclui ui/tform1.h")));
        QVERIFY(problemas.contains(QStringLiteral("desktop/aplicacao.cpp inclui operations/chamador.h")));
        QVERIFY(problemas.contains(QStringLiteral("link/c.cpp inclui app/cliente.h")));
        QVERIFY(problemas.filter(QStringLiteral("ciclo: ")).size() == 1);
        QVERIFY(problemas.filter(QStringLiteral("ciclo: "))
                    .first()
                    .contains(QStringLiteral("link/a.h -> link/b.h")));
    }
};

QTEST_GUILESS_MAIN(TstCamadas)
#include "tst_camadas.moc"
