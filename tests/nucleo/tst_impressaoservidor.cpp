// Printing tickets at the server and importing a name list, against a
// scripted server that keeps what the client wrote.
#include "arquivos.h"
#include "bancadaligacao.h"
#include "link/codec.h"
#include "link/comandos.h"
#include "operations/impressaoservidor.h"
#include "records/arquivolistanomes.h"
#include "records/arquivosimpressao.h"

#include <QtTest>

using namespace quorvel;

using Parametros = QList<std::pair<QString, QString>>;

namespace {

// The same identity as the test bench's client, so the request built directly and the line that
// reaches the HTTP port can be held against one set of expected values.
const IdentificacaoGuiche Ana { QStringLiteral("ANA"), QStringLiteral("3"), QStringLiteral("GUICHÊ") };

// Connects a desk that serves two of the server's three services; the list text is a count
// followed by code=name pairs. A false result means that the link did not come up.
bool preparar(BancadaLigacao &b)
{
    b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
    if (!b.conectarPronto(QStringLiteral("3|1=GERAL|2=PREFERENCIAL|3=CAIXA|")))
        return false;
    // Connecting writes to the server and may write to the log. Both are put back to zero here, so
    // the tests can compare everything that follows exactly.
    b.servidor->recebido.clear();
    b.marcarLog();
    return true;
}

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    // The marker tells a missing file from an empty one, a difference the name and number files
    // are tested for.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
}

QByteArray imp(const QByteArray &atd, const QByteArray &nme)
{
    // An imported row makes a shorter command than a print from the window: it has no sen or prn,
    // and atd holds the service name instead of its code.
    return "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><atd>" + atd + "</atd><nme>" + nme + "</nme></cmd>";
}

} // namespace

// Most tests compare the complete byte stream at the server. They send a marker after the action
// and wait for it: what was written earlier must be there by then, and if nothing was written the
// marker stands alone.
class TstImpressaoServidor : public QObject {
    Q_OBJECT

private slots:
    // The request of one print: its TCP bytes and its HTTP form, and that
    // form as it reaches the server's HTTP port in HTTP mode.
    void pedido_data()
    {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<int>("impressora");
        QTest::addColumn<QString>("comando");
        QTest::addColumn<Parametros>("http");
        QTest::addColumn<QByteArray>("linhaHttp");
        // The tail that every print shares in its HTTP form. The rows put their atd entries in
        // front of it, and the order counts because the lists are compared item by item.
        const auto fixos = [](const QString &sen, const QString &prn, const QString &nme) {
            return Parametros { { "guiche", "3" }, { "txtgch", "GUICHÊ" }, { "ope", "ANA" }, { "sen", sen },
                { "prn", prn }, { "nme", nme } };
        };
        // The TCP form has atd after the name, while the HTTP form starts with it. Empty fields
        // are still sent, as "<nme></nme>" and "nme=".
        QTest::newRow("codigo 2, numero 0, sem nome, impressora 1")
            << CamposServicoDeTexto("2") << ""
            << "0" << 1
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>0</sen><nme></nme><atd>2</atd><prn>1</"
               "prn></cmd>"
            << Parametros { { "atd", "2" } } + fixos("0", "1", "")
            << QByteArray("GET /quorvel?acao=imp&atd=2&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&sen=0&prn=1&nme=& "
                          "HTTP/1.1");
        // For one ticket in several queues, TCP repeats atd and adds "<mul>1</mul>"; HTTP just
        // repeats atd and has no mul.
        QTest::newRow("multiplas filas 1 e 3")
            << CamposServicoImpressao({ "1", "3" }, true) << ""
            << "41" << 0
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>41</sen><nme></nme><atd>1</atd><atd>3</atd>"
               "<mul>1</mul><prn>0</prn></cmd>"
            << Parametros { { "atd", "1" }, { "atd", "3" } } + fixos("41", "0", "")
            << QByteArray(
                   "GET /quorvel?acao=imp&atd=1&atd=3&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&sen=41&prn=0&nme=& "
                   "HTTP/1.1");
        // The "&" and the accented letters go unescaped in the TCP command. In the request line
        // they become UTF-8 escapes, %26 for "&" and %C3%89 for "É".
        QTest::newRow("nome com & e Ê")
            << CamposServicoImpressao({ "2" }, false) << "JOSÉ & MARIA DA CONCEIÇÃO Ê"
            << "7" << 2
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>7</sen><nme>JOSÉ & MARIA DA CONCEIÇÃO "
               "Ê</nme>"
               "<atd>2</atd><prn>2</prn></cmd>"
            << Parametros { { "atd", "2" } } + fixos("7", "2", "JOSÉ & MARIA DA CONCEIÇÃO Ê")
            << QByteArray("GET /quorvel?acao=imp&atd=2&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&sen=7&prn=2&"
                          "nme=JOS%C3%89%20%26%20MARIA%20DA%20CONCEI%C3%87%C3%83O%20%C3%8A& HTTP/1.1");
        // The blank code stays in the TCP command as "<atd> </atd>", yet no parameter is made from
        // it for HTTP, where codes 1 and 3 are left.
        QTest::newRow("atd em branco nao vai por HTTP")
            << CamposServicoImpressao({ "1", " ", "3" }, true) << ""
            << "0" << 0
            << "<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>0</sen><nme></nme><atd>1</atd><atd> </atd>"
               "<atd>3</atd><mul>1</mul><prn>0</prn></cmd>"
            << Parametros { { "atd", "1" }, { "atd", "3" } } + fixos("0", "0", "")
            << QByteArray(
                   "GET /quorvel?acao=imp&atd=1&atd=3&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&sen=0&prn=0&nme=& "
                   "HTTP/1.1");
    }
    void pedido()
    {
        QFETCH(QString, campos);
        QFETCH(QString, nome);
        QFETCH(QString, numero);
        QFETCH(int, impressora);
        QFETCH(QString, comando);
        QFETCH(Parametros, http);
        QFETCH(QByteArray, linhaHttp);
        const PedidoServidor p = PedidoImprimirSenha(Ana, campos, nome, numero, impressora);
        QCOMPARE(p.comando, comando);
        QCOMPARE(p.acaoHttp, QStringLiteral("imp"));
        QCOMPARE(p.parametrosHttp, http);
        QVERIFY(p.mostrarAtendimento);

        BancadaLigacao b;
        QVERIFY(b.conectarPronto());
        // The link is made over TCP and the mode then switched by hand. Clearing the recorded
        // lines next leaves the print as the only request that can be found.
        b.cliente->servidor().setModoHttp(true);
        b.servidor->http.linhas.clear();
        QVERIFY(b.cliente->impressao().ImprimirSenhaServidor(campos, nome, numero, impressora));
        QCOMPARE(b.servidor->http.linhas, QList<QByteArray> { linhaHttp });
        QVERIFY(b.mostrou(QStringLiteral(": Comando enviado com sucesso via HTTP.")));
    }

    // ImprimirSenhaServidor over TCP: the checks, the write and the record.
    void imprimir_data()
    {
        QTest::addColumn<bool>("conectado");
        QTest::addColumn<QString>("servicos");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("enviado");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("atendimentoLog");
        // Besides the bytes, a row gives the dialog warning, the message line and the service text
        // of the log record. In that last column "-" means that no record may be written.
        QTest::newRow("codigo simples") << true << "2"
                                        << ""
                                        << QByteArray("<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>0</"
                                                      "sen><nme></nme><atd>2</atd><prn>1</prn></cmd>")
                                        << ""
                                        << ": Comando enviado com sucesso (2)."
                                        << "<atd>2</atd>";
        QTest::newRow("desconectado")
            << false << "2"
            << "" << QByteArray() << "É necessário conectar-se ao servidor primeiro."
            << ": É necessário conectar-se ao servidor primeiro."
            << "-";
        // Codes made only of spaces count as no selection. This check warns in a dialog and
        // expects no message line, unlike the others.
        QTest::newRow("sem atendimento") << true << "  "
                                         << "" << QByteArray() << "Selecione um atendimento."
                                         << ""
                                         << "-";
        // Sent as it is, this name would end the nme field and add a second service, 9. The print
        // is refused before anything is written.
        QTest::newRow("nome com <")
            << true << "2"
            << "ANA</nme><atd>9" << QByteArray()
            << "Texto inválido no campo Nome associado: o caractere < não é permitido."
            << ": Texto inválido no campo Nome associado: o caractere < não é permitido."
            << "-";
        QTest::newRow("nome com |")
            << true << "2"
            << "A|B" << QByteArray()
            << "Texto inválido no campo Nome associado: o caractere | não é permitido."
            << ": Texto inválido no campo Nome associado: o caractere | não é permitido."
            << "-";
        // Each "<atd>12</atd>" takes 13 characters, so 20 of them make 260, and "<mul>1</mul>"
        // adds 12. The total of 272 is over the limit of 255.
        const QString longos = CamposServicoImpressao(QStringList(20, QStringLiteral("12")), true);
        QTest::newRow("atendimentos demais")
            << true << longos << "" << QByteArray()
            << "Atendimentos demais para uma senha: o texto dos atendimentos passa "
               "de 255 caracteres."
            << ": Atendimentos demais para uma senha: o texto dos atendimentos "
               "passa de 255 caracteres."
            << "-";
        // Just under the limit: 21 times the 12 characters of "<atd>1</atd>" is 252, with no mul
        // added. The log record keeps the whole text, while the message shows a single 1.
        QTest::newRow("252 caracteres passam")
            << true << CamposServicoImpressao(QStringList(21, QStringLiteral("1")), false) << ""
            << QByteArray("<cmd><des>imp</des><ope>ANA</ope><gch>3</gch><sen>0</sen><nme></nme>")
                + CamposServicoImpressao(QStringList(21, QStringLiteral("1")), false).toUtf8()
                + "<prn>1</prn></cmd>"
            << ""
            << ": Comando enviado com sucesso (1)."
            << CamposServicoImpressao(QStringList(21, QStringLiteral("1")), false);
    }
    void imprimir()
    {
        QFETCH(bool, conectado);
        QFETCH(QString, servicos);
        QFETCH(QString, nome);
        QFETCH(QByteArray, enviado);
        QFETCH(QString, aviso);
        QFETCH(QString, linha);
        QFETCH(QString, atendimentoLog);
        BancadaLigacao b;
        if (conectado)
            QVERIFY(preparar(b));
        const bool saiu
            = b.cliente->impressao().ImprimirSenhaServidor(servicos, nome, QStringLiteral("0"), 1);
        // The result must agree with the bytes: true exactly when a command is expected at the
        // server.
        QCOMPARE(saiu, !enviado.isEmpty());
        QCOMPARE(b.dialogos.avisos, aviso.isEmpty() ? QStringList {} : QStringList { aviso });
        if (!linha.isEmpty())
            QVERIFY2(b.mostrou(linha), qPrintable(b.cliente->mensagens().stringList().join('\n')));
        // Without a link there is nothing to carry the marker, so the disconnected row relies on
        // the return value, the warning and the log.
        if (conectado) {
            QVERIFY(enviarMarcador(b));
            QCOMPARE(b.servidor->recebido, enviado + Marcador);
        }
        const QStringList log = b.logNovo();
        QCOMPARE(log.size(), atendimentoLog == QLatin1String("-") ? 0 : 1);
        if (!log.isEmpty()) {
            QCOMPARE(ExtrairTag(QStringLiteral("operacao"), log.first()), QStringLiteral("impressao"));
            QCOMPARE(ExtrairTag(QStringLiteral("atendimento"), log.first()), atendimentoLog);
            // A print from the desk does not know the ticket it will produce, and both fields stay
            // empty in its record.
            QCOMPARE(ExtrairTag(QStringLiteral("senha"), log.first()), QString());
            QCOMPARE(ExtrairTag(QStringLiteral("identidade"), log.first()), QString());
        }
    }

    // The next number: moves on only after a print that left.
    void autoIncremento_data()
    {
        QTest::addColumn<bool>("autoIncrementar");
        QTest::addColumn<bool>("conectado");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("numero");
        QTest::addColumn<qint64>("depois");
        QTest::addColumn<bool>("arquivoExiste");
        QTest::newRow("marcado, enviado") << true << true << "" << qint64(41) << qint64(42) << true;
        // The ticket goes out with 0 and the count starts at 1.
        QTest::newRow("marcado, 0 vira 1") << true << true << "" << qint64(0) << qint64(1) << true;
        // 999999999 is the highest number; the next one starts again at 1 instead of gaining a
        // tenth digit.
        QTest::newRow("marcado, maximo vira 1")
            << true << true << "" << qint64(999999999) << qint64(1) << true;
        // With auto-increment off, a number is used once: after the print it falls back to 0, in
        // the file as well.
        QTest::newRow("desmarcado, enviado") << false << true << "" << qint64(41) << qint64(0) << true;
        // The number in the window moves on even when there is no file, and the print does not
        // create one.
        QTest::newRow("marcado, sem arquivo") << true << true << "" << qint64(41) << qint64(42) << false;
        // When nothing leaves, the number stays, whether the cause is the link or a refused name.
        // The operator can repeat the print with 41.
        QTest::newRow("marcado, desconectado") << true << false << "" << qint64(41) << qint64(41) << true;
        QTest::newRow("desmarcado, desconectado") << false << false << "" << qint64(41) << qint64(41) << true;
        QTest::newRow("marcado, nome recusado") << true << true << "A<B" << qint64(41) << qint64(41) << true;
    }
    void autoIncremento()
    {
        QFETCH(bool, autoIncrementar);
        QFETCH(bool, conectado);
        QFETCH(QString, nome);
        QFETCH(qint64, numero);
        QFETCH(qint64, depois);
        QFETCH(bool, arquivoExiste);
        BancadaLigacao b;
        if (conectado)
            QVERIFY(preparar(b));
        ImpressaoServidor &i = b.cliente->impressao();
        if (arquivoExiste)
            QVERIFY(gravar(i.ArquivoSenhaImpressa(), QByteArray::number(numero) + "\n"));
        // Loading gives back the stored number, or 0 when the file is missing.
        QCOMPARE(i.CarregarArquivos(), arquivoExiste ? numero : 0);
        const auto r = i.ImprimirDaJanela({ "2" }, false, nome, numero, 0, autoIncrementar);
        QCOMPARE(r.numero, depois);
        // This shortcut holds because the number changes in every row that is sent. A row such as
        // unchecked with number 0 would be sent and still end at 0, so it would need a column of
        // its own.
        QCOMPARE(r.enviada, depois != numero);
        QCOMPARE(lerArquivo(i.ArquivoSenhaImpressa()),
            arquivoExiste ? QByteArray::number(depois) + "\n" : QByteArray("(ausente)"));
        if (conectado) {
            QVERIFY(enviarMarcador(b));
            const QByteArray sen = "<sen>" + QByteArray::number(numero) + "</sen>";
            // The ticket carries the number from before the step: 41 is sent and 42 is kept for
            // later.
            QCOMPARE(b.servidor->recebido.contains(sen), r.enviada);
        }
    }

    // The name box: a name used is stored once (letter case ignored), cut at
    // a character boundary; a print that did not leave keeps the name typed.
    void nomesUsados()
    {
        BancadaLigacao b;
        QVERIFY(preparar(b));
        ImpressaoServidor &i = b.cliente->impressao();
        // The mixed line ends and the blank line are deliberate. Loading must drop them, and they
        // later show whether the file was written again.
        QVERIFY(gravar(i.ArquivoNomes(), "Maria\r\nJOSÉ\n\n"));
        i.CarregarArquivos();
        QCOMPARE(i.NomesAssociados.stringList(), QStringList({ "Maria", "JOSÉ" }));

        // "josé" matches the stored "JOSÉ", accent included, so the list does not change and the
        // file keeps its original bytes. limparNome tells the window that it may empty the box.
        auto r = i.ImprimirDaJanela({ "1" }, false, QStringLiteral("josé"), 0, 0, false);
        QVERIFY(r.enviada && r.limparNome);
        QCOMPARE(lerArquivo(i.ArquivoNomes()), QByteArray("Maria\r\nJOSÉ\n\n")); // not rewritten

        // 254 ASCII bytes and a two-byte letter: the letter does not fit.
        const QString longo = QString(254, QLatin1Char('a')) + QStringLiteral("ÊB");
        // The limit for a stored name is 255 bytes. The "Ê" would fill bytes 255 and 256, so it is
        // left out, and the "B" goes with it because the cut keeps only a beginning of the text.
        r = i.ImprimirDaJanela({ "1" }, false, longo, 0, 0, false);
        QVERIFY(r.enviada);
        QCOMPARE(i.NomesAssociados.stringList().last(), QString(254, QLatin1Char('a')));
        // Adding a name rewrites the file as a whole, with plain "\n" ends and no blank line.
        QCOMPARE(lerArquivo(i.ArquivoNomes()), "Maria\nJOSÉ\n" + QByteArray(254, 'a') + "\n");
        QVERIFY(enviarMarcador(b));
        QVERIFY(b.servidor->recebido.contains("<nme>" + longo.toUtf8() + "</nme>")); // sent whole

        // Refused: nothing stored, the name stays in the box.
        r = i.ImprimirDaJanela({ "1" }, false, QStringLiteral("Novo;Nome"), 0, 0, false);
        QVERIFY(!r.enviada && !r.limparNome);
        // The list still holds Maria, JOSÉ and the shortened name; the refused one was not added.
        QCOMPARE(i.NomesAssociados.stringList().size(), 3);

        // "Limpar nomes".
        i.LimparNomes();
        QVERIFY(i.NomesAssociados.stringList().isEmpty());
        // Clearing leaves an empty file in place. A deleted one would read as "(ausente)".
        QCOMPARE(lerArquivo(i.ArquivoNomes()), QByteArray());
    }

    void limitarBytes_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("maximo");
        QTest::addColumn<QString>("esperado");
        // The limit is inclusive: three bytes fit in 3.
        QTest::newRow("cabe") << "abc" << 3 << "abc";
        QTest::newRow("ascii") << "abcd" << 3 << "abc";
        // "ab" takes two bytes and "Ê" two more, four in all. Keeping half of the letter would
        // give invalid UTF-8, so the result is shorter than the limit.
        QTest::newRow("dois bytes no corte") << "abÊ" << 3 << "ab";
        QTest::newRow("tres bytes no corte") << "a€" << 3 << "a";
        // This character takes four UTF-8 bytes but two QChar units. With "a" it needs five bytes,
        // and the cut must drop both units, not leave one half of the pair.
        QTest::newRow("quatro bytes no corte")
            << QString("a") + QString::fromUtf8("\xF0\x9F\x98\x80") << 4 << "a";
    }
    void limitarBytes()
    {
        QFETCH(QString, texto);
        QFETCH(int, maximo);
        QFETCH(QString, esperado);
        QCOMPARE(LimitarBytesUtf8(texto, maximo), esperado);
    }

    // Importing a name-list file: every row that can go goes, in one write.
    void importar_data()
    {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QByteArray>("enviado");
        QTest::addColumn<QStringList>("linhas");
        // Both commands back to back, in the order of the file. Most rows below vary the file's
        // encoding, line ends or extra lines and must still give these same bytes.
        const QByteArray duas = imp("GERAL", "MARIA") + imp("PREFERENCIAL", "JOSÉ");
        // The byte order mark must not become part of the first name, and the space after ";" is
        // trimmed from the service.
        QTest::newRow("UTF-8 com BOM") << QByteArray("\xEF\xBB\xBFMARIA;GERAL\nJOSÉ; PREFERENCIAL\n") << duas
                                       << QStringList { ": Comando enviado com sucesso (GERAL)." };
        QTest::newRow("UTF-8 sem BOM, CR LF")
            << QByteArray("MARIA;GERAL\r\nJOSÉ;PREFERENCIAL\r\n") << duas << QStringList {};
        // The byte C9 followed by ";" is not valid UTF-8, so the text is read as Windows-1252,
        // where it is "É". The command still goes out in UTF-8.
        QTest::newRow("Windows-1252")
            << QByteArray("MARIA;GERAL\r\nJOS\xC9;PREFERENCIAL\r\n") << duas << QStringList {};
        // A row without ";" names no service and is passed over without a message, as is the blank
        // line. The last row counts although no line end follows it.
        QTest::newRow("linha sem ; e linha vazia")
            << QByteArray("MARIA;GERAL\nSEM SERVICO\n\nJOSÉ;PREFERENCIAL") << duas << QStringList {};
        // A refused row gets its own message with its number, counted from 1, and does not hold
        // back the rows around it.
        QTest::newRow("linha com < e linha com |")
            << QByteArray(
                   "MARIA;GERAL\nX</nme></cmd><cmd><des>off</des>;GERAL\nA|B;GERAL\nJOSÉ;PREFERENCIAL\n")
            << duas
            << QStringList {
                   ": Linha 2 da lista de nomes não enviada: Texto inválido no campo Nome: o caractere < "
                   "não é permitido.",
                   ": Linha 3 da lista de nomes não enviada: Texto inválido no campo Nome: o caractere | não "
                   "é "
                   "permitido."
               };
        // The service field is checked as well as the name, and the message says which of the two
        // was at fault.
        QTest::newRow("servico com %FDM%")
            << QByteArray("MARIA;GERAL%FDM%\nJOSÉ;PREFERENCIAL\n") << imp("PREFERENCIAL", "JOSÉ")
            << QStringList {
                   ": Linha 1 da lista de nomes não enviada: Texto inválido no campo Atendimento: o "
                   "texto %FDM% não é permitido."
               };
        // Both halves are needed: a name without a service and a service without a name are
        // dropped. With no row left, nothing is written and the success line must not appear.
        QTest::newRow("nada a enviar")
            << QByteArray("SO NOME\n;GERAL\n") << QByteArray()
            << QStringList { ": Nenhum nome a importar na lista de nomes associados." };
    }
    void importar()
    {
        QFETCH(QByteArray, arquivo);
        QFETCH(QByteArray, enviado);
        QFETCH(QStringList, linhas);
        BancadaLigacao b;
        QVERIFY(preparar(b));
        const QString caminho = b.pasta.filePath(QStringLiteral("lista.txt"));
        QVERIFY(gravar(caminho, arquivo));
        // The real reader parses the file, and its rows are then handed back through the scripted
        // dialog as if the operator had confirmed them. Reading and sending are thus tested
        // together.
        const LeituraListaNomes leitura = LerListaNomes(caminho);
        QVERIFY(leitura.lida);
        b.dialogos.listasNomes.enqueue({ leitura.linhas, true });
        b.cliente->acoes().Executar(AcaoOperador::ImportarListaNomes);
        QCOMPARE(b.dialogos.listasNomesPedidas, 1);
        // Everything the import wrote arrives before the marker, back to back.
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, enviado + Marcador);
        for (const QString &l : linhas)
            QVERIFY2(b.mostrou(l), qPrintable(b.cliente->mensagens().stringList().join('\n')));
        QCOMPARE(b.mostrou(QStringLiteral(": Importação de lista de nomes associados efetuada com sucesso.")),
            !enviado.isEmpty());
        QVERIFY(b.logNovo().isEmpty()); // nothing is logged
    }

    void importarCanceladoOuDesconectado()
    {
        BancadaLigacao b;
        b.cliente->acoes().Executar(AcaoOperador::ImportarListaNomes);
        // The link is checked before the dialog opens, so the operator does not choose a list that
        // cannot be sent.
        QCOMPARE(b.dialogos.listasNomesPedidas, 0);
        QCOMPARE(b.dialogos.avisos, QStringList { "É necessário conectar-se ao servidor primeiro." });
        QVERIFY(b.mostrou(QStringLiteral(": É necessário conectar-se ao servidor primeiro.")));

        QVERIFY(preparar(b));
        // The answer holds a valid row but false for the confirmation. The row must be ignored,
        // and the marker alone reaches the server.
        b.dialogos.listasNomes.enqueue({ { { "MARIA", "GERAL" } }, false });
        b.cliente->acoes().Executar(AcaoOperador::ImportarListaNomes);
        QVERIFY(b.mostrou(QStringLiteral(": Importação de lista de nomes associados cancelada.")));
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
    }

    // The link drops while TForm9 is open: the write fails, no success line.
    void importarSemEscrita()
    {
        // Dialogs that break the link while the operator is choosing. Connected when the action
        // starts, the client passes its first check and must notice the loss when it comes to
        // write.
        struct DialogosQueDerrubam : DialogosRoteirizados {
            // Set only after the client exists, since the client's constructor needs the dialogs
            // first. It must be filled in before the import action runs.
            Cliente *cliente = nullptr;
            RespostaListaNomes pedirListaNomes() override
            {
                // The same call connects and disconnects; with the link already up, it takes it
                // down.
                cliente->conexao().ConectarDesconectar(); // the link goes down meanwhile
                return { { { "MARIA", "GERAL" } }, true };
            }
        };
        RelogioAjustavel relogio;
        DialogosQueDerrubam dialogos;
        ProcessosGravados processos;
        ServidorRoteirizado servidor;
        QTemporaryDir pasta;
        // Declared after everything it points to, so that it is destroyed first. The test builds
        // its own client because it has to put in these special dialogs.
        Cliente c({ &dialogos, &relogio, &processos }, ExecucaoTeste(pasta.path()));
        dialogos.cliente = &c;
        Ajustar(c, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ANA"); });
        Ajustar(c, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("3"); });
        Ajustar(c, [&](TConfiguracao &v) { v.host_ip = QStringLiteral("127.0.0.1"); });
        Ajustar(c, [&](TConfiguracao &v) { v.porta_tcp = servidor.porta(); });
        c.conexao().ConectarDesconectar();
        // The link must really be up here; otherwise the import would stop at its first check and
        // the dialog would not be reached.
        QTRY_VERIFY_WITH_TIMEOUT(c.transporte().ConectadoTcp(), 5000);
        c.acoes().Executar(AcaoOperador::ImportarListaNomes);
        // The message times come from the adjustable clock, so the full line, time included, can
        // be built and looked up.
        const QString hora = relogio.agora().toString(QStringLiteral("hh:mm:ss"));
        const QStringList linhas = c.mensagens().stringList();
        QVERIFY2(linhas.contains(hora + QStringLiteral(": É necessário conectar-se ao servidor primeiro.")),
            qPrintable(linhas.join('\n')));
        QVERIFY(!linhas.contains(
            hora + QStringLiteral(": Importação de lista de nomes associados efetuada com sucesso.")));
    }
};

// The sockets and timed waits run on a core application's event loop. No display is needed, as the
// dialogs are scripted.
QTEST_GUILESS_MAIN(TstImpressaoServidor)
#include "tst_impressaoservidor.moc"
