/*
 * Runs one wait for a classification at a time. The mark held in m_aguardando is both the wait
 * itself and the raised flag in the shared JanelasAbertas, so ending the wait also lowers the
 * flag.
 */
#include "state/esperaclassificacao.h"

namespace quorvel {

EsperaClassificacao::EsperaClassificacao(JanelasAbertas &janelas, QObject *parent)
    : QObject(parent)
    , m_janelas(janelas)
{
}

void EsperaClassificacao::Iniciar()
{
    m_classificacao = -1;
    m_aguardando.reset();
    m_aguardando.emplace(m_janelas.Abrir(JanelasAbertas::Aberta::Classificacao));
}

void EsperaClassificacao::Encerrar()
{
    m_aguardando.reset();
}

void EsperaClassificacao::Definir(int classificacao)
{
    m_classificacao = classificacao;
}

void EsperaClassificacao::Classificar(int n)
{
    if (!m_aguardando || n < 0 || n > 4)
        return;
    // The first classification wins: a second press before the window has
    // gone changes nothing.
    m_classificacao = n;
    // The wait ends before the signal, so a slot that calls Classificar or Cancelar again finds
    // nothing awaited.
    m_aguardando.reset();
    emit classificacaoEncerrada(n);
}

void EsperaClassificacao::Cancelar()
{
    if (!m_aguardando)
        return;
    m_classificacao = -1;
    m_aguardando.reset();
    emit classificacaoEncerrada(-1);
}

} // namespace quorvel
