/*
 * Turns a press of the call key into commands for the server, and the server's announcements into
 * rows of the desk call list. ChamarProxima() runs its checks, picks the services by the typed
 * number or by configuracao.comportamento, and hands a PedidoChamada to enviar(), which fills in
 * the TCP command and the HTTP parameters together. A press adds no row itself: the row comes when
 * ReceberChamada() accepts an announcement and passes it to InserirChamadaNesteGuiche().
 * ChamouNumeroEspecifico carries the kind of the last press over to AvancarRodizioFilaLimpa(),
 * which handles a later empty-queue answer.
 */
#include "operations/chamador.h"

#include "link/codec.h"
#include "link/comandos.h"
#include "link/conferenciatexto.h"
#include "link/eventosservidor.h"
#include "operations/transporte.h"
#include "records/travalog.h"
#include "state/atendimentosguiche.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listachamadasguiche.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"

namespace quorvel {

namespace {
// An index outside the service list inside the guarded steps of a call.
struct ForaDaLista { };
} // namespace

// m_guiche copies a struct of references, so the lists, the panel and the directory string must
// outlive this object; a later change of the directory shows up in ArquivoChamadas().
Chamador::Chamador(const ContextoOperacao &contexto, const ListasGuiche &guiche, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_guiche(guiche)
{
}

QString Chamador::ArquivoChamadas() const
{
    // Joined without a separator, so diretorioDados must already end in one: "data/" gives
    // "data/QuorvelCli.sto".
    return m_guiche.diretorioDados + QStringLiteral("QuorvelCli.sto");
}

int Chamador::IndiceAtendimento() const
{
    return m_guiche.atendimentos.LinhaAtual();
}

// A row that Selecionar() refuses ends the press through ForaDaLista, which ChamarProxima()
// catches around its guarded steps.
void Chamador::SelecionarAtendimento(int linha)
{
    if (!m_guiche.atendimentos.Selecionar(linha))
        throw ForaDaLista {};
}

// ChamarProxima() checks this value and enviar() sends it, so both must build it here. Calls carry
// the marked desk value, while confirmations use the plain one from IdentificacaoOperacao().
IdentificacaoGuiche Chamador::identificacao() const
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    return IdentificacaoGuiche { m_ctx.nomeOperador, cfg.guiche_id, cfg.txt_guiche }.marcada(
        cfg.nao_exibir_numero_guiche);
}

void Chamador::enviar(const PedidoChamada &p)
{
    const IdentificacaoGuiche id = identificacao();
    PedidoServidor pedido;
    pedido.acaoHttp = QStringLiteral("prx");
    // The order of the tests decides the form: a typed number wins over an identity, and the
    // number of codes matters only when neither flag is set. value(0) yields an empty string when
    // codigos is empty, where first() would not be allowed.
    if (p.numeroDigitado)
        pedido.comando = ComandoChamarNumero(id, p.sen, p.codigos.value(0));
    else if (p.porIdentidade)
        pedido.comando
            = ComandoChamarSenha(id, Retirada::EstaSenha, p.codigos.value(0), p.id, p.codigos.value(0));
    else if (p.codigos.size() == 1)
        pedido.comando = ComandoChamarProxima(id, p.codigos.first());
    else
        pedido.comando = ComandoChamarProximaAtendimentos(id, p.codigos);
    // The parameter is added once per code, so behaviour 3 with codes 1, 4 and 7 puts three atd
    // values into one request.
    for (const QString &codigo : p.codigos)
        pedido.http(QStringLiteral("atd"), codigo);
    pedido.http(QStringLiteral("guiche"), id.gch)
        .http(QStringLiteral("txtgch"), id.txt_gch)
        .http(QStringLiteral("ope"), id.ope);
    if (p.numeroDigitado)
        pedido.http(QStringLiteral("sen"), p.sen);
    else if (p.porIdentidade)
        pedido.http(QStringLiteral("rem"), QStringLiteral("3")); // no identity in this form
    m_ctx.transporte.Enviar(pedido);
}

void Chamador::ChamarProxima()
{
    const ContextoOperacao &c = m_ctx;
    const TConfiguracao &cfg = c.configuracao;
    ListasGuiche &g = m_guiche;
    if (!c.transporte.Disponivel()) {
        c.ExibirMensagem(QStringLiteral(": É necessário conectar-se ao servidor primeiro."));
        return;
    }
    const QStringList nomes = g.atendimentos.Nomes();
    if (nomes.isEmpty()) {
        c.ExibirMensagem(QStringLiteral(": Selecione um ou mais atendimentos para chamar."));
        return;
    }
    // Row 0 is the newest call, because InserirChamadaNesteGuiche() inserts at the top. Older
    // unconfirmed calls do not block the press, and neither does an empty list.
    if (cfg.chamar_proximo_apos_confirmar && g.chamadas.count() > 0
        && !ListaChamadasGuiche::Confirmada(g.chamadas.entrada(0))) {
        c.ExibirMensagem(QStringLiteral(
            ": É necessário confirmar o atendimento da senha atual antes de chamar a próxima."));
        return;
    }

    // The desk identity comes from the settings; it must not break the command either.
    const ConferenciaTexto identidadeGuiche = ConferirIdentificacao(identificacao());
    if (!identidadeGuiche) {
        c.ExibirMensagem(identidadeGuiche.mensagem);
        return;
    }

    QString senha, atendimento, identidade;
    try {
        // Row numbers come from the selection and the rotation, names from the copy taken above. A
        // row of -1, or one past the end, becomes the caught exception instead of an invalid at().
        const auto nome = [&nomes](int i) {
            if (i < 0 || i >= nomes.size())
                throw ForaDaLista {};
            return nomes.at(i);
        };
        // Without a current row the first one is taken, because the typed number and behaviour 4
        // read their service from IndiceAtendimento().
        if (IndiceAtendimento() < 0) {
            if (cfg.comportamento == 1) // keeps the operator's selection of several services
                g.atendimentos.MarcarAtual(0);
            else
                SelecionarAtendimento(0);
        }

        const QString digitado = g.painel.editChamar().trimmed();
        if (!digitado.isEmpty()) {
            const int i = IndiceAtendimento();
            if (i < 0) {
                c.ExibirMensagem(
                    QStringLiteral(": Selecione um atendimento antes de chamar um número específico."));
                return;
            }
            // A refused text stays in the box for correction, and ChamouNumeroEspecifico keeps the
            // value of the previous press.
            const ConferenciaTexto conferencia = ConferirTextoDigitado(digitado,
                QStringLiteral("Chamar número"), DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado);
            if (!conferencia) {
                c.ExibirMensagem(conferencia.mensagem);
                return;
            }
            atendimento = nome(i);
            PedidoChamada p;
            p.numeroDigitado = true;
            p.sen = digitado;
            p.codigos << c.servidor.CodigoAtendimento(atendimento);
            enviar(p);
            ChamouNumeroEspecifico = true;
            // Emptied after the send, or the next press would call the same number again instead
            // of following the behaviour.
            g.painel.setEditChamar({});
            senha = digitado;
        } else {
            ChamouNumeroEspecifico = false;
            switch (cfg.comportamento) {
            case 0:
            case 2: {
                // Behaviours 0 and 2 both call the service at the rotation row and differ in when
                // the rotation moves: 0 moves it after each call, 2 stays on the service until
                // AvancarRodizioFilaLimpa() gets an empty-queue answer.
                const int i = g.atendimentos.LinhaDoRodizio();
                SelecionarAtendimento(i);
                atendimento = nome(i);
                PedidoChamada p;
                p.codigos << c.servidor.CodigoAtendimento(atendimento);
                enviar(p);
                if (cfg.comportamento == 0)
                    g.atendimentos.AvancarRodizio();
                break;
            }
            case 1:
                // One command goes out per selected service, but atendimento is overwritten each
                // time: with three selected, three commands leave and the log names the third.
                for (int i = 0; i < nomes.size(); ++i) {
                    if (!g.atendimentos.Selecionada(i))
                        continue;
                    atendimento = nomes.at(i);
                    PedidoChamada p;
                    p.codigos << c.servidor.CodigoAtendimento(atendimento);
                    enviar(p);
                }
                break;
            case 3: {
                SelecionarAtendimento(g.atendimentos.LinhaDoRodizio());
                PedidoChamada p;
                QStringList descricoes;
                for (const QString &n : nomes) {
                    const QString codigo = c.servidor.CodigoAtendimento(n);
                    // A service without a code is left out of both lists, so the log names exactly
                    // the services in the command. If a single code remains, enviar() uses the
                    // one-service form.
                    if (codigo.trimmed().isEmpty())
                        continue;
                    p.codigos << codigo;
                    descricoes << n;
                }
                enviar(p);
                atendimento = descricoes.join(QLatin1Char(','));
                break;
            }
            case 4: {
                atendimento = nome(IndiceAtendimento());
                const QString codigo = c.servidor.CodigoAtendimento(atendimento);
                // The oldest waiting ticket of the service, by characters 9 to
                // 18 of its identity (issue time first); on a tie the later wins.
                QByteArray melhor("9999999999");
                QString escolhida;
                for (const QString &s : g.espera.SenhasExibidas()) {
                    if (ExtrairCampo(s, 2, QLatin1Char('|')) != codigo)
                        continue;
                    const QByteArray chave = ExtrairCampo(s, 3, QLatin1Char('|')).toUtf8().mid(8, 10);
                    // Keys compare byte by byte, which orders digits of equal length by value.
                    // With keys 0000000300, 0000000200 and 0000000200 the first beats the
                    // all-nines start, the second beats the first, and the third replaces the
                    // second because of the equal sign.
                    if (chave <= melhor) {
                        melhor = chave;
                        escolhida = s;
                    }
                }
                // escolhida is still null only if no row matched the service. The break leaves the
                // switch, not the method, so the press is logged with the service and an empty
                // ticket.
                if (escolhida.isNull()) {
                    c.ExibirMensagem(QStringLiteral(": Não há senhas em espera."));
                    break;
                }
                senha = ExtrairCampo(escolhida, 1, QLatin1Char('|'));
                identidade = ExtrairCampo(escolhida, 3, QLatin1Char('|'));
                PedidoChamada p;
                p.porIdentidade = true;
                p.codigos << codigo;
                p.id = identidade;
                enviar(p);
                break;
            }
            default:
                break; // nothing is sent; the press is still logged
            }
        }
    } catch (const ForaDaLista &) {
        // The throws come before the send in each branch, so no command has left at this point;
        // the press is not logged either.
        c.ExibirMensagem(QStringLiteral(": Exceção no comando chamar."));
        return;
    }
    c.GravarLog(QStringLiteral("chamar"), { senha, atendimento, identidade });
}

bool Chamador::ReceberChamada(const ChamadaAnunciada &chamada)
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    // Number and text must both match, so a desk with the same number but another text does not
    // take the call.
    if (!EhEsteGuiche(chamada.gch, cfg.guiche_id) || chamada.txt_gch != cfg.txt_guiche)
        return false;
    InserirChamadaNesteGuiche(chamada.sen, chamada.atd, chamada.cod_atd, chamada.id, chamada.nme);
    return true;
}

void Chamador::InserirChamadaNesteGuiche(
    const QString &sen, const QString &atd, const QString &cod_atd, const QString &id, const QString &nme)
{
    const ContextoOperacao &c = m_ctx;
    ListasGuiche &g = m_guiche;
    const bool comNome = !nme.trimmed().isEmpty();
    // The name replaces the number only in the caption; the stored entry keeps all five values,
    // which the confirmation reads back later.
    const QString legenda = c.configuracao.exibir_nome_associado_neste_guiche && comNome ? nme : sen;
    g.chamadas.inserirNoTopo(ListaChamadasGuiche::MontarEntrada(sen, atd, cod_atd, id, nme), legenda);
    g.painel.setEditConfirmacao({});
    QString dica = sen + QLatin1String(", ") + atd + QLatin1String(", ") + id;
    if (comNome)
        dica += QLatin1String(", ") + nme;
    g.painel.setDicaNesteGuiche(dica);
    g.chamadas.setIndiceAtual(0);
    // indexOf() gives -1 when the announced service is not in this desk's list;
    // ConfirmacaoAtendimento then keeps the service named in the call itself.
    g.painel.setIndiceConfirmarAtendimento(int(g.atendimentos.Nomes().indexOf(atd)));
    g.painel.setDicaConfirmarAtendimento(
        QLatin1String("Confirmar atendimento da senha ") + sen + QStringLiteral(" neste guichê"));
    const TravaLog trava(c.registro); // waits while another writer holds the log
    c.GravarLog(QStringLiteral("chamado"), { sen, atd, id });
}

void Chamador::AvancarRodizioFilaLimpa(const QString &des, const QString &gch)
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    // The text matches in any letter case. Answers for another desk, or after a typed number, say
    // nothing about the service at the rotation row and must not move it.
    if (!des.toUpper().contains(QLatin1String("FILA LIMPA")) || cfg.comportamento != 2
        || ChamouNumeroEspecifico || gch != cfg.guiche_id)
        return;
    AtendimentosGuiche &atendimentos = m_guiche.atendimentos;
    // Advance first, then select, so the highlighted row is the one the next press calls. Nothing
    // is called here, and a refused row is ignored instead of thrown.
    atendimentos.AvancarRodizio();
    atendimentos.Selecionar(atendimentos.IndiceRodizio());
}

void Chamador::SalvarChamadasNesteGuiche()
{
    m_guiche.chamadas.SalvarSeMudou(ArquivoChamadas());
    emit chamadasSalvas();
}

void Chamador::CarregarChamadasNesteGuiche()
{
    // Calls a full disk kept out of the file are not thrown away for the
    // older rows it still holds: they are written first, or kept as they are.
    if (m_guiche.chamadas.AlteracoesNaoGravadas() && !m_guiche.chamadas.SalvarSeMudou(ArquivoChamadas()))
        return;
    m_guiche.chamadas.Carregar(ArquivoChamadas());
}

void Chamador::AplicarRegraListaAtendimentos()
{
    if (m_guiche.atendimentos.Quantidade() == 0)
        return;
    const int comportamento = m_ctx.configuracao.comportamento;
    m_guiche.atendimentos.IniciarRodizioNaLista(comportamento);
    if (comportamento == 1)
        m_ctx.ExibirMensagem(QStringLiteral(": Selecione os atendimentos a serem chamados."));
}

void Chamador::NumeroDigitadoMudou()
{
    // Uses the same trimmed test as the disconnected branch of ConfirmarAtendimento(), so blanks
    // alone do not enable the button. Without the setting the button is left as it is.
    if (m_ctx.configuracao.confirmar_desconectado)
        m_guiche.painel.setConfirmarAtendimentoHabilitado(!m_guiche.painel.editChamar().trimmed().isEmpty());
}

} // namespace quorvel
