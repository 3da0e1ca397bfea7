#pragma once

#include "app/configuracao.h"
#include "app/listamensagens.h"
#include "records/registroatividades.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QStringListModel>

#include <functional>

namespace quorvel {

class Dialogos;
class Processos;
class Relogio;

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
    QItemSelectionModel SelecaoAtendimento{&AtendimentosGuiche};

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

private:
    Portas m_portas;
};

} // namespace quorvel
