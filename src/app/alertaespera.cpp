#include "app/alertaespera.h"

#include "ports/tocarsom.h"
#include "state/configuracao.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"

namespace quorvel {

AlertaEspera::AlertaEspera(const TConfiguracao &configuracao, const ListaEspera &espera,
    ListaMensagens &mensagens, Processos &processos, const bool &janelaLivre,
    const bool &encaminhamentoAberto, QObject *parent)
    : QObject(parent)
    , m_configuracao(configuracao)
    , m_espera(espera)
    , m_mensagens(mensagens)
    , m_processos(processos)
    , m_janelaLivre(janelaLivre)
    , m_encaminhamentoAberto(encaminhamentoAberto)
{
}

void AlertaEspera::AlertarSenhasEmEspera(VarianteEspera variante)
{
    if (m_espera.LinhasSenha.rowCount() == 0)
        return;
    m_mensagens.ExibirMensagem(QStringLiteral(": HÁ SENHA(S) AGUARDANDO ATENDIMENTO!"));
    if (m_configuracao.restaurar_janela && m_janelaLivre && !m_encaminhamentoAberto)
        emit restauracaoJanelaSolicitada();
    if (variante == VarianteEspera::Http && m_configuracao.emitir_alerta_sonoro)
        TocarSom(m_processos, m_configuracao.tocador_som_linux, QStringLiteral("alerta.wav"));
}

} // namespace quorvel
