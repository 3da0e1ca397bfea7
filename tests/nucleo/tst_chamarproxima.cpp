/*
 * Presses the call-next command of a Cliente joined to a test server and compares what comes out:
 * the bytes or HTTP requests sent, the log entry, the rotation index and the messages shown. A
 * server case builds its own bench, lets preparar set the behaviour and connect, adjusts the
 * state, then calls ChamarProxima. Bytes arrive through the event loop, so expected ones are
 * waited for. Silence can't be waited for, so a marker is sent afterwards and must be all the
 * server got. The later cases check the list of calls made to this desk, with its file, and the
 * rule that enables the confirm button.
 */
#include "bancadaligacao.h"
#include "link/codec.h"
#include "link/receptormensagens.h"
#include "operations/chamador.h"

#include <QtTest>

using namespace quorvel;

namespace {
// A count, then code=name pairs split by a bar. The third service has a blank for its code, so a
// request that names services by code has to leave it out.
const QString Servicos = QStringLiteral("4|1=GERAL|2=PREFERENCIAL| =SEMCODIGO|3=CAIXA|");
// Same order as in Servicos. Rotation pointers and selections below are row numbers in this list,
// not codes: row 0 is GERAL with code 1, row 3 is CAIXA with code 3.
const QStringList Guiche { "GERAL", "PREFERENCIAL", "SEMCODIGO", "CAIXA" };

// Expected command for an ordinary press. The caller passes the services already tagged, so one
// command can carry several. A typed number or behaviour 4 adds further tags, and those tests
// spell out the whole text.
QByteArray prx(const char *gch, const QByteArray &atds)
{
    return QByteArray("<cmd><des>prx</des><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>") + gch + "</gch>"
        + atds + "</cmd>";
}
// Takes the value of one tag from the newest pending log entry, so call it right after the action
// under test.
QString campoLog(const Cliente &c, const char *tag)
{
    // last() must not be called on an empty list, hence the empty text when no entry is pending.
    return ExtrairTag(QLatin1String(tag),
        c.registro().LogPendente().isEmpty() ? QString() : c.registro().LogPendente().last());
}
} // namespace

class TstChamarProxima : public QObject {
    Q_OBJECT

    // A desk connected with the services above, behaviour `comportamento`.
    static bool preparar(BancadaLigacao &b, int comportamento)
    {
        // The behaviour is in place before the connection is made. Callers must check the returned
        // value, because a failed connection leaves nothing to test.
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.comportamento = qint8(comportamento); });
        b.setAtendimentosGuiche(Guiche);
        if (!b.conectarPronto(Servicos))
            return false;
        // Drops what the connection itself exchanged, so that later comparisons can demand the
        // exact bytes of the press.
        b.servidor->recebido.clear();
        // From here logNovo() counts the entries added by the test.
        b.marcarLog();
        return true;
    }

private slots:
    void comportamentos_data()
    {
        // In the rows, ponteiro is the rotation index before the press and ponteiroDepois the one
        // expected after it. atendimentoLog is the service text of the single log entry.
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<int>("ponteiro");
        QTest::addColumn<QList<int>>("selecionados");
        QTest::addColumn<bool>("naoExibirGuiche");
        QTest::addColumn<QByteArray>("enviado");
        QTest::addColumn<int>("ponteiroDepois");
        QTest::addColumn<QString>("atendimentoLog");

        // Row 3 is the last of four, so after sending code 3 the pointer goes to 0 instead of 4.
        QTest::newRow("0: ultimo volta ao primeiro")
            << 0 << 3 << QList<int> {} << false << prx("3", "<atd>3</atd>") << 0 << "CAIXA";
        // Row 1 sends code 2 and the pointer moves to row 2, even though the service there has no
        // code.
        QTest::newRow("0: segundo") << 0 << 1 << QList<int> {} << false << prx("3", "<atd>2</atd>") << 2
                                    << "PREFERENCIAL";
        // A pointer of -1 counts as row 0: code 1 is sent and the pointer ends at 1.
        QTest::newRow("0: ponteiro negativo")
            << 0 << -1 << QList<int> {} << false << prx("3", "<atd>1</atd>") << 1 << "GERAL";
        // Hiding the desk number is told to the server by the sign: desk 3 goes out as -3. The log
        // still holds 3.
        QTest::newRow("0: sem numero do guiche")
            << 0 << 0 << QList<int> {} << true << prx("-3", "<atd>1</atd>") << 1 << "GERAL";
        // Selected as 3 then 0, but sent in list order: code 1, then code 3. Two commands share
        // one log entry, which names the last service, and the pointer stays where it was.
        QTest::newRow("1: selecionados em ordem")
            << 1 << -1 << QList<int> { 3, 0 } << false << prx("3", "<atd>1</atd>") + prx("3", "<atd>3</atd>")
            << -1 << "CAIXA";
        // Nothing is sent, yet the press is logged with an empty service.
        QTest::newRow("1: nenhum selecionado")
            << 1 << -1 << QList<int> {} << false << QByteArray() << -1 << "";
        QTest::newRow("2: ponteiro parado")
            << 2 << 1 << QList<int> {} << false << prx("3", "<atd>2</atd>") << 1 << "PREFERENCIAL";
        // One command carries every service that has a code; row 2 is missing from both the
        // command and the log text.
        QTest::newRow("3: todos com codigo")
            << 3 << 2 << QList<int> {} << false << prx("3", "<atd>1</atd><atd>2</atd><atd>3</atd>") << 2
            << "GERAL,PREFERENCIAL,CAIXA";
        // This behaviour does not rotate, but a negative pointer is still brought up to 0.
        QTest::newRow("3: ponteiro negativo sem numero")
            << 3 << -1 << QList<int> {} << true << prx("-3", "<atd>1</atd><atd>2</atd><atd>3</atd>") << 0
            << "GERAL,PREFERENCIAL,CAIXA";
        // A value with no behaviour of its own sends nothing and moves nothing, but is logged like
        // the others.
        QTest::newRow("outro valor") << 7 << 0 << QList<int> {} << false << QByteArray() << 0 << "";
    }
    void comportamentos()
    {
        QFETCH(int, comportamento);
        QFETCH(int, ponteiro);
        QFETCH(QList<int>, selecionados);
        QFETCH(bool, naoExibirGuiche);
        QFETCH(QByteArray, enviado);
        QFETCH(int, ponteiroDepois);
        QFETCH(QString, atendimentoLog);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, comportamento));
        Ajustar(c, [&](TConfiguracao &v) { v.nao_exibir_numero_guiche = naoExibirGuiche; });
        c.atendimentosGuiche().ApontarRodizio(ponteiro);
        for (int linha : selecionados)
            c.atendimentosGuiche().selecao()->select(
                c.atendimentosGuiche().modelo()->index(linha, 0), QItemSelectionModel::Select);

        c.chamador().ChamarProxima();
        if (enviado.isEmpty()) {
            // The marker travels after anything the press may have sent, so finding it alone
            // proves that the press sent nothing.
            QVERIFY(enviarMarcador(b));
            QCOMPARE(b.servidor->recebido, Marcador);
        } else {
            QTRY_COMPARE(b.servidor->recebido, enviado);
        }
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), ponteiroDepois);
        // One entry per press, whether it sent two commands, one or none.
        QCOMPARE(b.logNovo().size(), 1);
        QCOMPARE(campoLog(c, "operacao"), QStringLiteral("chamar"));
        QCOMPARE(campoLog(c, "atendimento"), atendimentoLog);
        // The positive number is expected also in the rows that send -3.
        QCOMPARE(campoLog(c, "guiche"), QStringLiteral("3"));
        QCOMPARE(campoLog(c, "host"), QStringLiteral("127.0.0.1"));
        QVERIFY(!c.chamador().ChamouNumeroEspecifico);
        // The index kept is that of the service called, not of the next one. With behaviour 0 and
        // pointer 3 it is 3, while the rotation has already gone back to 0; a pointer of -1 gives
        // 0.
        if (comportamento == 0 || comportamento == 2 || comportamento == 3)
            QCOMPARE(c.chamador().IndiceAtendimento(), qMax(ponteiro, 0));
    }

    // In HTTP mode each press is one request (behaviour 1: one per selected
    // service), seen whole on the server's HTTP port.
    void formasHttp_data()
    {
        QTest::addColumn<int>("comportamento");
        QTest::addColumn<int>("ponteiro"); // the rotation pointer, or the service selected
        QTest::addColumn<QList<int>>("selecionados");
        QTest::addColumn<bool>("naoExibirGuiche");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QList<QByteArray>>("linhas");
        const auto linha = [](const QByteArray &parametros) {
            return "GET /quorvel?acao=prx&" + parametros + " HTTP/1.1";
        };
        // The tail shared by the rows. The desk text is percent-encoded as UTF-8, so Ê becomes
        // %C3%8A, and each parameter ends with an ampersand.
        const QByteArray resto = "txtgch=GUICH%C3%8A&ope=ANA&";
        QTest::newRow("0: proxima") << 0 << 1 << QList<int> {} << false << QString()
                                    << QList<QByteArray> { linha("atd=2&guiche=3&" + resto) };
        QTest::newRow("0: sem numero do guiche") << 0 << 0 << QList<int> {} << true << QString()
                                                 << QList<QByteArray> { linha("atd=1&guiche=-3&" + resto) };
        QTest::newRow("1: um pedido por atendimento")
            << 1 << -1 << QList<int> { 3, 0 } << false << QString()
            << QList<QByteArray> { linha("atd=1&guiche=3&" + resto), linha("atd=3&guiche=3&" + resto) };
        QTest::newRow("2: ponteiro parado") << 2 << 1 << QList<int> {} << false << QString()
                                            << QList<QByteArray> { linha("atd=2&guiche=3&" + resto) };
        // Several services go in one request by repeating the atd parameter; the one without a
        // code is left out here too.
        QTest::newRow("3: todos com codigo")
            << 3 << 2 << QList<int> {} << false << QString()
            << QList<QByteArray> { linha("atd=1&atd=2&atd=3&guiche=3&" + resto) };
        // The blanks around the number are trimmed and it goes last, as sen=15. Row 1 is given
        // here as the selected service, hence atd=2.
        QTest::newRow("numero digitado")
            << 2 << 1 << QList<int> {} << true << " 15 "
            << QList<QByteArray> { linha("atd=2&guiche=-3&" + resto + "sen=15&") };
        // The request names the service but carries no sen or id for the ticket, unlike the TCP
        // command of the same behaviour.
        QTest::newRow("4: a senha mais antiga")
            << 4 << 0 << QList<int> {} << false << QString()
            << QList<QByteArray> { linha("atd=1&guiche=3&" + resto + "rem=3&") };
    }
    void formasHttp()
    {
        QFETCH(int, comportamento);
        QFETCH(int, ponteiro);
        QFETCH(QList<int>, selecionados);
        QFETCH(bool, naoExibirGuiche);
        QFETCH(QString, digitado);
        QFETCH(QList<QByteArray>, linhas);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, comportamento));
        Ajustar(c, [&](TConfiguracao &v) { v.nao_exibir_numero_guiche = naoExibirGuiche; });
        // Behaviour 4 and a typed number take the service from the selection; the other rows take
        // it from the rotation or from the selected lines.
        if (comportamento == 4 || !digitado.isEmpty())
            c.chamador().SelecionarAtendimento(ponteiro);
        else
            c.atendimentosGuiche().ApontarRodizio(ponteiro);
        for (int l : selecionados)
            c.atendimentosGuiche().selecao()->select(
                c.atendimentosGuiche().modelo()->index(l, 0), QItemSelectionModel::Select);
        c.painel().setEditChamar(digitado);
        // Loaded for all rows, though the requests expected for behaviours 0 to 3 don't depend on
        // waiting tickets.
        const QStringList entradas { "0001|1|99999999080000|||", "0003|1|99999999075959|||" };
        c.espera().LinhasSenha().substituir(entradas, entradas);
        // Switched on after the TCP connection is up, so the marker at the end can still show that
        // TCP stayed silent.
        c.servidor().setModoHttp(true);
        b.servidor->http.linhas.clear();

        c.chamador().ChamarProxima();
        // Compared without waiting: the requests must have reached the server by the time
        // ChamarProxima returns.
        QCOMPARE(b.servidor->http.linhas, linhas);
        // One success message per request, so two for the behaviour 1 row.
        QCOMPARE(b.vezes(QStringLiteral(": Comando enviado com sucesso via HTTP.")), int(linhas.size()));
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador); // nothing by TCP
    }

    // Follows a typed number from the press to the server's answer: it is sent for the selected
    // service, and the mark it leaves decides what a "FILA LIMPA" answer does to the rotation.
    void numeroDigitado()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, 2));
        Ajustar(c, [&](TConfiguracao &v) { v.nao_exibir_numero_guiche = true; });
        c.chamador().SelecionarAtendimento(1);
        c.painel().setEditChamar(QStringLiteral(" 15 "));
        c.chamador().ChamarProxima();
        QTRY_COMPARE(b.servidor->recebido,
            QByteArray("<cmd><des>prx</des><sen>15</sen><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch>"
                       "<gch>-3</gch><atd>2</atd></cmd>"));
        QVERIFY(b.mostrou(QStringLiteral(": Comando enviado com sucesso (2).")));
        // The field is emptied once the number has gone out; a refused text stays, as the next
        // test shows.
        QVERIFY(c.painel().editChamar().isEmpty());
        QVERIFY(c.chamador().ChamouNumeroEspecifico);
        QCOMPARE(campoLog(c, "senha"), QStringLiteral("15"));
        QCOMPARE(campoLog(c, "atendimento"), QStringLiteral("PREFERENCIAL"));
        QCOMPARE(campoLog(c, "guiche"), QStringLiteral("3"));

        // The "FILA LIMPA" answer to a typed number leaves the rotation alone.
        c.atendimentosGuiche().ApontarRodizio(1);
        b.servidor->enviar(QByteArray("<cmd><des>FILA LIMPA</des><atd>2</atd><gch>3</gch></cmd>"));
        // Wait for the message first. The index is expected not to change, so checking it before
        // the answer had been handled would prove nothing.
        QTRY_VERIFY(b.mostrou(QStringLiteral(": FILA LIMPA (2)")));
        QCOMPARE(c.atendimentosGuiche().IndiceRodizio(), 1);
        // The next ordinary press clears the mark, and the rotation moves again.
        c.chamador().ChamarProxima();
        // Behaviour 2 leaves the pointer at 1 on the press itself, so the step from 1 to 2 below
        // comes from the answer alone.
        QVERIFY(!c.chamador().ChamouNumeroEspecifico);
        b.servidor->enviar(QByteArray("<cmd><des>FILA LIMPA</des><atd>2</atd><gch>3</gch></cmd>"));
        QTRY_COMPARE(c.atendimentosGuiche().IndiceRodizio(), 2);
    }

    // The typed text would close the sen tag and add a second des to the command. It must be
    // refused before anything is sent or logged.
    void numeroDigitadoComTagERecusado()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, 0));
        c.painel().setEditChamar(QStringLiteral("1</sen><des>off"));
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(
            QStringLiteral(": Texto inválido no campo Chamar número: o caractere < não é permitido.")));
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        QVERIFY(b.logNovo().isEmpty());
        QCOMPARE(c.painel().editChamar(), QStringLiteral("1</sen><des>off"));
    }

    void comportamento4ChamaAMaisAntiga()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, 4));
        c.chamador().SelecionarAtendimento(0);
        // Fields are number, service code, time key, name and one more. The selected service has
        // code 1, so 0002 is passed over despite its earlier 07:00:00. 0001 at 08:00:00 loses to
        // 0003 and 0004, which tie at 07:59:59. The key of 0005 has 12 digits instead of 14 and is
        // not chosen, although it ends in the lowest time.
        const QStringList entradas {
            "0001|1|99999999080000|||", // 08:00:00
            "0002|2|00000000070000|||", // another service
            "0003|1|99999999075959|MARIA|0", // 07:59:59
            "0004|1|11111111075959|||", // same key, later in the list: wins
            "0005|1|000000000800|||",
        };
        c.espera().LinhasSenha().substituir(entradas, entradas);
        c.chamador().ChamarProxima();
        // sen goes out empty and the ticket is identified by id. The log below still records its
        // number, 0004.
        QTRY_COMPARE(b.servidor->recebido,
            QByteArray("<cmd><des>prx</des><sen></sen><rem>3</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch>"
                       "<gch>3</gch><atd>1</atd><id>11111111075959</id><rtd>1</rtd></cmd>"));
        QCOMPARE(campoLog(c, "senha"), QStringLiteral("0004"));
        QCOMPARE(campoLog(c, "identidade"), QStringLiteral("11111111075959"));
        QCOMPARE(campoLog(c, "atendimento"), QStringLiteral("GERAL"));
    }

    void comportamento4SemSenhas()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, 4));
        // Row 3 is CAIXA, code 3, while the one waiting ticket is for service 1, so the queue
        // counts as empty for this press.
        c.chamador().SelecionarAtendimento(3);
        c.espera().LinhasSenha().substituir({ "0001" }, { "0001|1|00000000080000|||" });
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(QStringLiteral(": Não há senhas em espera.")));
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        QCOMPARE(b.logNovo().size(), 1); // the press is still logged
        QCOMPARE(campoLog(c, "atendimento"), QStringLiteral("CAIXA"));
        QVERIFY(campoLog(c, "senha").isEmpty());
    }

    // Goes through the conditions that stop a press, one at a time. Each step repairs the previous
    // cause first, so that the message seen belongs to the condition under test.
    void verificacoesAntesDeChamar()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        b.setAtendimentosGuiche(Guiche);
        // The bench is not connected yet. preparar comes afterwards and marks the log, so this
        // press is outside the counts below.
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(QStringLiteral(": É necessário conectar-se ao servidor primeiro.")));

        QVERIFY(preparar(b, 0));
        Ajustar(c, [&](TConfiguracao &v) { v.chamar_proximo_apos_confirmar = true; });
        // The entry has no con tag, meaning the ticket on this desk is not confirmed, and that
        // blocks the next call while the setting is on.
        c.chamadasNesteGuiche().inserirNoTopo(QStringLiteral("<sen>1</sen>"), QStringLiteral("1"));
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(QStringLiteral(
            ": É necessário confirmar o atendimento da senha atual antes de chamar a próxima.")));
        c.chamadasNesteGuiche().substituirEntrada(0, QStringLiteral("<sen>1</sen><con>ABC</con>"));
        c.chamador().ChamarProxima();
        // Exactly one command: the press refused just before must have sent nothing.
        QTRY_COMPARE(b.servidor->recebido, prx("3", "<atd>1</atd>"));
        QCOMPARE(b.logNovo().size(), 1);

        b.servidor->recebido.clear();
        // The list has rows 0 to 3. The failed lookup must end in a message, with no new log
        // entry.
        c.atendimentosGuiche().ApontarRodizio(9); // outside the list
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(QStringLiteral(": Exceção no comando chamar.")));
        QCOMPARE(b.logNovo().size(), 1);

        Ajustar(c, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ANA</ope><gch>9"); });
        // Back inside the list, so that the operator's name is what stops this press.
        c.atendimentosGuiche().ApontarRodizio(0);
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(
            QStringLiteral(": Texto inválido no campo Nome do operador: o caractere < não é permitido.")));
        QCOMPARE(b.logNovo().size(), 1);
        Ajustar(c, [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ANA"); });

        b.setAtendimentosGuiche({});
        c.chamador().ChamarProxima();
        QVERIFY(b.mostrou(QStringLiteral(": Selecione um ou mais atendimentos para chamar.")));
        // recebido was cleared before the three refused presses, so the marker alone covers all of
        // them.
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        QCOMPARE(b.logNovo().size(), 1);
    }

    // Two calls announced by the server for this desk must end up in the list, the panel texts,
    // the log and the file on disk.
    void chamadaAnunciadaParaEsteGuiche()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.exibir_nome_associado_neste_guiche = true; });
        QVERIFY(preparar(b, 0));
        c.painel().setEditConfirmacao(QStringLiteral("CODIGO"));
        // Both commands arrive in one write, so the receiver has to split them and handle them in
        // order.
        b.servidor->enviar(
            QByteArray("<cmd><des>chm</des><sen>0012</sen><gch>3</gch><txt_gch>GUICHÊ</txt_gch>"
                       "<atd>PREFERENCIAL</atd><cod_atd>2</cod_atd><id>I9</id><nme>MARIA</nme></cmd>"
                       "<cmd><des>chm</des><sen>0013</sen><gch>3</gch><txt_gch>GUICHÊ</txt_gch>"
                       "<atd>GERAL</atd><cod_atd>1</cod_atd><id>I10</id><nme> </nme></cmd>"));
        QTRY_COMPARE(c.chamadasNesteGuiche().count(), 2);
        // Newest first. The first call shows its name, MARIA, in place of the number; the second
        // has a blank name and falls back to 0013.
        QCOMPARE(c.chamadasNesteGuiche().legendas(), QStringList({ "0013", "MARIA" }));
        // The stored entry leaves out des and the desk tags, since the list belongs to one desk.
        QCOMPARE(c.chamadasNesteGuiche().entrada(1),
            QStringLiteral("<sen>0012</sen><atd>PREFERENCIAL</atd><cod_atd>2</cod_atd><id>I9</id>"
                           "<nme>MARIA</nme>"));
        QCOMPARE(c.chamadasNesteGuiche().indiceAtual(), 0);
        QCOMPARE(c.painel().dicaNesteGuiche(), QStringLiteral("0013, GERAL, I10"));
        QCOMPARE(c.painel().dicaConfirmarAtendimento(),
            QStringLiteral("Confirmar atendimento da senha 0013 neste guichê"));
        QCOMPARE(c.painel().indiceConfirmarAtendimento(), 0);
        // The code typed before the calls arrived must not be left over for a newly called ticket.
        QVERIFY(c.painel().editConfirmacao().isEmpty());
        QCOMPARE(b.logNovo().size(), 2);
        QCOMPARE(campoLog(c, "operacao"), QStringLiteral("chamado"));
        QCOMPARE(campoLog(c, "senha"), QStringLiteral("0013"));
        QCOMPARE(campoLog(c, "identidade"), QStringLiteral("I10"));
        QCOMPARE(campoLog(c, "atendimento"), QStringLiteral("GERAL"));
        QFile sto(c.chamador().ArquivoChamadas());
        QVERIFY(sto.open(QIODevice::ReadOnly));
        // One line per call, newest first: sng wraps the entry and cng its caption, so both can be
        // read back without working out the caption again.
        QCOMPARE(QString::fromUtf8(sto.readAll()),
            QStringLiteral("<sng><sen>0013</sen><atd>GERAL</atd><cod_atd>1</cod_atd><id>I10</id><nme> </nme>"
                           "</sng><cng>0013</cng>\n<sng><sen>0012</sen><atd>PREFERENCIAL</atd><cod_atd>2"
                           "</cod_atd><id>I9</id><nme>MARIA</nme></sng><cng>MARIA</cng>\n"));
    }

    void arquivoDeChamadas_data()
    {
        QTest::addColumn<QStringList>("entradas");
        QTest::addColumn<QStringList>("legendas");
        QTest::newRow("vazia") << QStringList {} << QStringList {};
        QTest::newRow("uma") << QStringList { ListaChamadasGuiche::MontarEntrada("1", "GERAL", "1", "X", "") }
                             << QStringList { "1" };
        // The confirmation tags are added at the end of an entry, and the accents check that
        // saving and loading use the same encoding.
        QTest::newRow("confirmada e acentos")
            << QStringList { ListaChamadasGuiche::MontarEntrada("2", "AÇÃO", "4", "Y", "JOSÉ")
                       + "<con>ABCD</con><dtcon>01/02/2026 10:00</dtcon>",
                   ListaChamadasGuiche::MontarEntrada("1", "GERAL", "1", "X", "") }
            << QStringList { "JOSÉ", "1" };
        // Empty entries and an empty caption are still rows; loading must not drop them, or the
        // two lists would shift against each other.
        QTest::newRow("campos vazios") << QStringList { "", "" } << QStringList { "", "b" };
    }
    void arquivoDeChamadas()
    {
        QFETCH(QStringList, entradas);
        QFETCH(QStringList, legendas);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("QuorvelCli.sto"));
        ListaChamadasGuiche lista;
        // Insertion is at the top, so going backwards leaves the list in the order of the data
        // row.
        for (qsizetype i = entradas.size() - 1; i >= 0; --i)
            lista.inserirNoTopo(entradas.at(i), legendas.at(i));
        QVERIFY(lista.Salvar(arquivo));
        ListaChamadasGuiche lida;
        // A row that must vanish: loading replaces the contents instead of adding to them.
        lida.inserirNoTopo(QStringLiteral("antiga"), QStringLiteral("antiga"));
        lida.Carregar(arquivo);
        QCOMPARE(lida.entradas(), entradas);
        QCOMPARE(lida.legendas(), legendas);
        // Loading selects the newest call, or nothing when the list is empty.
        QCOMPARE(lida.indiceAtual(), entradas.isEmpty() ? -1 : 0);
        QCOMPARE(lida.rowCount(), int(entradas.size()));
        if (!legendas.isEmpty())
            QCOMPARE(lida.data(lida.index(0)).toString(), legendas.first());
    }

    void arquivoDeChamadasComOutrasQuebrasDeLinha()
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("QuorvelCli.sto"));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Records end in CRLF, in a lone CR and, for the last one, in nothing at all, without even
        // the closing cng tag. All three must load.
        f.write("<sng>a</sng><cng>A</cng>\r\n<sng>b</sng><cng>B</cng>\r<sng>c</sng><cng>C");
        f.close();
        ListaChamadasGuiche lista;
        lista.Carregar(arquivo);
        QCOMPARE(lista.entradas(), QStringList({ "a", "b", "c" }));
        QCOMPARE(lista.legendas(), QStringList({ "A", "B", "C" }));
        // A missing file empties the list loaded just before instead of leaving its old rows.
        lista.Carregar(pasta.filePath(QStringLiteral("nao-existe.sto")));
        QCOMPARE(lista.count(), 0);
        QCOMPARE(lista.indiceAtual(), -1);
    }

    void removerMantemLegendasParalelas()
    {
        ListaChamadasGuiche lista;
        lista.inserirNoTopo(QStringLiteral("<sen>1</sen>"), QStringLiteral("1"));
        lista.inserirNoTopo(QStringLiteral("<sen>2</sen>"), QStringLiteral("2"));
        lista.inserirNoTopo(QStringLiteral("<sen>3</sen>"), QStringLiteral("3"));
        // The list is now 3, 2, 1, so index 2 is the call with caption 1.
        lista.setIndiceAtual(2);
        // Removing a row above the current one moves the index from 2 to 1, so it still points at
        // the same call.
        lista.remover(1);
        QCOMPARE(lista.legendas(), QStringList({ "3", "1" }));
        QCOMPARE(lista.entradas(), QStringList({ "<sen>3</sen>", "<sen>1</sen>" }));
        QCOMPARE(lista.indiceAtual(), 1);
        // This time the current row itself goes. No neighbour takes its place: the index becomes
        // -1 although one row is left.
        lista.remover(1);
        QCOMPARE(lista.indiceAtual(), -1);
        QVERIFY(!ListaChamadasGuiche::Confirmada(lista.entrada(0)));
        // The closing tag is enough for an entry to count as confirmed.
        QVERIFY(ListaChamadasGuiche::Confirmada(QStringLiteral("<sen>1</sen></con>")));
    }

    void editChamarComConfirmarDesconectado()
    {
        BancadaLigacao b;
        EstadoPainel &p = b.cliente->painel();
        p.setEditChamar(QStringLiteral("5"));
        QVERIFY(!p.confirmarAtendimentoHabilitado()); // rule off: unchanged
        // With the rule on, a number in the field enables confirming without a connection. The
        // state is checked after each new text; blanks alone don't count as a number.
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.confirmar_desconectado = true; });
        p.setEditChamar(QStringLiteral("  "));
        QVERIFY(!p.confirmarAtendimentoHabilitado());
        p.setEditChamar(QStringLiteral(" 12"));
        QVERIFY(p.confirmarAtendimentoHabilitado());
        p.setEditChamar({});
        QVERIFY(!p.confirmarAtendimentoHabilitado());
        // Longer text is cut to the limit instead of being refused.
        p.setEditChamar(QString(30, QLatin1Char('9')));
        QCOMPARE(p.editChamar().size(), EstadoPainel::TamanhoEditChamar);
    }
};

// A QCoreApplication is enough here: sockets, item models and selections need an event loop but no
// display.
QTEST_GUILESS_MAIN(TstChamarProxima)
#include "tst_chamarproxima.moc"
