#pragma once

#include "app/configuracao.h"
#include "app/estadopainel.h"
#include "app/listamensagens.h"
#include "operations/listachamadasguiche.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QStringListModel>

#include <memory>

namespace quorvel {

class Chamador;
class ConexaoTcp;
class Dialogos;
class Processos;
class ReceptorMensagens;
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

    // Activity-log records written since the last save, one "<reg>…</reg>" each.
    QStringList LogPendente;
    void GravarLog(const QString &host, const QString &guiche, const QString &senha, const QString &operacao,
                   const QString &atendimento, const QString &confirmacao, const QString &identidade,
                   const QString &operador);

    ListaMensagens Mensagens;
    void ExibirMensagem(const QString &texto) { Mensagens.ExibirMensagem(texto); }

    // Server link and calls.
    // Captions, enabled states, hints and edit texts of the main window.
    EstadoPainel Painel;
    // The calls announced for this desk, newest first (ComboBoxNesteGuiche's model).
    ListaChamadasGuiche ChamadasNesteGuiche;
    // The administrator password digest; the server's service list replaces it.
    QString HashSenhaAcesso;
    // The configuration dialog's list of offered service names.
    QStringList AtendimentosOferecidos;
    // The hidden diagnostic memo MsgMemo.
    QStringList MsgMemo;
    ConexaoTcp &conexao() const { return *m_conexao; }
    ReceptorMensagens &receptor() const { return *m_receptor; }
    Chamador &chamador() const { return *m_chamador; }

private:
    Portas m_portas;
    std::unique_ptr<Chamador> m_chamador;
    std::unique_ptr<ReceptorMensagens> m_receptor;
    std::unique_ptr<ConexaoTcp> m_conexao;
};

} // namespace quorvel
