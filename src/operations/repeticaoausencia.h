#pragma once

#include "operations/chamador.h"
#include "operations/contextooperacao.h"

#include <QObject>

namespace quorvel {

// Around a call: repeat the last call of a service or the call of a desk
// entry, reset the counters, ask for the last number called, mark a called
// ticket absent, and move a waiting ticket to another service.
class RepeticaoAusencia : public QObject {
    Q_OBJECT
public:
    // `chamador` keeps the desk call list's store, saved after a removal.
    RepeticaoAusencia(const ContextoOperacao &contexto, const ListasGuiche &guiche, Chamador &chamador,
        QObject *parent = nullptr);

    // R and ButtonRepetir: the service selected in ListBoxAtendimento.
    void RepetirChamada();
    // ButtonNesteGuicheRepetir: the desk call selected in ComboBoxNesteGuiche.
    void ButtonNesteGuicheRepetirClick();
    // "Reinicia contador": the selected service, with the number in EditChamar.
    void ReiniciaAtualMenuItemClick();
    // "Reinicia contador" > "Todos": every service of the desk.
    void ReiniciaTodosMenuItemClick();
    // "Último número chamado".
    void UltimoNumeroMenuItemClick();
    // ButtonAusente: the selected desk call; it leaves the list when the
    // server got the notice.
    void ButtonAusenteClick();
    // "Alterar atendimento": the selected waiting ticket, to the service
    // chosen in TForm12.
    void MenuItemAlterarAtendimentoClick();

private:
    // The name of the service selected in ListBoxAtendimento, empty for none.
    QString atendimentoSelecionado() const;
    // The checks the resets share; false to stop.
    bool conferirReinicio(const QString &atendimento) const;

    ContextoOperacao m_ctx;
    ListasGuiche m_guiche;
    Chamador &m_chamador;
};

} // namespace quorvel
