#include "state/esperaclassificacao.h"

namespace quorvel {

void EsperaClassificacao::Iniciar()
{
    m_classificacao = -1;
    m_aguardando = true;
}

void EsperaClassificacao::Encerrar()
{
    m_aguardando = false;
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
    m_aguardando = false;
    emit classificacaoEncerrada(n);
}

void EsperaClassificacao::Cancelar()
{
    if (!m_aguardando)
        return;
    m_classificacao = -1;
    m_aguardando = false;
    emit classificacaoEncerrada(-1);
}

} // namespace quorvel
