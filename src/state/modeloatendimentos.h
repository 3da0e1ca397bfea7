#pragma once

#include <QStringListModel>

#include <functional>

namespace quorvel {

// The names of AtendimentosGuiche as ListBoxAtendimento and
// ComboBoxConfirmarAtendimento show them. The names stay plain; each row's
// accessible text is the caption the services list draws ("GERAL (3
// senhas)"), so a screen reader hears the waiting count a sighted operator
// reads.
class ModeloAtendimentos : public QStringListModel {
    Q_OBJECT
public:
    using QStringListModel::QStringListModel;

    // The caption of a row; without one the accessible text is the name.
    using Legenda = std::function<QString(int linha)>;
    void DefinirLegenda(Legenda legenda) { m_legenda = std::move(legenda); }
    // The captions changed: the views hear of it.
    void AtualizarLegendas();

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Legenda m_legenda;
};

} // namespace quorvel
