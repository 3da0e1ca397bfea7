// Name-list text files: the encodings and line ends editors write, and the
// files that are refused.
#include "records/arquivolistanomes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel;

Q_DECLARE_METATYPE(quorvel::ListaNomesAssociados)

namespace quorvel {
// QTest finds this overload by argument-dependent lookup, which is why it stands in the namespace
// of the row type. A failed comparison then prints a row as MARIA;GERAL.
char *toString(const LinhaNomeAssociado &l)
{
    return QTest::toString(l.nome + QLatin1Char(';') + l.atendimento);
}
} // namespace quorvel

class TstListaNomes : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;

    // Returns an empty string when the file can't be written in full, which ler() checks. The rows
    // share one file name, and WriteOnly truncates it, so a long row leaves nothing behind for a
    // shorter one. Without the Text flag the line ends reach the disk unchanged.
    QString gravar(const QByteArray &dados)
    {
        const QString caminho = m_pasta.filePath(QStringLiteral("lista.txt"));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
            return {};
        return caminho;
    }

private slots:
    void ler_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<bool>("lida");
        QTest::addColumn<ListaNomesAssociados>("linhas");
        QTest::addColumn<QString>("erro");
        const ListaNomesAssociados mj { { "MARIA", "GERAL" }, { "JOSÉ", "PREFERENCIAL" } };
        QTest::newRow("UTF-8 com BOM")
            << QByteArray("\xEF\xBB\xBFMARIA;GERAL\nJOSÉ;PREFERENCIAL\n") << true << mj << "";
        QTest::newRow("UTF-8, CR LF, sem fim de linha")
            << QByteArray("MARIA;GERAL\r\nJOSÉ;PREFERENCIAL") << true << mj << "";
        QTest::newRow("CR sozinho") << QByteArray("MARIA;GERAL\rJOSÉ;PREFERENCIAL\r") << true << mj << "";
        // The byte C9 opens a two-byte UTF-8 sequence, but a semicolon follows it, so the data
        // isn't valid UTF-8 and has to be read as Windows-1252, where C9 is É.
        QTest::newRow("Windows-1252")
            << QByteArray("MARIA;GERAL\r\nJOS\xC9;PREFERENCIAL\r\n") << true << mj << "";
        // Latin-1 has control characters in this range, so decoding as Latin-1 would fail this
        // row.
        QTest::newRow("Windows-1252 0x80-0x9F")
            << QByteArray("\x80 \x93x\x94;\x8A") << true << ListaNomesAssociados { { "€ “x”", "Š" } } << "";
        // Spaces are dropped before each part but kept after it: "  MARIA ;  GERAL" gives "MARIA "
        // and "GERAL". A blank line still yields a row, and the third part C is lost.
        QTest::newRow("espacos iniciais, sem ;, vazia, partes a mais")
            << QByteArray("  MARIA ;  GERAL\nSO NOME\n\nA;B;C\n") << true
            << ListaNomesAssociados { { "MARIA ", "GERAL" }, { "SO NOME", "" }, { "", "" }, { "A", "B" } }
            << "";
        QTest::newRow("vazio") << QByteArray() << true << ListaNomesAssociados {} << "";
        // The length is given because a plain literal would end at its NUL: 12 bytes for the first
        // line and 5 for the second. The good first line isn't returned either.
        QTest::newRow("NUL") << QByteArray("MARIA;GERAL\n\0x;y\n", 17) << false << ListaNomesAssociados {}
                             << "O arquivo não é uma lista de nomes em texto (contém bytes nulos).";
        QTest::newRow("1 MiB passa") << QByteArray(TamanhoMaximoListaNomes, 'a') << true
                                     << ListaNomesAssociados { { QString(TamanhoMaximoListaNomes, 'a'), "" } }
                                     << "";
        QTest::newRow("acima de 1 MiB")
            << QByteArray(TamanhoMaximoListaNomes + 1, 'a') << false << ListaNomesAssociados {}
            << "O arquivo da lista de nomes é grande demais (mais de 1 MiB).";
    }
    void ler()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(bool, lida);
        QFETCH(ListaNomesAssociados, linhas);
        QFETCH(QString, erro);
        const QString caminho = gravar(arquivo);
        QVERIFY(!caminho.isEmpty());
        const LeituraListaNomes r = LerListaNomes(caminho);
        QCOMPARE(r.lida, lida);
        QCOMPARE(r.linhas, linhas);
        QCOMPARE(r.erro, erro);
    }

    void arquivoAusente()
    {
        const LeituraListaNomes r = LerListaNomes(m_pasta.filePath(QStringLiteral("nao-existe.txt")));
        QVERIFY(!r.lida);
        QCOMPARE(r.erro, QStringLiteral("Não foi possível ler o arquivo da lista de nomes."));
    }

    // What is saved reads back the same.
    void salvarELer()
    {
        const ListaNomesAssociados linhas { { "MARIA", "GERAL" }, { "JOSÉ", "" }, { "", "CAIXA" } };
        const QString caminho = m_pasta.filePath(QStringLiteral("salva.txt"));
        QVERIFY(SalvarListaNomes(caminho, linhas));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The raw bytes show UTF-8 without a BOM, LF ends and a semicolon even beside an empty
        // part.
        QCOMPARE(f.readAll(), QByteArray("MARIA;GERAL\nJOSÉ;\n;CAIXA\n"));
        QCOMPARE(LerListaNomes(caminho).linhas, linhas);
        // Saving doesn't create the missing folder; it returns false.
        QVERIFY(!SalvarListaNomes(m_pasta.filePath(QStringLiteral("sem-pasta/x.txt")), linhas));
    }
};

QTEST_GUILESS_MAIN(TstListaNomes)
#include "tst_listanomes.moc"
