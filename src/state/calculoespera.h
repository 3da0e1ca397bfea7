#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

namespace quorvel {

// The waiting list comes pushed over TCP or polled over HTTP; the two ways
// differ in the line prefix, the selected-service filter and the sound alert.
enum class VarianteEspera { Tcp, Http };

struct ParametrosEspera {
    VarianteEspera variante = VarianteEspera::Tcp;
    QStringList atendimentosGuiche; // this desk's service names
    QHash<QString, QString> descricoes; // service code -> name (DescricoesAtendimento)
    QDateTime agora;
    int tempoAlerta = 15; // tempo_alerta
    bool somenteAtendimentosGuiche = false; // exibir_senhas_em_espera_atendimentos
    bool ocultarSenha = false; // nao_exibir_senha_lista_espera
    bool filtrarAtendimentoSelecionado = false; // honoured by the HTTP way only
    int atendimentoSelecionado = -1; // row of ListBoxAtendimento, -1 for none
};

struct ResultadoEspera {
    QStringList linhas; // the lines of ListBoxSenha
    QStringList entradas; // the entries behind them (SenhasExibidas)
    QStringList emAtendimento; // SenhasEmAtendimento
    QList<int> contagens; // waiting tickets per index of atendimentosGuiche
    int excedidas = 0; // entries waiting longer than tempoAlerta minutes
    QList<QTime> emissoes; // issue time of every entry received (invalid: unreadable)
    // The service name of the entry that has waited longest (the first of
    // equals; its service code when the server named no such service). It
    // stays the oldest as the clock moves, so a reused result keeps it; it is
    // over time exactly when `excedidas` is not zero.
    QString atendimentoMaisAntigo;
};

// The code -> name lookup of DescricaoAtendimento over "codigo=nome" texts,
// built once so that a long list costs one hash look-up per entry.
QHash<QString, QString> DescricoesAtendimento(const QStringList &atendimentosServidor);

// What one processing of the received list shows; pure, so it can be checked
// and measured without a model.
// With `anterior`, the result of the same parameters for the list before, the
// line of an entry equal to the next ones behind its lines is taken again
// rather than built (TCP lines only: an HTTP line carries the minutes).
ResultadoEspera CalcularListaEspera(
    const QStringList &recebidas, const ParametrosEspera &p, const ResultadoEspera *anterior = nullptr);

// The over-time count of entries issued at `emissoes`, at the clock time `agora`.
int ContarExcedidas(const QList<QTime> &emissoes, const QDateTime &agora, int tempoAlerta);
// The longest wait among entries issued at `emissoes`, in whole minutes (0
// for none, or without a clock).
int MinutosMaisAntigo(const QList<QTime> &emissoes, const QDateTime &agora);

// The service caption of ListBoxAtendimento: the name, and " (n senha[s])"
// when tickets are waiting for it.
QString LegendaAtendimento(const QString &nome, int contagem);

} // namespace quorvel
