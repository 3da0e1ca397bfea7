#pragma once

#include "operations/chamador.h"
#include "operations/contextooperacao.h"
#include "operations/pedidossenha.h"

#include <QObject>
#include <optional>

namespace quorvel {

// Calling a ticket the operator chose in the waiting list, out of turn: by
// the popup (with or without taking it out of its other queues, or the
// special call that names the queues) or by a double click.
class ChamadaSenhaEscolhida : public QObject {
    Q_OBJECT
public:
    ChamadaSenhaEscolhida(
        const ContextoOperacao &contexto, const ListasGuiche &guiche, QObject *parent = nullptr);

    // Popup "Chamar senha": password unless chamar_senha_fora_ordem, the
    // confirmation of the current call, rem 3.
    void ChamarSenhaEscolhida();
    // Double click on ListBoxSenha: nothing without a selection; password
    // unless chamar_senha_fora_ordem; "Deseja chamar a senha S?"; rem 3.
    void ChamarSenhaEscolhidaDireto();
    // rem 0, TCP only.
    void ChamarSenhaSemRetirarDaFila();
    // rem 2 after a question, TCP only.
    void ChamarSenhaRetirandoDasFilas();
    // rem 3 with the other queues chosen in TForm10, TCP only.
    void ChamarSenhaEspecial();

    // The service codes of the other queues in which the ticket with
    // identity `id` waits, besides `codigo`, from the named entries of the
    // last waiting list.
    static QStringList OutrasFilas(
        const QStringList &senhasEmAtendimento, const QString &id, const QString &codigo);

private:
    struct Inicio {
        bool listaVazia = true;
        std::optional<SenhaEscolhida> senha;
    };
    // The waiting row selected when the operator started.
    Inicio inicio() const;
    // The checks of the three TCP-only calls, with dialogs.
    bool conferirSemSenha(const Inicio &i) const;
    void enviar(FormaChamadaSenha forma, const SenhaEscolhida &s, const QString &rtd = {});

    ContextoOperacao m_ctx;
    ListasGuiche m_guiche;
};

} // namespace quorvel
