#include "app/cliente.h"

#include "app/diretorios.h"
#include "operations/senhaacesso.h"
#include "ports/dialogos.h"
#include "ports/relogio.h"
#include "records/arquivomodeloimpressao.h"
#include "state/arquivoconfiguracao.h"
#include "state/selecao.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel {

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

Cliente::Cliente(const Portas &portas, QObject *parent)
    : QObject(parent)
    , Registro(*completar(portas).relogio)
    , Mensagens(*completar(portas).relogio)
    , Espera(FontesListaEspera { Configuracao, Servidor, AtendimentosGuiche, SelecaoAtendimento,
          *completar(portas).relogio, Mensagens })
    , m_portas(completar(portas))
    , m_contexto { Configuracao, NomeOperador, Servidor, m_transporte, Registro, Mensagens,
        *m_portas.dialogos, *m_portas.relogio }
    , m_chamador(m_contexto,
          ListasGuiche { AtendimentosGuiche, SelecaoAtendimento, ChamadasNesteGuiche, Painel, Espera,
              IndiceRodizio, DiretorioDados })
    , m_tratador(m_contexto, Servidor, Painel, AtendimentosGuiche, m_chamador, VersaoConstrucao)
    , m_conexaoHttp(
          m_contexto, m_http, m_tcp, Servidor, Painel, m_tratador, Espera, EsquemaAcesso, VersaoConstrucao)
    , m_conexao(m_contexto, m_tcp, m_http, m_conexaoHttp, Servidor, Painel)
    , m_alerta(Configuracao, Espera, Mensagens, *m_portas.processos, *m_portas.dialogos, JanelaLivre,
          m_encaminhamento.EncaminhamentoAberto)
{
    ligarEventos();
}

Cliente::~Cliente() = default;

// Every event reaches exactly one handler, in the order the handling needs.
void Cliente::ligarEventos()
{
    // Server messages, as the receiver reads them.
    ReceptorMensagens *r = &m_receptor;
    TratadorMensagens *t = &m_tratador;
    connect(r, &ReceptorMensagens::avisoFilaRecebido, t, &TratadorMensagens::AvisoFila);
    connect(r, &ReceptorMensagens::avisoQuadroRecebido, t, &TratadorMensagens::AvisoQuadro);
    connect(r, &ReceptorMensagens::textoServidorRecebido, t, &TratadorMensagens::TextoServidor);
    connect(r, &ReceptorMensagens::repeticaoAnunciada, t, &TratadorMensagens::Repeticao);
    connect(r, &ReceptorMensagens::chamadaAnunciada, t, &TratadorMensagens::Chamada);
    connect(r, &ReceptorMensagens::listaAtendimentosRecebida, t, &TratadorMensagens::ListaAtendimentos);
    connect(r, &ReceptorMensagens::esperaRecebida, &Espera, &ListaEspera::ReceberEsperaTcp);
    connect(r, &ReceptorMensagens::mensagemDescartada, t, &TratadorMensagens::MensagemDescartada);
    connect(r, &ReceptorMensagens::loteConcluido, t, &TratadorMensagens::LoteConcluido);

    // The waiting list follows the link; each processed list is followed by the alert step.
    connect(&m_conexao, &ConexaoServidor::listaEsperaDescartada, &Espera, &ListaEspera::LimparListaSenha);
    connect(&m_conexao, &ConexaoServidor::origemListaEsperaDescartada, &Espera,
        &ListaEspera::EsquecerOrigemListaEspera);
    connect(&m_conexao, &ConexaoServidor::chamadasASalvar, &m_chamador, &Chamador::SalvarChamadasNesteGuiche);
    connect(&Espera, &ListaEspera::listaProcessada, &m_alerta, &AlertaEspera::AlertarSenhasEmEspera);

    // EditChamar's text decides the confirmation button under confirmar_desconectado.
    connect(&Painel, &EstadoPainel::editChamarMudou, &m_chamador, &Chamador::EditChamarChange);

    // A forward written to another server takes its call off the desk call list.
    connect(&m_secundario, &ServidorSecundario::comandoEnviado, &m_encaminhamento,
        &EncaminhamentoSenha::ComandoSecundarioEnviado);
    // A forward to this desk's own server may end with the confirmation of the forwarded call.
    connect(&m_encaminhamento, &EncaminhamentoSenha::confirmacaoPedida, &m_confirmacao,
        &ConfirmacaoAtendimento::ConfirmarChamada);
    // An accepted press of the button box runs the action configured for its code.
    connect(&m_botoeira, &BotoeiraUsb::botaoAceito, &m_execucaoBotao, &ExecucaoBotao::ExecutarAcaoBotao);
    // The classification buttons answer the confirmation's classification wait.
    connect(&m_execucaoBotao, &ExecucaoBotao::classificacaoPedida, &Classificacao,
        &EsperaClassificacao::Classificar);
    // The sound settings TForm11 was closed with go to the settings file.
    connect(&m_confirmacao, &ConfirmacaoAtendimento::avisosClassificacaoEscolhidos, this,
        &Cliente::GuardarAvisosClassificacao);
    // What a full disk keeps out of the log and the desk call list is written
    // later; the operator is told once.
    Registro.UsarPendencias(&m_gravacoes);
    ChamadasNesteGuiche.UsarPendencias(&m_gravacoes);
    connect(&m_gravacoes, &GravacoesPendentes::avisoGravacao, &Mensagens, &ListaMensagens::ExibirMensagem);
}

void Cliente::GuardarAvisosClassificacao(const AvisosClassificacao &avisos)
{
    Configuracao.classificar_aviso_inicio = avisos.inicio;
    Configuracao.classificar_aviso_fim = avisos.fim;
    Configuracao.classificar_som_aviso_inicio = avisos.somInicio;
    Configuracao.classificar_som_aviso_fim = avisos.somFim;
    SalvarConfiguracao();
}

int Cliente::AbrirArquivoLog()
{
    return Registro.AbrirArquivoLog(DiretorioDados + QLatin1String("QuorvelCli.log"));
}

bool Cliente::AbrirVisualizadorLog(const std::function<void()> &exibir)
{
    JanelaLivre = false;
    const bool liberado = ConferirSenhaAcesso();
    if (liberado) {
        SalvarLog();
        exibir();
    }
    JanelaLivre = true;
    return liberado;
}

void Cliente::IniciarSenhaAcesso()
{
    Servidor.setHashSenhaAcesso(HashSenhaInicial);
    if (HashSenhaInicial == HashSenhaRecusada)
        ExibirMensagem(
            QStringLiteral(": A senha de administrador em QuorvelCli.xml não é válida: as operações "
                           "protegidas ficam bloqueadas."));
}

void Cliente::DefinirDiretorios(const Diretorios &diretorios)
{
    DiretorioPrograma = diretorios.DiretorioPrograma;
    DiretorioDados = diretorios.DiretorioDados;
    ModoPortavel = diretorios.ModoPortavel;
    VersaoConstrucao = diretorios.VersaoConstrucao;
    HashSenhaInicial = diretorios.HashSenhaInicial;
    EsquemaAcesso = diretorios.EsquemaAcesso;
    m_botoeira.Dispositivo = diretorios.DispositivoReceptorUsb;
    m_tcp.DefinirVigilancia(diretorios.Vigilancia);
    m_secundario.DefinirVigilancia(diretorios.Vigilancia);
}

QString Cliente::CaminhoConfiguracao() const
{
    return DiretorioDados + QStringLiteral("QuorvelCli.ini");
}

void Cliente::CarregarConfiguracao()
{
    // Start values; the main window's start geometry is the one it set.
    TConfiguracao cfg;
    cfg.form_left = Configuracao.form_left;
    cfg.form_top = Configuracao.form_top;
    cfg.form_width = Configuracao.form_width;
    cfg.form_height = Configuracao.form_height;
    if (TamanhoTela.isValid() && TamanhoJanelaImprimir.isValid()) {
        const QPoint centro = ArquivoConfiguracao::Centralizar(TamanhoTela, TamanhoJanelaImprimir);
        cfg.form_imprimir_left = centro.x();
        cfg.form_imprimir_top = centro.y();
    } else {
        cfg.form_imprimir_left = Configuracao.form_imprimir_left;
        cfg.form_imprimir_top = Configuracao.form_imprimir_top;
    }
    cfg.imprimir_arquivo_nome = DiretorioDados + QStringLiteral("impressao_cliente.txt");
    cfg.modelo_impressao = DiretorioDados + QStringLiteral("modelo_impressao_cliente.txt");

    const QString caminho = CaminhoConfiguracao();
    if (!QFileInfo::exists(caminho)) {
        // First run: the file gets the first-run values, this run goes on with
        // the start values (it does not connect by itself). A failed write is
        // left for the next save.
        ArquivoConfiguracao::Salvar(caminho,
            ArquivoConfiguracao::GerarPrimeiraExecucao(
                cfg, TamanhoTela, TamanhoJanelaImprimir, relogio().agora()));
        cfg.tipo_atendimento = QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("GERAL") };
        Configuracao = cfg;
        AtendimentosGuiche.setStringList(Configuracao.tipo_atendimento);
    } else {
        m_configuracaoIlegivel = !ArquivoConfiguracao::Carregar(
            caminho, cfg, [this](int8_t comportamento) { AplicarModoSelecao(comportamento, true); });
        if (m_configuracaoIlegivel)
            ExibirMensagem(
                QStringLiteral(": Não foi possível ler QuorvelCli.ini: as configurações desta execução "
                               "não serão salvas nele."));
        Configuracao = cfg;
        AtendimentosGuiche.setStringList(Configuracao.tipo_atendimento);
        const int linha = Configuracao.indice_atendimento;
        if (linha >= 0 && linha < AtendimentosGuiche.rowCount())
            SelecaoAtendimento.setCurrentIndex(
                AtendimentosGuiche.index(linha), QItemSelectionModel::ClearAndSelect);
        else
            SelecaoAtendimento.clear();
    }

    NomeOperador = ArquivoConfiguracao::ResolverNomeOperador(
        Configuracao.operador_nome, Ambiente.value(QStringLiteral("USERNAME")));
    emit geometriaCarregada();
}

bool Cliente::SalvarConfiguracao()
{
    Configuracao.tipo_atendimento = AtendimentosGuiche.stringList();
    Configuracao.indice_atendimento = static_cast<int16_t>(LinhaSelecionada(SelecaoAtendimento));
    // Never over a file whose settings could not be read (said at start).
    if (m_configuracaoExcluida)
        return false; // deleted on purpose: the next start is a first run
    const bool salvo = !m_configuracaoIlegivel
        && ArquivoConfiguracao::Salvar(
            CaminhoConfiguracao(), ArquivoConfiguracao::Gerar(Configuracao, relogio().agora()));
    AplicarModoSelecao(Configuracao.comportamento, false);
    if (!salvo && !m_configuracaoIlegivel)
        dialogos().avisar(QStringLiteral("Erro ao salvar configuração!"));
    return salvo;
}

bool Cliente::AbrirConfiguracao(const std::function<std::optional<EdicaoConfiguracao>()> &exibir)
{
    JanelaLivre = false;
    if (!ConferirSenhaAcesso()) {
        JanelaLivre = true;
        return false;
    }
    ConfiguracaoAberta = true;
    m_conexao.TimerAutoConectar.stop();
    if (const std::optional<EdicaoConfiguracao> edicao = exibir())
        AplicarEdicaoConfiguracao(*edicao);
    m_conexao.AplicarConfiguracao();
    m_botoeira.AplicarConfiguracao(); // failures ignored
    ConfiguracaoAberta = false;
    JanelaLivre = true;
    return true;
}

void Cliente::AplicarEdicaoConfiguracao(const EdicaoConfiguracao &e)
{
    const TConfiguracao &v = e.valores;
    TConfiguracao &c = Configuracao;
    c.guiche_id = v.guiche_id;
    c.host_ip = v.host_ip;
    c.porta_tcp = v.porta_tcp;

    c.receptor_usb_com_fio_ativar = v.receptor_usb_com_fio_ativar;
    c.receptor_usb_com_fio_botoes_extras = v.receptor_usb_com_fio_botoes_extras;
    c.receptor_usb_temporizacao = v.receptor_usb_temporizacao;
    c.receptor_usb_intervalo_apos_pressionar = v.receptor_usb_intervalo_apos_pressionar;
    c.receptor_usb_capturar_comandos = v.receptor_usb_capturar_comandos;
    c.receptor_usb_acao = v.receptor_usb_acao;
    if (e.botoesDetectados)
        m_botoeira.BotoesDetectados = *e.botoesDetectados;

    c.imprimir_confirmacao = v.imprimir_confirmacao;
    c.imprimir_solicitar_confirmacao = v.imprimir_solicitar_confirmacao;
    c.imprimir_arquivo_ativar = v.imprimir_arquivo_ativar;
    c.imprimir_arquivo_nome = v.imprimir_arquivo_nome;
    c.imprimir_substituir_acentos = v.imprimir_substituir_acentos;
    c.modelo_impressao = v.modelo_impressao;
    if (!e.semImpressoras) // an empty printer list keeps the printer chosen before
        c.impressora = v.impressora;
    c.operador_nome = v.operador_nome;
    NomeOperador = ArquivoConfiguracao::ResolverNomeOperador(
        c.operador_nome, Ambiente.value(QStringLiteral("USERNAME")));

    c.confirmar_desconectado = v.confirmar_desconectado;
    c.permitir_des_bloquear_impressao = v.permitir_des_bloquear_impressao;
    c.classificar_confirmacao = v.classificar_confirmacao;

    ModeloImpressao = e.modeloImpressao;
    ArquivoModeloImpressao::Escrever(c.modelo_impressao, ModeloImpressao); // a failure is ignored

    c.ocultar_janela = v.ocultar_janela;
    c.permitir_uma_instancia = v.permitir_uma_instancia; // takes effect at the next start
    c.comportamento = v.comportamento;
    c.exibir_nome_associado_neste_guiche = v.exibir_nome_associado_neste_guiche;
    c.nao_exibir_senha_lista_espera = v.nao_exibir_senha_lista_espera;
    c.nao_exibir_numero_guiche = v.nao_exibir_numero_guiche;
    c.chamar_numero_especifico = v.chamar_numero_especifico;
    c.chamar_senha_fora_ordem = v.chamar_senha_fora_ordem;
    c.associar_nome_senha = v.associar_nome_senha;
    c.restaurar_janela = v.restaurar_janela;
    c.conectar_iniciar = v.conectar_iniciar;
    c.permitir_excluir_senha = v.permitir_excluir_senha;
    c.permitir_reiniciar_desligar_servidor = v.permitir_reiniciar_desligar_servidor;
    c.permitir_alterar_letreiro_servidor = v.permitir_alterar_letreiro_servidor;
    c.confirmar_senha_encaminhar = v.confirmar_senha_encaminhar;
    c.emitir_alerta_sonoro = v.emitir_alerta_sonoro;
    c.chamar_proximo_apos_confirmar = v.chamar_proximo_apos_confirmar;

    const QStringList atendimentos = MesclarAtendimentos(
        AtendimentosGuiche.stringList(), e.atendimentosDialogo, e.atendimentosSelecionados);
    if (atendimentos != AtendimentosGuiche.stringList())
        AtendimentosGuiche.setStringList(atendimentos);
    // A rotation pointer past a shortened list would call no service.
    if (IndiceRodizio >= AtendimentosGuiche.rowCount())
        IndiceRodizio = -1;

    c.txt_guiche = v.txt_guiche;
    c.tempo_alerta = v.tempo_alerta;
    // Applied before the save, so the file holds them too.
    c.auto_conectar = v.auto_conectar;
    c.tempo_auto_conexao = v.tempo_auto_conexao;
    c.exibir_senhas_em_espera_atendimentos = v.exibir_senhas_em_espera_atendimentos;

    SalvarConfiguracao();
    SalvarLog();
    emit configuracaoAplicada();
    dialogos().avisar(QStringLiteral("Reinicie o programa para que todas as alterações tenha efeito."));
}

void Cliente::ExcluirConfiguracaoESair()
{
    SalvarLog();
    QFile::remove(CaminhoConfiguracao());
    m_configuracaoExcluida = true;
    emit encerramentoPedido();
}

void Cliente::AplicarModoSelecao(int comportamento, bool reiniciarRodizio)
{
    const std::optional<bool> multipla = ArquivoConfiguracao::SelecaoMultiplaPara(comportamento);
    if (!multipla)
        return;
    if (!*multipla) {
        if (reiniciarRodizio)
            IndiceRodizio = -1;
        // A single-selection list keeps one selected row at most.
        if (SelecaoAtendimento.selectedRows().size() > 1)
            SelecaoAtendimento.setCurrentIndex(AtendimentosGuiche.index(LinhaSelecionada(SelecaoAtendimento)),
                QItemSelectionModel::ClearAndSelect);
    }
    if (m_selecaoMultipla != *multipla) {
        m_selecaoMultipla = *multipla;
        emit selecaoMultiplaMudou(m_selecaoMultipla);
    }
}

} // namespace quorvel

namespace quorvel {

QStringList Cliente::ModeloImpressaoPadrao() const
{
    return ArquivoModeloImpressao::Padrao(ModoCartorio);
}

void Cliente::PrepararModeloImpressao()
{
    const QString caminho = DiretorioDados + QStringLiteral("modelo_impressao_cliente.txt");
    if (QFileInfo::exists(caminho))
        return;
    ModeloImpressao = ModeloImpressaoPadrao();
    ArquivoModeloImpressao::Escrever(caminho, ModeloImpressao);
}

void Cliente::CarregarModeloImpressao()
{
    // A template file of its own is read even when the default file was just
    // created: otherwise the next save would write the built-in template over it.
    const bool proprio
        = Configuracao.modelo_impressao != DiretorioDados + QStringLiteral("modelo_impressao_cliente.txt");
    if (!ModeloImpressao.isEmpty() && !proprio)
        return;
    if (const std::optional<QStringList> lido = ArquivoModeloImpressao::Ler(Configuracao.modelo_impressao))
        ModeloImpressao = *lido;
    else if (ModeloImpressao.isEmpty())
        ModeloImpressao = ModeloImpressaoPadrao();
}

} // namespace quorvel
