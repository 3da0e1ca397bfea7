// Operator actions asked from outside the window (the desktop's session bus,
// the command line): the same operation as the key or button, refused when
// the key could not act, each refusal one line of the message list.
#include "bancadaligacao.h"
#include "link/codec.h"

#include <QTcpServer>
#include <QtTest>

using namespace quorvel;

namespace {

// A call for this desk as the server announces it.
QString chamada(const char *sen, const char *id)
{
    return QStringLiteral("<cmd><des>chm</des><sen>%1</sen><gch>3</gch><txt_gch>GUICHÊ</txt_gch><atd>GERAL</"
                          "atd><cod_atd>1</cod_atd>"
                          "<id>%2</id><nme></nme></cmd>")
        .arg(QLatin1String(sen), QLatin1String(id));
}

} // namespace

class TstAcoesExternas : public QObject {
    Q_OBJECT

    // Connected, with the services GERAL and PREFERENCIAL and one call at this desk.
    static bool preparar(BancadaLigacao &b)
    {
        b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
        if (!b.conectarPronto())
            return false;
        b.servidor->enviar(chamada("G001", "202612141000000001"));
        if (!QTest::qWaitFor([&b] { return b.cliente->chamadasNesteGuiche().count() == 1; }, 5000))
            return false;
        b.servidor->recebido.clear();
        return true;
    }

private slots:
    void nomes()
    {
        QCOMPARE(AcoesOperador::NomesAcoesExternas(),
            QStringList({ "chamar", "repetir", "ausente", "confirmar", "exibir" }));
        const std::pair<const char *, AcaoOperador> esperadas[] = {
            { "chamar", AcaoOperador::ChamarProxima },
            { "repetir", AcaoOperador::RepetirChamada },
            { "ausente", AcaoOperador::InformarAusente },
            { "confirmar", AcaoOperador::ConfirmarAtendimento },
            { "exibir", AcaoOperador::ExibirJanela },
        };
        for (const auto &[nome, acao] : esperadas) {
            const std::optional<AcaoOperador> achada = AcoesOperador::AcaoExterna(QLatin1String(nome));
            QVERIFY2(achada.has_value(), nome);
            QVERIFY2(*achada == acao, nome);
        }
        // Nothing a key or those buttons cannot do, and the names as written.
        for (const char *outro : { "Chamar", "chamar ", "excluir", "sair", "configuracao", "" })
            QVERIFY2(!AcoesOperador::AcaoExterna(QLatin1String(outro)), outro);
    }

    // Each action sends what its key or button sends.
    void executaComoATecla_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("des");
        QTest::newRow("chamar") << "chamar" << false << "<des>prx</des>";
        QTest::newRow("repetir") << "repetir" << false << "<des>rep</des>";
        QTest::newRow("ausente") << "ausente" << true << "<des>aus</des>";
        QTest::newRow("confirmar") << "confirmar" << false << "<des>con</des>";
    }
    void executaComoATecla()
    {
        QFETCH(QString, nome);
        QFETCH(bool, sim);
        QFETCH(QString, des);
        BancadaLigacao b;
        QVERIFY(preparar(b));
        b.cliente->atendimentosGuiche().selecao()->select(
            b.cliente->atendimentosGuiche().modelo()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        if (sim)
            b.dialogos.respostasSimNao.enqueue(true);
        const ResultadoAcaoExterna r = b.cliente->acoes().ExecutarDeFora(*AcoesOperador::AcaoExterna(nome));
        QVERIFY(r.executada);
        QVERIFY(r.motivo.isEmpty());
        QTRY_VERIFY2(QString::fromUtf8(b.servidor->recebido).contains(des), b.servidor->recebido.constData());
        if (sim)
            QCOMPARE(b.dialogos.perguntas,
                QStringList { QStringLiteral("Atenção|Deseja informar a senha G001 como ausente?") });
    }

    void exibirPedeAJanela()
    {
        BancadaLigacao b; // not even connected
        QSignalSpy exibir(b.cliente.get(), &Cliente::exibicaoJanelaPedida);
        const auto ocupada = b.cliente->janelas().Abrir(JanelasAbertas::Aberta::JanelaOcupada);
        b.dialogos.modal = true;
        QVERIFY(b.cliente->acoes().ExecutarDeFora(AcaoOperador::ExibirJanela).executada);
        QCOMPARE(exibir.count(), 1);
    }

    // While something keeps the window from taking a key, nothing is sent.
    void recusadaComJanelaAberta_data()
    {
        QTest::addColumn<int>("aberta"); // a JanelasAbertas::Aberta, or -1: a modal of the dialog port
        QTest::addColumn<QString>("motivo");
        const QString janela = QStringLiteral("Há uma janela aberta no Quorvel Cliente; feche-a primeiro.");
        QTest::newRow("modal question") << -1 << janela;
        QTest::newRow("menu window") << int(JanelasAbertas::Aberta::JanelaOcupada) << janela;
        QTest::newRow("configuration") << int(JanelasAbertas::Aberta::Configuracao) << janela;
        QTest::newRow("forwarding") << int(JanelasAbertas::Aberta::Encaminhamento) << janela;
        QTest::newRow("classification") << int(JanelasAbertas::Aberta::Classificacao) << janela;
        QTest::newRow("first showing")
            << int(JanelasAbertas::Aberta::CarregandoJanela)
            << QStringLiteral("O Quorvel Cliente ainda está abrindo; tente de novo.");
    }
    void recusadaComJanelaAberta()
    {
        QFETCH(int, aberta);
        QFETCH(QString, motivo);
        BancadaLigacao b;
        QVERIFY(preparar(b));
        b.dialogos.modal = aberta < 0;
        const auto marca = AbrirSe(*b.cliente, JanelasAbertas::Aberta(qMax(aberta, 0)), aberta >= 0);
        for (const char *nome : { "chamar", "repetir", "ausente", "confirmar" }) {
            b.dialogos.respostasSimNao.enqueue(true);
            const ResultadoAcaoExterna r
                = b.cliente->acoes().ExecutarDeFora(*AcoesOperador::AcaoExterna(QLatin1String(nome)));
            QVERIFY2(!r.executada, nome);
            QCOMPARE(r.motivo, motivo);
        }
        QCOMPARE(b.vezes(QStringLiteral(": ") + motivo), 4);
        QVERIFY(b.dialogos.perguntas.isEmpty());
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
    }

    // A request arriving while an HTTP request waits for its reply (the
    // window takes no input meanwhile) is refused, not nested in it.
    void recusadaDuranteHttp()
    {
        BancadaLigacao b;
        QVERIFY(preparar(b));
        QTcpServer mudo; // accepts and never answers
        QVERIFY(mudo.listen(QHostAddress::LocalHost, 0));
        std::optional<ResultadoAcaoExterna> durante;
        QTimer::singleShot(0, b.cliente.get(), [&] {
            durante = b.cliente->acoes().ExecutarDeFora(AcaoOperador::ChamarProxima);
            mudo.close();
            for (QTcpSocket *s : mudo.findChildren<QTcpSocket *>())
                s->abort();
        });
        b.cliente->http().Requisitar(
            QUrl(QStringLiteral("http://127.0.0.1:%1/quorvel?acao=see&").arg(mudo.serverPort())), 3000);
        QVERIFY(durante.has_value());
        QVERIFY(!durante->executada);
        QCOMPARE(durante->motivo,
            QStringLiteral("O Quorvel Cliente aguarda a resposta do servidor; tente de novo."));
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        // Once it has ended the same request runs.
        QVERIFY(b.cliente->acoes().ExecutarDeFora(AcaoOperador::ChamarProxima).executada);
        QTRY_VERIFY(b.servidor->recebido.contains("<des>prx</des>"));
    }

    // Without a connection: the operation's own line, no box (the operator
    // is working in another program), nothing sent or logged.
    void recusadaSemConexao()
    {
        BancadaLigacao b;
        b.setAtendimentosGuiche({ "GERAL" });
        b.marcarLog();
        for (const char *nome : { "chamar", "repetir", "ausente", "confirmar" }) {
            const ResultadoAcaoExterna r
                = b.cliente->acoes().ExecutarDeFora(*AcoesOperador::AcaoExterna(QLatin1String(nome)));
            QVERIFY2(!r.executada, nome);
            QCOMPARE(r.motivo, QStringLiteral("É necessário conectar-se ao servidor primeiro."));
        }
        QCOMPARE(b.vezes(QStringLiteral(": É necessário conectar-se ao servidor primeiro.")), 4);
        QVERIFY(b.dialogos.avisos.isEmpty());
        QVERIFY(b.logNovo().isEmpty());
    }

    // Offline confirmation follows the button: enabled while a number is typed.
    void confirmarDesconectado()
    {
        BancadaLigacao b;
        b.setAtendimentosGuiche({ "GERAL" });
        Ajustar(*b.cliente, [](TConfiguracao &v) { v.confirmar_desconectado = true; });
        ResultadoAcaoExterna r = b.cliente->acoes().ExecutarDeFora(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(!r.executada);
        QCOMPARE(r.motivo, QStringLiteral("É necessário informar uma senha."));

        b.cliente->painel().setEditChamar(QStringLiteral("123"));
        b.marcarLog();
        r = b.cliente->acoes().ExecutarDeFora(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(r.executada);
        QCOMPARE(b.logNovo().size(), 1);
        QCOMPARE(ExtrairTag(QStringLiteral("operacao"), b.logNovo().first()), QStringLiteral("confirmacao"));
    }

    // Refusals are decided before the operation: a request that gets past
    // them gets the operation's own checks and lines, as the key does.
    void checagensDaOperacao()
    {
        BancadaLigacao b;
        QVERIFY(preparar(b));
        b.cliente->chamadasNesteGuiche().setIndiceAtual(-1);
        const ResultadoAcaoExterna r = b.cliente->acoes().ExecutarDeFora(AcaoOperador::InformarAusente);
        QVERIFY(r.executada);
        QVERIFY(b.mostrou(QStringLiteral(": É necessário selecionar uma senha.")));
        QVERIFY(b.dialogos.perguntas.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstAcoesExternas)
#include "tst_acoesexternas.moc"
