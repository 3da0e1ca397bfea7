// The waiting-list notice through the desktop's notification service, on a
// private session bus with a notification service of the test's own.
#include "barramentoprivado.h"
#include "desktop/avisodesktop.h"
#include "servidornotificacoes.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace quorvel;

class TstAvisoDesktop : public QObject {
    Q_OBJECT
    BarramentoPrivado barramento;
    QDBusConnection conexao { QString() };

    static bool avisoRecebido(const ServidorNotificacoes &s, int n)
    {
        return QTest::qWaitFor([&] { return s.avisos.size() >= n; }, 5000);
    }

private slots:
    void initTestCase()
    {
        QString erro;
        QVERIFY2(barramento.iniciar(&erro), qPrintable(erro));
        conexao = QDBusConnection::connectToBus(barramento.endereco, QStringLiteral("cliente"));
        QVERIFY(conexao.isConnected());
    }

    void avisoCompleto()
    {
        ServidorNotificacoes servidor(barramento.endereco);
        QVERIFY(servidor.publicar());
        AvisoDesktop aviso(conexao);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"),
            QStringLiteral("2 senhas com mais de 15 min de espera. A mais antiga, do atendimento "
                           "PREFERENCIAL, espera há 30 min."));
        QVERIFY(avisoRecebido(servidor, 1));
        const ServidorNotificacoes::Aviso &a = servidor.avisos.first();
        QCOMPARE(a.aplicacao, QStringLiteral("Quorvel Cliente"));
        QCOMPARE(a.substitui, 0u);
        QCOMPARE(a.icone, QStringLiteral("quorvel-cliente"));
        QCOMPARE(a.resumo, QStringLiteral("Senhas em espera"));
        QCOMPARE(a.corpo,
            QStringLiteral(
                "2 senhas com mais de 15 min de espera. A mais antiga, do atendimento PREFERENCIAL, "
                "espera há 30 min."));
        QCOMPARE(a.acoes, QStringList({ "default", "Exibir janela", "exibir", "Exibir janela" }));
        QCOMPARE(a.dicas.value(QStringLiteral("desktop-entry")).toString(),
            QStringLiteral("br.com.quorvel.Cliente"));
        QCOMPARE(a.dicas.value(QStringLiteral("urgency")).value<uchar>(), uchar(1));
        QCOMPARE(a.validade, -1);
    }

    // A click on the notice, or on its "Exibir janela", brings the window
    // back; the signals of other programs' notices do nothing.
    void acaoTrazAJanela_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::newRow("click on the notice") << "default";
        QTest::newRow("its action") << "exibir";
    }
    void acaoTrazAJanela()
    {
        QFETCH(QString, chave);
        ServidorNotificacoes servidor(barramento.endereco);
        QVERIFY(servidor.publicar());
        AvisoDesktop aviso(conexao);
        QSignalSpy exibir(&aviso, &AvisoDesktop::exibicaoPedida);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"), QStringLiteral("texto"));
        QVERIFY(avisoRecebido(servidor, 1));
        const uint id = servidor.avisos.first().id;
        // Another program's notice first; ours after it arrives after it.
        servidor.invocarAcao(id + 100, chave);
        servidor.invocarAcao(id, chave);
        QVERIFY(exibir.wait(5000));
        QCOMPARE(exibir.count(), 1);
    }

    // The next episode's notice replaces the one still on screen; once the
    // desktop closed it, a new one is sent.
    void substituiOQueEstaNaTela()
    {
        ServidorNotificacoes servidor(barramento.endereco);
        QVERIFY(servidor.publicar());
        AvisoDesktop aviso(conexao);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"), QStringLiteral("um"));
        QVERIFY(avisoRecebido(servidor, 1));
        const uint id = servidor.avisos.at(0).id;
        QVERIFY(id != 0);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"), QStringLiteral("dois"));
        QVERIFY(avisoRecebido(servidor, 2));
        QCOMPARE(servidor.avisos.at(1).substitui, id);
        QCOMPARE(servidor.avisos.at(1).corpo, QStringLiteral("dois"));

        // The desktop closed it (the signal comes before the answers to the
        // next notice's calls): the next one is a new notice.
        servidor.fechar(id);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"), QStringLiteral("três"));
        QVERIFY(avisoRecebido(servidor, 3));
        QCOMPARE(servidor.avisos.at(2).substitui, 0u);
        QCOMPARE(servidor.avisos.last().corpo, QStringLiteral("três"));
    }

    // A service that reads markup in the body gets the server's texts
    // escaped; one that shows the body as it is gets them as they are.
    void marcacaoEscapada_data()
    {
        QTest::addColumn<QStringList>("capacidades");
        QTest::addColumn<QString>("corpo");
        const QString texto = QStringLiteral("A mais antiga, do atendimento <b>A&B</b>, espera há 20 min.");
        QTest::newRow("body-markup") << QStringList { "actions", "body",
            "body-markup" } << "A mais antiga, do atendimento &lt;b&gt;A&amp;B&lt;/b&gt;, espera há 20 min.";
        QTest::newRow("plain body") << QStringList { "actions", "body" } << texto;
    }
    void marcacaoEscapada()
    {
        QFETCH(QStringList, capacidades);
        QFETCH(QString, corpo);
        ServidorNotificacoes servidor(barramento.endereco, capacidades);
        QVERIFY(servidor.publicar());
        AvisoDesktop aviso(conexao);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"),
            QStringLiteral("A mais antiga, do atendimento <b>A&B</b>, espera há 20 min."));
        QVERIFY(avisoRecebido(servidor, 1));
        QCOMPARE(servidor.avisos.first().corpo, corpo);
        QCOMPARE(servidor.avisos.first().resumo, QStringLiteral("Senhas em espera"));
    }

    // No notification service: the failure is told, nothing waits for it.
    void semServico()
    {
        AvisoDesktop aviso(conexao);
        QSignalSpy recusado(&aviso, &AvisoDesktop::avisoRecusado);
        aviso.Notificar(QStringLiteral("Quorvel Cliente"), QStringLiteral("texto"));
        QVERIFY(recusado.wait(10000));
        QVERIFY(!recusado.first().first().toString().isEmpty());

        AvisoDesktop semBarramento(QDBusConnection(QStringLiteral("nenhuma")));
        QSignalSpy tambem(&semBarramento, &AvisoDesktop::avisoRecusado);
        semBarramento.Notificar(QStringLiteral("Quorvel Cliente"), QStringLiteral("texto"));
        QCOMPARE(tambem.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TstAvisoDesktop)
#include "tst_avisodesktop.moc"
