#pragma once

#include "app/configuracao.h"
#include "app/estadopainel.h"
#include "app/listamensagens.h"
#include "link/listaespera.h"
#include "operations/listachamadasguiche.h"
#include "records/registroatividades.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QProcessEnvironment>
#include <QSize>
#include <QStringListModel>

#include <functional>
#include <memory>

namespace quorvel {

class Chamador;
class ConexaoTcp;
class Dialogos;
class Processos;
class ReceptorMensagens;
class Relogio;
struct Diretorios;

// The ports through which the core reaches the outside world.
struct Portas {
    Dialogos *dialogos = nullptr;
    Relogio *relogio = nullptr;
    Processos *processos = nullptr;
};

// The state of one running client: what the main window owns for the whole
// run, kept out of the widgets so every rule can run without a screen.
class Cliente : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool SelecaoMultipla READ SelecaoMultipla NOTIFY selecaoMultiplaMudou)
public:
    explicit Cliente(const Portas &portas, QObject *parent = nullptr);
    ~Cliente() override;

    Dialogos &dialogos() const { return *m_portas.dialogos; }
    Relogio &relogio() const { return *m_portas.relogio; }
    Processos &processos() const { return *m_portas.processos; }

    TConfiguracao Configuracao;
    QString NomeOperador;

    QString DiretorioPrograma;
    QString DiretorioDados;
    QString VersaoConstrucao = QStringLiteral("0");
    bool ModoPortavel = false;
    bool ModoCartorio = false;

    bool CarregandoJanela = false;
    bool JanelaLivre = true;
    bool FiltrarAtendimentoSelecionado = false;
    int IndiceRodizio = -1;

    // AtendimentosGuiche: shown by ListBoxAtendimento and, through the same
    // model, by ComboBoxConfirmarAtendimento, so the lists stay parallel.
    QStringListModel AtendimentosGuiche;
    QItemSelectionModel SelecaoAtendimento { &AtendimentosGuiche };

    // What the server announced (service list, printers, version).
    // AtendimentosServidor holds one "codigo=nome" text per service.
    QStringList AtendimentosServidor;
    QStringList ImpressorasServidor;
    QString VersaoServidor = QStringLiteral("0");
    QString CodigoAtendimento(const QString &nome) const;
    QString DescricaoAtendimento(const QString &codigo) const;

    // Operations travel by HTTP while this is set.
    bool ModoHttp = false;

    // The waiting-list entries ("|"-separated) behind the lines of ListBoxSenha.
    QStringList SenhasExibidas;

    // Administrator password (app/senhaacesso.h): "<>" asks nothing, otherwise
    // "<" + lowercase hex MD5 + ">". Start value from the deployment settings,
    // replaced by the digest the server sends.
    QString HashSenhaAcesso = QStringLiteral("<>");
    // The gate every supervisor operation passes first: true to go on.
    bool ConferirSenhaAcesso();

    // Activity log (records/registroatividades.h).
    RegistroAtividades Registro;
    // Records written since the last save, one "<reg>…</reg>" each.
    const QStringList &LogPendente = Registro.LogPendente();
    // One record. The operador argument is not used: the record takes NomeOperador.
    void GravarLog(const QString &host, const QString &guiche, const QString &senha, const QString &operacao,
        const QString &atendimento, const QString &confirmacao, const QString &identidade,
        const QString &operador);
    // The same with host_ip and guiche_id from the settings:
    // GravarLog("chamar", {senha, atendimento, identidade}); GravarLog("desconectado").
    void GravarLog(const QString &operacao, const CamposLog &campos = {});
    bool SalvarLog() { return Registro.SalvarLog(); }
    // Log file DiretorioDados + "QuorvelCli.log"; replays the records of runs
    // that ended without saving. Returns how many were recovered.
    int AbrirArquivoLog();
    // The "Log" menu item: password gate, pending records saved, then
    // `exibir` shows the viewer; JanelaLivre is false meanwhile. False when
    // the gate refused.
    bool AbrirVisualizadorLog(const std::function<void()> &exibir);

    ListaMensagens Mensagens;
    void ExibirMensagem(const QString &texto) { Mensagens.ExibirMensagem(texto); }

    // Waiting list: ListBoxSenha, the counts behind the service names and the
    // alerts. No window restore while the forwarding dialog is open.
    bool EncaminhamentoAberto = false;
    ListaEspera Espera { *this };

    // --- Server link and calls ------------------------------------------------
    // Captions, enabled states, hints and edit texts of the main window.
    EstadoPainel Painel;
    // The calls announced for this desk, newest first (ComboBoxNesteGuiche's model).
    ListaChamadasGuiche ChamadasNesteGuiche;
    // The configuration dialog's list of offered service names.
    QStringList AtendimentosOferecidos;
    // The hidden diagnostic memo MsgMemo.
    QStringList MsgMemo;
    ConexaoTcp &conexao() const { return *m_conexao; }
    ReceptorMensagens &receptor() const { return *m_receptor; }
    Chamador &chamador() const { return *m_chamador; }

    // --- Settings file and directories ---------------------------------------
    // The environment the client reads (HOME, TEMP, TMP, USERNAME).
    QProcessEnvironment Ambiente = QProcessEnvironment::systemEnvironment();
    // "<" + lowercase MD5 digest of the initial administrator password + ">",
    // or "<>" when the deployment sets none; the start of HashSenhaAcesso.
    QString HashSenhaInicial = QStringLiteral("<>");
    // Set by the windows before CarregarConfiguracao: the screen size and the
    // size of TForm8, which the first-run file centres on the screen. The main
    // window also puts its own start geometry (centred, laid-out size) into
    // Configuracao.form_left/top/width/height before loading, and keeps all six
    // form_* fields up to date while it runs: they are what a save writes.
    QSize TamanhoTela;
    QSize TamanhoJanelaImprimir;

    // The receipt template and the built-in one ("cartorio" gives one line).
    QStringList ModeloImpressao;
    QStringList ModeloImpressaoPadrao() const;
    // First showing, before the settings are read: a missing template file at
    // the default path gets the built-in template (errors ignored).
    void PrepararModeloImpressao();
    // After the settings are read: a still empty template is read from
    // `modelo_impressao`, else the built-in one is used.
    void CarregarModeloImpressao();

    // Copies the decided directories, build number and initial digest.
    void DefinirDiretorios(const Diretorios &diretorios);
    // DiretorioDados + "QuorvelCli.ini".
    QString CaminhoConfiguracao() const;
    // Reads the settings file once at the first showing (or writes the
    // first-run file), fills AtendimentosGuiche and its selection and derives
    // NomeOperador. Never reports an error. Emits geometriaCarregada().
    void CarregarConfiguracao();
    // Writes the whole record with the services in their current order and the
    // selected row. A failure shows "Erro ao salvar configuração!" and keeps
    // the values in memory. True when the file was written.
    bool SalvarConfiguracao();
    // Selection mode of ListBoxAtendimento, decided by `comportamento`.
    bool SelecaoMultipla() const { return m_selecaoMultipla; }

signals:
    void selecaoMultiplaMudou(bool multipla);
    // Configuracao.form_* hold the stored geometry: the windows move there.
    void geometriaCarregada();

private:
    void AplicarModoSelecao(int comportamento, bool reiniciarRodizio);
    int LinhaSelecionada() const;

    Portas m_portas;
    bool m_selecaoMultipla = false;
    std::unique_ptr<Chamador> m_chamador;
    std::unique_ptr<ReceptorMensagens> m_receptor;
    std::unique_ptr<ConexaoTcp> m_conexao;
};

} // namespace quorvel
