#pragma once

#include "app/acoesoperador.h"
#include "app/edicaoconfiguracao.h"
#include "app/execucao.h"
#include "buttonbox/estadoleitores.h"
#include "ports/dialogos.h"
#include "ports/impressaobruta.h"
#include "ports/impressoras.h"
#include "ports/processos.h"
#include "ports/relogio.h"
#include "records/registroatividades.h"
#include "state/atendimentosguiche.h"
#include "state/esperaclassificacao.h"
#include "state/estadoconfiguracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/janelasabertas.h"
#include "state/listachamadasguiche.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QStringListModel;

namespace quorvel {

class AdministracaoServidor;
class AlertaEspera;
class BotoeiraUsb;
class ChamadaSenhaEscolhida;
class Chamador;
class ClienteHttp;
class ConexaoHttp;
class ConexaoServidor;
class ConfirmacaoAtendimento;
class EncaminhamentoSenha;
class ExecucaoBotao;
class GravacoesPendentes;
class ImpressaoConfirmacao;
class ImpressaoServidor;
class OperacoesChamada;
class OperacoesSenhaEspera;
class ReceptorMensagens;
class ServidorSecundario;
class Transporte;
class TratadorMensagens;
struct ContextoOperacao;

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

// What the print-at-server window does after "Imprimir".
struct ResultadoImpressaoJanela {
    // The request left.
    bool enviada = false;
    // What the ticket-number field shows next.
    qint64 numero = 0;
    // The name box is emptied (the name was used).
    bool limparNome = false;
};

// One running client. It builds the owners of state, the link and the
// operations once, hands each only what it needs, connects every event to
// exactly one handler, and runs the program's start and close sequences.
// The windows read state through the owners below (each emits a signal when
// it changes) and hand the operator's gestures to acoes() and to the intents
// of this class; they never reach the link or an operation.
class Cliente : public QObject {
    Q_OBJECT
public:
    Cliente(const Portas &portas, const Execucao &execucao, QObject *parent = nullptr);
    ~Cliente() override;

    Dialogos &dialogos() const { return *m_portas.dialogos; }
    const Relogio &relogio() const { return *m_portas.relogio; }
    Processos &processos() const { return *m_portas.processos; }

    // --- What this run knows about itself ------------------------------------
    const Execucao &execucao() const { return m_execucao; }
    const QString &DiretorioPrograma() const { return m_execucao.diretorios.DiretorioPrograma; }
    const QString &DiretorioDados() const { return m_execucao.diretorios.DiretorioDados; }
    const QString &DiretorioSons() const { return m_execucao.diretorios.DiretorioSons; }
    const QString &VersaoConstrucao() const { return m_execucao.diretorios.VersaoConstrucao; }

    // --- Owners of state ---------------------------------------------------------
    // The settings (read through Valores(), changed through its intents).
    EstadoConfiguracao &configuracao() { return m_configuracao; }
    const EstadoConfiguracao &configuracao() const { return m_configuracao; }
    // AtendimentosGuiche with its selection and rotation.
    AtendimentosGuiche &atendimentosGuiche() { return m_atendimentos; }
    const AtendimentosGuiche &atendimentosGuiche() const { return m_atendimentos; }
    // What the server announced (services, printers, version, digest, HTTP mode).
    EstadoServidor &servidor() { return m_servidor; }
    const EstadoServidor &servidor() const { return m_servidor; }
    // What is open: CarregandoJanela, JanelaLivre, ConfiguracaoAberta, ...
    // (raised only through a JanelasAbertas::Marca).
    JanelasAbertas &janelas() { return m_janelas; }
    const JanelasAbertas &janelas() const { return m_janelas; }
    // The classification of the confirmation (TForm11 and the button box).
    EsperaClassificacao &classificacao() { return m_classificacao; }
    // The activity log (records not yet saved, the file, the viewer's reads).
    RegistroAtividades &registro() { return m_registro; }
    const RegistroAtividades &registro() const { return m_registro; }
    // The message list of the main window.
    ListaMensagens &mensagens() { return m_mensagens; }
    const ListaMensagens &mensagens() const { return m_mensagens; }
    // Captions, enabled states, hints and edit texts of the main window.
    EstadoPainel &painel() { return m_painel; }
    const EstadoPainel &painel() const { return m_painel; }
    // ChamadasNesteGuiche: the calls announced for this desk, newest first.
    ListaChamadasGuiche &chamadasNesteGuiche() { return m_chamadas; }
    const ListaChamadasGuiche &chamadasNesteGuiche() const { return m_chamadas; }
    // The waiting list: ListBoxSenha and the counts behind the service names.
    ListaEspera &espera() { return m_espera; }
    const ListaEspera &espera() const { return m_espera; }
    // The receipt template and the built-in one ("cartorio" gives one line).
    const QStringList &ModeloImpressao() const { return m_modeloImpressao; }
    QStringList ModeloImpressaoPadrao() const;
    // The receipt template's lines, as the dialog edits them: kept and
    // written to the `modelo_impressao` file (a failure is ignored).
    void DefinirModeloImpressao(const QStringList &linhas);
    // The lines of the server's last HTTP reply (the server-messages window).
    const QStringList &UltimaRespostaHttp() const;

    // --- Operator actions --------------------------------------------------------
    // The one entry point for operator actions: buttons, keys, popup, tray,
    // button box, the desktop's session bus.
    AcoesOperador &acoes();

    // --- Life cycle --------------------------------------------------------------
    // Before any window: records of a run that ended without saving reach the
    // log. Returns how many were recovered.
    int RecuperarLog();
    // The main window's first showing, once per process: the settings, the
    // forwarding servers, the receipt template, the connection at start, the
    // timers and the button box, in that order. `inicio` is what the window
    // knows before the settings are read. Asks for the window's state
    // through exibicaoInicialPedida().
    void PrimeiraExibicao(const InicioConfiguracao &inicio);
    // The close of the main window: the settings saved, the HTTP log-off in
    // HTTP mode, the link closed, forwards still waiting for another server
    // reported, the pending log records written.
    void Encerrar();

    // --- Intents of the windows -------------------------------------------------
    // "Configuração": JanelaLivre false, the password gate, then with
    // ConfiguracaoAberta set and the reconnection timer stopped, `exibir`
    // shows the dialog; a returned edit (OK) is applied. Afterwards, either
    // way, the timers and the button box follow the settings. False when the
    // gate refused.
    bool AbrirConfiguracao(const std::function<std::optional<EdicaoConfiguracao>()> &exibir);
    // OK in the configuration dialog: the edited keys, the operator name,
    // the template, the services, then the settings file and the pending log
    // records are saved, the window follows (configuracaoAplicada) and the
    // restart notice is shown, or, when the file could not be written, the
    // notice that the settings were not saved.
    void AplicarEdicaoConfiguracao(const EdicaoConfiguracao &edicao);
    // The row of the local printer list `nomes` that receipts go to: row
    // `impressora`, or the row the queue chosen with it has moved to; -1
    // when that queue is gone or no row is chosen.
    int LinhaImpressoraRecibo(const QStringList &nomes) const;
    // "Excluir e sair": the pending log records are written, the settings
    // file (and the queue remembered with the printer row) is deleted and
    // never written again in this run, and the program is asked to end.
    void ExcluirConfiguracaoESair();
    // The "Log" menu item: password gate, pending records saved, then
    // `exibir` shows the viewer; JanelaLivre is false meanwhile. False when
    // the gate refused.
    bool AbrirVisualizadorLog(const std::function<void()> &exibir);
    // "Sobre", "Novidades": `exibir` shows a modal window, JanelaLivre false
    // meanwhile.
    void ExibirJanelaModal(const std::function<void()> &exibir);
    // The save button beside the services list: the settings file with the
    // services in their present order.
    bool SalvarOrdemAtendimentos();
    // The main window is hidden in the tray or minimised (for the alerts).
    void DefinirJanelaOculta(bool oculta);
    // The window was to be hidden but the desktop has no system tray to
    // bring it back from: it was minimised instead, and one line says why.
    void InformarJanelaMinimizadaSemBandeja();

    // The print-at-server window: the names offered in its name box, the
    // files read on showing (returns the next ticket number), a print, and
    // "Limpar nomes".
    QStringListModel &NomesAssociados();
    qint64 CarregarArquivosImpressaoServidor();
    ResultadoImpressaoJanela ImprimirSenhaServidorDaJanela(const QStringList &codigos, bool multiplas,
        const QString &nome, qint64 numero, int impressora, bool autoIncrementar);
    void LimparNomesAssociados();

    // The button-box tabs of the configuration dialog: whether a reader is
    // open, the codes of the last detection, a test of the readers, the
    // switch, and a new detection.
    bool BotoeiraAberta() const;
    QStringList BotoesDetectados() const;
    EstadoLeitores TestarBotoeira(bool ligar);
    EstadoLeitores AtivarBotoeira(bool ligar);
    QStringList DetectarBotoes();

    // --- Link, operations and handlers (for the program's own tests) -----------
    ReceptorMensagens &receptor();
    Transporte &transporte();
    ClienteHttp &http();
    ConexaoHttp &conexaoHttp();
    ConexaoServidor &conexao();
    Chamador &chamador();
    TratadorMensagens &tratador();
    ImpressaoServidor &impressao();
    AdministracaoServidor &administracao();
    AlertaEspera &alerta();
    ChamadaSenhaEscolhida &senhaEscolhida();
    OperacoesChamada &operacoesChamada();
    OperacoesSenhaEspera &operacoesSenhaEspera();
    EncaminhamentoSenha &encaminhamento();
    ServidorSecundario &servidorSecundario();
    ConfirmacaoAtendimento &confirmacao();
    ImpressaoConfirmacao &impressaoConfirmacao();
    BotoeiraUsb &botoeira();
    ExecucaoBotao &execucaoBotao();
    // The writes of the log and of the desk call list a full disk held back.
    GravacoesPendentes &gravacoes();
    const ContextoOperacao &contexto() const;

signals:
    // The first showing decided whether the window shows (`oculta` false) or
    // leaves only the tray icon.
    void exibicaoInicialPedida(bool oculta);
    // The configuration dialog's values were applied: the window is shown or
    // hidden per ocultar_janela.
    void configuracaoAplicada();
    // The program must end (the settings file was deleted).
    void encerramentoPedido();
    // Waiting tickets with restaurar_janela on: the main window comes back on top.
    void restauracaoJanelaPedida();
    // Tickets waiting too long while the window is out of sight: one notice.
    void avisoBandejaPedido(const QString &titulo, const QString &texto);
    // The main window must no longer be kept above other windows.
    void estiloNormalPedido();
    // F7 or the popup item: the print-at-server window must be shown.
    void impressaoServidorPedida();
    // The "exibir" action (from outside the window): the main window must
    // be shown as "Janela" > "Exibir" shows it.
    void exibicaoJanelaPedida();
    // A press of the button box while the configuration dialog is open.
    void botaoNaConfiguracao(const QString &codigo);
    // A reply of the server arrived over HTTP.
    void respostaHttpRecebida(const QStringList &linhas);

private:
    struct Partes;

    void ligarEventos();
    void IniciarSenhaAcesso();
    // First showing, before the settings are read: a missing template file at
    // the default path gets the built-in template (errors ignored).
    void PrepararModeloImpressao();
    // After the settings are read: a still empty template, or one kept in a
    // file of its own, is read from `modelo_impressao`; the built-in one when
    // there is nothing else.
    void CarregarModeloImpressao();

    static Portas completar(const Portas &portas);

    Portas m_portas;
    Execucao m_execucao;
    JanelasAbertas m_janelas;
    AtendimentosGuiche m_atendimentos;
    ListaMensagens m_mensagens;
    EstadoConfiguracao m_configuracao;
    EstadoServidor m_servidor;
    RegistroAtividades m_registro;
    EstadoPainel m_painel;
    ListaChamadasGuiche m_chamadas;
    ListaEspera m_espera;
    EsperaClassificacao m_classificacao;
    QStringList m_modeloImpressao;
    std::unique_ptr<Partes> d;
};

} // namespace quorvel
