#pragma once

#include "state/calculoespera.h"
#include "state/modelolistasenha.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QObject>
#include <QStringList>
#include <optional>

namespace quorvel {

class AtendimentosGuiche;
class EstadoServidor;
class ListaMensagens;
class Relogio;
struct TConfiguracao;

// What the waiting list reads from the rest of the client.
struct FontesListaEspera {
    const TConfiguracao &configuracao;
    const EstadoServidor &servidor;
    // AtendimentosGuiche and its selection.
    const AtendimentosGuiche &atendimentosGuiche;
    const Relogio &relogio;
    ListaMensagens &mensagens;
};

// The tickets waiting for this desk's services: where the list comes from,
// the lines of ListBoxSenha, the counts behind the service names and the
// over-time count. Both ways of receiving the list (pushed over TCP, polled
// over HTTP) end in ProcessarListaEspera, then listaProcessada() lets the
// alert step run.
class ListaEspera : public QObject {
    Q_OBJECT
public:
    explicit ListaEspera(const FontesListaEspera &fontes, QObject *parent = nullptr);

    // The last list received, in the order received.
    const QStringList &SenhasRecebidas() const { return m_recebidas; }
    // The entries of the last list that carry an associated name (field 4).
    const QStringList &SenhasEmAtendimento() const { return m_emAtendimento; }
    // Where the last list came from (shown by the configuration dialog).
    const QString &OrigemListaEspera() const { return m_origem; }

    // Only the tickets of the service selected in ListBoxAtendimento (its
    // double click switches it); off at start.
    bool FiltrarAtendimentoSelecionado() const { return m_filtrarSelecionado; }
    void AlternarFiltroAtendimentoSelecionado() { m_filtrarSelecionado = !m_filtrarSelecionado; }
    void DesligarFiltroAtendimentoSelecionado() { m_filtrarSelecionado = false; }

    // ListBoxSenha: one line per shown entry over the entries behind the
    // lines. The view binds this model and this selection.
    ModeloListaSenha &LinhasSenha() { return m_linhas; }
    const ModeloListaSenha &LinhasSenha() const { return m_linhas; }
    QItemSelectionModel &SelecaoSenha() { return m_selecaoSenha; }
    // The entries ("|"-separated) behind the lines of ListBoxSenha.
    const QStringList &SenhasExibidas() const { return m_linhas.entradas(); }

    // Selected row of ListBoxSenha, -1 when none.
    int SenhaSelecionada() const;
    // The hint of ListBoxSenha: that of the selected line, empty without one
    // (as TextoParaExibir gives it, as the caption below).
    QString DicaSenhaSelecionada() const;

    // ListBoxAtendimento shows the names of AtendimentosGuiche with the
    // waiting count behind them; the names themselves never change.
    int ContagemAtendimento(int linha) const;
    QString LegendaAtendimento(int linha) const;

    // Entries of the last processing that waited longer than tempo_alerta.
    int SenhasExcedidas() const { return m_excedidas; }
    // The service of the one of them that has waited longest; empty when none.
    const QString &AtendimentoMaisAntigo() const { return m_atendimentoMaisAntigo; }
    // How long, in whole minutes, that one has waited; 0 when none.
    int MinutosMaisAntigo() const { return m_minutosMaisAntigo; }

    // One processing of SenhasRecebidas.
    void ProcessarListaEspera(VarianteEspera variante);
    // A list as received, processed at once (as a message would bring it).
    void ProcessarSenhasRecebidas(const QStringList &senhas, VarianteEspera variante);

    // Empties ListBoxSenha (on disconnect and before reconnecting); the last
    // list received is kept.
    void LimparListaSenha();
    void EsquecerOrigemListaEspera() { m_origem.clear(); }

public slots:
    // The value of the "espera" element of a TCP message: an inline list
    // "<l>…</l>", or "<a>…</a>" naming a file or a URL to load it from.
    // Ignored in HTTP mode and before the server's service list.
    void ReceberEsperaTcp(const QString &valor);
    // The reply text of the HTTP "see" request.
    void ReceberRespostaSee(const QString &resposta);
    // The "see" request got no reply: the previous list stays.
    void ReceberFalhaSee();

signals:
    // The count behind some service name changed: repaint ListBoxAtendimento.
    void legendasAtendimentoMudaram();
    // A list was received and processed: the alert step follows.
    void listaProcessada(VarianteEspera variante);

private:
    struct Recepcao {
        VarianteEspera variante;
        QString texto;
    };
    void receber(VarianteEspera variante, const QString &texto);
    void processarTcp(const QString &valor);
    void processarHttp(const QString &resposta);
    void definirContagens(const QHash<QString, int> &contagens);
    ResultadoEspera calcular(const ParametrosEspera &p);

    // The last TCP processing: what it read and what it made of it. The same
    // list under the same settings and services gives the same lines, so
    // only the over-time count is worked out again.
    struct Memoria {
        bool valida = false;
        QStringList recebidas;
        QStringList atendimentosGuiche;
        QStringList atendimentosServidor;
        int tempoAlerta = 0;
        bool somenteAtendimentosGuiche = false;
        bool ocultarSenha = false;
        ResultadoEspera resultado;
    };

    FontesListaEspera m_fontes;
    QStringList m_recebidas;
    QStringList m_emAtendimento;
    QString m_origem;
    bool m_filtrarSelecionado = false;
    ModeloListaSenha m_linhas;
    QItemSelectionModel m_selecaoSenha { &m_linhas };
    QHash<QString, int> m_contagens; // by service name
    int m_excedidas = 0;
    QString m_atendimentoMaisAntigo;
    int m_minutosMaisAntigo = 0;
    bool m_ocupado = false;
    std::optional<Recepcao> m_pendente;
    Memoria m_memoria;
    // The last inline list and the last list file, as received and as read.
    QString m_ultimaListaTcp;
    QStringList m_listaTcp;
    QByteArray m_ultimoArquivo;
    QStringList m_listaArquivo;
};

} // namespace quorvel
