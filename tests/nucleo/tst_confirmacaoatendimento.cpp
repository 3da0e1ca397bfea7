// Confirming an attendance through the one entry point: what the server
// receives (con or acao=con), the log records, QuorvelCli.sto, EditConfirmacao
// and the receipt's bytes, by link, classification and mode; reprints; a call
// announced while TForm11 is up; printing failures.
#include "bancadaligacao.h"
#include "link/codec.h"
#include "servidorhttproteirizado.h"
#include "state/estadoservidor.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

using namespace quorvel;

namespace {

// One template line holding six fields, so a receipt is a single line and its bytes can be
// compared whole, for example G009|code|GERAL|NAO|14/12/2026 09:05|MARIA and a newline.
const QString Modelo
    = QStringLiteral("%SENHA%|%CONFIRMACAO%|%ATENDIMENTO%|%CLASSIFICADO%|%DATAHORA%|%NOME_ASSOCIADO%");

// The code as the algorithm defines it, worked out here on its own: MD5 of
// the joined text, 15 hex digits, modulo-11 digit over the decimal digits.
QString codigo(const QString &entrada)
{
    // Fifteen hex digits are 60 bits, so the conversion to a 64-bit number below cannot overflow.
    const QString h = QString::fromLatin1(
        QCryptographicHash::hash(entrada.toUtf8(), QCryptographicHash::Md5).toHex().left(15));
    // The decimal text has no leading zeros and its length varies, which is why the weights below
    // are counted from the right.
    const QString d = QString::number(h.toULongLong(nullptr, 16));
    int soma = 0;
    // Weights run 9 down to 2 from the last digit and then start again at 9. For "123" the sum is
    // 3*9 + 2*8 + 1*7 = 50, and 50 % 11 gives the digit 6.
    for (int i = 0; i < d.size(); ++i)
        soma += d.at(d.size() - 1 - i).digitValue() * (9 - i % 8);
    // A remainder of 10 would take two characters, so it becomes "1": the single digit 6 gives 54,
    // and 54 % 11 is 10. The code is therefore always 16 characters long.
    return h + (soma % 11 == 10 ? QStringLiteral("1") : QString::number(soma % 11));
}

// G009 of GERAL, confirmed at 14/12/2026 09:05 at desk 3.
const QString X = codigo(QStringLiteral("3202612140905G009GERALID9"));

// Builds the whole expected command, so a comparison also catches a changed tag order or an extra
// tag. Ticket, operator, desk, name and identity are fixed to what preparar() sets up; code,
// service and service code vary only when a test confirms with another service.
QByteArray comandoCon(
    int clas, const QString &x = X, const QByteArray &atd = "GERAL", const QByteArray &cod = "1")
{
    return "<cmd><des>con</des><sen>G009</sen><ope>ANA</ope><gch>3</gch><atd>" + atd + "</atd><cod_atd>" + cod
        + "</cod_atd><nme>MARIA</nme><id>ID9</id><clas>" + QByteArray::number(clas) + "</clas><con>"
        + x.toLatin1() + "</con></cmd>";
}

// How the client reaches a server in a test. The two HTTP values differ only in the answer's body,
// err 0 or err 1. Data rows carry the value as an int and the test casts it back.
enum class Ligacao { Tcp, Nenhuma, HttpAceito, HttpRecusado };

// A file that cannot be opened yields a fixed text instead of empty bytes, so "nothing was
// printed" and "an empty file was printed" stay distinguishable.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
}

} // namespace

// Each test builds its own bench, calls preparar(), sets what differs and then runs the operator's
// action. The classification window is played by b.dialogos: its duranteDialogo callback runs
// inside Executar(), while the confirmation is still waiting, so answers and interruptions have to
// be arranged before the action is run. Afterwards the tests compare the traffic, log, saved list,
// panel and print file.
class TstConfirmacaoAtendimento : public QObject {
    Q_OBJECT

    std::unique_ptr<ServidorHttpRoteirizado> http;

    // Desk 3 with GERAL (1) and PREFERENCIAL (2), one desk call G009 of GERAL
    // for MARIA, the receipt going to the print file.
    bool preparar(BancadaLigacao &b, Ligacao ligacao)
    {
        Cliente &c = *b.cliente;
        b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
        c.atendimentosGuiche().Selecionar(0);
        // A connection that does not get ready makes preparar() return false, which the caller's
        // QVERIFY turns into a failed test.
        if (ligacao == Ligacao::Tcp) {
            if (!b.conectarPronto())
                return false;
        } else {
            // Without a TCP link the server's services are entered by hand as code=name. The 1
            // given to GERAL here is the atd=1 expected in the HTTP request.
            c.servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        }
        if (ligacao == Ligacao::HttpAceito || ligacao == Ligacao::HttpRecusado) {
            http = std::make_unique<ServidorHttpRoteirizado>();
            // The answer is fixed before the client is pointed at this server. Any body other than
            // err 0 or err 1 is not exercised here.
            http->corpo = ligacao == Ligacao::HttpAceito ? "<err>0</err>" : "<err>1</err>";
            Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = http->portaTcpDoCliente(); });
            c.servidor().setModoHttp(true);
        }
        // This call becomes row 0 of the desk's list, the row the tests read back with entrada(0).
        // Its service code "1" is the cod_atd expected in the TCP command.
        c.chamador().InserirChamadaNesteGuiche("G009", "GERAL", "1", "ID9", "MARIA");
        Ajustar(c, [&](TConfiguracao &v) { v.imprimir_confirmacao = true; });
        Ajustar(c, [&](TConfiguracao &v) { v.imprimir_arquivo_ativar = true; });
        Ajustar(c, [&](TConfiguracao &v) { v.imprimir_arquivo_nome = arquivoImpressao(b); });
        c.DefinirModeloImpressao(QStringList { Modelo });
        // Has to stay last: it drops whatever the connection and the inserted call sent or logged,
        // so the tests see only what the action under test produces.
        b.servidor->recebido.clear();
        b.marcarLog();
        return true;
    }

    // The name is appended with no separator, so the data directory must end in one. The file lies
    // in the bench's own data directory and does not exist until something is printed.
    static QString arquivoImpressao(const BancadaLigacao &b)
    {
        return b.cliente->DiretorioDados() + QStringLiteral("impressao_cliente.txt");
    }

    // Whatever reached the TCP server before a marker sent now.
    static QByteArray recebidoAteMarcador(BancadaLigacao &b)
    {
        // With no TCP link a marker could not arrive, so the bytes received so far are returned
        // without waiting.
        if (!b.cliente->transporte().ConectadoTcp())
            return b.servidor->recebido;
        // The qualification is needed: this member hides the bench's function of the same name,
        // and an unqualified call would look up the member itself.
        return quorvel::recebidoAteMarcador(b);
    }

    // Reduces the records logged since the last marcarLog() to their operation names, in log
    // order. Comparing the whole list catches a missing, repeated or misplaced record.
    static QStringList operacoesLog(const BancadaLigacao &b)
    {
        QStringList r;
        for (const QString &reg : b.logNovo())
            r << ExtrairTag(QStringLiteral("operacao"), reg);
        return r;
    }

    // Reads the saved call list from disk rather than from memory, which shows whether a change
    // was really written. A missing file gives a text without any con tag.
    static QString sto(const BancadaLigacao &b)
    {
        return QString::fromUtf8(lerArquivo(b.cliente->DiretorioDados() + QStringLiteral("QuorvelCli.sto")));
    }

private slots:
    // Each row gives the outcome for one mix of link and answer. The log records are compared as a
    // complete list, while each listed message only has to be among those shown.
    void resultados_data()
    {
        QTest::addColumn<int>("ligacao");
        QTest::addColumn<bool>("classificar");
        QTest::addColumn<int>("resposta"); // what the button box or TForm11 gives; -1: cancelled
        QTest::addColumn<bool>("enviada");
        QTest::addColumn<int>("clas");
        QTest::addColumn<QStringList>("registros");
        QTest::addColumn<QStringList>("mensagens");
        const QString enviada
            = QStringLiteral(": Confirmação ") + X + QStringLiteral(" da senha G009 enviada com sucesso.");
        const QString erro
            = QStringLiteral(": Erro ao enviar confirmação ") + X + QStringLiteral(" da senha G009.");
        const QStringList confirmacao { "confirmacao" };
        // With classification off no window opens, yet the command still carries clas 0 and only
        // the confirmation is logged.
        QTest::newRow("tcp sem classificação")
            << int(Ligacao::Tcp) << false << 0 << true << 0 << confirmacao
            << QStringList { ": Comando enviado com sucesso (GERAL).", enviada };
        QTest::newRow("tcp classificado bom")
            << int(Ligacao::Tcp) << true << 3 << true << 3 << QStringList { "confirmacao", "classificacao" }
            << QStringList { enviada };
        // Answer 0 confirms without a grade. It is sent like any other answer, unlike -1, but adds
        // no classification record to the log.
        QTest::newRow("tcp confirmar sem classificar")
            << int(Ligacao::Tcp) << true << 0 << true << 0 << confirmacao << QStringList { enviada };
        // A cancelled wait stops everything before the code is shown: nothing is sent, logged,
        // printed or added to the call, and the classification stays at -1.
        QTest::newRow("classificação cancelada")
            << int(Ligacao::Tcp) << true << -1 << false << -1 << QStringList {} << QStringList {};
        // Here the code is computed and shown, but since sending fails the call stays unconfirmed
        // and no receipt is printed.
        QTest::newRow("envio falha: sem ligação")
            << int(Ligacao::Nenhuma) << false << 0 << false << 0 << QStringList {}
            << QStringList { ": É necessário conectar-se ao servidor primeiro.", erro };
        QTest::newRow("http aceito") << int(Ligacao::HttpAceito) << true << 4 << true << 4
                                     << QStringList { "confirmacao", "classificacao" }
                                     << QStringList { ": Comando enviado com sucesso via HTTP.", enviada };
        // The request does reach the server, but the err 1 in its answer counts as a failed
        // sending, with the same outcome as having no link.
        QTest::newRow("http recusado") << int(Ligacao::HttpRecusado) << false << 0 << false << 0
                                       << QStringList {} << QStringList { erro };
    }
    void resultados()
    {
        QFETCH(int, ligacao);
        QFETCH(bool, classificar);
        QFETCH(int, resposta);
        QFETCH(bool, enviada);
        QFETCH(int, clas);
        QFETCH(QStringList, registros);
        QFETCH(QStringList, mensagens);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao(ligacao)));
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_confirmacao = classificar; });
        bool aguardava = false;
        // Runs while the action waits for an answer. A negative answer is not passed on, so the
        // window closes unanswered and the wait counts as cancelled.
        b.dialogos.duranteDialogo = [&] {
            aguardava = c.classificacao().AguardandoClassificacao();
            if (resposta >= 0)
                c.classificacao().Classificar(resposta);
        };
        // Taken before the action because a confirmed entry is expected to be this exact text with
        // tags appended.
        const QString antes = c.chamadasNesteGuiche().entrada(0);

        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);

        // The window must open exactly once when classification is on and not at all when it is
        // off.
        QCOMPARE(b.dialogos.classificacoesPedidas.size(), classificar ? 1 : 0);
        QCOMPARE(aguardava, classificar);
        QVERIFY(!c.classificacao().AguardandoClassificacao());
        QCOMPARE(c.classificacao().ClassificacaoAtendimento(), clas);
        const bool porTcp = Ligacao(ligacao) == Ligacao::Tcp;
        // The link has to be checked as well as the outcome: an accepted HTTP confirmation is
        // sent, but must leave the TCP server with nothing.
        QCOMPARE(recebidoAteMarcador(b), enviada && porTcp ? comandoCon(clas) : QByteArray());
        if (http) {
            // Exactly one request is expected, also when it is refused, so a refusal is not
            // retried. The service goes as its code, not its name, and the Ê of GUICHÊ as its two
            // UTF-8 bytes, %C3%8A. The & after the last field belongs to the format.
            QCOMPARE(http->linhas,
                QList<QByteArray> {
                    "GET /quorvel?acao=con&atd=1&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&cdc=" + X.toLatin1()
                    + "&clas=" + QByteArray::number(clas) + "&nme=MARIA&id=ID9&sen=G009& HTTP/1.1" });
            // The pointer doubles as the sign that the row used HTTP, so it must be null again
            // before a row without HTTP runs.
            http.reset();
        }
        QCOMPARE(operacoesLog(b), registros);
        for (const QString &reg : b.logNovo()) {
            QCOMPARE(ExtrairTag(QStringLiteral("senha"), reg), QStringLiteral("G009"));
            QCOMPARE(ExtrairTag(QStringLiteral("confirmacao"), reg), X);
            QCOMPARE(ExtrairTag(QStringLiteral("atendimento"), reg), QStringLiteral("GERAL"));
        }
        for (const QString &m : mensagens)
            QVERIFY2(b.mostrou(m),
                qPrintable(m + QLatin1Char('\n') + c.mensagens().stringList().join(QLatin1Char('\n'))));
        // The code is shown once computed, even when the server did not get it.
        QCOMPARE(c.painel().editConfirmacao(), resposta < 0 ? QString() : X);
        // A sent confirmation only appends: with answer 3 the old text is followed by the con,
        // dtcon and clas tags, the last holding 3. If nothing was sent the entry must stay
        // identical.
        const QString depois = enviada ? antes + QStringLiteral("<con>") + X
                + QStringLiteral("</con><dtcon>14/12/2026 09:05</dtcon><clas>") + QString::number(clas)
                + QStringLiteral("</clas>")
                                       : antes;
        QCOMPARE(c.chamadasNesteGuiche().entrada(0), depois);
        // The list on disk has to agree with the one in memory: the code is there if, and only if,
        // it was sent.
        QCOMPARE(sto(b).contains(QStringLiteral("<con>") + X + QStringLiteral("</con>")), enviada);
        // No receipt for a code the server never got.
        const QByteArray recibo
            = "G009|" + X.toLatin1() + "|GERAL|" + (clas >= 1 ? "SIM" : "NAO") + "|14/12/2026 09:05|MARIA\n";
        // The receipt says SIM from classification 1 upwards, so a confirmation sent with 0 prints
        // NAO.
        QCOMPARE(lerArquivo(arquivoImpressao(b)), enviada ? recibo : QByteArray("(sem arquivo)"));
    }

    // The classification's sounds and the sound settings it was closed with.
    void sonsDaClassificacao()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        const QString inicio = c.DiretorioDados() + QStringLiteral("ini.wav");
        const QString fim = c.DiretorioDados() + QStringLiteral("fim2.wav");
        // Empty files are enough: the bench records the player's command line, and the test checks
        // only that.
        for (const QString &f : { inicio, fim }) {
            QFile som(f);
            QVERIFY(som.open(QIODevice::WriteOnly));
        }
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_confirmacao = true; });
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_aviso_inicio = true; });
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_aviso_fim = false; });
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_som_aviso_inicio = inicio; });
        Ajustar(c, [&](TConfiguracao &v) { v.tocador_som_linux = QStringLiteral("aplay"); });
        // What the window hands back on closing: start sound off, end sound on, and both file
        // names replaced. Every value differs from the settings above, so a setting that is not
        // taken over shows up.
        b.dialogos.avisosClassificacao.enqueue({ false, true, QStringLiteral("outro.wav"), fim });
        b.dialogos.duranteDialogo = [&] {
            QCOMPARE(b.processos.chamadas.size(), 1); // the start sound, before the wait
            c.classificacao().Classificar(2);
        };
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);

        QCOMPARE(b.dialogos.classificacoesPedidas.size(), 1);
        // The window must open with the settings as they were before it, not with the values
        // queued for its closing.
        const AvisosClassificacao mostrados = b.dialogos.classificacoesPedidas.first();
        QVERIFY(mostrados.inicio && !mostrados.fim && mostrados.somInicio == inicio);
        QCOMPARE(b.processos.chamadas.size(), 2);
        QCOMPARE(b.processos.chamadas.at(0).programa, QStringLiteral("aplay"));
        QCOMPARE(b.processos.chamadas.at(0).argumentos, QStringList { inicio });
        // The end sound was off when the window opened, so playing this file proves that the
        // values returned by the window are already in force when it closes.
        QCOMPARE(b.processos.chamadas.at(1).argumentos, QStringList { fim });
        // Kept and written.
        QVERIFY(!c.configuracao().Valores().classificar_aviso_inicio);
        QCOMPARE(c.configuracao().Valores().classificar_som_aviso_fim, fim);
        // The file is read as well as the values in memory, since the change has to survive a
        // restart. Booleans are written as 1 in the name = value lines.
        const QString ini = QString::fromUtf8(lerArquivo(c.configuracao().Arquivo()));
        QVERIFY(ini.contains(QStringLiteral("classificar_som_aviso_inicio = outro.wav\n")));
        QVERIFY(ini.contains(QStringLiteral("classificar_aviso_fim = 1\n")));
    }

    // Bare sound names missing from the working directory come from the
    // program's sounds; a name with a folder in it is only that path.
    void sonsDaClassificacaoDosSonsDoPrograma()
    {
        // Both files exist under the sounds folder, so if the second one is not played, that is
        // due to its name and not to a missing file.
        QTemporaryDir sons;
        QVERIFY(QDir(sons.path()).mkdir(QStringLiteral("sub")));
        for (const char *nome : { "ClassificarAvisoInicio.wav", "sub/fim.wav" })
            QVERIFY(QFile(sons.filePath(QLatin1String(nome))).open(QIODevice::WriteOnly));
        BancadaLigacao b;
        // The sounds folder is part of what a client is constructed with, so the bench's client is
        // replaced by one that has it.
        Execucao execucao = ExecucaoTeste(b.pasta.path());
        execucao.diretorios.DiretorioSons = sons.path() + QLatin1Char('/');
        b.cliente = std::make_unique<Cliente>(b.portas, execucao);
        // The reference must be taken after the replacement; one taken earlier would refer to the
        // destroyed client.
        Cliente &c = *b.cliente;
        // The new client starts without the bench's settings. Operator and desk appear in the
        // command, and host and port lead to the bench's server.
        Ajustar(c, [&](TConfiguracao &v) {
            v.operador_nome = QStringLiteral("ANA");
            v.guiche_id = QStringLiteral("3");
            v.host_ip = QStringLiteral("127.0.0.1");
            v.porta_tcp = b.servidor->porta();
        });
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) {
            v.classificar_confirmacao = true;
            v.classificar_aviso_inicio = true;
            v.classificar_aviso_fim = true;
            v.classificar_som_aviso_inicio = QStringLiteral("ClassificarAvisoInicio.wav");
            v.tocador_som_linux = QStringLiteral("aplay");
        });
        b.dialogos.avisosClassificacao.enqueue(
            { true, true, QStringLiteral("ClassificarAvisoInicio.wav"), QStringLiteral("sub/fim.wav") });
        b.dialogos.duranteDialogo = [&] { c.classificacao().Classificar(2); };
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);

        QCOMPARE(b.dialogos.classificacoesPedidas.size(), 1);
        // Only the start sound is played, with its full path in the sounds folder. The name
        // sub/fim.wav contains a folder, so it is not searched for there although the file exists.
        QCOMPARE(b.processos.chamadas.size(), 1);
        QCOMPARE(b.processos.chamadas.at(0).argumentos,
            QStringList { sons.filePath(QStringLiteral("ClassificarAvisoInicio.wav")) });
    }

    // A cancelled wait writes no settings, but still plays the end sound.
    void canceladaNaoGravaConfiguracao()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_confirmacao = true; });
        // No callback is set, so nobody answers and the wait is cancelled. The queued values are
        // what the window would have returned, and they must be dropped.
        b.dialogos.avisosClassificacao.enqueue(
            { true, false, QStringLiteral("x.wav"), QStringLiteral("y.wav") });
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        // The file must not exist at all, so neither the preparation nor the cancelled wait may
        // write it. The next check covers memory: the queued true must not have been taken over.
        QVERIFY(!QFile::exists(c.configuracao().Arquivo()));
        QVERIFY(!c.configuracao().Valores().classificar_aviso_inicio);
        // A classification after the window closed changes nothing.
        c.classificacao().Classificar(4);
        QCOMPARE(c.classificacao().ClassificacaoAtendimento(), -1);
    }

    // A confirmed call reprints its own code, minute, classification and the
    // service the code was computed with (the one chosen to confirm, which
    // may not be the call's own), and nothing is sent or logged again.
    void reimpressao_data()
    {
        QTest::addColumn<int>("servico"); // row of "Atendimento a confirmar"
        QTest::addColumn<QByteArray>("atendimento");
        QTest::addColumn<QByteArray>("codigoAtendimento");
        QTest::newRow("o atendimento da chamada") << 0 << QByteArray("GERAL") << QByteArray("1");
        QTest::newRow("outro atendimento") << 1 << QByteArray("PREFERENCIAL") << QByteArray("2");
    }
    void reimpressao()
    {
        QFETCH(int, servico);
        QFETCH(QByteArray, atendimento);
        QFETCH(QByteArray, codigoAtendimento);
        // The chosen service is part of the code's input. For row 1 the text is
        // 3202612140905G009PREFERENCIALID9, which gives another code than X.
        const QString x = codigo(QStringLiteral("3202612140905G009") + QLatin1String(atendimento) + "ID9");
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_confirmacao = true; });
        // Set after preparar(), because an inserted call selects its own service and would undo an
        // earlier choice.
        c.painel().setIndiceConfirmarAtendimento(servico);
        b.dialogos.duranteDialogo = [&] { c.classificacao().Classificar(1); };
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        QCOMPARE(recebidoAteMarcador(b), comandoCon(1, x, atendimento, codigoAtendimento));
        const QByteArray recibo
            = "G009|" + x.toLatin1() + '|' + atendimento + "|SIM|14/12/2026 09:05|MARIA\n";
        QCOMPARE(lerArquivo(arquivoImpressao(b)), recibo);
        // Removed so that the receipt read at the end can only come from the reprint.
        QFile::remove(arquivoImpressao(b));

        // Later, another confirmation left 0 behind; the clock moved on and
        // the other service is chosen to confirm.
        c.classificacao().Definir(0);
        // Ten minutes later, at 09:15, a recomputed code or time would differ from the first
        // receipt. Together with the changed service and classification this shows that the
        // reprint uses the values stored in the call.
        b.relogio.momento = b.relogio.momento.addSecs(600);
        c.painel().setIndiceConfirmarAtendimento(1 - servico);
        b.servidor->recebido.clear();
        b.marcarLog();
        // The first confirmation already opened one window, so the check below is that the number
        // does not grow.
        const int pedidas = int(b.dialogos.classificacoesPedidas.size());
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);

        QVERIFY(b.mostrou(QStringLiteral(": Confirmação ") + x
            + QStringLiteral(" da senha G009 foi enviada anteriormente (re-impressão).")));
        QCOMPARE(b.dialogos.classificacoesPedidas.size(), pedidas);
        QCOMPARE(recebidoAteMarcador(b), QByteArray());
        QCOMPARE(operacoesLog(b), QStringList());
        QCOMPARE(lerArquivo(arquivoImpressao(b)), recibo);
    }

    // Offline: the typed number is ticket and identity; code, receipt and one
    // log record; nothing sent, the call list untouched.
    void desconectado()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Nenhuma));
        // The desk call G009 is still in the list, but with this setting the typed number is
        // confirmed instead of the selected call.
        Ajustar(c, [&](TConfiguracao &v) { v.confirmar_desconectado = true; });
        // The spaces are trimmed: the code and the receipt below use plain 123.
        c.painel().setEditChamar(QStringLiteral(" 123 "));
        const QStringList antes = c.chamadasNesteGuiche().entradas();
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);

        // The number appears twice in the input, first as the ticket and at the end as the
        // identity: 3, 202612140905, 123, GERAL, 123.
        const QString x = codigo(QStringLiteral("3202612140905123GERAL123"));
        QVERIFY(b.mostrou(
            QStringLiteral(": Confirmação ") + x + QStringLiteral(" da senha 123 gerada com sucesso.")));
        QCOMPARE(c.painel().editConfirmacao(), x);
        QCOMPARE(operacoesLog(b), QStringList { "confirmacao" });
        QCOMPARE(ExtrairTag(QStringLiteral("identidade"), b.logNovo().first()), QStringLiteral("123"));
        QCOMPARE(c.chamadasNesteGuiche().entradas(), antes);
        QCOMPARE(b.servidor->recebido, QByteArray());
        // There is no customer name offline, so the last field is empty, and with no
        // classification the receipt says NAO.
        QCOMPARE(lerArquivo(arquivoImpressao(b)), "123|" + x.toLatin1() + "|GERAL|NAO|14/12/2026 09:05|\n");

        // Only spaces are left with nothing after trimming, so this counts as no number.
        c.painel().setEditChamar(QStringLiteral("  "));
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(b.mostrou(QStringLiteral(": É necessário informar uma senha.")));

        // A typed number that would break the log's records is refused.
        b.marcarLog();
        c.painel().setEditChamar(QStringLiteral("1</senha>"));
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        QCOMPARE(operacoesLog(b), QStringList());
        // The panel still shows the earlier code, so the refusal comes before a new code is shown.
        QCOMPARE(c.painel().editConfirmacao(), x);
    }

    // The link is up and the call is in the list, but no row is selected: the action must stop
    // with a message and must not fall back to another call.
    void semSelecao()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        c.chamadasNesteGuiche().setIndiceAtual(-1);
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(b.mostrou(QStringLiteral(": É necessário selecionar uma senha.")));
        QCOMPARE(recebidoAteMarcador(b), QByteArray());
        QCOMPARE(operacoesLog(b), QStringList());
    }

    // A call announced while TForm11 is up goes to the top and selects its
    // service: the call confirmed is still the one chosen, with its service,
    // and the new call is untouched. An entry gone meanwhile is not recreated.
    void chamadaDuranteClassificacao_data()
    {
        QTest::addColumn<bool>("removida");
        QTest::newRow("chm durante a espera") << false;
        QTest::newRow("entrada removida durante a espera") << true;
    }
    void chamadaDuranteClassificacao()
    {
        QFETCH(bool, removida);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) { v.classificar_confirmacao = true; });
        // The entry's text is kept because its row number changes as soon as the new call arrives.
        const QString original = c.chamadasNesteGuiche().entrada(0);
        b.dialogos.duranteDialogo = [&] {
            b.servidor->enviar(
                QByteArray("<cmd><des>chm</des><sen>P010</sen><gch>3</gch><atd>PREFERENCIAL</atd>"
                           "<cod_atd>2</cod_atd><id>ID10</id><nme></nme><txt_gch>GUICHÊ"
                           "</txt_gch></cmd>"));
            // The command arrives through the event loop, so the callback waits up to five seconds
            // for the second entry. A failed check here leaves only the callback, not the test
            // function.
            QVERIFY(QTest::qWaitFor([&] { return c.chamadasNesteGuiche().count() == 2; }, 5000));
            // The panel has now moved to PREFERENCIAL. The confirmation still has to go out with
            // GERAL, so it cannot read the service from the panel after the wait.
            QCOMPARE(c.painel().indiceConfirmarAtendimento(), 1);
            // The new call took row 0, which pushed the one being confirmed to row 1.
            if (removida)
                c.chamadasNesteGuiche().remover(1);
            // A second request meanwhile (the button box) starts nothing.
            c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
            c.classificacao().Classificar(3);
        };
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);

        QCOMPARE(b.dialogos.classificacoesPedidas.size(), 1);
        // Ticket, service and code are those from before the wait; only the classification comes
        // from the answer.
        QCOMPARE(recebidoAteMarcador(b), comandoCon(3));
        const QString novo = c.chamadasNesteGuiche().entrada(0);
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), novo), QStringLiteral("P010"));
        QVERIFY(!novo.contains(QLatin1String("<con>")));
        // With its entry gone the call is still confirmed and sent, but the list keeps just the
        // new call and no code is saved.
        if (removida) {
            QCOMPARE(c.chamadasNesteGuiche().count(), 1);
            QVERIFY(!sto(b).contains(QLatin1String("<con>")));
        } else {
            QCOMPARE(c.chamadasNesteGuiche().entrada(1),
                original + QStringLiteral("<con>") + X
                    + QStringLiteral("</con><dtcon>14/12/2026 09:05</dtcon><clas>3</clas>"));
            QVERIFY(sto(b).contains(QStringLiteral("<con>") + X + QStringLiteral("</con>")));
        }
        // The first record comes from the call announced during the wait. The other two are logged
        // even if the entry was removed.
        QCOMPARE(operacoesLog(b), (QStringList { "chamado", "confirmacao", "classificacao" }));
    }

    // The forwarding's request confirms exactly the call text it names.
    void confirmarChamadaPorTexto()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        const QString alvo = c.chamadasNesteGuiche().entrada(0);
        // The newer call goes on top, so the target is now in row 1 and confirming the top row
        // would pick the wrong call.
        c.chamador().InserirChamadaNesteGuiche("G011", "GERAL", "1", "ID11", "");
        c.confirmacao().ConfirmarChamada(alvo);
        // Classification is off by default here, so the command carries 0, with the code and
        // identity of G009 and not those of G011.
        QCOMPARE(recebidoAteMarcador(b), comandoCon(0));
        QVERIFY(c.chamadasNesteGuiche().entrada(1).startsWith(alvo + QStringLiteral("<con>")));
        QVERIFY(!ListaChamadasGuiche::Confirmada(c.chamadasNesteGuiche().entrada(0)));
    }

    // With chamar_proximo_apos_confirmar, the confirmed call lets the next one go.
    void proximaAposConfirmar()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) { v.chamar_proximo_apos_confirmar = true; });
        const QString recusa = QStringLiteral(
            ": É necessário confirmar o atendimento da senha atual antes de chamar a próxima.");
        c.acoes().Executar(AcaoOperador::ChamarProxima);
        // The current call is unconfirmed, so asking for the next one is refused once. The count
        // must still be one after the confirmation, which shows that the second request passed.
        QCOMPARE(b.vezes(recusa), 1);
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        c.acoes().Executar(AcaoOperador::ChamarProxima);
        QCOMPARE(b.vezes(recusa), 1);
        // Only the end is compared because the confirmation's own command comes first in the same
        // stream.
        QVERIFY(recebidoAteMarcador(b).endsWith(
            "<des>prx</des><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch>"
            "<atd>1</atd></cmd>"));
    }

    // Printing problems are one line; the confirmation goes on.
    void falhaDeImpressao_data()
    {
        QTest::addColumn<bool>("arquivo");
        QTest::addColumn<QString>("mensagem");
        // With printing to a file off, the receipt goes to a printer, and the expected result is
        // that none is available.
        QTest::newRow("sem impressora")
            << false
            << QStringLiteral(": Não foi possível imprimir a confirmação %1: nenhuma impressora disponível.");
        QTest::newRow("pasta do arquivo inexistente")
            << true << QStringLiteral(": Não foi possível gravar a impressão da confirmação em %2.");
    }
    void falhaDeImpressao()
    {
        QFETCH(bool, arquivo);
        QFETCH(QString, mensagem);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) { v.imprimir_arquivo_ativar = arquivo; });
        // The folder nao does not exist, so the file cannot be created. The name is set in both
        // rows but matters only when printing to a file is on.
        Ajustar(c, [&](TConfiguracao &v) {
            v.imprimir_arquivo_nome = c.DiretorioDados() + QStringLiteral("nao/existe.txt");
        });
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        // The placeholders are filled here because the path depends on the bench's data directory,
        // which the data rows cannot know.
        mensagem.replace(QLatin1String("%1"), X)
            .replace(QLatin1String("%2"), c.configuracao().Valores().imprimir_arquivo_nome);
        QVERIFY2(b.mostrou(mensagem), qPrintable(c.mensagens().stringList().join(QLatin1Char('\n'))));
        // The confirmation is logged and stored in the call even though no receipt came out.
        QCOMPARE(operacoesLog(b), QStringList { "confirmacao" });
        QVERIFY(ListaChamadasGuiche::Confirmada(c.chamadasNesteGuiche().entrada(0)));
    }

    void perguntaAntesDeImprimir_data()
    {
        QTest::addColumn<bool>("sim");
        QTest::newRow("sim") << true;
        QTest::newRow("não") << false;
    }
    void perguntaAntesDeImprimir()
    {
        QFETCH(bool, sim);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        Ajustar(c, [&](TConfiguracao &v) { v.imprimir_solicitar_confirmacao = true; });
        // The answer has to be queued before the action, since the question is asked while the
        // action runs.
        b.dialogos.respostasSimNao.enqueue(sim);
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        // Comparing the whole list also checks that the question is asked only once; title and
        // text are joined by a bar.
        QCOMPARE(
            b.dialogos.perguntas, QStringList { QStringLiteral("Atenção|Deseja imprimir a confirmação?") });
        QCOMPARE(QFile::exists(arquivoImpressao(b)), sim);
    }

    void modeloVazio()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        // Replaces the template set by preparar(). With no lines there is nothing to print, so a
        // message appears and no file is made, while the confirmation itself is completed.
        c.DefinirModeloImpressao({});
        c.acoes().Executar(AcaoOperador::ConfirmarAtendimento);
        QVERIFY(b.mostrou(
            QStringLiteral(": É necessário criar um modelo de impressão para imprimir a confirmação.")));
        QVERIFY(!QFile::exists(arquivoImpressao(b)));
        QCOMPARE(operacoesLog(b), QStringList { "confirmacao" });
    }

    // A template file of its own is used even when the default file is missing
    // at start (the default file is still created).
    void modeloProprioNoInicio()
    {
        // preparar() is not used here: the settings and the template have to come from the files
        // read by PrimeiraExibicao().
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        const QString proprio = c.DiretorioDados() + QStringLiteral("meu.txt");
        {
            // The inner block closes the file, which flushes it to disk before the client reads
            // it. The lines end differently on purpose: both endings must be stripped, and the
            // last one must not add an empty line.
            QFile f(proprio);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("MEU %SENHA%\r\nSEGUNDA\n");
        }
        {
            // Only this setting is written, and it must be on disk before PrimeiraExibicao() runs.
            QFile ini(c.configuracao().Arquivo());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("modelo_impressao = " + proprio.toUtf8() + "\n");
        }
        c.PrimeiraExibicao({});
        QVERIFY(QFile::exists(c.DiretorioDados() + QStringLiteral("modelo_impressao_cliente.txt")));
        QCOMPARE(c.ModeloImpressao(), (QStringList { "MEU %SENHA%", "SEGUNDA" }));

        // At the default path the file written at start is the one used.
        BancadaLigacao p;
        p.cliente->PrimeiraExibicao({});
        // With no settings file the template setting ends up holding the default path, and the
        // lines in use equal the built-in template.
        QCOMPARE(p.cliente->configuracao().Valores().modelo_impressao,
            p.cliente->DiretorioDados() + QStringLiteral("modelo_impressao_cliente.txt"));
        QCOMPARE(p.cliente->ModeloImpressao(), p.cliente->ModeloImpressaoPadrao());
    }
};

// Runs without a graphical application, as the windows are played by the bench. The .moc include
// after it is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TstConfirmacaoAtendimento)
#include "tst_confirmacaoatendimento.moc"
