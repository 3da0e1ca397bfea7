#pragma once

#include "app/configuracao.h"
#include "app/listamensagens.h"
#include "link/listaespera.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QStringListModel>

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

    // Activity-log records written since the last save, one "<reg>…</reg>" each.
    QStringList LogPendente;
    void GravarLog(const QString &host, const QString &guiche, const QString &senha, const QString &operacao,
                   const QString &atendimento, const QString &confirmacao, const QString &identidade,
                   const QString &operador);

    ListaMensagens Mensagens;
    void ExibirMensagem(const QString &texto) { Mensagens.ExibirMensagem(texto); }

    // Waiting list: ListBoxSenha, the counts behind the service names and the
    // alerts. No window restore while the forwarding dialog is open.
    bool EncaminhamentoAberto = false;
    ListaEspera Espera{*this};

private:
    Portas m_portas;
};

} // namespace quorvel
