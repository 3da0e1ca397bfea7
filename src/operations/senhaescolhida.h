#pragma once

#include <QString>

#include <optional>

namespace quorvel {

class EstadoServidor;
class ListaEspera;

// The waiting ticket an operation works on, read from its row of the waiting
// list when the operator starts the operation: later lists may replace the
// row behind ListBoxSenha while a question or a dialog is open.
struct SenhaEscolhida {
    QString entrada; // the whole "|"-separated row
    QString sen; // field 1 (S)
    QString codigo; // field 2 (C)
    QString descricao; // the service's name, from the server's services (D)
    QString id; // field 3 (I)
    QString nome; // field 4, the associated name (N); empty when the row has no field 4
    QString campo7; // field 7; empty when the row has no field 7

    static SenhaEscolhida Ler(const QString &entrada, const EstadoServidor &servidor);
    // The row selected in the waiting list, when there is one.
    static std::optional<SenhaEscolhida> Selecionada(
        const ListaEspera &espera, const EstadoServidor &servidor);

    // What TForm10 shows: field 7 when `comNome` and field 7 is present and
    // not blank, else field 1; then " - " and field 2.
    QString legendaEspecial(bool comNome) const;
};

} // namespace quorvel
