#pragma once

#include "link/calculoespera.h"
#include "link/modelolistasenha.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QObject>
#include <QStringList>
#include <optional>

namespace quorvel {

class Cliente;

// The tickets waiting for this desk's services: where the list comes from,
// the lines of ListBoxSenha, the counts behind the service names and the
// alerts. Both ways of receiving the list (pushed over TCP, polled over HTTP)
// end in ProcessarListaEspera and the alert step.
class ListaEspera : public QObject {
    Q_OBJECT
public:
    explicit ListaEspera(Cliente &cliente, QObject *parent = nullptr);

    // The last list received, in the order received.
    QStringList SenhasRecebidas;
    // The entries of the last list that carry an associated name (field 4).
    QStringList SenhasEmAtendimento;
    // Where the last list came from (shown by the configuration dialog).
    QString OrigemListaEspera;

    // ListBoxSenha: one line per shown entry; the entries behind the lines are
    // Cliente::SenhasExibidas. The view binds this model and this selection.
    ModeloListaSenha LinhasSenha;
    QItemSelectionModel SelecaoSenha { &LinhasSenha };

    // Selected row of ListBoxSenha, -1 when none.
    int SenhaSelecionada() const;
    // The hint of ListBoxSenha: that of the selected line, empty without one.
    QString DicaSenhaSelecionada() const;

    // ListBoxAtendimento shows the names of AtendimentosGuiche with the
    // waiting count behind them; the names themselves never change.
    int ContagemAtendimento(int linha) const;
    QString LegendaAtendimento(int linha) const;

    // Entries of the last processing that waited longer than tempo_alerta.
    int SenhasExcedidas() const { return m_excedidas; }

    // One processing of SenhasRecebidas, and the alert step that follows it.
    void ProcessarListaEspera(VarianteEspera variante);
    void AlertarSenhasEmEspera(VarianteEspera variante);

    // Empties ListBoxSenha (on disconnect and before reconnecting); the last
    // list received is kept.
    void LimparListaSenha();
    void EsquecerOrigemListaEspera() { OrigemListaEspera.clear(); }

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
    // Waiting tickets while restaurar_janela is on and the window is free:
    // keep the main window on top, restore its normal size and show it.
    void restauracaoJanelaSolicitada();

private:
    struct Recepcao {
        VarianteEspera variante;
        QString texto;
    };
    void receber(VarianteEspera variante, const QString &texto);
    void processarTcp(const QString &valor);
    void processarHttp(const QString &resposta);
    void definirContagens(const QHash<QString, int> &contagens);

    Cliente &m_cliente;
    QHash<QString, int> m_contagens; // by service name
    int m_excedidas = 0;
    bool m_ocupado = false;
    std::optional<Recepcao> m_pendente;
};

} // namespace quorvel
