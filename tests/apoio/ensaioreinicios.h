#pragma once

#include "guicheensaio.h"
#include "link/codec.h"
#include "simuladorprocesso.h"

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace quorvel {

// A desk that calls, repeats and confirms while the queue-server simulator is
// killed (SIGKILL) and started again on the same port, over and over, by TCP
// or in HTTP mode. Every press carries its own operator name (E1, E2, ...),
// so each one can be found in the simulator's event log afterwards; then
// what the desk told the operator, its log and QuorvelCli.sto are held
// against what the simulator recorded.
struct OpcoesEnsaio {
    bool http = false;
    int reinicios = 20;
    int tempoAutoConexaoS = 10;
    // How long the server lives once the desk is back, how long it stays
    // down, and the pause between two presses (ms, drawn at random).
    int vidaMinMs = 300, vidaMaxMs = 3000;
    int quedaMinMs = 50, quedaMaxMs = 1500;
    int pausaMinMs = 20, pausaMaxMs = 200;
    quint32 semente = 1;
};

struct ResultadoEnsaio {
    int reinicios = 0;
    int acoes = 0; // presses
    int porTipo[3] = { 0, 0, 0 }; // calls, repeats, confirmations
    int enviadas = 0; // reported as sent
    int naoEnviadas = 0; // reported as not sent
    int recusadas = 0; // ": É necessário conectar-se ao servidor primeiro."
    int semEnvio = 0; // nothing to send (no call to repeat, a reprint)
    // Faults: reported as sent but never received; received twice; received
    // although never reported as sent (refused, or nothing to send).
    int perdidas = 0;
    int duplicadas = 0;
    int indevidas = 0;
    // Reported as not sent, yet received: refused by the server (over HTTP,
    // an answer whose err is not 0: a repeat of a call the restarted server
    // never made), or the server died before answering.
    int recusadasPeloServidor = 0;
    int chegaramSemConfirmacao = 0;
    int reconexoes = 0;
    int reconexoesLentas = 0; // later than tempo_auto_conexao + 1 s
    qint64 reconexaoMaximaMs = 0;
    qint64 reconexaoSomaMs = 0;
    // Calls the server announced for the desk, and how many never reached it
    // (the server died with the announcement in its hands).
    int chamadasServidor = 0;
    int chamadasNaoRecebidas = 0;
    // Faults of the desk's records: "chamado" records without such a call at
    // the server; QuorvelCli.sto rows that differ from the "chamado" records;
    // confirmations in the log or in QuorvelCli.sto that differ from what the
    // server received.
    int registrosSemChamada = 0;
    int stoDivergente = 0;
    int confirmacoesServidor = 0;
    int confirmacoesDivergentes = 0;
    QStringList problemas;

    int faltas() const
    {
        return perdidas + duplicadas + indevidas + reconexoesLentas + registrosSemChamada + stoDivergente
            + confirmacoesDivergentes + int(problemas.size());
    }
    QString resumo() const
    {
        QString texto = QStringLiteral("reinícios %1, ações %2 (chamar %10, repetir %11, confirmar %12; "
                                       "enviadas %3, não enviadas %4, recusadas %5, sem envio %6); "
                                       "perdidas %7, duplicadas %8, indevidas %9; ")
                            .arg(reinicios)
                            .arg(acoes)
                            .arg(enviadas)
                            .arg(naoEnviadas)
                            .arg(recusadas)
                            .arg(semEnvio)
                            .arg(perdidas)
                            .arg(duplicadas)
                            .arg(indevidas)
                            .arg(porTipo[0])
                            .arg(porTipo[1])
                            .arg(porTipo[2]);
        texto += QStringLiteral("não enviadas que chegaram: recusadas pelo servidor %1, sem resposta %2; ")
                     .arg(recusadasPeloServidor)
                     .arg(chegaramSemConfirmacao);
        texto += QStringLiteral("reconexões %1 (média %2 ms, máxima %3 ms, lentas %4); ")
                     .arg(reconexoes)
                     .arg(reconexoes ? reconexaoSomaMs / reconexoes : 0)
                     .arg(reconexaoMaximaMs)
                     .arg(reconexoesLentas);
        texto += QStringLiteral("chamadas do servidor %1 (não recebidas %2), registros sem chamada %3, "
                                "sto divergente %4; confirmações recebidas %5 (divergentes %6)")
                     .arg(chamadasServidor)
                     .arg(chamadasNaoRecebidas)
                     .arg(registrosSemChamada)
                     .arg(stoDivergente)
                     .arg(confirmacoesServidor)
                     .arg(confirmacoesDivergentes);
        for (const QString &problema : problemas)
            texto += QStringLiteral("; ") + problema;
        return texto;
    }
};

class EnsaioReinicios {
public:
    // False when the simulator could not be started or the desk never connected.
    static bool Executar(const OpcoesEnsaio &o, ResultadoEnsaio &r)
    {
        QRandomGenerator sorte(o.semente);
        const auto sortear
            = [&sorte](int minimo, int maximo) { return int(sorte.bounded(minimo, maximo + 1)); };

        Simulador sim;
        sim.opcoes = { QStringLiteral("--modo-http"), o.http ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("--senhas-iniciais"), QStringLiteral("600"), QStringLiteral("--limite-demo"),
            QStringLiteral("100000") };
        if (!sim.iniciar(0)) {
            r.problemas << QStringLiteral("o simulador não iniciou");
            return false;
        }
        const quint16 porta = sim.tcp;

        QElapsedTimer relogio;
        relogio.start();
        qint64 ultimaListaMs = -1;
        GuicheEnsaio g;
        g.configurar(QStringLiteral("127.0.0.1"), porta, true, o.tempoAutoConexaoS);
        QObject::connect(&g.cliente->mensagens(), &ListaMensagens::mensagemExibida, &g.cliente->mensagens(),
            [&](const QString &linha) {
                if (linha.mid(8) == QLatin1String(": Lista de atendimentos OK."))
                    ultimaListaMs = relogio.elapsed();
            });
        g.executar(AcaoOperador::ConectarDesconectar);
        if (!QTest::qWaitFor([&] { return ultimaListaMs >= 0; }, 15000)) {
            r.problemas << QStringLiteral("o guichê não se conectou");
            return false;
        }

        struct Acao {
            QString ope;
            int tipo; // 0 call, 1 repeat, 2 confirm
            int resultado; // what classificar says
            QStringList linhas; // what the press showed
        };
        QList<Acao> acoes;

        bool vivo = true;
        qint64 voltaMs = 0; // when the dead server is started again
        QTimer matador;
        matador.setSingleShot(true);
        QObject::connect(&matador, &QTimer::timeout, &matador, [&] {
            // TCP has no receipt: bytes the desk handed to a live link just
            // before a SIGKILL may still sit unread in the dying server's
            // buffer. The kill therefore waits until the server has read the
            // last press reported as sent, so a loss counted below is the
            // desk's fault, never the kill's timing.
            if (!acoes.isEmpty() && acoes.constLast().resultado == 0) {
                const QString ope = acoes.constLast().ope;
                const QRegularExpression lida(QStringLiteral("<ope>%1</ope>|[?&]ope=%1(?:[& ]|$)").arg(ope),
                    QRegularExpression::MultilineOption);
                // Not read within 2 s: the kill goes ahead and the press counts as lost.
                (void)QTest::qWaitFor([&] { return lida.match(sim.log()).hasMatch(); }, 2000);
            }
            sim.matar();
            vivo = false;
            voltaMs = relogio.elapsed() + sortear(o.quedaMinMs, o.quedaMaxMs);
        });
        matador.start(sortear(o.vidaMinMs, o.vidaMaxMs));

        bool aguardando = false;
        qint64 antesInicioMs = 0, respondeuMs = 0;
        qint64 fimMs = -1;
        const qint64 limiteReconexaoMs = qint64(o.tempoAutoConexaoS) * 1000 + 1000;
        int n = 0;
        for (;;) {
            if (!vivo && relogio.elapsed() >= voltaMs) {
                antesInicioMs = relogio.elapsed();
                if (!sim.iniciar(porta)) {
                    r.problemas << QStringLiteral("o simulador não reiniciou na porta %1").arg(porta);
                    break;
                }
                respondeuMs = relogio.elapsed();
                vivo = true;
                aguardando = true;
                ++r.reinicios;
            }
            if (aguardando && ultimaListaMs >= antesInicioMs) {
                aguardando = false;
                const qint64 atraso = std::max<qint64>(0, ultimaListaMs - respondeuMs);
                ++r.reconexoes;
                r.reconexaoSomaMs += atraso;
                r.reconexaoMaximaMs = std::max(r.reconexaoMaximaMs, atraso);
                if (atraso > limiteReconexaoMs)
                    ++r.reconexoesLentas;
                if (r.reinicios < o.reinicios)
                    matador.start(sortear(o.vidaMinMs, o.vidaMaxMs));
                else
                    fimMs = relogio.elapsed() + 1000; // a last second of work
            }
            if (aguardando && relogio.elapsed() - respondeuMs > 3 * limiteReconexaoMs + 10000) {
                r.problemas << QStringLiteral("sem reconexão após o reinício %1").arg(r.reinicios);
                break;
            }
            if (fimMs >= 0 && relogio.elapsed() >= fimMs)
                break;

            const QString ope = QStringLiteral("E%1").arg(++n);
            g.setOperador(ope);
            const int sorteio = sortear(0, 3);
            const int tipo = sorteio <= 1 ? 0 : sorteio - 1;
            const qsizetype desde = g.linhas.size();
            g.executar(tipo == 0 ? AcaoOperador::ChamarProxima
                    : tipo == 1  ? AcaoOperador::RepetirChamadaNesteGuiche
                                 : AcaoOperador::ConfirmarAtendimento);
            acoes << Acao { ope, tipo, classificar(g.linhas.mid(desde)), g.linhas.mid(desde) };
            g.setOperador(QStringLiteral("ENS"));
            QTest::qWait(sortear(o.pausaMinMs, o.pausaMaxMs));
        }
        matador.stop();
        // Whatever is still on its way arrives; then the records are saved.
        QTest::qWait(500);
        g.cliente->registro().SalvarLog();
        g.cliente->chamador().SalvarChamadasNesteGuiche();
        const QString logSimulador = sim.log();
        sim.matar();
        conferir(acoes, logSimulador, g, r);
        return true;
    }

private:
    // What the lines of one press told the operator: 0 sent, 1 not sent,
    // 2 refused (not connected), 3 nothing to send.
    static int classificar(const QStringList &linhas)
    {
        const auto tem = [&linhas](const auto &condicao) {
            return std::any_of(linhas.cbegin(), linhas.cend(), condicao);
        };
        if (linhas.contains(QStringLiteral(": É necessário conectar-se ao servidor primeiro.")))
            return 2;
        if (tem([](const QString &l) {
                return l == QStringLiteral(": Erro ao enviar comando.")
                    || l == QStringLiteral(": O servidor não confirmou o comando enviado via HTTP.")
                    || l.startsWith(QStringLiteral(": Erro ao enviar confirmação"));
            }))
            return 1;
        if (tem([](const QString &l) {
                return l.startsWith(QStringLiteral(": Comando enviado com sucesso"))
                    || (l.startsWith(QStringLiteral(": Confirmação "))
                        && l.endsWith(QStringLiteral(" enviada com sucesso.")));
            }))
            return 0;
        return 3;
    }

    // The value of the query parameter `nome` in an HTTP request line.
    static QString parametro(const QString &linha, const QString &nome)
    {
        const QRegularExpression re(QStringLiteral("[?&]") + nome + QStringLiteral("=([^&]*)"));
        const QRegularExpressionMatch m = re.match(linha);
        return m.hasMatch() ? m.captured(1) : QString();
    }

    template <typename Acoes>
    static void conferir(const Acoes &acoes, const QString &logSimulador, GuicheEnsaio &g, ResultadoEnsaio &r)
    {
        // What the simulator received from each press, the confirmation codes
        // it received, and the calls it announced for desk 3.
        QHash<QString, int> recebidos;
        // Keys (ticket|identity, confirmation code) can repeat: a server
        // restarted within the same second issues the same first tickets.
        QHash<QString, QStringList> opesDoCodigo;
        QHash<QString, QString> opeDoPar; // the press an HTTP connection carried
        QSet<QString> recusadasServidor;
        QHash<QString, int> chamadasServidor;
        if (qEnvironmentVariableIntValue("QUORVEL_ENSAIO_DETALHES") == 2)
            qInfo("%s", qPrintable(logSimulador));
        for (const QString &linha : logSimulador.split(QLatin1Char('\n'))) {
            const QStringList campos = linha.split(QLatin1Char('\t'));
            if (campos.size() < 4)
                continue;
            const QString &direcao = campos.at(2);
            const QString &texto = campos.at(3);
            if (direcao == QLatin1String("<-")) {
                const bool http = texto.startsWith(QLatin1String("GET "));
                // The presses: calls, repeats, confirmations (the logon, the
                // polls and the service-list requests are the desk's own).
                const QString operacao = http ? parametro(texto, QStringLiteral("acao"))
                                              : ExtrairTag(QStringLiteral("des"), texto);
                if (operacao != QLatin1String("prx") && operacao != QLatin1String("rep")
                    && operacao != QLatin1String("con"))
                    continue;
                const QString ope = http ? parametro(texto, QStringLiteral("ope"))
                                         : ExtrairTag(QStringLiteral("ope"), texto);
                if (!ope.startsWith(QLatin1Char('E')))
                    continue;
                ++recebidos[ope];
                if (http)
                    opeDoPar.insert(campos.at(1), ope);
                if (operacao == QLatin1String("con")) {
                    const QString codigo = http ? parametro(texto, QStringLiteral("cdc"))
                                                : ExtrairTag(QStringLiteral("con"), texto);
                    opesDoCodigo[codigo] << ope;
                }
            } else if (direcao == QLatin1String("->") && opeDoPar.contains(campos.at(1))) {
                const QString err = ExtrairTag(QStringLiteral("err"), texto);
                if (!err.isEmpty() && err != QLatin1String("0"))
                    recusadasServidor << opeDoPar.value(campos.at(1));
            } else if (direcao == QLatin1String("->") && texto.contains(QLatin1String("<des>chm</des>"))
                && ExtrairTag(QStringLiteral("gch"), texto) == QLatin1String("3")) {
                ++chamadasServidor[ExtrairTag(QStringLiteral("sen"), texto) + QLatin1Char('|')
                    + ExtrairTag(QStringLiteral("id"), texto)];
            }
        }

        QHash<QString, int> resultadoDe;
        for (const auto &a : acoes) {
            ++r.acoes;
            ++r.porTipo[a.tipo];
            resultadoDe.insert(a.ope, a.resultado);
            const int vezes = recebidos.value(a.ope);
            // QUORVEL_ENSAIO_DETALHES=1: every press, what it showed and how often the server got it.
            if (qEnvironmentVariableIntValue("QUORVEL_ENSAIO_DETALHES") == 1)
                qInfo("%s tipo %d resultado %d recebida %d: %s", qPrintable(a.ope), a.tipo, a.resultado,
                    vezes, qPrintable(a.linhas.join(QLatin1String(" / "))));
            if (vezes > 1) {
                ++r.duplicadas;
                if (r.problemas.size() < 5)
                    r.problemas << QStringLiteral("%1 recebida %2 vezes").arg(a.ope).arg(vezes);
            }
            switch (a.resultado) {
            case 0:
                ++r.enviadas;
                if (vezes == 0) {
                    ++r.perdidas;
                    if (r.problemas.size() < 5)
                        r.problemas << QStringLiteral("%1 relatada como enviada e nunca recebida").arg(a.ope);
                }
                break;
            case 1:
                ++r.naoEnviadas;
                if (vezes == 1 && recusadasServidor.contains(a.ope))
                    ++r.recusadasPeloServidor;
                else if (vezes == 1)
                    ++r.chegaramSemConfirmacao;
                break;
            case 2:
                ++r.recusadas;
                if (vezes > 0) {
                    ++r.indevidas;
                    if (r.problemas.size() < 5)
                        r.problemas << QStringLiteral("%1 recebida sem ter sido relatada como enviada (%2)")
                                           .arg(a.ope, a.linhas.join(QLatin1String(" / ")));
                }
                break;
            default:
                ++r.semEnvio;
                if (vezes > 0) {
                    ++r.indevidas;
                    if (r.problemas.size() < 5)
                        r.problemas << QStringLiteral("%1 recebida sem ter sido relatada como enviada (%2)")
                                           .arg(a.ope, a.linhas.join(QLatin1String(" / ")));
                }
                break;
            }
        }

        // The desk's own records: "chamado" and "confirmacao" in the log, the rows of QuorvelCli.sto.
        QHash<QString, int> chamados;
        QHash<QString, int> confirmadasLog;
        for (const QString &reg : g.registros()) {
            const QString operacao = ExtrairTag(QStringLiteral("operacao"), reg);
            if (operacao == QLatin1String("chamado"))
                ++chamados[ExtrairTag(QStringLiteral("senha"), reg) + QLatin1Char('|')
                    + ExtrairTag(QStringLiteral("identidade"), reg)];
            else if (operacao == QLatin1String("confirmacao"))
                ++confirmadasLog[ExtrairTag(QStringLiteral("confirmacao"), reg)];
        }
        QHash<QString, int> linhasSto;
        QHash<QString, int> confirmadasSto;
        for (const QByteArray &bruta : g.ler(QStringLiteral("QuorvelCli.sto")).split('\n')) {
            if (bruta.isEmpty())
                continue;
            const QString entrada = ExtrairTag(QStringLiteral("sng"), QString::fromUtf8(bruta));
            ++linhasSto[ExtrairTag(QStringLiteral("sen"), entrada) + QLatin1Char('|')
                + ExtrairTag(QStringLiteral("id"), entrada)];
            const QString codigo = ExtrairTag(QStringLiteral("con"), entrada);
            if (!codigo.isEmpty())
                ++confirmadasSto[codigo];
        }

        QSet<QString> chaves(chamadasServidor.keyBegin(), chamadasServidor.keyEnd());
        chaves.unite(QSet<QString>(chamados.keyBegin(), chamados.keyEnd()));
        chaves.unite(QSet<QString>(linhasSto.keyBegin(), linhasSto.keyEnd()));
        for (const QString &chave : std::as_const(chaves)) {
            const int servidor = chamadasServidor.value(chave);
            const int registrados = chamados.value(chave);
            r.chamadasServidor += servidor;
            r.chamadasNaoRecebidas += std::max(0, servidor - registrados);
            r.registrosSemChamada += std::max(0, registrados - servidor);
            if (registrados > servidor && r.problemas.size() < 5)
                r.problemas << QStringLiteral(
                    "senha %1 registrada como chamada %2 vez(es), anunciada pelo servidor %3")
                                   .arg(chave)
                                   .arg(registrados)
                                   .arg(servidor);
            r.stoDivergente += std::abs(linhasSto.value(chave) - registrados);
        }

        // Each confirmation the server received from a press reported as sent
        // is in the log and in QuorvelCli.sto, and nothing else is.
        QSet<QString> codigos(opesDoCodigo.keyBegin(), opesDoCodigo.keyEnd());
        codigos.unite(QSet<QString>(confirmadasLog.keyBegin(), confirmadasLog.keyEnd()));
        codigos.unite(QSet<QString>(confirmadasSto.keyBegin(), confirmadasSto.keyEnd()));
        for (const QString &codigo : std::as_const(codigos)) {
            const QStringList opes = opesDoCodigo.value(codigo);
            r.confirmacoesServidor += int(opes.size());
            const int esperadas = int(std::count_if(opes.cbegin(), opes.cend(),
                [&](const QString &ope) { return resultadoDe.value(ope, -1) == 0; }));
            r.confirmacoesDivergentes += std::abs(confirmadasLog.value(codigo) - esperadas)
                + std::abs(confirmadasSto.value(codigo) - esperadas);
        }
    }
};

} // namespace quorvel
