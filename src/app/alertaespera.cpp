/*
 * Reacts to each processed waiting list: a line in the message list, the window brought back, a
 * sound, and at most one desktop notice per episode of overdue tickets. AlertarSenhasEmEspera does
 * the first three and tells AvisarNaBandeja whether it asked for the window; m_avisoDado carries
 * the episode from one list to the next.
 */
#include "app/alertaespera.h"

#include "link/senhaespera.h"
#include "link/textoexibicao.h"
#include "ports/dialogos.h"
#include "ports/tocarsom.h"
#include "ports/versao.h"
#include "state/configuracao.h"
#include "state/janelasabertas.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"

namespace quorvel {

AlertaEspera::AlertaEspera(const TConfiguracao &configuracao, const ListaEspera &espera,
    ListaMensagens &mensagens, Processos &processos, const Dialogos &dialogos, const JanelasAbertas &janelas,
    QObject *parent)
    : QObject(parent)
    , m_configuracao(configuracao)
    , m_espera(espera)
    , m_mensagens(mensagens)
    , m_processos(processos)
    , m_dialogos(dialogos)
    , m_janelas(janelas)
{
}

void AlertaEspera::AlertarSenhasEmEspera(VarianteEspera variante)
{
    bool restaurada = false;
    if (m_espera.LinhasSenha().rowCount() > 0) {
        m_mensagens.ExibirMensagem(QStringLiteral(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!"));
        if (m_configuracao.restaurar_janela && m_janelas.JanelaLivre() && !m_janelas.EncaminhamentoAberto()) {
            restaurada = true;
            emit restauracaoJanelaSolicitada();
        }
        // Only the HTTP variant plays the sound here.
        if (variante == VarianteEspera::Http && m_configuracao.emitir_alerta_sonoro)
            TocarSom(
                m_processos, m_configuracao.tocador_som_linux, QStringLiteral("alerta.wav"), m_pastaSons);
    }
    // Called even when no ticket waits, since a list without overdue tickets is what ends the
    // episode.
    AvisarNaBandeja(restaurada);
}

void AlertaEspera::AvisarNaBandeja(bool restaurada)
{
    const int excedidas = m_espera.SenhasExcedidas();
    if (excedidas == 0) {
        // Ends the episode, so the next overdue ticket can raise a notice again.
        m_avisoDado = false;
        return;
    }
    // A window brought back already tells the operator; a modal window must
    // not be covered. The notice then waits for a later list of the episode.
    if (m_avisoDado || restaurada || !m_janelaOculta || !m_janelas.JanelaLivre()
        || m_janelas.EncaminhamentoAberto() || m_dialogos.modalAberto())
        return;
    // Set before the signal, so a list processed while a slot runs does not raise a second notice.
    m_avisoDado = true;
    emit avisoBandejaSolicitado(TituloAplicacao,
        TextoAviso(excedidas, m_configuracao.tempo_alerta, TextoParaExibir(m_espera.AtendimentoMaisAntigo()),
            m_espera.MinutosMaisAntigo()));
}

QString AlertaEspera::TextoAviso(int excedidas, int tempoAlerta, const QString &atendimento, int minutos)
{
    const QString s = Pluralizar(excedidas, QString(), QStringLiteral("s"));
    // The arguments are replaced in one pass, so a service name that contains "%5" is shown as it
    // is.
    return QStringLiteral("%1 senha%2 com mais de %3 min de espera. A mais antiga, do atendimento %4, espera "
                          "há %5 min.")
        .arg(QString::number(excedidas), s, QString::number(tempoAlerta), atendimento,
            QString::number(minutos));
}

} // namespace quorvel
