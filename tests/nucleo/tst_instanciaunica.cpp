/*
 * Exercises a lock bound to a file path and the reading of an on/off option from text. The lock
 * tests set two objects of one process against each other on the same path in a temporary folder.
 * The option tests run a table of texts straight through the parser, then go through a real file
 * once to cover a missing and a readable one.
 */
#include "app/instanciaunica.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

class TstInstanciaUnica : public QObject {
    Q_OBJECT
private slots:
    void segundoDetentorNaoConsegue();
    void travaVelhaDeQuemVivePermanece();
    void opcao_data();
    void opcao();
    void opcaoDoArquivo();
};

void TstInstanciaUnica::segundoDetentorNaoConsegue()
{
    // Declared first so that it is destroyed last: both lock objects are gone before the folder is
    // removed.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("quorvel-cliente.lock"));
    InstanciaUnica primeira(caminho);
    InstanciaUnica segunda(caminho);
    QVERIFY(primeira.adquirir());
    QVERIFY(primeira.adquirir()); // holding it already
    QVERIFY(!segunda.adquirir());
    QVERIFY(!segunda.adquirida());
    primeira.liberar();
    QVERIFY(segunda.adquirir());
    // The roles are now swapped. If liberar() left the first object believing it still held the
    // lock, this call would succeed like the repeated one above.
    QVERIFY(!primeira.adquirir());
}

void TstInstanciaUnica::travaVelhaDeQuemVivePermanece()
{
    // A lock held for a long time by a live process is not "stale".
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("trava"));
    InstanciaUnica primeira(caminho);
    QVERIFY(primeira.adquirir());
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::ReadWrite));
    // Three days of age must not let a second holder take over. The time can be set only while the
    // file is open, and the handle is closed before the second attempt.
    QVERIFY(arquivo.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    arquivo.close();
    InstanciaUnica segunda(caminho);
    QVERIFY(!segunda.adquirir());
}

void TstInstanciaUnica::opcao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("ativa");
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("1") << "permitir_uma_instancia = 1" << true;
    QTest::newRow("0") << "permitir_uma_instancia = 0" << false;
    QTest::newRow("sem brancos, maiúsculas") << "PERMITIR_UMA_INSTANCIA=1" << true;
    QTest::newRow("true") << "permitir_uma_instancia = TRUE" << true;
    QTest::newRow("false") << "permitir_uma_instancia = False" << false;
    QTest::newRow("2") << "permitir_uma_instancia = 2" << true;
    QTest::newRow("-1") << "permitir_uma_instancia = -1" << true;
    QTest::newRow("hexadecimal") << "permitir_uma_instancia = $1" << true;
    QTest::newRow("ilegível") << "permitir_uma_instancia = sim" << false;
    QTest::newRow("letras depois") << "permitir_uma_instancia = 1x" << false;
    // 4294967296 is 2^32, so its low 32 bits are all zero. Cutting it to 32 bits would give 0 and
    // turn the option off.
    QTest::newRow("além de 32 bits, como o arquivo lê") << "permitir_uma_instancia = 4294967296" << true;
    QTest::newRow("última linha vale") << "permitir_uma_instancia = 1\npermitir_uma_instancia = 0" << false;
    // A lone CR must end a line too, otherwise the key would be swallowed by the value of host_ip.
    QTest::newRow("CRLF e CR") << "# x\r\nhost_ip = a\rpermitir_uma_instancia = 1\r\n" << true;
    QTest::newRow("outra chave") << "permitir_uma_instancia_x = 1\nx_permitir_uma_instancia = 1" << false;
    QTest::newRow("linha sem =") << "permitir_uma_instancia" << false;
}

void TstInstanciaUnica::opcao()
{
    QFETCH(QString, texto);
    QFETCH(bool, ativa);
    QCOMPARE(InstanciaUnica::OpcaoAtivaNoTexto(texto), ativa);
}

void TstInstanciaUnica::opcaoDoArquivo()
{
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("QuorvelCli.ini"));
    QVERIFY(!InstanciaUnica::OpcaoAtiva(ini)); // missing file
    QFile arquivo(ini);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("# Quorvel Cliente v3.9.1\n\nguiche_id = 1\npermitir_uma_instancia = 1\n");
    // Closing flushes the buffered text, which OpcaoAtiva() must find when it reads the path.
    arquivo.close();
    QVERIFY(InstanciaUnica::OpcaoAtiva(ini));
}

QTEST_GUILESS_MAIN(TstInstanciaUnica)
#include "tst_instanciaunica.moc"
