#pragma once

#include "operations/chamador.h"
#include "operations/contextooperacao.h"

#include <QObject>

namespace quorvel {

// Around a call: repeat the last call of a service or the call of a desk
// entry, mark a called ticket absent, reset the counters and ask for the last
// number called.
class OperacoesChamada : public QObject {
    Q_OBJECT
public:
    // `chamador` keeps the desk call list's store, saved after a removal.
    OperacoesChamada(const ContextoOperacao &contexto, const ListasGuiche &guiche, Chamador &chamador,
        QObject *parent = nullptr);

    // R and ButtonRepetir: the service selected in ListBoxAtendimento.
    void RepetirChamada();
    // The desk call selected in ComboBoxNesteGuiche, called again.
    void RepetirChamadaEscolhida();
    // "Reinicia contador": the selected service, with the number in EditChamar.
    void ReiniciarContador();
    // "Reinicia contador" > "Todos": every service of the desk.
    void ReiniciarTodosContadores();
    // "Último número chamado".
    void PerguntarUltimoNumero();
    // The selected desk call is absent; it leaves the list when the server got
    // the notice.
    void MarcarAusente();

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
