#pragma once

#include "operations/chamador.h"
#include "operations/contextooperacao.h"
#include "operations/senhaescolhida.h"

#include <QObject>
#include <optional>

namespace quorvel {

// The operations on a waiting ticket that do not call it: delete it from its
// queue ("DEL"), associate a person's name with it ("ASC") and move it to
// another service ("alt"). They go by TCP in either mode; the ticket stays in
// ListBoxSenha until the next list.
class OperacoesSenhaEspera : public QObject {
    Q_OBJECT
public:
    OperacoesSenhaEspera(
        const ContextoOperacao &contexto, const ListasGuiche &guiche, QObject *parent = nullptr);

    // "Excluir senha": password unless permitir_excluir_senha.
    void ExcluirSenha();
    // "Associar nome à senha": password unless associar_nome_senha, then
    // TForm7 in association mode.
    void AssociarNome();
    // "Alterar atendimento": password unless associar_nome_senha, then the
    // service chosen in TForm12.
    void AlterarAtendimento();

private:
    // Whether the list was empty and the row selected, when the operator started.
    std::pair<bool, std::optional<SenhaEscolhida>> inicio() const;

    ContextoOperacao m_ctx;
    ListasGuiche m_guiche;
};

} // namespace quorvel
