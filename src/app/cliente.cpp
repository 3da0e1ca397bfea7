/*
 * Builds the whole client without its windows and connects its parts. Cliente holds the state
 * (settings, lists, panel, log), and Partes holds the link, the operations and the handlers, which
 * work on that state by reference. Events flow from the receiver to the handlers, and what needs a
 * window leaves as a signal of Cliente. The constructor only builds and connects; PrimeiraExibicao
 * then loads the settings and may connect to the server, and Encerrar saves and closes. Windows
 * are passed in as functions, run under a mark that tells the rest of the client that one is open.
 */
#include "app/cliente.h"

#include "app/alertaespera.h"
#include "app/conexaohttp.h"
#include "app/conexaoservidor.h"
#include "app/tratadormensagens.h"
#include "buttonbox/botoeirausb.h"
#include "link/clientehttp.h"
#include "link/conexaotcp.h"
#include "link/receptormensagens.h"
#include "operations/administracaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/confirmacaoatendimento.h"
#include "operations/contextooperacao.h"
#include "operations/encaminhamentosenha.h"
#include "operations/execucaobotao.h"
#include "operations/impressaoconfirmacao.h"
#include "operations/impressaoservidor.h"
#include "operations/operacoeschamada.h"
#include "operations/operacoessenhaespera.h"
#include "operations/senhaacesso.h"
#include "operations/servidorsecundario.h"
#include "operations/transporte.h"
#include "records/arquivomodeloimpressao.h"
#include "records/gravacoespendentes.h"
#include "records/impressoraescolhida.h"

#include <QDebug>
#include <QFileInfo>

namespace quorvel {

namespace {
const QString DicaInicial = QStringLiteral("Dica: pressione o botão direito do mouse para outras opções.");
} // namespace

// The link, the operations and the handlers: built once, each given only
// what it needs, never seen by the windows.
struct Cliente::Partes {
    // Runs while the Cliente is still being constructed and takes references to its members, so
    // those members must be built before `d`. The ports are dereferenced here, which relies on
    // `completar` having filled the null ones. With no data directory, the file of the chosen
    // printer is passed as an empty string and not as a bare relative name.
    explicit Partes(Cliente &c)
        : tcp(receptor)
        , transporte(tcp, http, c.m_configuracao.Valores(), c.m_servidor, c.m_mensagens)
        , contexto { c.m_configuracao.Valores(), c.m_configuracao.NomeOperador(), c.m_servidor, transporte,
            c.m_registro, c.m_mensagens, *c.m_portas.dialogos, *c.m_portas.relogio }
        , guiche { c.m_atendimentos, c.m_chamadas, c.m_painel, c.m_espera, c.DiretorioDados() }
        , chamador(contexto, guiche)
        , tratador(
              contexto, receptor, c.m_servidor, c.m_painel, c.m_atendimentos, chamador, c.VersaoConstrucao())
        , conexaoHttp(contexto, http, tcp, c.m_servidor, c.m_painel, tratador, c.m_espera,
              c.m_execucao.diretorios.EsquemaAcesso)
        , conexao(contexto, tcp, http, conexaoHttp, c.m_servidor, c.m_painel)
        , secundario(contexto, c.m_painel)
        , encaminhamento(contexto, c.m_configuracao, c.m_janelas, guiche, chamador, secundario)
        , alerta(c.m_configuracao.Valores(), c.m_espera, c.m_mensagens, *c.m_portas.processos,
              *c.m_portas.dialogos, c.m_janelas)
        , senhaEscolhida(contexto, guiche)
        , operacoesChamada(contexto, guiche, chamador)
        , operacoesSenhaEspera(contexto, guiche)
        , impressao(contexto, c.DiretorioDados())
        , administracao(contexto, c.m_atendimentos)
        , execucaoBotao(contexto)
        , botoeira(c.m_configuracao.Valores(), OcupacaoCliente { c.m_janelas, *c.m_portas.dialogos, http },
              *c.m_portas.dialogos, *c.m_portas.relogio, c.m_mensagens)
        , impressaoConfirmacao(c.m_configuracao.Valores(), c.m_modeloImpressao, c.m_mensagens,
              *c.m_portas.impressoras, *c.m_portas.impressaoBruta,
              c.DiretorioDados().isEmpty() ? QString() : ImpressoraEscolhida::Arquivo(c.DiretorioDados()))
        , confirmacao(
              contexto, guiche, chamador, c.m_classificacao, impressaoConfirmacao, *c.m_portas.processos)
        , acoes(conexao, chamador, { senhaEscolhida, operacoesChamada, operacoesSenhaEspera, encaminhamento },
              impressao, administracao, confirmacao,
              { c.m_janelas, *c.m_portas.dialogos, http, transporte, c.m_painel, c.m_configuracao.Valores(),
                  c.m_mensagens })
    {
    }

    // Members are built in the order declared here, whatever the order of the initialiser list,
    // and destroyed in reverse. A part must therefore stand below those it is given: `tcp` below
    // `receptor`, `transporte` below `tcp` and `http`, `contexto` below `transporte`, and the
    // operations below `contexto`.
    GravacoesPendentes gravacoes;
    ReceptorMensagens receptor;
    ConexaoTcp tcp;
    ClienteHttp http;
    Transporte transporte;
    ContextoOperacao contexto;
    ListasGuiche guiche;
    Chamador chamador;
    TratadorMensagens tratador;
    ConexaoHttp conexaoHttp;
    ConexaoServidor conexao;
    ServidorSecundario secundario;
    EncaminhamentoSenha encaminhamento;
    AlertaEspera alerta;
    ChamadaSenhaEscolhida senhaEscolhida;
    OperacoesChamada operacoesChamada;
    OperacoesSenhaEspera operacoesSenhaEspera;
    ImpressaoServidor impressao;
    AdministracaoServidor administracao;
    ExecucaoBotao execucaoBotao;
    BotoeiraUsb botoeira;
    ImpressaoConfirmacao impressaoConfirmacao;
    ConfirmacaoAtendimento confirmacao;
    // Stands last because it refers to operations declared all through the struct.
    AcoesOperador acoes;
};

// Fills each null port with a default object, so the rest of the client can dereference ports
// without a test. The defaults are static: they are shared by every Cliente in the process and
// last until it ends. Ports given by the caller stay the caller's and must outlive the Cliente.
Portas Cliente::completar(const Portas &portas)
{
    static DialogosAusentes semDialogos;
    static Relogio relogioDoSistema;
    static Processos processosDoSistema;
    static ImpressorasAusentes semImpressoras;
    static ImpressaoBrutaAusente semImpressao;
    Portas p = portas;
    if (!p.dialogos)
        p.dialogos = &semDialogos;
    if (!p.relogio)
        p.relogio = &relogioDoSistema;
    if (!p.processos)
        p.processos = &processosDoSistema;
    if (!p.impressoras)
        p.impressoras = &semImpressoras;
    if (!p.impressaoBruta)
        p.impressaoBruta = &semImpressao;
    return p;
}

// `m_portas` has to be initialised before the members that dereference its clock and dialogs, and
// `m_execucao` before those that read its directories. The declaration order in the class decides
// this, not the order of this list.
Cliente::Cliente(const Portas &portas, const Execucao &execucao, QObject *parent)
    : QObject(parent)
    , m_portas(completar(portas))
    , m_execucao(execucao)
    , m_mensagens(*m_portas.relogio)
    , m_configuracao(DiretorioDados(), m_execucao.diretorios.DiretorioConfiguracao, m_execucao.Usuario(),
          m_atendimentos, m_mensagens, *m_portas.dialogos, *m_portas.relogio)
    , m_registro(*m_portas.relogio)
    , m_espera(FontesListaEspera {
          m_configuracao.Valores(), m_servidor, m_atendimentos, *m_portas.relogio, m_mensagens })
    , m_classificacao(m_janelas)
    , d(std::make_unique<Partes>(*this))
{
    // Device, watch and sound settings are handed over here, before PrimeiraExibicao can open the
    // button box, connect or process a list.
    d->botoeira.Dispositivo = m_execucao.diretorios.DispositivoReceptorUsb;
    d->tcp.DefinirVigilancia(m_execucao.diretorios.Vigilancia);
    d->secundario.DefinirVigilancia(m_execucao.diretorios.Vigilancia);
    d->alerta.DefinirPastaSons(DiretorioSons());
    d->confirmacao.DefinirPastaSons(DiretorioSons());
    // Connected before the constructor returns, so no event of PrimeiraExibicao is missed by the
    // handlers.
    ligarEventos();
}

// Defined here, where Partes is a complete type: the unique_ptr to it could not be destroyed from
// the header, which only declares the struct.
Cliente::~Cliente() = default;

// Every event reaches exactly one handler, in the order the handling needs.
void Cliente::ligarEventos()
{
    // Server messages, as the receiver reads them.
    ReceptorMensagens *r = &d->receptor;
    TratadorMensagens *t = &d->tratador;
    connect(r, &ReceptorMensagens::avisoFilaRecebido, t, &TratadorMensagens::AvisoFila);
    connect(r, &ReceptorMensagens::avisoQuadroRecebido, t, &TratadorMensagens::AvisoQuadro);
    connect(r, &ReceptorMensagens::textoServidorRecebido, t, &TratadorMensagens::TextoServidor);
    connect(r, &ReceptorMensagens::repeticaoAnunciada, t, &TratadorMensagens::Repeticao);
    connect(r, &ReceptorMensagens::chamadaAnunciada, t, &TratadorMensagens::Chamada);
    connect(r, &ReceptorMensagens::listaAtendimentosRecebida, t, &TratadorMensagens::ListaAtendimentos);
    // The waiting list goes straight to ListaEspera, without passing through the handler that
    // takes the other messages.
    connect(r, &ReceptorMensagens::esperaRecebida, &m_espera, &ListaEspera::ReceberEsperaTcp);
    connect(r, &ReceptorMensagens::mensagemDescartada, t, &TratadorMensagens::MensagemDescartada);
    connect(r, &ReceptorMensagens::loteConcluido, t, &TratadorMensagens::LoteConcluido);

    // The waiting list follows the link; each processed list is followed by the alert step.
    ConexaoServidor *conexao = &d->conexao;
    connect(conexao, &ConexaoServidor::listaEsperaDescartada, &m_espera, &ListaEspera::LimparListaSenha);
    connect(conexao, &ConexaoServidor::origemListaEsperaDescartada, &m_espera,
        &ListaEspera::EsquecerOrigemListaEspera);
    connect(conexao, &ConexaoServidor::chamadasASalvar, &d->chamador, &Chamador::SalvarChamadasNesteGuiche);
    connect(&m_espera, &ListaEspera::listaProcessada, &d->alerta, &AlertaEspera::AlertarSenhasEmEspera);
    // The services list reads each name with its waiting count to screen readers.
    m_atendimentos.DefinirLegendas([this](int linha) { return m_espera.LegendaAtendimento(linha); });
    // The caption function above is asked for a text when one is needed; this signal tells the
    // services list that the texts behind it have changed.
    connect(&m_espera, &ListaEspera::legendasAtendimentoMudaram, &m_atendimentos,
        &AtendimentosGuiche::LegendasMudaram);

    // The typed number decides the confirmation button under confirmar_desconectado.
    connect(&m_painel, &EstadoPainel::editChamarMudou, &d->chamador, &Chamador::NumeroDigitadoMudou);

    // A forward written to another server takes its call off the desk call list.
    connect(&d->secundario, &ServidorSecundario::comandoEnviado, &d->encaminhamento,
        &EncaminhamentoSenha::ComandoSecundarioEnviado);
    // A forward to this desk's own server may end with the confirmation of the forwarded call.
    connect(&d->encaminhamento, &EncaminhamentoSenha::confirmacaoPedida, &d->confirmacao,
        &ConfirmacaoAtendimento::ConfirmarChamada);
    // An accepted press of the button box runs the action configured for its code.
    connect(&d->botoeira, &BotoeiraUsb::botaoAceito, &d->execucaoBotao, &ExecucaoBotao::Executar);
    // The classification buttons answer the confirmation's classification wait.
    connect(&d->execucaoBotao, &ExecucaoBotao::classificacaoPedida, &m_classificacao,
        &EsperaClassificacao::Classificar);
    // The sound settings TForm11 was closed with go to the settings file.
    connect(&d->confirmacao, &ConfirmacaoAtendimento::avisosClassificacaoEscolhidos, &m_configuracao,
        &EstadoConfiguracao::GuardarAvisosClassificacao);
    // What a full disk keeps out of the log and the desk call list is written
    // later; the operator is told once.
    m_registro.UsarPendencias(&d->gravacoes);
    // The log and the desk call list share one queue, so one connection to its notice serves both.
    m_chamadas.UsarPendencias(&d->gravacoes);
    connect(&d->gravacoes, &GravacoesPendentes::avisoGravacao, &m_mensagens, &ListaMensagens::ExibirMensagem);

    // What the windows are asked to do.
    connect(&d->alerta, &AlertaEspera::restauracaoJanelaSolicitada, this, &Cliente::restauracaoJanelaPedida);
    // The relays here join a signal to a signal, so a window needs to know only Cliente and not
    // the part where the request began.
    connect(&d->alerta, &AlertaEspera::avisoBandejaSolicitado, this, &Cliente::avisoBandejaPedido);
    connect(&d->encaminhamento, &EncaminhamentoSenha::estiloNormalPedido, this, &Cliente::estiloNormalPedido);
    connect(&d->acoes, &AcoesOperador::impressaoServidorPedida, this, &Cliente::impressaoServidorPedida);
    connect(&d->acoes, &AcoesOperador::exibicaoJanelaPedida, this, &Cliente::exibicaoJanelaPedida);
    connect(&d->botoeira, &BotoeiraUsb::botaoNaConfiguracao, this, &Cliente::botaoNaConfiguracao);
    connect(&d->http, &ClienteHttp::respostaRecebida, this, &Cliente::respostaHttpRecebida);
}

// --- Life cycle ------------------------------------------------------------------

int Cliente::RecuperarLog()
{
    // Directory and file name are joined as they stand, so DiretorioDados() must end with a
    // separator when it is not empty. The same holds for the template path below.
    return m_registro.AbrirArquivoLog(DiretorioDados() + QLatin1String("QuorvelCli.log"));
}

void Cliente::IniciarSenhaAcesso()
{
    const QString &inicial = m_execucao.diretorios.HashSenhaInicial;
    // Stored before the comparison, so a refused password leaves HashSenhaRecusada itself as the
    // current hash.
    m_servidor.setHashSenhaAcesso(inicial);
    if (inicial == HashSenhaRecusada)
        m_mensagens.ExibirMensagem(
            QStringLiteral(": A senha de administrador em QuorvelCli.xml não é válida: as operações "
                           "protegidas ficam bloqueadas."));
}

// Prepares the client for its first use, in an order that matters: the message list is emptied
// before anything is written to it, the settings are loaded before what depends on them, and the
// connection is tried before the window is asked to appear.
void Cliente::PrimeiraExibicao(const InicioConfiguracao &inicio)
{
    // Held until the method returns. Meanwhile an action asked for from outside, except showing
    // the window, is refused as still opening.
    const JanelasAbertas::Marca carregando = m_janelas.Abrir(JanelasAbertas::Aberta::CarregandoJanela);
    m_espera.DesligarFiltroAtendimentoSelecionado();
    // TimerGeral keeps its period (ten seconds) until an HTTP logon starts it.
    m_painel.setEditConfirmacao({});
    m_painel.setLegendas(QStringLiteral("Conectar   "), QStringLiteral("Conectar"));
    m_painel.setImagemConectar(EstadoPainel::ImagemLiga);

    // Comes before the start-up warnings and the password message, which a later clearing would
    // lose.
    m_mensagens.Limpar();
    for (const QString &aviso : m_execucao.diretorios.Avisos)
        m_mensagens.ExibirMensagem(aviso);
    IniciarSenhaAcesso();

    // Can run before the settings are loaded because it uses only the default path.
    // CarregarModeloImpressao has to come after them, since it reads the path in
    // `modelo_impressao`.
    PrepararModeloImpressao();
    m_configuracao.Carregar(inicio); // the window follows: title, desk field, "Chamar número:"
    d->encaminhamento.CarregarServidoresEncaminhamento();
    CarregarModeloImpressao();
    // The button box's inventory is taken with its switch-on, below.

    m_painel.setBotoesOperacao(false);
    // Inserted after the warnings, so the tip ends up above them.
    m_mensagens.inserirNoTopo(DicaInicial);
    m_painel.selecionarMensagem();

    const TConfiguracao &cfg = m_configuracao.Valores();
    // Uses Executar and not ExecutarDeFora: the mark held by this method would make the latter
    // refuse the request.
    if (cfg.conectar_iniciar)
        d->acoes.Executar(AcaoOperador::ConectarDesconectar);

    // The single-instance guard was engaged at process start, from the same
    // `permitir_uma_instancia`, before any window existed.

    d->conexao.AplicarConfiguracao();
    // Asked for even when the window is to start hidden; the flag goes along and the receiver
    // decides how to show it.
    emit exibicaoInicialPedida(cfg.ocultar_janela);

    // Inventory of the wired button box, then switched on per
    // receptor_usb_com_fio_ativar ("Erro ao ativar receptor USB com fio!"); its
    // timer runs while a reader is open. It ends after the window is up.
    d->botoeira.IniciarNaAbertura();
}

// Closes in a fixed order: settings, server link, waiting forwards, log.
void Cliente::Encerrar()
{
    m_configuracao.Salvar();
    d->conexao.Encerrar();
    // Forwards still waiting for another server are said so before the log is written.
    d->secundario.Encerrar();
    // Last, so that what the steps above add to the log still reaches the file.
    m_registro.SalvarLog();
}

// --- Receipt template ---------------------------------------------------------

QStringList Cliente::ModeloImpressaoPadrao() const
{
    return ArquivoModeloImpressao::Padrao(m_execucao.cartorio);
}

// Creates the default template file when there is none. An existing file is left alone, and
// `m_modeloImpressao` then stays empty, which tells CarregarModeloImpressao that the template
// still has to be read.
void Cliente::PrepararModeloImpressao()
{
    const QString caminho = DiretorioDados() + QStringLiteral("modelo_impressao_cliente.txt");
    if (QFileInfo::exists(caminho))
        return;
    // Kept in memory as well as written, so receipts have a template even if the write fails.
    m_modeloImpressao = ModeloImpressaoPadrao();
    ArquivoModeloImpressao::Escrever(caminho, m_modeloImpressao);
}

// Chooses the template for this run. With the default file just created, the lines are already in
// memory and nothing is read. With an existing default file, or one named in the settings, that
// file is read.
void Cliente::CarregarModeloImpressao()
{
    // A template file of its own is read even when the default file was just
    // created: otherwise the next save would write the built-in template over it.
    const QString &arquivo = m_configuracao.Valores().modelo_impressao;
    // The paths are compared as text, so the default file spelled another way counts as a file of
    // its own. The effect is just that it is read again.
    const bool proprio = arquivo != DiretorioDados() + QStringLiteral("modelo_impressao_cliente.txt");
    if (!m_modeloImpressao.isEmpty() && !proprio)
        return;
    // A file that cannot be read does not clear what is in memory: the built-in template fills in
    // only when there is nothing yet.
    if (const std::optional<QStringList> lido = ArquivoModeloImpressao::Ler(arquivo))
        m_modeloImpressao = *lido;
    else if (m_modeloImpressao.isEmpty())
        m_modeloImpressao = ModeloImpressaoPadrao();
}

// Writes to the path in the current settings. An edit that changes this path must therefore be
// applied first, or the lines go to the old file.
void Cliente::DefinirModeloImpressao(const QStringList &linhas)
{
    m_modeloImpressao = linhas;
    ArquivoModeloImpressao::Escrever(m_configuracao.Valores().modelo_impressao, m_modeloImpressao);
}

const QStringList &Cliente::UltimaRespostaHttp() const
{
    return d->http.RespostaHttp();
}

// --- Intents of the windows -----------------------------------------------------

bool Cliente::AbrirConfiguracao(const std::function<std::optional<EdicaoConfiguracao>()> &exibir)
{
    // Taken before the password is asked, so the prompt is covered too. A refused password returns
    // false; a window closed without changes still returns true.
    const JanelasAbertas::Marca ocupada = m_janelas.Abrir(JanelasAbertas::Aberta::JanelaOcupada);
    if (!d->contexto.ConferirSenhaAcesso())
        return false;
    {
        // Lives in the inner block, so the settings window counts as open until the new settings
        // have been applied to the connection and the button box.
        const JanelasAbertas::Marca aberta = m_janelas.Abrir(JanelasAbertas::Aberta::Configuracao);
        // Keeps an automatic connection from starting in the middle of an edit. The two
        // AplicarConfiguracao calls below run after a cancelled edit as well.
        d->conexao.TimerAutoConectar.stop();
        // An empty result means the window was cancelled: nothing is applied or saved.
        if (const std::optional<EdicaoConfiguracao> edicao = exibir())
            AplicarEdicaoConfiguracao(*edicao);
        d->conexao.AplicarConfiguracao();
        d->botoeira.AplicarConfiguracao(); // failures ignored
    }
    return true;
}

// Applies a confirmed edit in memory first, then saves, then tells the window and the operator.
// The values come before the template because DefinirModeloImpressao takes its path from them.
void Cliente::AplicarEdicaoConfiguracao(const EdicaoConfiguracao &e)
{
    // Absent when the edit brings no detected buttons; the list from before is then kept instead
    // of being emptied.
    if (e.botoesDetectados)
        d->botoeira.BotoesDetectados = *e.botoesDetectados;
    // An empty printer list, or no other row chosen, keeps the printer chosen before.
    m_configuracao.AplicarEdicao(e.valores, e.manterImpressora);
    // The row number and the queue name are stored together. Both are skipped when the printer is
    // kept, so that they go on describing the same one.
    if (!e.manterImpressora)
        d->impressaoConfirmacao.EscolherImpressora(e.valores.impressora, e.filaImpressora);

    DefinirModeloImpressao(e.modeloImpressao);

    // Done before the save below because the settings object was built on this same list and must
    // find it in its final form.
    m_atendimentos.Substituir(
        MesclarAtendimentos(m_atendimentos.Nomes(), e.atendimentosDialogo, e.atendimentosSelecionados));

    // A file that could not be written (or read at start) keeps the changes
    // only in this run: a restart would lose them, so that is said instead.
    const bool salvo = m_configuracao.Salvar();
    m_registro.SalvarLog();
    // Emitted before the notice, so the windows can follow the new values without waiting for the
    // operator to close it.
    emit configuracaoAplicada();
    dialogos().avisar(salvo
            ? QStringLiteral("Reinicie o programa para que todas as alterações tenha efeito.")
            : QStringLiteral(
                "As configurações não foram salvas: as alterações valem apenas até o programa ser fechado."));
}

// Finds the row to select in the caller's own list of printers.
int Cliente::LinhaImpressoraRecibo(const QStringList &nomes) const
{
    const ImpressaoConfirmacao::Destino destino = d->impressaoConfirmacao.DestinoRecibo(nomes);
    // Gives -1 both when no printer was chosen and when the chosen queue is not in `nomes`. With
    // the names "A" and "B", the queue "B" gives 1 and "C" gives -1.
    return destino.escolhida ? int(nomes.indexOf(destino.fila)) : -1;
}

// Does not end the program itself: it saves the log, deletes the settings and then asks for the
// closing with a signal.
void Cliente::ExcluirConfiguracaoESair()
{
    m_registro.SalvarLog();
    m_configuracao.ExcluirArquivo();
    // The queue remembered with `impressora` belongs to the settings deleted.
    d->impressaoConfirmacao.EscolherImpressora(-1, QString());
    emit encerramentoPedido();
}

bool Cliente::AbrirVisualizadorLog(const std::function<void()> &exibir)
{
    const JanelasAbertas::Marca ocupada = m_janelas.Abrir(JanelasAbertas::Aberta::JanelaOcupada);
    if (!d->contexto.ConferirSenhaAcesso())
        return false;
    // Brings the file up to date before the viewer opens, so that it can show the lines of the
    // current run.
    m_registro.SalvarLog();
    exibir();
    return true;
}

// For windows that need no password. `exibir` must return only once the window has closed, because
// the mark is given up when this method ends.
void Cliente::ExibirJanelaModal(const std::function<void()> &exibir)
{
    const JanelasAbertas::Marca ocupada = m_janelas.Abrir(JanelasAbertas::Aberta::JanelaOcupada);
    exibir();
}

bool Cliente::SalvarOrdemAtendimentos()
{
    return m_configuracao.Salvar();
}

// The alert step needs this to choose its notice: AvisarNaBandeja gives none while the window is
// in sight.
void Cliente::DefinirJanelaOculta(bool oculta)
{
    d->alerta.definirJanelaOculta(oculta);
}

void Cliente::InformarJanelaMinimizadaSemBandeja()
{
    const QString texto = QStringLiteral(
        "Esta área de trabalho não tem bandeja do sistema: a janela foi minimizada em vez de ocultada.");
    m_mensagens.ExibirMensagem(QStringLiteral(": ") + texto);
    // Without noquote(), QDebug would print the QString between quotation marks.
    qInfo().noquote() << texto;
}

// The model belongs to the printing part inside `d`: a view may use it while the Cliente exists,
// but must not delete it.
QStringListModel &Cliente::NomesAssociados()
{
    return d->impressao.NomesAssociados;
}

qint64 Cliente::CarregarArquivosImpressaoServidor()
{
    return d->impressao.CarregarArquivos();
}

ResultadoImpressaoJanela Cliente::ImprimirSenhaServidorDaJanela(const QStringList &codigos, bool multiplas,
    const QString &nome, qint64 numero, int impressora, bool autoIncrementar)
{
    const ImpressaoServidor::ResultadoJanela r
        = d->impressao.ImprimirDaJanela(codigos, multiplas, nome, numero, impressora, autoIncrementar);
    // Copied field by field into a type of its own, so that the window does not depend on
    // ImpressaoServidor. The order must match the fields of ResultadoImpressaoJanela.
    return { r.enviada, r.numero, r.limparNome };
}

void Cliente::LimparNomesAssociados()
{
    d->impressao.LimparNomes();
}

bool Cliente::BotoeiraAberta() const
{
    // The box has two readers, 0 and 1, and one open reader is enough.
    return d->botoeira.LeitorAberto(0) || d->botoeira.LeitorAberto(1);
}

// Returns a copy, so changing the result does not change the button box; AplicarEdicaoConfiguracao
// is the way to replace the list.
QStringList Cliente::BotoesDetectados() const
{
    return d->botoeira.BotoesDetectados;
}

EstadoLeitores Cliente::TestarBotoeira(bool ligar)
{
    return d->botoeira.TestarLeitores(ligar);
}

EstadoLeitores Cliente::AtivarBotoeira(bool ligar)
{
    return d->botoeira.Ativar(ligar);
}

QStringList Cliente::DetectarBotoes()
{
    return d->botoeira.DetectarBotoes();
}

// --- Link, operations and handlers -------------------------------------------------

AcoesOperador &Cliente::acoes()
{
    // This accessor and those below return references into Partes. They stay valid until the
    // Cliente is destroyed, and the caller does not own them.
    return d->acoes;
}
ReceptorMensagens &Cliente::receptor()
{
    return d->receptor;
}
Transporte &Cliente::transporte()
{
    return d->transporte;
}
ClienteHttp &Cliente::http()
{
    return d->http;
}
ConexaoHttp &Cliente::conexaoHttp()
{
    return d->conexaoHttp;
}
ConexaoServidor &Cliente::conexao()
{
    return d->conexao;
}
Chamador &Cliente::chamador()
{
    return d->chamador;
}
TratadorMensagens &Cliente::tratador()
{
    return d->tratador;
}
ImpressaoServidor &Cliente::impressao()
{
    return d->impressao;
}
AdministracaoServidor &Cliente::administracao()
{
    return d->administracao;
}
AlertaEspera &Cliente::alerta()
{
    return d->alerta;
}
ChamadaSenhaEscolhida &Cliente::senhaEscolhida()
{
    return d->senhaEscolhida;
}
OperacoesChamada &Cliente::operacoesChamada()
{
    return d->operacoesChamada;
}
OperacoesSenhaEspera &Cliente::operacoesSenhaEspera()
{
    return d->operacoesSenhaEspera;
}
EncaminhamentoSenha &Cliente::encaminhamento()
{
    return d->encaminhamento;
}
ServidorSecundario &Cliente::servidorSecundario()
{
    return d->secundario;
}
ConfirmacaoAtendimento &Cliente::confirmacao()
{
    return d->confirmacao;
}
ImpressaoConfirmacao &Cliente::impressaoConfirmacao()
{
    return d->impressaoConfirmacao;
}
BotoeiraUsb &Cliente::botoeira()
{
    return d->botoeira;
}
GravacoesPendentes &Cliente::gravacoes()
{
    return d->gravacoes;
}
ExecucaoBotao &Cliente::execucaoBotao()
{
    return d->execucaoBotao;
}
// Handed out as const, unlike the parts above, since the operations were all built on this same
// context.
const ContextoOperacao &Cliente::contexto() const
{
    return d->contexto;
}

} // namespace quorvel
