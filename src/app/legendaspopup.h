#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace quorvel {

// The captions and enabled states of QuorvelPopupMenu, recomputed each time
// the menu opens from the selected waiting ticket and the desk's services.
struct LegendasPopup {
    // The seven ticket items of the "Senha" submenu.
    QString AssocNomeSenha;
    QString ChamarSenha;
    QString ChamarSenhaSemRetirarFila;
    QString ChamarSenhaRetirarFila;
    QString ChamarSenhaEspecial;
    QString AlterarAtendimento;
    QString ExcluirSenha;
    bool itensSenhaHabilitados = false;

    // "Reinicia contador" > ReiniciaAtualMenuItem.
    QString ReiniciaAtual;
    // "Bloquear" and "Desbloquear" of "Impressão de senha".
    bool impressaoHabilitada = false;

    // `senhaEspera`: the waiting-list entry (fields separated by "|": number,
    // service code, identity, associated name) of the selected row, or none.
    // `descricaoAtendimento` maps a service code to its description.
    // `atendimentoSelecionado`: the name of the service selected in
    // ListBoxAtendimento, or none.
    static LegendasPopup Calcular(const std::optional<QString> &senhaEspera, bool exibirNomeAssociado,
        const std::function<QString(const QString &)> &descricaoAtendimento, int numeroAtendimentos,
        const std::optional<QString> &atendimentoSelecionado);

    // How a waiting ticket is named in the captions: the associated name when
    // asked for and not blank, else the number; " - "; the service description.
    static QString RotuloSenha(const QString &senhaEspera, bool exibirNomeAssociado,
        const std::function<QString(const QString &)> &descricaoAtendimento);
};

} // namespace quorvel
