/*
 * Runs Cliente's first display against a temporary data folder and compares the template it then
 * holds with the bytes on disk. The folder starts empty, with a file already there, or with a
 * directory under the file's name. The clock, dialogs and processes are members shared through
 * portas, while folder and client are made anew in each test.
 */
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "processosgravados.h"
#include "records/arquivomodeloimpressao.h"
#include "relogioajustavel.h"

#include <QtTest>

using namespace quorvel;

class TstModeloImpressao : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    Portas portas { &dialogos, &relogio, &processos };

    // Reads without text mode so that line endings compare byte for byte. A file that cannot be
    // opened gives "<ausente>", which an empty file does not.
    static QByteArray conteudo(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }

private slots:
    void primeiraExecucaoGravaOPadrao_data()
    {
        QTest::addColumn<bool>("cartorio");
        QTest::addColumn<QByteArray>("esperado");
        const QByteArray tracos(39, '-');
        QTest::newRow("normal") << false
                                << (tracos
                                       + "\n%CENT[40]%CONFIRMAÇÃO EM: %DATAHORA%\n%CENT[40]%SENHA: %SENHA%\n"
                                         "%CENT[40]%ATENDIMENTO: %ATENDIMENTO%\n%CENT[40]%GUICHÊ: %GUICHE%\n"
                                         "%CENT[40]%OPERADOR: %OPERADOR%\n"
                                         "%CENT[40]%CÓDIGO DA CONFIRMAÇÃO: %CONFIRMACAO%\n"
                                       + tracos + "\n");
        QTest::newRow("cartorio") << true << QByteArray("%CONFIRMACAO% %DATAHORA%\n");
    }
    void primeiraExecucaoGravaOPadrao()
    {
        QFETCH(bool, cartorio);
        QFETCH(QByteArray, esperado);
        QTemporaryDir dados;
        Execucao execucao = ExecucaoTeste(dados.path());
        execucao.cartorio = cartorio;
        Cliente c(portas, execucao);
        c.PrimeiraExibicao({});
        // DiretorioDados() must end in a separator for this path to work, although the folder was
        // passed without one here.
        QCOMPARE(conteudo(c.DiretorioDados() + "modelo_impressao_cliente.txt"), esperado);
        QCOMPARE(c.ModeloImpressao(), ArquivoModeloImpressao::Padrao(cartorio));
    }

    void arquivoExistenteELidoSemSerReescrito()
    {
        QTemporaryDir dados;
        const QString caminho = dados.filePath("modelo_impressao_cliente.txt");
        {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // CRLF, a lone CR and LF each end a line, so three entries are expected and no empty
            // fourth. The inner block closes the file before Cliente reads it.
            f.write("A\r\nB\rC\n");
        }
        Cliente c(portas, ExecucaoTeste(dados.path() + QLatin1Char('/')));
        c.PrimeiraExibicao({});
        QCOMPARE(c.ModeloImpressao(), QStringList({ "A", "B", "C" }));
        QCOMPARE(conteudo(caminho), QByteArray("A\r\nB\rC\n"));
    }

    void modeloIlegivelUsaOPadrao()
    {
        QTemporaryDir dados;
        QVERIFY(QDir(dados.path()).mkdir("modelo_impressao_cliente.txt")); // a folder, not a file
        Cliente c(portas, ExecucaoTeste(dados.path() + QLatin1Char('/')));
        c.PrimeiraExibicao({});
        QCOMPARE(c.ModeloImpressao(), ArquivoModeloImpressao::Padrao(false));
    }
};

QTEST_GUILESS_MAIN(TstModeloImpressao)
#include "tst_modeloimpressao.moc"
