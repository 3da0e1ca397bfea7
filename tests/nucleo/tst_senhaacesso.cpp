/*
 * Exercises the access password gate at two levels: the free functions that digest a password and
 * compare a typed answer with a stored digest, then the same check reached through a Cliente,
 * whose server state holds the digest in force. Dialogs are scripted: a test queues answers in
 * senhas, and senhasPedidas counts the questions, so both the verdict and whether the operator was
 * asked are checked. The digest "<>" stands for no password and lets the operation through
 * unasked.
 */
#include "app/cliente.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "processosgravados.h"
#include "relogioajustavel.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel;

// Lets RespostaSenha be a test table column. The macro has to stay at global scope, hence the
// qualified name.
Q_DECLARE_METATYPE(quorvel::RespostaSenha)

class TstSenhaAcesso : public QObject {
    Q_OBJECT
    RelogioAjustavel relogio;
    // Shared by the clients of all slots, which receive pointers to it and to relogio; the
    // scripted dialogs are local to each test, so their counts start at zero.
    ProcessosGravados processos;

private slots:
    void digesto_data()
    {
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("empty") << ""
                               << "<d41d8cd98f00b204e9800998ecf8427e>";
        QTest::newRow("abc") << "abc"
                             << "<900150983cd24fb0d6963f7d28e17f72>";
        // Two of the three letters take two bytes each, so five bytes are digested; another
        // encoding would give another result.
        QTest::newRow("utf-8 bytes") << "ção"
                                     << "<28452896dc8896b5ec91899a8f0c4143>";
    }
    void digesto()
    {
        QFETCH(QString, senha);
        QFETCH(QString, esperado);
        QCOMPARE(DigestoSenhaAcesso(senha), esperado);
    }

    void semSenhaNadaEPerguntado()
    {
        DialogosRoteirizados dialogos;
        // Bait: a needless question would raise the count and shrink this queue.
        dialogos.senhas.enqueue({ QStringLiteral("qualquer"), true });
        QVERIFY(ConferirSenhaAcesso(QStringLiteral("<>"), dialogos));
        QCOMPARE(dialogos.senhasPedidas, 0);
        QCOMPARE(dialogos.senhas.size(), 1);
    }

    void conferir_data()
    {
        QTest::addColumn<QString>("hash");
        QTest::addColumn<RespostaSenha>("resposta");
        QTest::addColumn<bool>("liberado");
        const QString segredo = QStringLiteral("<40847951488f9395f242f30ed27cdc47>");
        // Enter and the close box both leave the text as typed (confirmada).
        QTest::newRow("right, Enter or close box") << segredo << RespostaSenha { "segredo", true } << true;
        QTest::newRow("wrong") << segredo << RespostaSenha { "Segredo", true } << false;
        QTest::newRow("trailing blank") << segredo << RespostaSenha { "segredo ", true } << false;
        QTest::newRow("empty") << segredo << RespostaSenha { "", true } << false;
        QTest::newRow("Escape after typing it") << segredo << RespostaSenha { "segredo", false } << false;
        // Escape counts as an empty password, not as a refusal: "x" is dropped and the digest of
        // "" matches. The same rule refuses the row above.
        QTest::newRow("Escape, empty password")
            << "<d41d8cd98f00b204e9800998ecf8427e>" << RespostaSenha { "x", false } << true;
        // The comparison is of exact text, so a stored digest needs lowercase hex and its angle
        // brackets.
        QTest::newRow("uppercase digest never matches")
            << "<40847951488F9395F242F30ED27CDC47>" << RespostaSenha { "segredo", true } << false;
        QTest::newRow("bare digest never matches")
            << "40847951488f9395f242f30ed27cdc47" << RespostaSenha { "segredo", true } << false;
    }
    void conferir()
    {
        QFETCH(QString, hash);
        QFETCH(RespostaSenha, resposta);
        QFETCH(bool, liberado);
        DialogosRoteirizados dialogos;
        dialogos.senhas.enqueue(resposta);
        QCOMPARE(ConferirSenhaAcesso(hash, dialogos), liberado);
        QCOMPARE(dialogos.senhasPedidas, 1);
    }

    void clienteUsaOHashAtual()
    {
        DialogosRoteirizados dialogos;
        Cliente cliente(Portas { &dialogos, &relogio, &processos }, ExecucaoTeste());
        QCOMPARE(cliente.servidor().HashSenhaAcesso(), QStringLiteral("<>"));
        QVERIFY(cliente.contexto().ConferirSenhaAcesso());
        QCOMPARE(dialogos.senhasPedidas, 0);

        cliente.servidor().setHashSenhaAcesso(DigestoSenhaAcesso(QStringLiteral("segredo")));
        // Two answers for three calls: the third finds the queue empty, which acts as Escape and
        // fails against this digest.
        dialogos.senhas << RespostaSenha { "segredo", true } << RespostaSenha { "errada", true };
        QVERIFY(cliente.contexto().ConferirSenhaAcesso());
        QVERIFY(!cliente.contexto().ConferirSenhaAcesso());
        QVERIFY(!cliente.contexto().ConferirSenhaAcesso()); // empty script: Escape
        QCOMPARE(dialogos.senhasPedidas, 3);

        cliente.servidor().setHashSenhaAcesso(QStringLiteral("<>")); // a server reply without a digest
        QVERIFY(cliente.contexto().ConferirSenhaAcesso());
        QCOMPARE(dialogos.senhasPedidas, 3);
    }

    // A deployment digest that could not be read: said once at start, every
    // protected operation refused unasked, until the server sends a digest.
    void digestoIlegivelRecusaAteOServidorMandarOutro()
    {
        DialogosRoteirizados dialogos;
        QTemporaryDir pasta;
        Execucao execucao = ExecucaoTeste(pasta.path());
        execucao.diretorios.HashSenhaInicial = HashSenhaRecusada;
        Cliente cliente(Portas { &dialogos, &relogio, &processos }, execucao);
        cliente.PrimeiraExibicao({});
        Ajustar(cliente, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("3"); });
        // Counted after the first showing and a settings change, so a notice repeated by either
        // would fail here.
        QCOMPARE(cliente.mensagens().stringList().filter(QStringLiteral("QuorvelCli.xml")).size(), 1);
        // The refused call must leave both answers queued; the two calls after the server's reply
        // take them in order.
        dialogos.senhas << RespostaSenha { "", true } << RespostaSenha { "segredo", true };
        QVERIFY(!cliente.contexto().ConferirSenhaAcesso());
        QCOMPARE(dialogos.senhasPedidas, 0);

        const QString digesto = DigestoSenhaAcesso(QStringLiteral("segredo"));
        cliente.receptor().receber("QV@ATO;" + digesto.toUtf8() + ";|3|1|1=GERAL|<ver>3.9.1.0</ver>%FDM%");
        QCOMPARE(cliente.servidor().HashSenhaAcesso(), digesto);
        QVERIFY(!cliente.contexto().ConferirSenhaAcesso()); // the empty password
        QVERIFY(cliente.contexto().ConferirSenhaAcesso());
        QCOMPARE(dialogos.senhasPedidas, 2);
    }

    void clienteSemDialogoRecusa()
    {
        Cliente cliente(Portas { nullptr, &relogio, &processos }, ExecucaoTeste());
        QVERIFY(cliente.contexto().ConferirSenhaAcesso());
        // The empty password's digest is chosen on purpose: if a missing dialog were taken as an
        // empty answer, this would pass.
        cliente.servidor().setHashSenhaAcesso(DigestoSenhaAcesso(QString()));
        QVERIFY(!cliente.contexto().ConferirSenhaAcesso());
    }
};

QTEST_GUILESS_MAIN(TstSenhaAcesso)
#include "tst_senhaacesso.moc"
