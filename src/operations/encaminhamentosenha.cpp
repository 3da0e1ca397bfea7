/*
 * Forwards the call selected at the desk to one or more services, on this desk's own server or on
 * another one. EncaminharChamada takes a snapshot of the call and the service list, runs the
 * dialog, lets AdotarServidor settle the server and hands over to EncaminharSenha, which builds a
 * single command for all chosen services. For the own server the command is sent at once and the
 * call then leaves the desk list. For another server it is queued on the secondary link, and
 * ComandoSecundarioEnviado does the removal and the logging later. ServidorEncaminhamento carries
 * the server from one step to the next, so AdotarServidor must have succeeded before
 * EncaminharSenha runs.
 */
#include "operations/encaminhamentosenha.h"

#include "link/codec.h"
#include "link/tatendimento.h"
#include "operations/conferenciaoperacao.h"
#include "operations/pedidossenha.h"
#include "ports/dialogos.h"
#include "records/gravacaoarquivo.h"
#include "records/travalog.h"
#include "state/configuracao.h"
#include "state/estadoconfiguracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/janelasabertas.h"
#include "state/listachamadasguiche.h"

#include <QFile>
#include <QRegularExpression>

namespace quorvel {

namespace {

const DestinosTexto AmbosDestinos = DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado;
const int PortaPadrao = 6502;

// The same "host:port" form as the entries of the server list, because the own server is
// recognised by comparing text. Another name for the same machine therefore counts as another
// server and goes through the secondary link.
QString ServidorProprio(const TConfiguracao &c)
{
    return c.host_ip + QLatin1Char(':') + QString::number(c.porta_tcp);
}

} // namespace

EncaminhamentoSenha::EncaminhamentoSenha(const ContextoOperacao &contexto, EstadoConfiguracao &configuracao,
    JanelasAbertas &janelas, const ListasGuiche &guiche, Chamador &chamador, ServidorSecundario &secundario,
    QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_configuracao(configuracao)
    , m_janelas(janelas)
    , m_guiche(guiche)
    , m_chamador(chamador)
    , m_secundario(secundario)
{
}

QString EncaminhamentoSenha::ArquivoServidores() const
{
    return m_guiche.diretorioDados + QStringLiteral("QuorvelCliEncServidor.txt");
}

// A file that is absent or cannot be opened leaves the own server as the sole entry. An own server
// added here stays in memory until AdotarServidor next writes the whole list.
void EncaminhamentoSenha::CarregarServidoresEncaminhamento()
{
    QStringList lista;
    QFile arquivo(ArquivoServidores());
    if (arquivo.open(QIODevice::ReadOnly)) {
        // Takes the line ends of any platform; the empty piece after a final line break is dropped
        // below with the blank lines.
        static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
        const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(quebra);
        for (const QString &linha : linhas) {
            const QString servidor = linha.trimmed();
            if (!servidor.isEmpty())
                lista << servidor;
        }
    }
    // A whole line must be this desk's server: "10.0.0.5:650" is not "10.0.0.5:6502".
    const QString proprio = ServidorProprio(m_ctx.configuracao);
    if (!lista.contains(proprio))
        lista.prepend(proprio);
    ListaServidoresEncaminhamento = lista;
}

// The chosen row and the multiple-queue choice are kept even when the server text is then refused.
// ServidorEncaminhamento and the list change only after the check, so a refusal leaves the
// previous server in place.
bool EncaminhamentoSenha::AdotarServidor(const EscolhaEncaminhamento &escolha)
{
    IndiceServidorEncaminhamento = escolha.indiceServidor;
    m_configuracao.GuardarEncaminharMultiplasFilas(escolha.multiplasFilas);
    QString servidor = escolha.servidor.trimmed();
    if (servidor.isEmpty())
        servidor = ServidorProprio(m_ctx.configuracao);
    // "srv" becomes "srv:6502", while "srv:7000" stays as typed. EncaminharSenha splits the text
    // at this colon.
    if (!servidor.contains(QLatin1Char(':')))
        servidor += QLatin1Char(':') + QString::number(PortaPadrao);
    // The text becomes a line of the server file.
    const ConferenciaTexto conferencia
        = ConferirTextoDigitado(servidor, QStringLiteral("Servidor"), DestinoTexto::ComandoTag);
    if (!conferencia) {
        m_ctx.ExibirMensagem(conferencia.mensagem);
        return false;
    }
    ServidorEncaminhamento = servidor;
    // Compared as whole text after the port was added, so typing "srv" when "srv:6502" is listed
    // adds no second entry.
    if (!ListaServidoresEncaminhamento.contains(servidor)) {
        ListaServidoresEncaminhamento.append(servidor);
        // A write error is ignored: the list stays in memory.
        GravacaoArquivo::Substituir(ArquivoServidores(),
            (ListaServidoresEncaminhamento.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    return true;
}

void EncaminhamentoSenha::EncaminharChamada()
{
    const ContextoOperacao &c = m_ctx;
    // The dialog waits for the operator, and a second press in that time must not open another one
    // over it.
    if (m_janelas.EncaminhamentoAberto())
        return;
    if (!ConferirConectado(c, ViaConexao::QualquerVia, true))
        return;
    const ListaChamadasGuiche &chamadas = m_guiche.chamadas;
    if (chamadas.count() == 0) {
        c.ExibirMensagem(QStringLiteral(": Não há senhas a serem encaminhadas."));
        return;
    }
    const int linha = chamadas.indiceAtual();
    if (linha < 0) {
        c.ExibirMensagem(QStringLiteral(": É necessário selecionar uma senha."));
        return;
    }
    // Taken now: a call announced or a service list received while the
    // dialog is open changes neither.
    Inicio inicio;
    inicio.entrada = chamadas.entrada(linha);
    inicio.chamada = ChamadaEscolhida::Ler(inicio.entrada, linha);
    inicio.servicos = c.servidor.AtendimentosServidor();
    if (!ConferirValores(c, {}, DestinoTexto::ComandoTag))
        return;

    // The mark lives until this method returns, so forwarding counts as open through
    // EncaminharSenha and its question too, not just through the dialog.
    const JanelasAbertas::Marca aberto = m_janelas.Abrir(JanelasAbertas::Aberta::Encaminhamento);
    emit estiloNormalPedido();
    PedidoEncaminhamento pedido;
    pedido.nome = inicio.chamada.nme;
    pedido.servidores = ListaServidoresEncaminhamento;
    pedido.indiceServidor = IndiceServidorEncaminhamento;
    // One name per service in the order of inicio.servicos, because the dialog answers with row
    // numbers: row 2 is read back as inicio.servicos.at(2). Skipping or sorting entries here would
    // forward to the wrong service.
    for (const QString &servico : std::as_const(inicio.servicos))
        pedido.atendimentos << TAtendimento::Ler(servico).nome;
    pedido.multiplasFilas = c.configuracao.encaminhar_multiplas_filas;
    const EscolhaEncaminhamento escolha = c.dialogos.escolherEncaminhamento(pedido);
    if (!escolha.ok)
        return;
    if (AdotarServidor(escolha))
        EncaminharSenha(inicio, escolha);
}

void EncaminhamentoSenha::EncaminharSenha(const Inicio &inicio, const EscolhaEncaminhamento &escolha)
{
    const ContextoOperacao &c = m_ctx;
    QStringList codigos;
    QString atendimento; // the last target, named in the log
    // Rows outside the snapshot are skipped. With rows 0 and 2 chosen, both codes go into the
    // command, but the log record names just the service of row 2.
    for (const int linha : escolha.selecionados) {
        if (linha < 0 || linha >= inicio.servicos.size())
            continue;
        const TAtendimento alvo = TAtendimento::Ler(inicio.servicos.at(linha));
        codigos << alvo.codigo;
        atendimento = alvo.nome;
    }
    if (codigos.isEmpty()) {
        c.ExibirMensagem(QStringLiteral(": É necessário selecionar um atendimento."));
        return;
    }
    // The name travels in the command and comes back in every desk's waiting-list rows.
    if (!ConferirValores(c, { { escolha.nome, QStringLiteral("Nome associado a senha") } }, AmbosDestinos))
        return;

    const ChamadaEscolhida &e = inicio.chamada;
    const QString con = ExtrairTag(QStringLiteral("con"), inicio.entrada);
    // Read from the settings and not from escolha; AdotarServidor has already handed the dialog's
    // choice to m_configuracao.
    const bool mul = c.configuracao.encaminhar_multiplas_filas;
    const PedidoServidor pedido
        = PedidoEncaminhar(IdentificacaoOperacao(c), e, con, escolha.nome, mul, codigos);

    // AdotarServidor guarantees a colon, so "srv:6502" splits into "srv" and "6502".
    const qsizetype doisPontos = ServidorEncaminhamento.indexOf(QLatin1Char(':'));
    const QString host = ServidorEncaminhamento.left(doisPontos);
    const QString porta = ServidorEncaminhamento.mid(doisPontos + 1);
    if (host + QLatin1Char(':') + porta != ServidorProprio(c.configuracao)) {
        // Another server: the call stays listed until its command has left.
        m_secundario.Enfileirar(
            { host, InteiroOuPadrao(porta, PortaPadrao), pedido.comando, e, atendimento });
        // Nothing is logged or removed on this path; ComandoSecundarioEnviado does both from the
        // queued entry.
        return;
    }

    // A failed send leaves the call in the desk list and writes no log record, so the operator can
    // forward it again.
    if (!c.transporte.Enviar(pedido)) {
        c.ExibirMensagem(QLatin1String(": Erro ao encaminhar senha ") + e.sen + QLatin1Char('.'));
        return;
    }
    {
        // The inner block ends the lock before the question below, so the log is not held while
        // the operator decides.
        const TravaLog trava(c.registro);
        c.GravarLog(QStringLiteral("encaminhamento"), { e.sen, atendimento, e.id });
    }
    c.ExibirMensagem(QLatin1String(": Senha ") + e.sen + QLatin1String(" com sucesso."));
    if (c.configuracao.confirmar_senha_encaminhar
        && c.dialogos.perguntar(QStringLiteral("Atenção"),
            QLatin1String("Deseja confirmar o atendimento da senha ") + e.sen + QLatin1Char('?'))) {
        // The call as it stands in the list now (found again), else as it was taken.
        const int agora = e.localizar(m_guiche.chamadas);
        emit confirmacaoPedida(agora >= 0 ? m_guiche.chamadas.entrada(agora) : inicio.entrada);
    }
    // Runs whatever the answer was. It stays after the signal, so that a directly connected slot
    // still finds the call in the list.
    RemoverChamadaEncaminhada(e);
}

void EncaminhamentoSenha::ComandoSecundarioEnviado(const ComandoSecundario &comando)
{
    // The link reports other commands here as well; only those whose "des" element is "enc"
    // concern a desk call.
    if (ExtrairTag(QStringLiteral("des"), comando.comando) != QLatin1String("enc"))
        return;
    RemoverChamadaEncaminhada(comando.chamada);
    const TravaLog trava(m_ctx.registro);
    // Ticket number and id come from the command text itself, so the record matches what was
    // written to the other server.
    m_ctx.GravarLog(QStringLiteral("encaminhamento"),
        { ExtrairTag(QStringLiteral("sen"), comando.comando), comando.atendimento,
            ExtrairTag(QStringLiteral("id"), comando.comando) });
}

void EncaminhamentoSenha::RemoverChamadaEncaminhada(const ChamadaEscolhida &chamada)
{
    ListaChamadasGuiche &chamadas = m_guiche.chamadas;
    const int linha = chamada.localizar(chamadas);
    // The call may have left the list since it was taken. Then nothing is saved, and the
    // confirmation field and the selection stay as they are.
    if (linha < 0)
        return;
    chamadas.remover(linha);
    m_chamador.SalvarChamadasNesteGuiche();
    m_guiche.painel.setEditConfirmacao({});
    // The first remaining call becomes the selected one; an empty list has no row to select.
    if (chamadas.count() > 0)
        chamadas.setIndiceAtual(0);
}

} // namespace quorvel
