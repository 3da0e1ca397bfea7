#pragma once

#include "state/modeloatendimentos.h"

#include <QItemSelectionModel>
#include <QObject>
#include <QSet>
#include <QStringList>

namespace quorvel {

// AtendimentosGuiche: the services this desk calls, in calling order, with
// the selection of ListBoxAtendimento, the selection mode the calling
// behaviour gives that list, and the rotation pointer IndiceRodizio of
// behaviours 0, 2 and 3. ListBoxAtendimento and ComboBoxConfirmarAtendimento
// show the same model, so the lists stay parallel. Every rule about which of
// the desk's services comes next lives here.
class AtendimentosGuiche : public QObject {
    Q_OBJECT
public:
    explicit AtendimentosGuiche(QObject *parent = nullptr);

    QStringList Nomes() const { return m_nomes.stringList(); }
    int Quantidade() const { return m_nomes.rowCount(); }
    // The name in `linha`; empty outside the list.
    QString Nome(int linha) const;
    // The selected row: the current row when it is selected, else the lowest
    // selected row, else -1.
    int LinhaSelecionada() const;
    // The name of that row; empty for none.
    QString NomeSelecionado() const;
    // ItemIndex of ListBoxAtendimento: the current row, -1 for none.
    int LinhaAtual() const;
    bool Selecionada(int linha) const;
    // Multiple selection (behaviour 1) or single selection.
    bool SelecaoMultipla() const { return m_selecaoMultipla; }
    int IndiceRodizio() const { return m_indiceRodizio; }

    // The names and the selection, for the views to show (the operator's
    // clicks select through the selection model, as in any list).
    QAbstractItemModel *modelo() { return &m_nomes; }
    // Each row's caption with its waiting count, for screen readers.
    void DefinirLegendas(ModeloAtendimentos::Legenda legenda) { m_nomes.DefinirLegenda(std::move(legenda)); }
    void LegendasMudaram() { m_nomes.AtualizarLegendas(); }
    QItemSelectionModel *selecao() { return &m_selecao; }

    // The services as the settings file lists them, and the row selected
    // there (-1 or a row outside the list: none).
    void Definir(const QStringList &nomes, int linhaSelecionada);
    // Makes `linha` the only selected (and current) row. False, with nothing
    // changed, when it is not a row of the list.
    bool Selecionar(int linha);
    // Makes `linha` the current row and leaves the selection as it is
    // (behaviour 1 keeps the operator's choice of several services).
    void MarcarAtual(int linha);
    // Exchanges the selected row with the one above (-1) or below (+1); the
    // selection follows it. False when there is nothing to move.
    bool Mover(int deslocamento);
    // Keeps only the names the server offers, in their order.
    void ManterOferecidos(const QSet<QString> &oferecidos);
    // The configuration dialog's result; a rotation pointer past the new end
    // starts over.
    void Substituir(const QStringList &nomes);

    // The selection mode behaviour `comportamento` gives the list: 1 multiple,
    // 0 and 2 single (restarting the rotation when `reiniciarRodizio`), 3 and
    // 4 leave it as it is.
    void AplicarComportamento(int comportamento, bool reiniciarRodizio);
    // The operator clicked `linha`: in behaviours 0 and 2 the rotation goes on
    // from there.
    void EscolhidoPeloOperador(int linha, int comportamento);
    // The server's service list arrived: behaviours 0 and 2 select the first
    // service and start the rotation there.
    void IniciarRodizioNaLista(int comportamento);
    // The rotation goes on from `linha` (-1: from the first row).
    void ApontarRodizio(int linha) { m_indiceRodizio = linha; }
    // The row the rotation points at, starting at the first row when it has
    // not started yet.
    int LinhaDoRodizio();
    // The rotation moves on by one, back to the first row after the last.
    void AvancarRodizio();

signals:
    void selecaoMultiplaMudou(bool multipla);

private:
    ModeloAtendimentos m_nomes;
    QItemSelectionModel m_selecao { &m_nomes };
    bool m_selecaoMultipla = false;
    int m_indiceRodizio = -1;
};

} // namespace quorvel
