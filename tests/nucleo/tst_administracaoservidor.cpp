// The seven commands of the "Servidor" and "Impressão de senha" menus,
// through the one entry point for operator actions, against a scripted server.
#include "bancadaligacao.h"
#include "link/codec.h"
#include "operations/senhaacesso.h"

#include <QtTest>

using namespace quorvel;

namespace {

// preparar stores the digest of this text as the access password; passos enters either this or
// "outra".
const QString Senha = QStringLiteral("s3nh@");
// Kept without the ": " prefix because it is compared with the whole text of a warning box and,
// with ": " put before it, with the message list. GuicheInvalido is looked for in the message list
// alone, so its prefix is built in.
const QString Conectar = QStringLiteral("É necessário conectar-se ao servidor primeiro.");
const QString GuicheInvalido = QStringLiteral(": Identificação do guichê inválido. Comando cancelado.");

// One menu command as the table below describes it.
struct Comando {
    const char *nome;
    AcaoOperador acao;
    // A pointer to member, so that one test body can switch the right option for each command with
    // v.*k.permissao. Commands share options: shutdown and restart use one, the marquee and both
    // VLC commands another, blocking and unblocking a third.
    bool TConfiguracao::*permissao;
    // True where a blank desk identification must stop the command. Blocking and unblocking have
    // false: they still go out, with the blanks inside the gch element.
    bool conferirGuiche;
    QString pergunta; // the question asked before sending ("" for the marquee)
    // The content of the des element. passos also recognises the marquee command by the value
    // "let", so a change of that code must be made in both places.
    QString codigo;
    QString elementos; // further elements, with the marquee text "Bem-vindo" / services 1 and 2
    QString operacao;
    // Codes of the selected services joined by commas. A value here also makes passos expect the
    // success line that ends in a code, "(1)", instead of the plain one.
    QString atendimentoLog;
    QString identidadeLog;
};

const QList<Comando> &Comandos()
{
    // Built on the first call and kept, so references into it stay valid for the whole run. The
    // data functions pass a row's index, not the row, which spares Comando from being declared as
    // a metatype; the index must therefore refer to this full list.
    static const QList<Comando> lista {
        { "Desligar", AcaoOperador::DesligarServidor, &TConfiguracao::permitir_reiniciar_desligar_servidor,
            true, "Deseja desligar o computador do servidor?", "off", "", "desligar servidor", "", "" },
        { "Reiniciar", AcaoOperador::ReiniciarServidor, &TConfiguracao::permitir_reiniciar_desligar_servidor,
            true, "Deseja reiniciar o computador do servidor?", "res", "", "reiniciar servidor", "", "" },
        { "Letreiro", AcaoOperador::LetreiroServidor, &TConfiguracao::permitir_alterar_letreiro_servidor,
            true, "", "let", "<let_txt>Bem-vindo</let_txt>", "letreiro", "", "Bem-vindo" },
        { "VLC executar", AcaoOperador::ExecutarVlc, &TConfiguracao::permitir_alterar_letreiro_servidor, true,
            "Deseja executar o VLC Media Player no servidor?", "vlce", "", "vlc executar", "", "" },
        { "VLC parar", AcaoOperador::PararVlc, &TConfiguracao::permitir_alterar_letreiro_servidor, true,
            "Deseja parar o VLC Media Player no servidor?", "vlcp", "", "vlc parar", "", "" },
        { "Bloquear", AcaoOperador::BloquearImpressao, &TConfiguracao::permitir_des_bloquear_impressao, false,
            "Deseja bloquear a impressão de senhas do(s) atendimento(s) selecionado(s)?", "blq",
            "<atd>1</atd><atd>2</atd>", "bloquear impressao", "1,2", "" },
        { "Desbloquear", AcaoOperador::DesbloquearImpressao, &TConfiguracao::permitir_des_bloquear_impressao,
            false, "Deseja desbloquear a impressão de senhas do(s) atendimento(s) selecionado(s)?", "dbq",
            "<atd>1</atd><atd>2</atd>", "desbloquear impressao", "1,2", "" },
    };
    return lista;
}

// A desk with the services GERAL (1) and PREFERENCIAL (2), both selected.
bool preparar(BancadaLigacao &b, bool conectado, const QString &guiche)
{
    Cliente &c = *b.cliente;
    Ajustar(c, [&](TConfiguracao &v) { v.comportamento = 1; }); // several rows may be selected
    b.setAtendimentosGuiche({ "GERAL", "PREFERENCIAL" });
    if (conectado && !b.conectarPronto())
        return false;
    // Without a link the list of services is filled in by hand, so that both names still have
    // their codes and the missing connection is what stops the command.
    if (!conectado)
        c.servidor().setAtendimentosServidor({ "1=GERAL", "2=PREFERENCIAL" });
    // Select adds each row to the selection. ClearAndSelect would leave just the second row, and
    // the expected "1,2" would become "2".
    for (int i = 0; i < 2; ++i)
        c.atendimentosGuiche().selecao()->select(
            c.atendimentosGuiche().modelo()->index(i, 0), QItemSelectionModel::Select);
    // Set after connecting, so a blank desk affects the command under test and not the making of
    // the connection.
    Ajustar(c, [&](TConfiguracao &v) { v.guiche_id = guiche; });
    c.servidor().setHashSenhaAcesso(DigestoSenhaAcesso(Senha));
    // Must stay near the end: it drops what connecting made the client send, and marcarLog then
    // makes logNovo return just the lines written by the command.
    b.servidor->recebido.clear();
    b.marcarLog();
    return true;
}

QString campo(const QString &registro, const char *tag)
{
    return ExtrairTag(QLatin1String(tag), registro);
}

} // namespace

// Each test builds its own bench, queues the operator's answers in advance, runs one action
// through Executar and then compares the traces it leaves: dialogs, message list, bytes at the
// server and log. The marker is sent after the command on the same link, so a received buffer
// equal to Marcador alone shows that nothing went out before it. Queued answers are not proof that
// a dialog appeared; the recorded questions and counts are.
class TstAdministracaoServidor : public QObject {
    Q_OBJECT

private slots:
    // Every command × permission option × password × link × desk.
    void passos_data()
    {
        QTest::addColumn<int>("comando");
        QTest::addColumn<bool>("permitido");
        QTest::addColumn<bool>("senhaCerta");
        QTest::addColumn<bool>("conectado");
        QTest::addColumn<bool>("guicheEmBranco");
        // Each command gets 12 rows: three cases of permission and password (permitted, right
        // password, wrong password) times two link states times two desks. Seven commands make 84
        // rows.
        for (int i = 0; i < Comandos().size(); ++i) {
            for (const bool permitido : { true, false }) {
                for (const bool senhaCerta : { true, false }) {
                    if (permitido && !senhaCerta)
                        continue; // no password is asked at all
                    for (const bool conectado : { true, false }) {
                        for (const bool branco : { false, true }) {
                            // The name is put together from the row's conditions, for example
                            // "Desligar senha errada desconectado guiche em branco". The blank
                            // after "senha" belongs to the second piece, so that permitted rows
                            // get no stray word.
                            QTest::addRow("%s %s%s %s%s", Comandos().at(i).nome,
                                permitido ? "permitido" : "senha ",
                                permitido ? "" : (senhaCerta ? "certa" : "errada"),
                                conectado ? "conectado" : "desconectado", branco ? " guiche em branco" : "")
                                << i << permitido << senhaCerta << conectado << branco;
                        }
                    }
                }
            }
        }
    }
    void passos()
    {
        QFETCH(int, comando);
        QFETCH(bool, permitido);
        QFETCH(bool, senhaCerta);
        QFETCH(bool, conectado);
        QFETCH(bool, guicheEmBranco);
        const Comando &k = Comandos().at(comando);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        // Two blanks, not an empty text: the desk check must treat blanks as no identification,
        // and the commands that skip the check must send them untrimmed.
        const QString guiche = guicheEmBranco ? QStringLiteral("  ") : QStringLiteral("3");
        QVERIFY(preparar(b, conectado, guiche));
        Ajustar(c, [&](TConfiguracao &v) { v.*k.permissao = permitido; });
        // Answers for all three kinds of dialog are queued in every row, including rows where none
        // should open. A dialog that opens wrongly is then answered with consent, and the checks
        // below see its effects.
        b.dialogos.senhas.enqueue({ senhaCerta ? Senha : QStringLiteral("outra"), true });
        b.dialogos.respostasSimNao.enqueue(true);
        b.dialogos.textos.enqueue({ QStringLiteral("Bem-vindo"), true });

        c.acoes().Executar(k.acao);

        // The password comes first, before the link is looked at.
        QCOMPARE(b.dialogos.senhasPedidas, permitido ? 0 : 1);
        // From here the expected result follows the order of the gates: password, link, desk, then
        // question or text. Each flag requires the earlier gates to be passed, so a wrong password
        // without a link must give no connection warning at all.
        const bool passouSenha = permitido || senhaCerta;
        const bool avisouConectar = passouSenha && !conectado;
        QCOMPARE(b.dialogos.avisos, avisouConectar ? QStringList { Conectar } : QStringList {});
        QCOMPARE(b.mostrou(QStringLiteral(": ") + Conectar), avisouConectar);
        // Takes conferirGuiche into account: with a blank desk "Reiniciar" stops here, while
        // "Bloquear" goes on to its question and is sent.
        const bool paradoNoGuiche = passouSenha && conectado && guicheEmBranco && k.conferirGuiche;
        QCOMPARE(b.mostrou(GuicheInvalido), paradoNoGuiche);
        const bool segue = passouSenha && conectado && !paradoNoGuiche;

        // A command stopped at an earlier gate must not ask anything. The marquee has no fixed
        // question and asks for its text instead, which is checked next.
        const QStringList perguntas = k.pergunta.isEmpty() || !segue
            ? QStringList {}
            : QStringList { QStringLiteral("Atenção|") + k.pergunta };
        QCOMPARE(b.dialogos.perguntas, perguntas);
        const bool letreiro = k.codigo == QLatin1String("let");
        QCOMPARE(b.dialogos.textosPedidos,
            letreiro && segue ? QStringList { "Letreiro|Informe o novo texto do letreiro" } : QStringList {});

        // The marker needs a link. In the disconnected rows the server must have received nothing
        // at all, not even the marker.
        if (conectado)
            QVERIFY(enviarMarcador(b));
        // The order of elements is fixed: code, operator, desk, then the command's own. "Bloquear"
        // with a blank desk gives <cmd><des>blq</des><ope>ANA</ope><gch>
        // </gch><atd>1</atd><atd>2</atd></cmd>.
        const QString frame = QStringLiteral("<cmd><des>") + k.codigo
            + QStringLiteral("</des><ope>ANA</ope><gch>") + guiche + QStringLiteral("</gch>") + k.elementos
            + QStringLiteral("</cmd>");
        QCOMPARE(QString::fromUtf8(b.servidor->recebido),
            segue           ? frame + QString::fromLatin1(Marcador)
                : conectado ? QString::fromLatin1(Marcador)
                            : QString());

        const QStringList log = b.logNovo();
        // The log follows the sending: one record for a command that went out, none for one
        // stopped at any gate.
        QCOMPARE(log.size(), segue ? 1 : 0);
        if (segue) {
            QCOMPARE(campo(log.first(), "operacao"), k.operacao);
            QCOMPARE(campo(log.first(), "atendimento"), k.atendimentoLog);
            QCOMPARE(campo(log.first(), "identidade"), k.identidadeLog);
            QCOMPARE(campo(log.first(), "senha"), QString());
            QCOMPARE(campo(log.first(), "confirmacao"), QString());
            QCOMPARE(campo(log.first(), "guiche"), guiche);
            QCOMPARE(campo(log.first(), "operador"), QStringLiteral("ANA"));
            // With services the line names just the first code, while the log record holds them
            // all: "1,2" in the log, "(1)" in the message list.
            const QString sucesso = k.atendimentoLog.isEmpty()
                ? QStringLiteral(": Comando enviado com sucesso.")
                : QStringLiteral(": Comando enviado com sucesso (1).");
            QVERIFY(b.mostrou(sucesso));
        }
    }

    // A question answered No ends the command with nothing sent or logged.
    void perguntaRecusada_data()
    {
        QTest::addColumn<int>("comando");
        for (int i = 0; i < Comandos().size(); ++i) {
            // The marquee is left out because it has no fixed question to refuse; letreiro covers
            // its question about a blank text.
            if (!Comandos().at(i).pergunta.isEmpty())
                QTest::newRow(Comandos().at(i).nome) << i;
        }
    }
    void perguntaRecusada()
    {
        QFETCH(int, comando);
        const Comando &k = Comandos().at(comando);
        BancadaLigacao b;
        QVERIFY(preparar(b, true, QStringLiteral("3")));
        // Replaces the digest stored by preparar, so it has to come after that call. The test sets
        // no permission option and relies on this value to reach the question.
        b.cliente->servidor().setHashSenhaAcesso(QStringLiteral("<>"));
        b.dialogos.respostasSimNao.enqueue(false);
        b.cliente->acoes().Executar(k.acao);
        QCOMPARE(b.dialogos.perguntas.size(), 1);
        QCOMPARE(b.dialogos.senhasPedidas, 0); // "<>": no dialog
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        QVERIFY(b.logNovo().isEmpty());
    }

    // The marquee text: as typed, blanks asked about, "<" refused.
    void letreiro_data()
    {
        QTest::addColumn<bool>("confirmada");
        QTest::addColumn<QString>("texto");
        // The answers to queue, while perguntas is the number of questions expected. The two
        // differ in the refused rows, where a queued Yes must stay unused because the text is
        // rejected before any question.
        QTest::addColumn<QList<bool>>("respostas");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<bool>("enviado");
        QTest::addColumn<QString>("linha");
        QTest::newRow("texto") << true << "Bem-vindo à Central" << QList<bool> {} << 0 << true << "";
        // Outer blanks and the characters ; | % must reach both the frame and the log unchanged,
        // so the text may not be trimmed or escaped on the way.
        QTest::newRow("texto com espacos") << true << " Olá ; | 50% " << QList<bool> {} << 0 << true << "";
        QTest::newRow("brancos, Sim") << true << "   " << QList<bool> { true } << 1 << true << "";
        QTest::newRow("brancos, Nao") << true << "   " << QList<bool> { false } << 1 << false << "";
        QTest::newRow("vazio, Sim") << true << "" << QList<bool> { true } << 1 << true << "";
        QTest::newRow("cancelado") << false << "qualquer" << QList<bool> {} << 0 << false << "";
        // Sent as typed, this text would close its own element and command, and the server would
        // read a second command, "off", out of the marquee text.
        QTest::newRow("< recusado")
            << true << "x</let_txt></cmd><cmd><des>off</des><ope>A</ope><gch>3</gch></cmd><cmd><let_txt>"
            << QList<bool> { true } << 0 << false
            << ": Texto inválido no campo Letreiro: o caractere < não é permitido.";
        QTest::newRow("quebra de linha recusada")
            << true << "linha 1\nlinha 2" << QList<bool> { true } << 0 << false
            << ": Texto inválido no campo Letreiro: quebras de linha não são permitidas.";
    }
    void letreiro()
    {
        QFETCH(bool, confirmada);
        QFETCH(QString, texto);
        QFETCH(QList<bool>, respostas);
        QFETCH(int, perguntas);
        QFETCH(bool, enviado);
        QFETCH(QString, linha);
        BancadaLigacao b;
        QVERIFY(preparar(b, true, QStringLiteral("3")));
        // With the option on no password is asked, so the text dialog is the first thing the
        // command opens.
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.permitir_alterar_letreiro_servidor = true; });
        b.dialogos.textos.enqueue({ texto, confirmada });
        for (const bool r : respostas)
            b.dialogos.respostasSimNao.enqueue(r);
        b.cliente->acoes().Executar(AcaoOperador::LetreiroServidor);
        QCOMPARE(b.dialogos.perguntas.size(), perguntas);
        // The same question serves an empty text and one made of blanks. After a Yes the text
        // still goes as typed, three blanks staying three blanks.
        if (perguntas)
            QCOMPARE(b.dialogos.perguntas.first(),
                QStringLiteral("Atenção|Deseja enviar o texto do letreiro vazio para o servidor?"));
        if (!linha.isEmpty())
            QVERIFY(b.mostrou(linha));
        QVERIFY(enviarMarcador(b));
        // Compared as UTF-8 bytes, since the texts hold accented letters such as "à" and "Olá".
        const QByteArray esperado = enviado
            ? (QStringLiteral("<cmd><des>let</des><ope>ANA</ope><gch>3</gch><let_txt>") + texto
                + QStringLiteral("</let_txt></cmd>"))
                  .toUtf8()
            : QByteArray();
        QCOMPARE(b.servidor->recebido, esperado + Marcador);
        QCOMPARE(b.logNovo().size(), enviado ? 1 : 0);
        if (enviado)
            QCOMPARE(campo(b.logNovo().first(), "identidade"), texto);
    }

    // Blocking names the selected services in list order; none selected asks
    // for a selection and sends nothing.
    void bloqueioSelecao_data()
    {
        QTest::addColumn<bool>("bloquear");
        QTest::addColumn<QList<int>>("selecionados");
        QTest::addColumn<QString>("atds");
        QTest::addColumn<QString>("aviso");
        // The rows are selected as 3 and then 1, yet B (row 1) must come before D (row 3): the
        // order of the list decides, not the order of selection.
        QTest::newRow("segundo e quarto") << true << QList<int> { 3, 1 } << "<atd>B</atd><atd>D</atd>"
                                          << "";
        QTest::newRow("desbloquear um") << false << QList<int> { 2 } << "<atd>C</atd>"
                                        << "";
        QTest::newRow("nenhum, bloquear") << true << QList<int> {} << ""
                                          << "Selecione um ou mais atendimentos para bloquear a impressão.";
        QTest::newRow("nenhum, desbloquear")
            << false << QList<int> {} << ""
            << "Selecione um ou mais atendimentos para desbloquear a impressão.";
    }
    void bloqueioSelecao()
    {
        QFETCH(bool, bloquear);
        QFETCH(QList<int>, selecionados);
        QFETCH(QString, atds);
        QFETCH(QString, aviso);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.comportamento = 1; });
        b.setAtendimentosGuiche({ "A1", "B1", "C1", "D1" });
        // The list as the server sends it: the number of services, then one code=name entry for
        // each. Codes differ from names here, so sending A1 in place of A would fail the test.
        QVERIFY(b.conectarPronto(QStringLiteral("4|A=A1|B=B1|C=C1|D=D1|")));
        // Removes any selection left by the set-up, since the rows with nothing selected depend on
        // an empty one.
        c.atendimentosGuiche().selecao()->clearSelection();
        for (const int i : selecionados)
            c.atendimentosGuiche().selecao()->select(
                c.atendimentosGuiche().modelo()->index(i, 0), QItemSelectionModel::Select);
        Ajustar(c, [&](TConfiguracao &v) { v.permitir_des_bloquear_impressao = true; });
        b.servidor->recebido.clear();
        b.marcarLog();
        b.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(bloquear ? AcaoOperador::BloquearImpressao : AcaoOperador::DesbloquearImpressao);
        QVERIFY(enviarMarcador(b));
        const QString codigo = bloquear ? QStringLiteral("blq") : QStringLiteral("dbq");
        // Nothing selected: the command ends with a warning box before its question, so the Yes
        // queued above is not used and just the marker arrives.
        if (!aviso.isEmpty()) {
            QCOMPARE(b.dialogos.avisos, QStringList { aviso });
            QVERIFY(b.dialogos.perguntas.isEmpty());
            QCOMPARE(b.servidor->recebido, Marcador);
            QVERIFY(b.logNovo().isEmpty());
            return;
        }
        QCOMPARE(QString::fromUtf8(b.servidor->recebido),
            QStringLiteral("<cmd><des>") + codigo + QStringLiteral("</des><ope>ANA</ope><gch>3</gch>") + atds
                + QStringLiteral("</cmd>") + QString::fromLatin1(Marcador));
        QCOMPARE(b.logNovo().size(), 1);
        // Takes the first code out of the expected elements, B from <atd>B</atd><atd>D</atd>,
        // because the success line names that one alone.
        const QString primeiro = ExtrairTag(QStringLiteral("atd"), atds);
        // The expected log text is tied to the two data rows that select something. Another such
        // row needs its own value here.
        QCOMPARE(campo(b.logNovo().first(), "atendimento"),
            bloquear ? QStringLiteral("B,D") : QStringLiteral("C"));
        QVERIFY(
            b.mostrou(QStringLiteral(": Comando enviado com sucesso (") + primeiro + QStringLiteral(").")));
    }

    // A selected service the server does not list would go out with an
    // empty code: the command is refused with a line, nothing is asked, sent
    // or logged.
    void bloqueioDeAtendimentoNaoListado_data()
    {
        QTest::addColumn<bool>("bloquear");
        QTest::newRow("bloquear") << true;
        QTest::newRow("desbloquear") << false;
    }
    void bloqueioDeAtendimentoNaoListado()
    {
        QFETCH(bool, bloquear);
        BancadaLigacao b;
        Cliente &c = *b.cliente;
        Ajustar(c, [&](TConfiguracao &v) { v.comportamento = 1; });
        Ajustar(c, [&](TConfiguracao &v) { v.permitir_des_bloquear_impressao = true; });
        b.setAtendimentosGuiche({ "A1", "B1" });
        QVERIFY(b.conectarPronto(QStringLiteral("2|A=A1|B=B1|")));
        // The server's list changes; the desk still shows X1.
        b.setAtendimentosGuiche({ "A1", "X1" });
        c.servidor().setAtendimentosServidor({ QStringLiteral("A=A1"), QStringLiteral("B=B1") });
        // Selects A1, which is listed, together with X1, which is not. One unlisted service
        // cancels the whole command; A1 must not be sent by itself.
        for (const int i : { 0, 1 })
            c.atendimentosGuiche().selecao()->select(
                c.atendimentosGuiche().modelo()->index(i, 0), QItemSelectionModel::Select);
        b.servidor->recebido.clear();
        b.marcarLog();
        b.dialogos.respostasSimNao.enqueue(true);
        c.acoes().Executar(bloquear ? AcaoOperador::BloquearImpressao : AcaoOperador::DesbloquearImpressao);
        QVERIFY(b.mostrou(
            QStringLiteral(": Atendimento X1 não consta na lista do servidor. Comando cancelado.")));
        QVERIFY(b.dialogos.perguntas.isEmpty());
        QVERIFY(b.dialogos.avisos.isEmpty());
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        QVERIFY(b.logNovo().isEmpty());

        // A listed service whose code is empty still goes, as the server lists it.
        c.servidor().setAtendimentosServidor({ QStringLiteral("A=A1"), QStringLiteral("X1") });
        // The marker of the first run has to go before the second. The selection is still in
        // place, and so is the Yes queued earlier, because the refused run asked nothing; the
        // second run uses it.
        b.servidor->recebido.clear();
        c.acoes().Executar(bloquear ? AcaoOperador::BloquearImpressao : AcaoOperador::DesbloquearImpressao);
        QVERIFY(enviarMarcador(b));
        // An entry without "=" counts as listed with an empty code, so X1 goes out as an empty atd
        // element. Being absent from the list is what refuses a service, not having an empty code.
        QCOMPARE(QString::fromUtf8(b.servidor->recebido),
            QStringLiteral("<cmd><des>") + (bloquear ? "blq" : "dbq")
                + QStringLiteral("</des><ope>ANA</ope><gch>3</gch><atd>A</atd><atd></atd></cmd>")
                + QString::fromLatin1(Marcador));
    }

    // An operator name that would end its element early stops the command.
    void operadorQueQuebraOQuadro()
    {
        BancadaLigacao b;
        QVERIFY(preparar(b, true, QStringLiteral("3")));
        // Set after preparar, so the connection is made under the normal name. Put into the frame
        // as it stands, this name would close the ope element and add a second des element, "off",
        // to a restart command.
        Ajustar(*b.cliente,
            [&](TConfiguracao &v) { v.operador_nome = QStringLiteral("ANA</ope><des>off</des>"); });
        Ajustar(*b.cliente, [&](TConfiguracao &v) { v.permitir_reiniciar_desligar_servidor = true; });
        b.dialogos.respostasSimNao.enqueue(true);
        b.cliente->acoes().Executar(AcaoOperador::ReiniciarServidor);
        QVERIFY(b.mostrou(
            QStringLiteral(": Texto inválido no campo Nome do operador: o caractere < não é permitido.")));
        // The name is checked before the operator is asked to confirm, so the queued Yes must
        // remain unused.
        QVERIFY(b.dialogos.perguntas.isEmpty());
        QVERIFY(enviarMarcador(b));
        QCOMPARE(b.servidor->recebido, Marcador);
        QVERIFY(b.logNovo().isEmpty());
    }
};

// Runs on a QCoreApplication, without a display: the dialogs are answered from the bench's queues,
// so no window is needed.
QTEST_GUILESS_MAIN(TstAdministracaoServidor)
#include "tst_administracaoservidor.moc"
