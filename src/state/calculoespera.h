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

// How the lines of ListBoxSenha are written: the HTTP variant puts the
// minutes waited after the time, and the ticket number may be hidden.
struct FormaLinhaEspera {
    VarianteEspera variante = VarianteEspera::Tcp;
    bool ocultarSenha = false; // nao_exibir_senha_lista_espera
    bool operator==(const FormaLinhaEspera &o) const
    {
        return variante == o.variante && ocultarSenha == o.ocultarSenha;
    }
};

// What the line of one shown entry reads besides the entry's own fields:
// the name of its service (an index into ResultadoEspera::nomes) and, in the
// HTTP variant, the minutes waited (0 in the TCP variant, which shows none).
struct LinhaEspera {
    qint32 nome = 0;
    qint32 minutos = 0;
};

struct ResultadoEspera {
    QStringList entradas; // the entries shown, in order (SenhasExibidas)
    QList<LinhaEspera> linhas; // what each one's line reads, index for index
    QStringList nomes; // the service names the lines refer to
    FormaLinhaEspera forma;
    QStringList emAtendimento; // SenhasEmAtendimento
    QList<int> contagens; // waiting tickets per index of atendimentosGuiche
    int excedidas = 0; // entries waiting longer than tempoAlerta minutes
    QList<QTime> emissoes; // issue time of every entry received (invalid: unreadable)
    // The service name of the entry that has waited longest (the first of
    // equals; its service code when the server named no such service). It
    // stays the oldest as the clock moves, so a reused result keeps it; it is
    // over time exactly when `excedidas` is not zero.
    QString atendimentoMaisAntigo;

    // The line of shown entry `i`, written when asked for: a list of tens of
    // thousands shows a screenful of them.
    QString linha(qsizetype i) const;
    // Every line (for checks and measures; the view asks line by line).
    QStringList todasAsLinhas() const;
};

// The line of ListBoxSenha for `entrada`: the issue time ("hh:nn:ss"), in the
// HTTP variant " (M min)", then ", " + the service's name + ", ", the ticket
// number (unless hidden), the associated name and the state text.
QString MontarLinhaEspera(
    QStringView entrada, const QString &nome, int minutos, const FormaLinhaEspera &forma);

// The code -> name lookup of DescricaoAtendimento over "codigo=nome" texts,
// built once so that a long list costs one hash look-up per entry.
QHash<QString, QString> DescricoesAtendimento(const QStringList &atendimentosServidor);

// What one processing of the received list shows; pure, so it can be checked
// and measured without a model. The lines themselves are not written here.
ResultadoEspera CalcularListaEspera(const QStringList &recebidas, const ParametrosEspera &p);

// The over-time count of entries issued at `emissoes`, at the clock time `agora`.
int ContarExcedidas(const QList<QTime> &emissoes, const QDateTime &agora, int tempoAlerta);
// The longest wait among entries issued at `emissoes`, in whole minutes (0
// for none, or without a clock).
int MinutosMaisAntigo(const QList<QTime> &emissoes, const QDateTime &agora);

// The service caption of ListBoxAtendimento: the name, and " (n senha[s])"
// when tickets are waiting for it.
QString LegendaAtendimento(const QString &nome, int contagem);

} // namespace quorvel
