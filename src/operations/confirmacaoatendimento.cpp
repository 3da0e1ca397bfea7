/*
 * Confirms that a called ticket is being served: it computes a confirmation code, waits for a
 * classification if one is configured, sends the result to the server and prints a receipt. The
 * public entries only choose the call text and its row; confirmar() does the work for both and
 * lets one run at a time. After a successful send the code is appended to the entry in the desk
 * call list, and that mark makes a later confirmation of the same call a mere reprint. In
 * disconnected mode a typed number stands in for the call, and the result goes only to the log,
 * the panel and the printer.
 */
#include "operations/confirmacaoatendimento.h"

#include "link/codec.h"
#include "link/comandos.h"
#include "operations/conferenciaoperacao.h"
#include "operations/impressaoconfirmacao.h"
#include "operations/transporte.h"
#include "ports/relogio.h"
#include "ports/tocarsom.h"
#include "records/codigoconfirmacao.h"
#include "state/atendimentosguiche.h"
#include "state/configuracao.h"
#include "state/esperaclassificacao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listachamadasguiche.h"

#include <QScopeGuard>

#include <cstdlib>

namespace quorvel {

namespace {
// Writes dtcon and also parses it for a reprint, so both sides must keep the same pattern. It has
// no seconds: a stored time comes back at the full minute.
const QString FormatoDataHora = QStringLiteral("dd/MM/yyyy hh:mm");
} // namespace

ConfirmacaoAtendimento::ConfirmacaoAtendimento(const ContextoOperacao &contexto, const ListasGuiche &guiche,
    Chamador &chamador, EsperaClassificacao &espera, ImpressaoConfirmacao &impressao, Processos &processos,
    QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_guiche(guiche)
    , m_chamador(chamador)
    , m_espera(espera)
    , m_impressao(impressao)
    , m_processos(processos)
{
}

// Builds the text appended to a call entry, in the tags the reprint branch of confirmar() reads.
// The optional is tested for presence, not for content: nullopt leaves atdcon out, while an empty
// string would still write it.
QString ConfirmacaoAtendimento::SufixoConfirmada(const QString &codigo, const QDateTime &dataHora,
    int classificacao, const std::optional<QString> &outroAtendimento)
{
    QString sufixo = QLatin1String("<con>") + codigo + QLatin1String("</con><dtcon>")
        + dataHora.toString(FormatoDataHora) + QLatin1String("</dtcon><clas>")
        + QString::number(classificacao) + QLatin1String("</clas>");
    if (outroAtendimento)
        sufixo += QLatin1String("<atdcon>") + *outroAtendimento + QLatin1String("</atdcon>");
    return sufixo;
}

void ConfirmacaoAtendimento::ConfirmarAtendimento()
{
    const ContextoOperacao &c = m_ctx;
    if (c.configuracao.confirmar_desconectado) {
        const QString senha = m_guiche.painel.editChamar().trimmed();
        if (senha.isEmpty()) {
            c.ExibirMensagem(QStringLiteral(": É necessário informar uma senha."));
            return;
        }
        // The typed number goes into the log's tagged records.
        const ConferenciaTexto conferencia
            = ConferirTextoDigitado(senha, QStringLiteral("Chamar número"), DestinoTexto::ComandoTag);
        if (!conferencia) {
            c.ExibirMensagem(conferencia.mensagem);
            return;
        }
        const QString atendimento = m_guiche.atendimentos.NomeSelecionado();
        // Starts from 0 rather than from the classification of the previous ticket.
        m_espera.Definir(0);
        // Builds a call in the same tagged form as a list entry, so confirmar() can read it alike.
        // The typed number serves as both number and identity; cod_atd and nme are absent, and -1
        // says there is no list row.
        confirmar(QLatin1String("<sen>") + senha + QLatin1String("</sen><atd>") + atendimento
                + QLatin1String("</atd><id>") + senha + QLatin1String("</id>"),
            -1, true);
        return;
    }
    const int linha = m_guiche.chamadas.indiceAtual();
    if (linha < 0 || linha >= m_guiche.chamadas.count()) {
        c.ExibirMensagem(QStringLiteral(": É necessário selecionar uma senha."));
        return;
    }
    confirmar(m_guiche.chamadas.entrada(linha), linha, false);
}

void ConfirmacaoAtendimento::ConfirmarChamada(const QString &chamada)
{
    // A call that is not in the list gives row -1 and is still confirmed; localizar() then takes
    // the topmost equal entry, if there is one by that time.
    confirmar(chamada, int(m_guiche.chamadas.entradas().indexOf(chamada)), false);
}

// Finds the call again after the waits, since calls announced meanwhile are inserted at the top
// and push rows down. Among equal entries the nearest to the old row wins: started at row 2, with
// copies now at 3 and 7, the distances are 1 and 5, so 3 is returned. On a tie the upper row
// stays, and -1 means the call is gone.
int ConfirmacaoAtendimento::localizar(const QString &chamada, int linha) const
{
    int achada = -1;
    for (int i = 0; i < m_guiche.chamadas.count(); ++i) {
        if (m_guiche.chamadas.entrada(i) != chamada)
            continue;
        if (achada < 0 || std::abs(i - linha) < std::abs(achada - linha))
            achada = i;
    }
    return achada;
}

// Returns whether the confirmation may go on. With the setting off the classification is 0 and
// nobody is asked.
bool ConfirmacaoAtendimento::classificar()
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    if (!cfg.classificar_confirmacao) {
        m_espera.Definir(0);
        return true;
    }
    m_espera.Iniciar();
    if (cfg.classificar_aviso_inicio)
        TocarSom(m_processos, cfg.tocador_som_linux, cfg.classificar_som_aviso_inicio, m_pastaSons);
    const AvisosClassificacao avisos = m_ctx.dialogos.aguardarClassificacao({ cfg.classificar_aviso_inicio,
        cfg.classificar_aviso_fim, cfg.classificar_som_aviso_inicio, cfg.classificar_som_aviso_fim });
    m_espera.Encerrar();
    // Follows the notice choices returned by the dialog, not the settings, so a change made during
    // the wait already applies to this closing sound.
    if (avisos.fim)
        TocarSom(m_processos, cfg.tocador_som_linux, avisos.somFim, m_pastaSons);
    // Here -1 means the wait ended without a classification: the confirmation is dropped, and the
    // notice choices are not passed on.
    if (m_espera.ClassificacaoAtendimento() == -1)
        return false;
    emit avisosClassificacaoEscolhidos(avisos);
    return true;
}

void ConfirmacaoAtendimento::imprimir(const DadosRecibo &dados)
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    if (!cfg.imprimir_confirmacao)
        return;
    // The question is asked only with printing switched on; answering no skips the receipt and
    // nothing else.
    if (cfg.imprimir_solicitar_confirmacao
        && !m_ctx.dialogos.perguntar(
            QStringLiteral("Atenção"), QStringLiteral("Deseja imprimir a confirmação?")))
        return;
    m_impressao.ImprimirConfirmacao(dados);
}

void ConfirmacaoAtendimento::confirmar(const QString &chamada, int linha, bool desconectado)
{
    // One confirmation at a time: the classification wait and the HTTP wait
    // let timers (the button box) run, and they must not start another.
    if (m_emAndamento)
        return;
    m_emAndamento = true;
    // Clears the flag on every return below. Left set, it would make each later confirmation end
    // at once without a message.
    const auto fim = qScopeGuard([this] { m_emAndamento = false; });
    const ContextoOperacao &c = m_ctx;
    const TConfiguracao &cfg = c.configuracao;
    const auto tag = [&chamada](const char *nome) { return ExtrairTag(QLatin1String(nome), chamada); };
    const QString sen = tag("sen");
    const QString id = tag("id");
    const QString nme = tag("nme");

    // A confirmed call only reprints its receipt, with its own classification.
    if (chamada.contains(QLatin1String("<con>")) && chamada.contains(QLatin1String("</con>"))) {
        const QString codigo = tag("con");
        QDateTime quando = QDateTime::fromString(tag("dtcon"), FormatoDataHora);
        // A missing or unreadable time falls back to the present one, so the receipt can still be
        // printed.
        if (!quando.isValid())
            quando = c.relogio.agora();
        // The flag tells a stored 0 from a missing value, since toInt() returns 0 for both.
        bool lida = false;
        const int guardada = tag("clas").toInt(&lida);
        const int classificacao = lida ? guardada : m_espera.ClassificacaoAtendimento();
        // The service the code was computed with.
        const QString atendimento = chamada.contains(QLatin1String("<atdcon>")) ? tag("atdcon") : tag("atd");
        c.ExibirMensagem(QStringLiteral(": Confirmação ") + codigo + QLatin1String(" da senha ") + sen
            + QStringLiteral(" foi enviada anteriormente (re-impressão)."));
        imprimir({ quando, sen, codigo, cfg.guiche_id, c.nomeOperador, atendimento, nme, classificacao });
        return;
    }

    // Everything the confirmation says is taken now: the call, its service and
    // the minute. A call announced during the wait changes none of them.
    QString atendimento = tag("atd");
    QString codigoAtendimento = tag("cod_atd");
    const int servico = m_guiche.painel.indiceConfirmarAtendimento();
    // The service chosen on the panel replaces the one in the call, and its code is looked up
    // again so that name and code belong together. An index of -1 or past the list keeps the
    // call's own pair.
    if (servico >= 0 && servico < m_guiche.atendimentos.Quantidade()) {
        atendimento = m_guiche.atendimentos.Nome(servico);
        codigoAtendimento = c.servidor.CodigoAtendimento(atendimento);
    }
    // Read once and used for the code, the receipt and dtcon. If the operator starts at 10:59 and
    // classifies at 11:02, all three still say 10:59.
    const QDateTime agora = c.relogio.agora();
    const QString codigo = GerarCodigoConfirmacao(cfg.guiche_id, agora, sen, atendimento, id);

    // The empty list still has the desk identity checked. This comes before classificar(), so
    // nobody classifies a ticket that would then be refused; disconnected mode sends nothing and
    // skips it.
    if (!desconectado && !ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;
    if (!classificar())
        return;
    const int classificacao = m_espera.ClassificacaoAtendimento();
    c.registro.SalvarLog();
    m_guiche.painel.setEditConfirmacao(codigo);
    const DadosRecibo recibo { agora, sen, codigo, cfg.guiche_id, c.nomeOperador, atendimento, nme,
        classificacao };
    const CamposLog campos { sen, atendimento, id, codigo };

    // Ends before the transport and the call list, so no entry is marked as confirmed.
    if (desconectado) {
        imprimir(recibo);
        c.GravarLog(QStringLiteral("confirmacao"), campos);
        c.ExibirMensagem(QStringLiteral(": Confirmação ") + codigo + QLatin1String(" da senha ") + sen
            + QStringLiteral(" gerada com sucesso."));
        return;
    }

    const IdentificacaoGuiche identificacao = IdentificacaoOperacao(c);
    PedidoServidor pedido;
    pedido.comando = ComandoConfirmar(
        identificacao, sen, atendimento, codigoAtendimento, nme, id, classificacao, codigo);
    pedido.acaoHttp = QStringLiteral("con");
    pedido.http(QStringLiteral("atd"), codigoAtendimento)
        .http(QStringLiteral("guiche"), identificacao.gch)
        .http(QStringLiteral("txtgch"), identificacao.txt_gch)
        .http(QStringLiteral("ope"), identificacao.ope)
        .http(QStringLiteral("cdc"), codigo)
        .http(QStringLiteral("clas"), QString::number(classificacao))
        .http(QStringLiteral("nme"), nme)
        .http(QStringLiteral("id"), id)
        .http(QStringLiteral("sen"), sen);
    // Returning here leaves the entry unmarked and the log without a confirmation, so the operator
    // can confirm the same call again.
    if (!c.transporte.Enviar(pedido)) {
        // No receipt for a code the server never got.
        c.ExibirMensagem(QStringLiteral(": Erro ao enviar confirmação ") + codigo
            + QLatin1String(" da senha ") + sen + u'.');
        return;
    }

    // If the call has left the list meanwhile, only the marking is skipped: the server has the
    // code, so the log and the receipt still follow.
    const int agoraNaLista = localizar(chamada, linha);
    if (agoraNaLista >= 0) {
        // A service other than the call's own is kept for the reprint.
        const std::optional<QString> outro
            = atendimento != tag("atd") ? std::make_optional(atendimento) : std::nullopt;
        // The original text stays in front and the suffix goes behind it, so sen, id and nme can
        // still be read for a reprint.
        m_guiche.chamadas.substituirEntrada(
            agoraNaLista, chamada + SufixoConfirmada(codigo, agora, classificacao, outro));
        m_chamador.SalvarChamadasNesteGuiche();
    }
    c.GravarLog(QStringLiteral("confirmacao"), campos);
    // A classification of 3 writes two records, confirmacao and classificacao; 0, the value with
    // classification switched off, writes only the first.
    if (classificacao >= 1 && classificacao <= 4)
        c.GravarLog(QStringLiteral("classificacao"), campos);
    c.ExibirMensagem(QStringLiteral(": Confirmação ") + codigo + QLatin1String(" da senha ") + sen
        + QStringLiteral(" enviada com sucesso."));
    // Printing comes last because it may stop at a question; by then the entry and the log are
    // already done.
    imprimir(recibo);
}

} // namespace quorvel
