#pragma once

#include "app/acoesoperador.h"
#include "app/alertaespera.h"
#include "app/conexaohttp.h"
#include "app/conexaoservidor.h"
#include "app/edicaoconfiguracao.h"
#include "app/tratadormensagens.h"
#include "buttonbox/botoeirausb.h"
#include "link/clientehttp.h"
#include "link/codigoacesso.h"
#include "link/conexaotcp.h"
#include "link/receptormensagens.h"
#include "operations/administracaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/confirmacaoatendimento.h"
#include "operations/contextooperacao.h"
#include "operations/encaminhamentosenha.h"
#include "operations/exclusaoassociacao.h"
#include "operations/execucaobotao.h"
#include "operations/impressaoconfirmacao.h"
#include "operations/impressaoservidor.h"
#include "operations/repeticaoausencia.h"
#include "operations/transporte.h"
#include "ports/dialogos.h"
#include "ports/impressaobruta.h"
#include "ports/impressoras.h"
#include "ports/processos.h"
#include "ports/relogio.h"
#include "records/gravacoespendentes.h"
#include "records/registroatividades.h"
#include "state/configuracao.h"
#include "state/esperaclassificacao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listachamadasguiche.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringListModel>

#include <functional>
#include <optional>

namespace quorvel {

struct Diretorios;

// The ports through which the core reaches the outside world. A port left
// null gets a stand-in: no dialogs (every question declined), the system
// clock, the real process starter.
struct Portas {
    Dialogos *dialogos = nullptr;
    Relogio *relogio = nullptr;
    Processos *processos = nullptr;
    // The local printers and their raw jobs (none without them).
    const Impressoras *impressoras = nullptr;
    ImpressaoBruta *impressaoBruta = nullptr;
};

// One running client: builds the owners of state, the link and the
// operations once, hands each only what it needs, and connects every event
// to exactly one handler. The windows hold it, read its state and forward
// the operator's gestures to `Acoes`.
class Cliente : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool SelecaoMultipla READ SelecaoMultipla NOTIFY selecaoMultiplaMudou)
public:
    explicit Cliente(const Portas &portas, QObject *parent = nullptr);
    ~Cliente() override;

    Dialogos &dialogos() const { return *m_portas.dialogos; }
    Relogio &relogio() const { return *m_portas.relogio; }
    Processos &processos() const { return *m_portas.processos; }

    // --- What this run knows about itself ------------------------------------
    TConfiguracao Configuracao;
    QString NomeOperador;
    QString DiretorioPrograma;
    QString DiretorioDados;
    QString VersaoConstrucao = QStringLiteral("0");
    bool ModoPortavel = false;
    bool ModoCartorio = false;

    // What is open: the windows' flags the handlers look at.
    bool CarregandoJanela = false;
    bool JanelaLivre = true;
    bool ConfiguracaoAberta = false;
    // AguardandoClassificacao and ClassificacaoAtendimento: TForm11 and the
    // button box's classification buttons act on it.
    EsperaClassificacao Classificacao;
    // The rotation pointer of behaviours 0, 2 and 3.
    int IndiceRodizio = -1;

    // AtendimentosGuiche: shown by ListBoxAtendimento and, through the same
    // model, by ComboBoxConfirmarAtendimento, so the lists stay parallel.
    QStringListModel AtendimentosGuiche;
    QItemSelectionModel SelecaoAtendimento { &AtendimentosGuiche };

    // --- Owners of state -------------------------------------------------------
    // What the server announced (services, printers, version, digest, HTTP mode).
    EstadoServidor Servidor;
    // Activity log (records/registroatividades.h).
    RegistroAtividades Registro;
    // Records written since the last save, one "<reg>…</reg>" each.
    const QStringList &LogPendente = Registro.LogPendente();
    ListaMensagens Mensagens;
    // Captions, enabled states, hints and edit texts of the main window.
    EstadoPainel Painel;
    // The calls announced for this desk, newest first (ComboBoxNesteGuiche's model).
    ListaChamadasGuiche ChamadasNesteGuiche;
    // Waiting list: ListBoxSenha, the counts behind the service names.
    ListaEspera Espera;

    void ExibirMensagem(const QString &texto) { Mensagens.ExibirMensagem(texto); }
    // One record with host_ip and guiche_id from the settings:
    // GravarLog("chamar", {senha, atendimento, identidade}); GravarLog("desconectado").
    void GravarLog(const QString &operacao, const CamposLog &campos = {})
    {
        m_contexto.GravarLog(operacao, campos);
    }
    bool SalvarLog() { return Registro.SalvarLog(); }
    // Log file DiretorioDados + "QuorvelCli.log"; replays the records of runs
    // that ended without saving. Returns how many were recovered.
    int AbrirArquivoLog();
    // The gate every supervisor operation passes first: true to go on.
    bool ConferirSenhaAcesso() { return m_contexto.ConferirSenhaAcesso(); }
    // The "Log" menu item: password gate, pending records saved, then
    // `exibir` shows the viewer; JanelaLivre is false meanwhile. False when
    // the gate refused.
    bool AbrirVisualizadorLog(const std::function<void()> &exibir);

    // --- Link, operations and handlers ---------------------------------------
    ReceptorMensagens &receptor() { return m_receptor; }
    Transporte &transporte() { return m_transporte; }
    ClienteHttp &http() { return m_http; }
    ConexaoHttp &conexaoHttp() { return m_conexaoHttp; }
    ConexaoServidor &conexao() { return m_conexao; }
    Chamador &chamador() { return m_chamador; }
    ImpressaoServidor &impressao() { return m_impressao; }
    AdministracaoServidor &administracao() { return m_administracao; }
    AlertaEspera &alerta() { return m_alerta; }
    // Calls of a chosen waiting ticket; repeat, reset, absent, change of
    // service; delete and name association.
    ChamadaSenhaEscolhida &senhaEscolhida() { return m_senhaEscolhida; }
    RepeticaoAusencia &repeticao() { return m_repeticao; }
    ExclusaoAssociacao &exclusao() { return m_exclusao; }
    // Forwarding a desk call, and the link to the other servers it may go to
    // (EncaminhamentoAberto lives there).
    EncaminhamentoSenha &encaminhamento() { return m_encaminhamento; }
    ServidorSecundario &servidorSecundario() { return m_secundario; }
    // Attendance confirmation and its receipt.
    ConfirmacaoAtendimento &confirmacao() { return m_confirmacao; }
    ImpressaoConfirmacao &impressaoConfirmacao() { return m_impressaoConfirmacao; }
    // The one entry point for operator actions.
    AcoesOperador &acoes() { return m_acoes; }
    // The wired button box and what its buttons do.
    BotoeiraUsb &botoeira() { return m_botoeira; }
    ExecucaoBotao &execucaoBotao() { return m_execucaoBotao; }
    const ContextoOperacao &contexto() const { return m_contexto; }
    // The writes of the log and of the desk call list a full disk held back.
    GravacoesPendentes &gravacoes() { return m_gravacoes; }

    // --- Settings file and directories ---------------------------------------
    // The environment the client reads (HOME, TEMP, TMP, USERNAME).
    QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
    // "<" + lowercase MD5 digest of the initial administrator password + ">",
    // "<>" when the deployment sets none, HashSenhaRecusada when it sets one
    // that cannot be read; the start of the server state's digest.
    QString HashSenhaInicial = QStringLiteral("<>");
    // The access-code scheme of the HTTP logon (deployment file, else built-in).
    EsquemaCodigoAcesso EsquemaAcesso = EsquemaCodigoAcesso::Padrao();
    // Set by the windows before CarregarConfiguracao: the screen size and the
    // size of TForm8, which the first-run file centres on the screen. The main
    // window also puts its own start geometry (centred, laid-out size) into
    // Configuracao.form_left/top/width/height before loading, and keeps the
    // form_* fields up to date while it runs: they are what a save writes.
    QSize TamanhoTela;
    QSize TamanhoJanelaImprimir;

    // The receipt template and the built-in one ("cartorio" gives one line).
    QStringList ModeloImpressao;
    QStringList ModeloImpressaoPadrao() const;
    // First showing, before the settings are read: a missing template file at
    // the default path gets the built-in template (errors ignored).
    void PrepararModeloImpressao();
    // After the settings are read: a still empty template, or one kept in a
    // file of its own, is read from `modelo_impressao`; the built-in one when
    // there is nothing else.
    void CarregarModeloImpressao();

    // Copies the decided directories, build number and initial digest.
    void DefinirDiretorios(const Diretorios &diretorios);
    // First showing: the server state starts from the deployment digest; one
    // line says when that digest could not be read.
    void IniciarSenhaAcesso();
    // DiretorioDados + "QuorvelCli.ini".
    QString CaminhoConfiguracao() const;
    // Reads the settings file once at the first showing (or writes the
    // first-run file), fills AtendimentosGuiche and its selection and derives
    // NomeOperador. A file that exists but cannot be read leaves the start
    // values, says so once in the message list, and is never saved over in
    // this run. Emits geometriaCarregada().
    void CarregarConfiguracao();
    // Writes the whole record with the services in their current order and the
    // selected row. A failure shows "Erro ao salvar configuração!" and keeps
    // the values in memory. True when the file was written.
    bool SalvarConfiguracao();
    // Selection mode of ListBoxAtendimento, decided by `comportamento`.
    bool SelecaoMultipla() const { return m_selecaoMultipla; }

    // "Configuração": JanelaLivre false, the password gate, then with
    // ConfiguracaoAberta set and the reconnection timer stopped, `exibir`
    // shows the dialog; a returned edit (OK) is applied. Afterwards, either
    // way, the timer runs again per the settings. False when the gate refused.
    bool AbrirConfiguracao(const std::function<std::optional<EdicaoConfiguracao>()> &exibir);
    // OK in the configuration dialog: the edited keys, the operator name,
    // the template, the services, the timers, then the settings file and the
    // pending log records are saved, and the restart notice is shown.
    void AplicarEdicaoConfiguracao(const EdicaoConfiguracao &edicao);
    // "Excluir e sair": the pending log records are written, the settings
    // file is deleted and never written again in this run, and the program
    // is asked to end.
    void ExcluirConfiguracaoESair();
    // TForm11 closed with a classification: its sound settings are kept and
    // the settings file is written.
    void GuardarAvisosClassificacao(const AvisosClassificacao &avisos);

signals:
    void selecaoMultiplaMudou(bool multipla);
    // Configuracao.form_* hold the stored geometry: the windows move there.
    void geometriaCarregada();
    // The configuration dialog's values were applied: the window follows
    // (desk field, title, typed-number field, shown or hidden).
    void configuracaoAplicada();
    // The program must end (the settings file was deleted).
    void encerramentoPedido();

private:
    void AplicarModoSelecao(int comportamento, bool reiniciarRodizio);
    void ligarEventos();

    static Portas completar(const Portas &portas);
    // The desk's lists the operations work on.
    ListasGuiche listasGuiche()
    {
        return { AtendimentosGuiche, SelecaoAtendimento, ChamadasNesteGuiche, Painel, Espera, IndiceRodizio,
            DiretorioDados };
    }

    Portas m_portas;
    bool m_selecaoMultipla = false;
    bool m_configuracaoIlegivel = false;
    bool m_configuracaoExcluida = false;

    GravacoesPendentes m_gravacoes;
    ReceptorMensagens m_receptor;
    ConexaoTcp m_tcp { m_receptor };
    ClienteHttp m_http;
    Transporte m_transporte { m_tcp, m_http, Configuracao, Servidor, Mensagens };
    ContextoOperacao m_contexto;
    Chamador m_chamador;
    TratadorMensagens m_tratador;
    ConexaoHttp m_conexaoHttp;
    ConexaoServidor m_conexao;
    ServidorSecundario m_secundario { m_contexto, Painel };
    EncaminhamentoSenha m_encaminhamento { m_contexto, Configuracao, listasGuiche(), m_chamador,
        m_secundario };
    AlertaEspera m_alerta;
    ChamadaSenhaEscolhida m_senhaEscolhida { m_contexto, listasGuiche() };
    RepeticaoAusencia m_repeticao { m_contexto, listasGuiche(), m_chamador };
    ExclusaoAssociacao m_exclusao { m_contexto, listasGuiche() };
    // Printing at the server and server administration.
    ImpressaoServidor m_impressao { m_contexto, DiretorioDados };
    AdministracaoServidor m_administracao { m_contexto, { AtendimentosGuiche, SelecaoAtendimento } };
    ExecucaoBotao m_execucaoBotao { m_contexto };
    BotoeiraUsb m_botoeira { Configuracao,
        OcupacaoCliente { ConfiguracaoAberta, JanelaLivre, m_encaminhamento.EncaminhamentoAberto,
            *m_portas.dialogos, m_http },
        *m_portas.dialogos, *m_portas.relogio, Mensagens };
    ImpressaoConfirmacao m_impressaoConfirmacao { Configuracao, ModeloImpressao, Mensagens,
        *m_portas.impressoras, *m_portas.impressaoBruta };
    ConfirmacaoAtendimento m_confirmacao { m_contexto, listasGuiche(), m_chamador, Classificacao,
        m_impressaoConfirmacao, *m_portas.processos };
    AcoesOperador m_acoes { m_conexao, m_chamador,
        { m_senhaEscolhida, m_repeticao, m_exclusao, m_encaminhamento }, m_impressao, m_administracao,
        m_confirmacao };
};

} // namespace quorvel
