#pragma once

#include "state/calculoespera.h"

#include <QObject>

namespace quorvel {

class Dialogos;
class JanelasAbertas;
class ListaEspera;
class ListaMensagens;
class Processos;
struct TConfiguracao;

// The step that follows each waiting list: the alert line, bringing the
// window back, the sound of HTTP mode, and the desktop notice while the
// window is out of sight.
class AlertaEspera : public QObject {
    Q_OBJECT
public:
    AlertaEspera(const TConfiguracao &configuracao, const ListaEspera &espera, ListaMensagens &mensagens,
        Processos &processos, const Dialogos &dialogos, const JanelasAbertas &janelas,
        QObject *parent = nullptr);

    void AlertarSenhasEmEspera(VarianteEspera variante);

    // The main window is hidden in the tray or minimised (told by the window).
    void definirJanelaOculta(bool oculta) { m_janelaOculta = oculta; }
    // Where alerta.wav is found when the working directory has none.
    void DefinirPastaSons(const QString &pasta) { m_pastaSons = pasta; }
    bool janelaOculta() const { return m_janelaOculta; }

    // The notice text: count, limit, and the service and wait of the ticket
    // that has waited longest.
    static QString TextoAviso(int excedidas, int tempoAlerta, const QString &atendimento, int minutos);

signals:
    // Waiting tickets while restaurar_janela is on and the window is free:
    // keep the main window on top, restore its normal size and show it.
    void restauracaoJanelaSolicitada();
    // Tickets began to wait longer than tempo_alerta while the window is out
    // of sight and nothing modal is up: one desktop notice per episode (the
    // episode ends when a list has no such ticket).
    void avisoBandejaSolicitado(const QString &titulo, const QString &texto);

private:
    void AvisarNaBandeja(bool restaurada);

    const TConfiguracao &m_configuracao;
    const ListaEspera &m_espera;
    ListaMensagens &m_mensagens;
    Processos &m_processos;
    const Dialogos &m_dialogos;
    const JanelasAbertas &m_janelas;
    QString m_pastaSons;
    bool m_janelaOculta = false;
    bool m_avisoDado = false; // in the current episode
};

} // namespace quorvel
