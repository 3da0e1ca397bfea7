// The operations on calls and waiting tickets through the one entry point:
// what the operator is asked, what the server receives, the log and the
// desk call list with its store, by connection, mode and password setting.
#include "bancadaligacao.h"
#include "link/codec.h"
#include "link/tatendimento.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/pedidossenha.h"
#include "operations/senhaacesso.h"
#include "operations/senhaescolhida.h"
#include "state/estadoservidor.h"

#include <QFile>
#include <QtTest>

using namespace quorvel;

// QTest columns hold their values as QVariant, so PedidoServidor has to be a metatype before
// pedidos_data uses it. The macro must stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(quorvel::PedidoServidor)

namespace {

const QString Senha = QStringLiteral("abc");
// Linha0 and Linha1 share this identity, and that is what makes them two queues of one ticket;
// Linha2 has another.
const QString Id1 = QStringLiteral("202612140900000001");
// Two queues of one named ticket, and a ticket without a name.
const QString Linha0 = QStringLiteral("G001|1|") + Id1 + QStringLiteral("|MARIA||GERAL|MARIA");
// Fields run ticket, service code, identity, name, a blank one here, service and label. Code 2 in
// this line is the value the special call sends as rtd.
const QString Linha1 = QStringLiteral("P001|2|") + Id1 + QStringLiteral("|MARIA||PREFERENCIAL|MARIA");
const QString Linha2 = QStringLiteral("G002|1|202612140901000002|||GERAL|");
// The leading ": " belongs to the message as listed; the dialog shows the text without those two
// characters, hence the mid(2) in operacoes().
const QString Conectar = QStringLiteral(": É necessário conectar-se ao servidor primeiro.");

// Quotes each line and joins them with commas: A and B give <l>"A","B"</l>. Nothing is escaped, so
// a line passed in must not hold a double quote.
QString listaTcp(const QStringList &linhas)
{
    QStringList entre;
    for (const QString &l : linhas)
        entre << QLatin1Char('"') + l + QLatin1Char('"');
    return QStringLiteral("<l>") + entre.join(QLatin1Char(',')) + QStringLiteral("</l>");
}

// The two HTTP values both switch HTTP mode on and differ in whether the TCP link is also up. With
// it, operations that have no HTTP form still have a way out.
enum class Ligacao { Nenhuma, Tcp, HttpComTcp, HttpSemTcp };
// Qualquer operations count as connected in HTTP mode even without TCP; Tcp operations need the
// TCP link whatever the mode.
enum class Via { Qualquer, Tcp };

// One operation as the desk's operator sees it.
struct Operacao {
    // First part of the test row name, so it has to differ from the other entries to keep row
    // names distinct.
    const char *nome;
    AcaoOperador acao;
    // The setting that lets it run without the password (null: none), and
    // whether it asks at all.
    bool TConfiguracao::*pular;
    // True when the operation asks for the password if the server has one. The option in pular,
    // where there is one, lifts that.
    bool guardada;
    Via via;
    bool dialogoConexao; // a dialog besides the message when not connected
    // True when HTTP mode replaces the TCP command with the request in linhaHttp. When false, the
    // command stays on TCP even with HTTP mode on.
    bool formaHttp;
    // The exact bytes expected over TCP, compared whole, so tag order and UTF-8 encoding count.
    QByteArray enviado;
    QStringList perguntas;
    QStringList registros; // operation words, in order
    // The request line the HTTP form reaches the server's HTTP port with.
    QByteArray linhaHttp = {};
};

// Builds the expected call command for ticket G001 at desk 3. rem and rtd are what tell the forms
// of call apart: prx("3", "2") carries <rem>3</rem> and ends in <rtd>2</rtd></cmd>.
QByteArray prx(const char *rem, const char *rtd)
{
    QByteArray c = QByteArray("<cmd><des>prx</des><sen></sen><rem>") + rem
        + "</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch><gch>3</gch><atd>GERAL</atd><id>" + Id1.toLatin1()
        + "</id>";
    // A null rtd leaves the tag out, while an empty string would still write <rtd></rtd>. The two
    // are different commands, as the "especial sem filas" row of pedidos_data shows.
    if (rtd)
        c += QByteArray("<rtd>") + rtd + "</rtd>";
    return c + "</cmd>";
}

// Recorded questions have the form title, bar, text; this is the title part shared by all the
// expected ones.
const QString Atencao = QStringLiteral("Atenção|");

// Rows of operacoes() store an index into this list, so the data function and the test must see
// the same order. The function-local static gives both the one list, built on first use.
const QList<Operacao> &Operacoes()
{
    // Entries follow the member order of Operacao, and those without an HTTP form leave linhaHttp
    // empty. "chamar senha" and "duplo clique" send the same TCP command but different HTTP
    // requests: the first names the ticket in sen, the second gives the service in rtd. Ê goes out
    // as its UTF-8 bytes over TCP and as %C3%8A in a request line.
    static const QList<Operacao> lista {
        { "chamar senha", AcaoOperador::ChamarSenha, &TConfiguracao::chamar_senha_fora_ordem, true,
            Via::Qualquer, false, true, prx("3", "GERAL"), {}, { "chamar" },
            "GET /quorvel?acao=prx&atd=1&guiche=3&sen=G001&id=" + Id1.toLatin1()
                + "&rem=3&txtgch=GUICH%C3%8A&ope=ANA& HTTP/1.1" },
        { "duplo clique", AcaoOperador::ChamarSenhaDireto, &TConfiguracao::chamar_senha_fora_ordem, true,
            Via::Qualquer, true, true, prx("3", "GERAL"), { Atencao + "Deseja chamar a senha G001?" },
            { "chamar direto", "chamar" },
            "GET /quorvel?acao=prx&atd=1&guiche=3&txtgch=GUICH%C3%8A&rtd=GERAL&id=" + Id1.toLatin1()
                + "&rem=3& HTTP/1.1" },
        { "sem retirar", AcaoOperador::ChamarSenhaSemRetirarFila, nullptr, false, Via::Tcp, true, false,
            prx("0", nullptr), {}, { "chamar sem retirar da fila" } },
        { "retirar", AcaoOperador::ChamarSenhaRetirarFila, nullptr, false, Via::Tcp, true, false,
            prx("2", nullptr),
            { Atencao + "Deseja chamar a senha G001 e removê-la das outras filas de atendimento?" },
            { "chamar e retirar da fila" } },
        { "especial", AcaoOperador::ChamarSenhaEspecial, nullptr, false, Via::Tcp, true, false, prx("3", "2"),
            {}, { "chamar especial" } },
        { "repetir", AcaoOperador::RepetirChamada, nullptr, false, Via::Qualquer, true, true,
            "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><txt_gch>GUICHÊ</txt_gch><atd>GERAL</atd></cmd>",
            {}, {}, "GET /quorvel?acao=rep&atd=GERAL&guiche=3&txtgch=GUICH%C3%8A&ope=ANA& HTTP/1.1" },
        { "repetir chamada", AcaoOperador::RepetirChamadaNesteGuiche, nullptr, false, Via::Qualquer, true,
            true,
            "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><txt_gch>GUICHÊ</txt_gch><id>ID9</id><atd>GERAL</"
            "atd>"
            "</cmd>",
            {}, { "repetir" },
            "GET /quorvel?acao=rep&atd=1&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&id=ID9& HTTP/1.1" },
        { "reiniciar um", AcaoOperador::ReiniciarContador, nullptr, true, Via::Tcp, true, false,
            "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>GERAL</atd><sen> 7</sen></cmd>",
            { Atencao + "Deseja reinicializar o contador (GERAL)?" }, { "reinicia contador" } },
        { "reiniciar todos", AcaoOperador::ReiniciarContadores, nullptr, true, Via::Tcp, true, false,
            "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>1</atd><atd>2</atd><sen></sen></cmd>",
            { Atencao + "Deseja reinicializar o contador para todos os atendimentos?" },
            { "reinicia contador" } },
        { "ultimo numero", AcaoOperador::UltimoNumero, nullptr, false, Via::Tcp, true, false, "QV@CMD;CST;3;",
            {}, {} },
        { "ausente", AcaoOperador::InformarAusente, nullptr, false, Via::Qualquer, true, true,
            "<cmd><des>aus</des><ope>ANA</ope><gch>3</gch><sen>G009</sen><id>ID9</id><cod_atd>1</cod_atd>"
            "<atd>GERAL</atd></cmd>",
            { Atencao + "Deseja informar a senha G009 como ausente?" }, { "ausente" },
            "GET /quorvel?acao=aus&atd=1&guiche=3&txtgch=GUICH%C3%8A&ope=ANA&id=ID9&sen=G009& HTTP/1.1" },
        { "alterar atendimento", AcaoOperador::AlterarAtendimento, &TConfiguracao::associar_nome_senha, true,
            Via::Tcp, true, false,
            "<cmd><des>alt</des><ope>ANA</ope><gch>3</gch><sen>G001</sen><id>" + Id1.toLatin1()
                + "</id><cod_atd>2</cod_atd><atd>PREFERENCIAL</atd></cmd>",
            {}, { "alterado atendimento" } },
        { "excluir", AcaoOperador::ExcluirSenha, &TConfiguracao::permitir_excluir_senha, true, Via::Tcp, true,
            false, "QV@CMD;DEL;3;G001;1;" + Id1.toLatin1() + ";MARIA;<ope>ANA</ope>%FDM%",
            { Atencao + "Deseja excluir a senha G001 da fila de atendimento?" }, { "exclusao" } },
        { "associar", AcaoOperador::AssociarNomeSenha, &TConfiguracao::associar_nome_senha, true, Via::Tcp,
            false, false, "QV@CMD;ASC;3;G001;1;" + Id1.toLatin1() + ";JOSE SILVA;<ope>ANA</ope>%FDM%", {},
            { "associacao" } },
    };
    return lista;
}

// The password setting of a case.
enum class Senhas { Certa, Errada, Opcao, Nenhuma };

} // namespace

// Each test builds its own BancadaLigacao, brings it to a known state with preparar(), runs one
// AcaoOperador through acoes().Executar() and then compares bytes received, questions asked,
// messages and log records. The class keeps no members, so no case depends on another.
// legendaEspecial() and pedidos() need no bench: they check the label and the request builders
// directly.
class TstOperacoesSenha : public QObject {
    Q_OBJECT

    // Desk 3 with services GERAL (1) and PREFERENCIAL (2), GERAL selected,
    // the waiting list above with row 0 selected, one desk call (G009) and
    // the dialogs answering Yes.
    static bool preparar(BancadaLigacao &b, Ligacao ligacao)
    {
        // Failures come back as false because QVERIFY expands to a plain return, which a bool
        // function cannot contain. Callers therefore wrap the call in QVERIFY.
        Cliente &c = *b.cliente;
        b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
        if (ligacao == Ligacao::Tcp || ligacao == Ligacao::HttpComTcp) {
            // HttpComTcp connects here like plain TCP and gets HTTP mode only further down, once
            // the link is up.
            if (!b.conectarPronto())
                return false;
        } else {
            // Without a link no server announces its services, so they are set by hand as
            // code=name. Code 1 must be GERAL and 2 PREFERENCIAL to agree with the waiting list.
            c.servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
        }
        // The list is handed straight to the client rather than sent by the server, so that the
        // unconnected cases have the same tickets to act on.
        c.espera().ReceberEsperaTcp(listaTcp({ Linha0, Linha1, Linha2 }));
        // Stops here if the rows are not shown as given, since selecting row 0 would then pick
        // some other ticket and every expected command would be off.
        if (c.espera().SenhasExibidas() != QStringList({ Linha0, Linha1, Linha2 }))
            return false;
        // setCurrentIndex with ClearAndSelect moves both the current row and the selection, so the
        // two agree whichever one an operation reads.
        c.espera().SelecaoSenha().setCurrentIndex(
            c.espera().LinhasSenha().index(0), QItemSelectionModel::ClearAndSelect);
        c.atendimentosGuiche().Selecionar(0);
        // Supplies G009 and ID9, the values the repeat and absence commands are expected to quote.
        c.chamador().InserirChamadaNesteGuiche("G009", "GERAL", "1", "ID9", "");
        // The leading space is deliberate data: the reset command must carry it unchanged, as
        // <sen> 7</sen>.
        c.painel().setEditChamar(QStringLiteral(" 7"));
        if (ligacao == Ligacao::HttpComTcp || ligacao == Ligacao::HttpSemTcp)
            c.servidor().setModoHttp(true);
        // One listed operation asks at most one question and ausente() runs its operation at most
        // twice, so three Yes answers are enough for each test.
        for (int i = 0; i < 3; ++i)
            b.dialogos.respostasSimNao.enqueue(true);
        // Accepts the dialog with position 0 of the queues offered. For G001 the only other queue
        // is Linha1, code 2, which is why the expected command has <rtd>2</rtd>.
        b.dialogos.escolhasEspeciais.enqueue({ true, { 0 } });
        // Accepts position 1 of the services, PREFERENCIAL, so the change command carries code 2.
        b.dialogos.escolhasAtendimento.enqueue({ true, 1 });
        b.dialogos.nomesAssociados.enqueue({ true, QStringLiteral("JOSE SILVA") });
        // Connecting leaves traffic behind. Clearing both records and marking the log must come
        // last, so that the comparisons see the operation alone.
        b.servidor->recebido.clear();
        b.servidor->http.linhas.clear();
        b.marcarLog();
        return true;
    }

    // Whatever the operation wrote arrived before the marker.
    static QByteArray recebidoAteMarcador(BancadaLigacao &b)
    {
        // Without the TCP link no marker could ever arrive, so what has been recorded so far is
        // returned at once.
        if (!b.cliente->transporte().ConectadoTcp())
            return b.servidor->recebido;
        // The qualification is needed: the bare name would find this member function first and
        // call itself without end.
        return quorvel::recebidoAteMarcador(b);
    }

    // Gives the operation word of each log record written since marcarLog(), in order, so a
    // comparison catches missing, extra and swapped records alike.
    static QStringList operacoesLog(const BancadaLigacao &b)
    {
        QStringList r;
        for (const QString &reg : b.logNovo())
            r << ExtrairTag(QStringLiteral("operacao"), reg);
        return r;
    }

private slots:
    void operacoes_data()
    {
        // The enums travel as int, which QTest can store without a metatype declaration, and are
        // cast back in operacoes().
        QTest::addColumn<int>("operacao");
        QTest::addColumn<int>("ligacao");
        QTest::addColumn<int>("senhas");
        const std::pair<Ligacao, const char *> ligacoes[]
            = { { Ligacao::Tcp, "tcp" }, { Ligacao::Nenhuma, "desconectado" },
                  { Ligacao::HttpComTcp, "http+tcp" }, { Ligacao::HttpSemTcp, "http sem tcp" } };
        const std::pair<Senhas, const char *> senhas[]
            = { { Senhas::Certa, "senha certa" }, { Senhas::Errada, "senha errada" },
                  { Senhas::Opcao, "opcao sem senha" }, { Senhas::Nenhuma, "sem senha no servidor" } };
        // Each operation gives seven rows: four password cases over TCP and one for each of the
        // three other links. With 14 operations that makes 98 rows.
        for (int i = 0; i < Operacoes().size(); ++i) {
            for (const auto &[ligacao, nomeLigacao] : ligacoes) {
                for (const auto &[senha, nomeSenha] : senhas) {
                    // Every password case over TCP; the other links without a password.
                    if (ligacao != Ligacao::Tcp && senha != Senhas::Nenhuma)
                        continue;
                    QTest::addRow("%s, %s, %s", Operacoes().at(i).nome, nomeLigacao, nomeSenha)
                        << i << int(ligacao) << int(senha);
                }
            }
        }
    }
    void operacoes()
    {
        QFETCH(int, operacao);
        QFETCH(int, ligacao);
        QFETCH(int, senhas);
        const Operacao &op = Operacoes().at(operacao);
        const Ligacao lig = Ligacao(ligacao);
        const Senhas s = Senhas(senhas);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, lig));
        // pular is a pointer to a member, so v.*op.pular reaches whichever option the operation
        // names. It is set to false as well as true, which keeps the result independent of the
        // option's default.
        if (op.pular)
            Ajustar(c, [&](TConfiguracao &v) { v.*op.pular = s == Senhas::Opcao; });
        // "<>" stands for a server without a password here; the other cases get the digest of
        // "abc".
        c.servidor().setHashSenhaAcesso(
            s == Senhas::Nenhuma ? QStringLiteral("<>") : DigestoSenhaAcesso(Senha));
        // The typed password is queued even for operations that should not ask. Whether it was
        // really asked for is told by senhasPedidas below.
        if (s != Senhas::Nenhuma)
            b.dialogos.senhas.enqueue({ s == Senhas::Errada ? QStringLiteral("xyz") : Senha, true });

        c.acoes().Executar(op.acao);

        // In the Opcao case "excluir" has its option on and does not ask, while "reiniciar um" has
        // a null pular and asks even so. With no password on the server nothing asks.
        const bool pedeSenha = op.guardada && s != Senhas::Nenhuma && !(op.pular && s == Senhas::Opcao);
        QCOMPARE(b.dialogos.senhasPedidas, pedeSenha ? 1 : 0);
        // With HTTP mode and no TCP, "repetir" counts as connected but "excluir", being Via::Tcp,
        // does not.
        const bool conectado = lig == Ligacao::Tcp || lig == Ligacao::HttpComTcp
            || (lig == Ligacao::HttpSemTcp && op.via == Via::Qualquer);
        // The operation goes through only when it has a link and was not stopped by a wrong
        // password. An unguarded operation such as "repetir" goes through even in the Errada case,
        // since it never asks.
        const bool segue = conectado && !(pedeSenha && s == Senhas::Errada);
        // With both links up the HTTP form wins where there is one: "repetir" leaves the TCP side
        // empty, "excluir" is still sent there.
        const bool porTcp = lig == Ligacao::Tcp || (lig == Ligacao::HttpComTcp && !op.formaHttp);

        // An operation that is stopped or goes by HTTP must leave nothing at all on TCP, so the
        // empty array is compared too rather than skipped.
        QCOMPARE(recebidoAteMarcador(b), segue && porTcp ? op.enviado : QByteArray());
        // The HTTP form, whole, on the server's HTTP port; nothing else went there.
        const bool porHttp
            = segue && op.formaHttp && (lig == Ligacao::HttpComTcp || lig == Ligacao::HttpSemTcp);
        // Comparing the whole list also catches a request sent twice, or one made by an operation
        // that should not have used HTTP.
        QCOMPARE(b.servidor->http.linhas, porHttp ? QList<QByteArray> { op.linhaHttp } : QList<QByteArray>());
        if (porHttp)
            QCOMPARE(b.vezes(QStringLiteral(": Comando enviado com sucesso via HTTP.")), 1);
        // The confirmation question comes after the password and connection checks: "excluir" with
        // a wrong password, or without a link, must not ask whether to delete.
        QCOMPARE(b.dialogos.perguntas, segue ? op.perguntas : QStringList());
        if (!segue) { // nor any dialog of choice
            QCOMPARE(b.dialogos.associacoes, QStringList());
            QCOMPARE(b.dialogos.chamadasEspeciais, QStringList());
            QCOMPARE(b.dialogos.alteracoesAtendimento, QStringList());
        }
        // Order matters for "duplo clique", which is expected to write "chamar direto" first and
        // "chamar" after it.
        QCOMPARE(operacoesLog(b), segue ? op.registros : QStringList());
        if (!conectado && !(pedeSenha && s == Senhas::Errada)) {
            QCOMPARE(b.vezes(Conectar), 1);
            // Operations with dialogoConexao false, such as "chamar senha" and "associar", put the
            // message in the list only and must open no warning.
            QCOMPARE(b.dialogos.avisos, op.dialogoConexao ? QStringList { Conectar.mid(2) } : QStringList());
        } else if (segue && lig == Ligacao::HttpSemTcp && !op.formaHttp) {
            // Logged, then refused by the link: no TCP form without the TCP link.
            QCOMPARE(b.vezes(Conectar), 1);
            QCOMPARE(b.dialogos.avisos, QStringList());
        } else {
            // A wrong password over TCP lands here too: the link is up, so the connection message
            // would be misleading and must not appear.
            QCOMPARE(b.vezes(Conectar), 0);
            QCOMPARE(b.dialogos.avisos, QStringList());
        }
        // Each record has to name the desk and the operator. For operations that write no record
        // the loop has nothing to check, and the comparison of operacoesLog() covers them.
        for (const QString &reg : b.logNovo()) {
            QCOMPARE(ExtrairTag(QStringLiteral("guiche"), reg), QStringLiteral("3"));
            QCOMPARE(ExtrairTag(QStringLiteral("operador"), reg), QStringLiteral("ANA"));
        }
    }

    // Absent: the entry leaves the list (and the store), and the "ausente"
    // record is written, only when the server got the notice; a call
    // announced during the question moves it down.
    void ausente_data()
    {
        QTest::addColumn<int>("ligacao");
        QTest::addColumn<bool>("chmDuranteDialogo");
        QTest::addColumn<bool>("removidaAntes");
        QTest::addColumn<QStringList>("legendasDepois");
        QTest::addColumn<bool>("avisoMantida");
        QTest::addColumn<bool>("httpResponde");
        QTest::newRow("tcp") << int(Ligacao::Tcp) << false << false << QStringList {} << false << true;
        // G010 arrives while the question is open and takes row 0, so G009 moves to row 1.
        // Removing by the position held before the question would drop G010; the expected list
        // keeps it.
        QTest::newRow("chm durante a pergunta")
            << int(Ligacao::Tcp) << true << false << QStringList { "G010" } << false << true;
        // The entry is already gone when the answer comes. The notice is still sent and logged,
        // and no message about a kept entry appears.
        QTest::newRow("entrada sumiu durante a pergunta")
            << int(Ligacao::Tcp) << false << true << QStringList {} << false << true;
        // The port closes the connection without a reply, so the notice counts as not received:
        // G009 stays in the list and the operator is told.
        QTest::newRow("http sem resposta")
            << int(Ligacao::HttpSemTcp) << false << false << QStringList { "G009" } << true << false;
        QTest::newRow("http aceito") << int(Ligacao::HttpSemTcp) << false << false << QStringList {} << false
                                     << true;
    }
    void ausente()
    {
        QFETCH(int, ligacao);
        QFETCH(bool, chmDuranteDialogo);
        QFETCH(bool, removidaAntes);
        QFETCH(QStringList, legendasDepois);
        QFETCH(bool, avisoMantida);
        QFETCH(bool, httpResponde);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao(ligacao)));
        b.servidor->http.fecharSemResposta = !httpResponde;
        // Runs while the question is open, which places the change between the choice of the call
        // and its removal. That is the window the data rows differ in.
        b.dialogos.duranteDialogo = [&] {
            if (chmDuranteDialogo) {
                b.servidor->enviar(QByteArray("<cmd><des>chm</des><sen>G010</sen><gch>3</gch><atd>GERAL</atd>"
                                              "<cod_atd>1</cod_atd><id>ID10</id><nme></nme><txt_gch>GUICHÊ"
                                              "</txt_gch></cmd>"));
                // Waits with the event loop running, so that the client can read the socket inside
                // the dialog. A failing QVERIFY leaves only this lambda: the test is marked as
                // failed but the operation carries on.
                QVERIFY(QTest::qWaitFor([&] { return c.chamadasNesteGuiche().count() == 2; }, 5000));
            }
            if (removidaAntes)
                c.chamadasNesteGuiche().remover(0);
        };
        c.acoes().Executar(AcaoOperador::InformarAusente);
        QCOMPARE(c.chamadasNesteGuiche().legendas(), legendasDepois);
        QCOMPARE(
            b.mostrou(QStringLiteral(": A senha G009 continua na lista deste guichê: o servidor não recebeu "
                                     "o aviso de ausência.")),
            avisoMantida);
        // The notice reached the HTTP port (a connection closed unanswered is
        // tried again by the HTTP stack).
        if (Ligacao(ligacao) == Ligacao::HttpSemTcp && httpResponde)
            QCOMPARE(b.servidor->http.linhasDe("aus").size(), 1);
        else if (Ligacao(ligacao) == Ligacao::HttpSemTcp)
            QVERIFY(!b.servidor->http.linhasDe("aus").isEmpty());
        // Logged only when the notice went out; a retry that fails again
        // writes none either.
        QCOMPARE(operacoesLog(b).count(QStringLiteral("ausente")), avisoMantida ? 0 : 1);
        // Since the entry was kept, the operator can try again. The second failure repeats the
        // message, making two in all, and still writes no "ausente" record.
        if (avisoMantida) {
            c.acoes().Executar(AcaoOperador::InformarAusente);
            QCOMPARE(b.vezes(QStringLiteral(": A senha G009 continua na lista deste guichê: o servidor não "
                                            "recebeu o aviso de ausência.")),
                2);
            QCOMPARE(operacoesLog(b).count(QStringLiteral("ausente")), 0);
        }
        if (!avisoMantida) {
            // The command must end with G009's own identity and service, even in the row where
            // G010 stood at the top by the time of the answer.
            if (Ligacao(ligacao) == Ligacao::Tcp)
                QVERIFY(recebidoAteMarcador(b).endsWith(
                    "<sen>G009</sen><id>ID9</id><cod_atd>1</cod_atd><atd>GERAL</atd></cmd>"));
            // Saved at once: the next load of the service list keeps it gone.
            QFile sto(c.DiretorioDados() + QStringLiteral("QuorvelCli.sto"));
            // Read from disk right after the operation, with no closing or reconnecting in
            // between, so a save put off until later would fail here.
            QVERIFY(sto.open(QIODevice::ReadOnly));
            const QString texto = QString::fromUtf8(sto.readAll());
            QVERIFY(!texto.contains(QLatin1String("G009")));
            // G010 must be in the store exactly when it was announced, which shows that only the
            // absent entry was taken out.
            QCOMPARE(texto.contains(QLatin1String("<cng>G010</cng>")), chmDuranteDialogo);
        }
    }

    // A new waiting list and a call arriving while TForm10, TForm12 or the
    // association dialog is open: the ticket chosen before is the one sent.
    void entradaDuranteDialogo_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QByteArray>("enviado");
        QTest::newRow("especial") << int(AcaoOperador::ChamarSenhaEspecial) << prx("3", "2");
        QTest::newRow("alterar") << int(AcaoOperador::AlterarAtendimento)
                                 << "<cmd><des>alt</des><ope>ANA</ope><gch>3</gch><sen>G001</sen><id>"
                + Id1.toLatin1() + "</id><cod_atd>2</cod_atd><atd>PREFERENCIAL</atd></cmd>";
        QTest::newRow("associar") << int(AcaoOperador::AssociarNomeSenha)
                                  << "QV@CMD;ASC;3;G001;1;" + Id1.toLatin1()
                + ";JOSE SILVA;<ope>ANA</ope>%FDM%";
    }
    void entradaDuranteDialogo()
    {
        QFETCH(int, acao);
        QFETCH(QByteArray, enviado);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        // By the time the dialog returns, the list holds Linha2 alone, so row 0 is G002, and the
        // desk has a second call. An operation that read the selection again after the dialog
        // would send the wrong ticket.
        b.dialogos.duranteDialogo = [&] {
            b.servidor->enviar(QStringLiteral("<espera>") + listaTcp({ Linha2 })
                + QStringLiteral(
                    "</espera><cmd><des>chm</des><sen>G010</sen><gch>3</gch><atd>GERAL</atd>"
                    "<cod_atd>1</cod_atd><id>ID10</id><nme></nme><txt_gch>GUICHÊ</txt_gch></cmd>"));
            // The waiting list precedes the chm command in the same stream, so once the second
            // call is there the list has been handled as well and can be compared without a wait
            // of its own.
            QVERIFY(QTest::qWaitFor([&] { return c.chamadasNesteGuiche().count() == 2; }, 5000));
            QCOMPARE(c.espera().SenhasExibidas(), QStringList { Linha2 });
            // Drops whatever the client sent before the dialog closed, leaving just the command of
            // the operation for the final comparison.
            b.servidor->recebido.clear();
        };
        c.acoes().Executar(AcaoOperador(acao));
        QCOMPARE(recebidoAteMarcador(b), enviado);
    }

    // Values that would break a ";" frame or a command are refused before
    // anything is asked, sent or logged.
    void valoresRecusados_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("linha");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // The delete frame separates its fields with ";", so MA;RIA would add a field and shift
        // those after it.
        const QString nomeCom = QStringLiteral("G001|1|") + Id1 + QStringLiteral("|MA;RIA||GERAL|MA;RIA");
        QTest::newRow("excluir: nome com ;")
            << int(AcaoOperador::ExcluirSenha) << nomeCom << QString()
            << ": Texto inválido no campo Nome associado: o caractere ; não é "
               "permitido.";
        // %FDM% closes these frames, so an identity that contains it would end the command
        // halfway.
        QTest::newRow("associar: identidade com %FDM%")
            << int(AcaoOperador::AssociarNomeSenha) << QStringLiteral("G001|1|12%FDM%34|||GERAL|")
            << QString() << ": Texto inválido no campo Identidade: o texto %FDM% não é permitido.";
        // "|" separates the fields of a waiting-list line, and an associated name becomes one of
        // those fields.
        QTest::newRow("associar: nome com |")
            << int(AcaoOperador::AssociarNomeSenha) << Linha0 << "JO|SE"
            << ": Texto inválido no campo Nome associado a senha: o caractere | "
               "não é permitido.";
        QTest::newRow("associar: nome com quebra de linha")
            << int(AcaoOperador::AssociarNomeSenha) << Linha0 << "JO\nSE"
            << ": Texto inválido no campo Nome associado a senha: quebras de linha não são permitidas.";
        // The number goes between <sen> tags, where "<" would be read as the start of another tag.
        QTest::newRow("reiniciar: numero com <")
            << int(AcaoOperador::ReiniciarContador) << Linha0 << "<7"
            << ": Texto inválido no campo Chamar número: o caractere < não é "
               "permitido.";
    }
    void valoresRecusados()
    {
        QFETCH(int, acao);
        QFETCH(QString, linha);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        // Replaces the list set by preparar(), so row 0 has to be selected again for the operation
        // to act on the line under test.
        c.espera().ReceberEsperaTcp(listaTcp({ linha }));
        c.espera().SelecaoSenha().setCurrentIndex(
            c.espera().LinhasSenha().index(0), QItemSelectionModel::ClearAndSelect);
        // digitado serves two rows of use: as the number to call for the reset and as the name
        // typed in the association dialog. Each operation reads the one it needs.
        c.painel().setEditChamar(digitado);
        // preparar() has already queued JOSE SILVA. Unless that is dropped it would be taken first
        // and the refused name never tried.
        b.dialogos.nomesAssociados.clear();
        b.dialogos.nomesAssociados.enqueue({ true, digitado });
        c.acoes().Executar(AcaoOperador(acao));
        QVERIFY2(b.mostrou(mensagem), qPrintable(c.mensagens().stringList().join('\n')));
        QCOMPARE(recebidoAteMarcador(b), QByteArray());
        QCOMPARE(operacoesLog(b), QStringList());
        // The delete question in particular must not appear: the name is checked before the
        // operator is asked to confirm.
        QCOMPARE(b.dialogos.perguntas, QStringList());
    }

    // What the server sent comes back inside the tagged command (prx, aus,
    // alt): a value holding "<" is refused with its line, as typed text is,
    // and nothing is sent or logged.
    void valoresDoServidorRecusados_data()
    {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QStringList>("linhas"); // the waiting list, row 0 selected
        QTest::addColumn<QStringList>("servicos"); // the server's services (empty: as connected)
        QTest::addColumn<QString>("idChamada"); // the desk call's identity
        QTest::addColumn<QString>("campo");
        // Only the identity, the third field, is bad here, which is why the message must name
        // Identidade.
        const QStringList comTag { QStringLiteral("G001|1|ID<1|||GERAL|") };
        const QStringList normal { Linha0 };
        const std::pair<AcaoOperador, const char *> chamadas[]
            = { { AcaoOperador::ChamarSenha, "chamar senha" },
                  { AcaoOperador::ChamarSenhaDireto, "duplo clique" },
                  { AcaoOperador::ChamarSenhaSemRetirarFila, "sem retirar" },
                  { AcaoOperador::ChamarSenhaRetirarFila, "retirar" },
                  { AcaoOperador::ChamarSenhaEspecial, "especial" },
                  { AcaoOperador::AlterarAtendimento, "alterar" } };
        for (const auto &[acao, nome] : chamadas) {
            QTest::addRow("%s: identidade com <", nome) << int(acao) << comTag << QStringList {} << "ID9"
                                                        << "Identidade";
        }
        for (const auto &[acao, nome] : chamadas) {
            if (acao == AcaoOperador::AlterarAtendimento)
                continue; // the service it sends is the new one
            // The row itself still says GERAL. The refused name comes from the server's services
            // through code 1, so this also shows where the name in the command is taken from.
            QTest::addRow("%s: atendimento com <", nome)
                << int(acao) << normal << QStringList { "1=GE<RAL", "2=PREFERENCIAL" } << "ID9"
                << "Atendimento";
        }
        // The shared identity X1 makes the two rows one ticket. The selected row is fine, but the
        // code "2<" of its other queue would go into <rtd>, so the call is refused all the same.
        QTest::newRow("especial: outra fila com <")
            << int(AcaoOperador::ChamarSenhaEspecial)
            << QStringList { "G001|1|X1|MARIA||GERAL|MARIA", "P001|2<|X1|MARIA||PREFERENCIAL|MARIA" }
            << QStringList {} << "ID9"
            << "Atendimento";
        // The current service is valid. The refused one is PREF<, at position 1, which is the
        // choice queued by preparar().
        QTest::newRow("alterar: atendimento novo com <") << int(AcaoOperador::AlterarAtendimento) << normal
                                                         << QStringList { "1=GERAL", "2=PREF<" } << "ID9"
                                                         << "Atendimento";
        QTest::newRow("ausente: identidade com <")
            << int(AcaoOperador::InformarAusente) << normal << QStringList {} << "ID<9"
            << "Identidade";
        QTest::newRow("ausente: atendimento com <") << int(AcaoOperador::InformarAusente) << normal
                                                    << QStringList { "1=GE<RAL", "2=PREFERENCIAL" } << "ID9"
                                                    << "Atendimento";
    }
    void valoresDoServidorRecusados()
    {
        QFETCH(int, acao);
        QFETCH(QStringList, linhas);
        QFETCH(QStringList, servicos);
        QFETCH(QString, idChamada);
        QFETCH(QString, campo);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        // Set after connecting, so it replaces the services the connection brought. An empty
        // column keeps those.
        if (!servicos.isEmpty())
            c.servidor().setAtendimentosServidor(servicos);
        c.espera().ReceberEsperaTcp(listaTcp(linhas));
        c.espera().SelecaoSenha().setCurrentIndex(
            c.espera().LinhasSenha().index(0), QItemSelectionModel::ClearAndSelect);
        // The desk call as the server announced it (its service named as the server calls it).
        const QString atd
            = servicos.isEmpty() ? QStringLiteral("GERAL") : TAtendimento::Ler(servicos.at(0)).nome;
        // The absence rows act on this G010 rather than on the G009 from preparar(), whose
        // identity ID9 would not be refused. For "1=GE<RAL" the name read from the entry is
        // GE<RAL.
        c.chamador().InserirChamadaNesteGuiche("G010", atd, "1", idChamada, "");
        // The log is marked again because the new services, list and call came after the mark set
        // by preparar().
        b.marcarLog();

        c.acoes().Executar(AcaoOperador(acao));

        const QString mensagem = QStringLiteral(": Texto inválido no campo ") + campo
            + QStringLiteral(": o caractere < não é permitido.");
        QVERIFY2(b.mostrou(mensagem), qPrintable(c.mensagens().stringList().join('\n')));
        QCOMPARE(recebidoAteMarcador(b), QByteArray());
        QCOMPARE(operacoesLog(b), QStringList());
        QCOMPARE(b.dialogos.perguntas, QStringList());
    }

    // TForm12: no row selected, or the current service kept, sends nothing;
    // a service the server does not offer has no row preselected.
    void alterarSemEscolha_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<int>("escolha");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<bool>("envia");
        // mostrado records what the dialog was given: ticket, name, preselected position and
        // services. Here the dialog is accepted with no row chosen, and the result must be as if
        // nothing had been asked.
        QTest::newRow("nenhuma linha") << Linha0 << -1 << "G001|MARIA|0|GERAL,PREFERENCIAL" << false;
        QTest::newRow("o mesmo atendimento") << Linha0 << 0 << "G001|MARIA|0|GERAL,PREFERENCIAL" << false;
        // Code 9 matches neither 1 nor 2, so the preselected position is -1 and choosing row 0 is
        // a real change that is sent. In the row before, choice 0 is the service the ticket
        // already has.
        QTest::newRow("codigo sem par")
            << QStringLiteral("X001|9|ID7|||X|") << 0 << "X001||-1|GERAL,PREFERENCIAL" << true;
    }
    void alterarSemEscolha()
    {
        QFETCH(QString, linha);
        QFETCH(int, escolha);
        QFETCH(QString, mostrado);
        QFETCH(bool, envia);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        // Removes the password step, so that the dialog's choice alone decides whether something
        // is sent.
        c.servidor().setHashSenhaAcesso(QStringLiteral("<>"));
        c.espera().ReceberEsperaTcp(listaTcp({ linha }));
        c.espera().SelecaoSenha().setCurrentIndex(
            c.espera().LinhasSenha().index(0), QItemSelectionModel::ClearAndSelect);
        // The choice of position 1 queued by preparar() has to go first, otherwise it would be
        // used instead of the one under test.
        b.dialogos.escolhasAtendimento.clear();
        b.dialogos.escolhasAtendimento.enqueue({ true, escolha });
        c.acoes().Executar(AcaoOperador::AlterarAtendimento);
        // The dialog opens in all three rows; what varies is whether its answer leads to a command
        // and a log record.
        QCOMPARE(b.dialogos.alteracoesAtendimento, QStringList { mostrado });
        QCOMPARE(recebidoAteMarcador(b).startsWith("<cmd><des>alt</des>"), envia);
        QCOMPARE(operacoesLog(b).size(), envia ? 1 : 0);
    }

    // The special call offers every other queue of the ticket, wherever its
    // row stands, and TForm10 labels the ticket by field 7 only when present.
    void outrasFilas()
    {
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        QVERIFY(preparar(b, Ligacao::Tcp));
        // Putting the unnamed Linha2 first makes positions in the full list differ from those
        // among the named rows: Linha0 is 1 in the first and 0 in the second.
        c.espera().ReceberEsperaTcp(listaTcp({ Linha2, Linha0, Linha1 }));
        QCOMPARE(c.espera().SenhasEmAtendimento(), QStringList({ Linha0, Linha1 }));
        // Linha1 stands at position 1 of the named rows, the row selected below.
        c.espera().SelecaoSenha().setCurrentIndex(
            c.espera().LinhasSenha().index(1), QItemSelectionModel::ClearAndSelect);
        Ajustar(c, [&](TConfiguracao &v) { v.exibir_nome_associado_neste_guiche = true; });
        c.acoes().Executar(AcaoOperador::ChamarSenhaEspecial);
        // Row 1 of the full list is Linha0, hence the label with code 1, and the queue offered is
        // Linha1 with code 2. Leaving out the selected ticket by position among the named rows
        // would wrongly drop Linha1.
        QCOMPARE(b.dialogos.chamadasEspeciais, QStringList { "MARIA - 1|2" });
        QCOMPARE(recebidoAteMarcador(b), prx("3", "2"));
    }
    void legendaEspecial_data()
    {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<bool>("comNome");
        QTest::addColumn<QString>("legenda");
        QTest::newRow("campo 7") << Linha0 << true << "MARIA - 1";
        QTest::newRow("sem exibir nome") << Linha0 << false << "G001 - 1";
        // A seventh field holding just a space counts as absent, so the label falls back to the
        // ticket.
        QTest::newRow("campo 7 em branco") << "G002|1|ID| ||GERAL| " << true << "G002 - 1";
        // With five fields there is no seventh, and neither ANA nor the 0 after it may take its
        // place.
        QTest::newRow("cinco campos: nunca o estado") << "G003|1|ID|ANA|0" << true << "G003 - 1";
    }
    void legendaEspecial()
    {
        QFETCH(QString, linha);
        QFETCH(bool, comNome);
        QFETCH(QString, legenda);
        EstadoServidor servidor;
        // A default EstadoServidor with no services is enough, because the label is made from the
        // line's own fields: name or ticket, then the code.
        QCOMPARE(SenhaEscolhida::Ler(linha, servidor).legendaEspecial(comNome), legenda);
    }

    // The request of each operation: the TCP bytes and the HTTP form, with
    // the desk number hidden or not.
    void pedidos_data()
    {
        QTest::addColumn<PedidoServidor>("pedido");
        QTest::addColumn<QString>("tcp");
        QTest::addColumn<QString>("http");
        // Operator, desk number and desk text, in the order the fields are declared.
        const IdentificacaoGuiche id { "ANA", "3", "GUICHÊ" };
        SenhaEscolhida s;
        s.sen = "G001";
        s.codigo = "1";
        s.descricao = "GERAL";
        s.id = "I1";
        s.nome = "MARIA";
        const ChamadaEscolhida ch { "G009", "GERAL", "1", "ID9", "", 0 };
        // Shared by the normal and the direct call, whose TCP commands are the same. It has no
        // variant for a hidden desk number, since that changes only the HTTP form.
        const QString rem3
            = "<cmd><des>prx</des><sen></sen><rem>3</rem><ope>ANA</ope><txt_gch>GUICHÊ</txt_gch>"
              "<gch>3</gch><atd>GERAL</atd><id>I1</id><rtd>GERAL</rtd></cmd>";
        // Hiding the number turns guiche=3 into guiche=-3 in the HTTP form, while <gch>3</gch>
        // stays as it is in the TCP command.
        for (bool oculto : { false, true }) {
            const QString g = oculto ? "-3" : "3";
            const char *sufixo = oculto ? " sem numero" : "";
            QTest::addRow("chamar%s", sufixo) << PedidoChamarSenha(FormaChamadaSenha::Chamar, id, oculto,
                s) << rem3 << "acao=prx&atd=1&guiche=" + g + "&sen=G001&id=I1&rem=3&txtgch=GUICHÊ&ope=ANA&";
            QTest::addRow("direto%s", sufixo) << PedidoChamarSenha(FormaChamadaSenha::Direto, id, oculto,
                s) << rem3 << "acao=prx&atd=1&guiche=" + g + "&txtgch=GUICHÊ&rtd=GERAL&id=I1&rem=3&";
            // A plain repeat has only the service name to go by and sends atd=GERAL; the repeat of
            // a listed call, next, sends the code, atd=1, along with the call's identity.
            QTest::addRow("repetir%s", sufixo)
                << PedidoRepetir(id, oculto, "GERAL")
                << "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><txt_gch>GUICHÊ"
                   "</txt_gch><atd>GERAL</atd></cmd>"
                << "acao=rep&atd=GERAL&guiche=" + g + "&txtgch=GUICHÊ&ope=ANA&";
            QTest::addRow("repetir chamada%s", sufixo)
                << PedidoRepetirChamada(id, oculto, ch)
                << "<cmd><des>rep</des><ope>ANA</ope><gch>3</gch><txt_gch>GUICHÊ</txt_gch><id>ID9</id>"
                   "<atd>GERAL</atd></cmd>"
                << "acao=rep&atd=1&guiche=" + g + "&txtgch=GUICHÊ&ope=ANA&id=ID9&";
        }
        // PedidoAusente takes no flag for hiding the desk number, so one row is enough and 3 is
        // expected in both forms.
        QTest::newRow("ausente: desk plain in both")
            << PedidoAusente(id, ch)
            << "<cmd><des>aus</des><ope>ANA</ope><gch>3</gch><sen>G009</sen><id>ID9</id><cod_atd>1</cod_atd>"
               "<atd>GERAL</atd></cmd>"
            << "acao=aus&atd=1&guiche=3&txtgch=GUICHÊ&ope=ANA&id=ID9&sen=G009&";
        // An empty last column means the request must have no HTTP form. The hidden flag is true
        // here to show that it leaves the TCP command alone.
        QTest::newRow("sem retirar")
            << PedidoChamarSenha(FormaChamadaSenha::SemRetirarFila, id, true, s)
            << "<cmd><des>prx</des><sen></sen><rem>0</rem><ope>ANA</ope><txt_gch>GUICHÊ"
               "</txt_gch><gch>3</gch><atd>GERAL</atd><id>I1</id></cmd>"
            << "";
        QTest::newRow("retirar") << PedidoChamarSenha(FormaChamadaSenha::RetirarOutrasFilas, id, true, s)
                                 << "<cmd><des>prx</des><sen></sen><rem>2</rem><ope>ANA</ope><txt_gch>GUICHÊ"
                                    "</txt_gch><gch>3</gch><atd>GERAL</atd><id>I1</id></cmd>"
                                 << "";
        // An empty list of queues still writes <rtd></rtd>, unlike the two rows above, where the
        // tag is missing.
        QTest::newRow("especial sem filas")
            << PedidoChamarSenha(FormaChamadaSenha::Especial, id, true, s, "")
            << "<cmd><des>prx</des><sen></sen><rem>3</rem><ope>ANA</ope><txt_gch>"
               "GUICHÊ</txt_gch><gch>3</gch><atd>GERAL</atd><id>I1</id><rtd></rtd>"
               "</cmd>"
            << "";
        QTest::newRow("reiniciar um")
            << PedidoReiniciarContador(id, "GERAL", " 7")
            << "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>GERAL</atd><sen> 7</sen>"
               "</cmd>"
            << "";
        // A blank code keeps its own empty <atd></atd> in its place, so three services always give
        // three tags.
        QTest::newRow("reiniciar todos, codigo em branco")
            << PedidoReiniciarContadores(id, { "1", "", "2" })
            << "<cmd><des>rst</des><ope>ANA</ope><gch>3</gch><atd>1</atd><atd></atd><atd>2</atd><sen></sen></"
               "cmd>"
            << "";
        QTest::newRow("alterar") << PedidoAlterarAtendimento(id, s, "2", "PREFERENCIAL")
                                 << "<cmd><des>alt</des><ope>ANA</ope><gch>3</gch><sen>G001</sen><id>I1</id>"
                                    "<cod_atd>2</cod_atd><atd>PREFERENCIAL</atd></cmd>"
                                 << "";
        QTest::newRow("excluir") << PedidoExcluirSenha(id, s)
                                 << "QV@CMD;DEL;3;G001;1;I1;MARIA;<ope>ANA</ope>%FDM%"
                                 << "";
        // The spaces around the name must reach the frame untouched: the builder does not trim.
        QTest::newRow("associar") << PedidoAssociarNome(id, s, " Jo ")
                                  << "QV@CMD;ASC;3;G001;1;I1; Jo ;<ope>ANA</ope>%FDM%"
                                  << "";
    }
    void pedidos()
    {
        QFETCH(PedidoServidor, pedido);
        QFETCH(QString, tcp);
        QFETCH(QString, http);
        QCOMPARE(pedido.comando, tcp);
        // Rebuilds the HTTP form as one string so that parameter order is compared too. Each pair
        // ends in "&", the last included, and values are still unencoded: GUICHÊ here, GUICH%C3%8A
        // in the request lines of Operacoes().
        QString forma;
        // Without an HTTP form the string stays empty, which is what the TCP-only rows expect.
        if (pedido.temFormaHttp()) {
            forma = "acao=" + pedido.acaoHttp + "&";
            for (const auto &[nome, valor] : pedido.parametrosHttp)
                forma += nome + "=" + valor + "&";
        }
        QCOMPARE(forma, http);
        // Holds for each request built in pedidos_data, whichever operation it belongs to.
        QVERIFY(pedido.mostrarAtendimento);
    }
};

// Starts a QCoreApplication, which provides the event loop the sockets need without requiring a
// display. The .moc include has to follow because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TstOperacoesSenha)
#include "tst_operacoessenha.moc"
