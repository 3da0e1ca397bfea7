#pragma once

#include "link/calculoespera.h"

#include <QObject>

namespace quorvel {

class ListaEspera;
class ListaMensagens;
class Processos;
struct TConfiguracao;

// The step that follows each waiting list: the alert line, bringing the
// window back, and the sound of HTTP mode.
class AlertaEspera : public QObject {
    Q_OBJECT
public:
    AlertaEspera(const TConfiguracao &configuracao, const ListaEspera &espera, ListaMensagens &mensagens,
        Processos &processos, const bool &janelaLivre, const bool &encaminhamentoAberto,
        QObject *parent = nullptr);

    void AlertarSenhasEmEspera(VarianteEspera variante);

signals:
    // Waiting tickets while restaurar_janela is on and the window is free:
    // keep the main window on top, restore its normal size and show it.
    void restauracaoJanelaSolicitada();

private:
    const TConfiguracao &m_configuracao;
    const ListaEspera &m_espera;
    ListaMensagens &m_mensagens;
    Processos &m_processos;
    const bool &m_janelaLivre;
    const bool &m_encaminhamentoAberto;
};

} // namespace quorvel
