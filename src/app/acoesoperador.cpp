#include "app/acoesoperador.h"

#include "app/conexaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/exclusaoassociacao.h"
#include "operations/repeticaoausencia.h"

namespace quorvel {

AcoesOperador::AcoesOperador(
    ConexaoServidor &conexao, Chamador &chamador, const OperacoesSenha &senhas, QObject *parent)
    : QObject(parent)
    , m_conexao(conexao)
    , m_chamador(chamador)
    , m_senhas(senhas)
{
}

void AcoesOperador::Executar(AcaoOperador acao)
{
    emit acaoPedida(acao);
    switch (acao) {
    case AcaoOperador::ConectarDesconectar:
        m_conexao.ConectarDesconectar();
        break;
    case AcaoOperador::ChamarProxima:
        m_chamador.ChamarProxima();
        break;
    case AcaoOperador::ImprimirSenhaServidor:
        emit impressaoServidorPedida();
        break;
    case AcaoOperador::RepetirChamada:
        m_senhas.repeticao.RepetirChamada();
        break;
    case AcaoOperador::ChamarSenha:
        m_senhas.escolhida.MenuItemChamarSenhaClick();
        break;
    case AcaoOperador::ChamarSenhaDireto:
        m_senhas.escolhida.ListBoxSenhaDblClick();
        break;
    case AcaoOperador::ChamarSenhaSemRetirarFila:
        m_senhas.escolhida.MenuItemChamarSenhaSemRetirarFilaClick();
        break;
    case AcaoOperador::ChamarSenhaRetirarFila:
        m_senhas.escolhida.MenuItemChamarSenhaRetirarFilaClick();
        break;
    case AcaoOperador::ChamarSenhaEspecial:
        m_senhas.escolhida.MenuItemChamarSenhaEspecialClick();
        break;
    case AcaoOperador::RepetirChamadaNesteGuiche:
        m_senhas.repeticao.ButtonNesteGuicheRepetirClick();
        break;
    case AcaoOperador::ReiniciarContador:
        m_senhas.repeticao.ReiniciaAtualMenuItemClick();
        break;
    case AcaoOperador::ReiniciarContadores:
        m_senhas.repeticao.ReiniciaTodosMenuItemClick();
        break;
    case AcaoOperador::UltimoNumero:
        m_senhas.repeticao.UltimoNumeroMenuItemClick();
        break;
    case AcaoOperador::InformarAusente:
        m_senhas.repeticao.ButtonAusenteClick();
        break;
    case AcaoOperador::AlterarAtendimento:
        m_senhas.repeticao.MenuItemAlterarAtendimentoClick();
        break;
    case AcaoOperador::ExcluirSenha:
        m_senhas.exclusao.MenuItemExcluirSenhaClick();
        break;
    case AcaoOperador::AssociarNomeSenha:
        m_senhas.exclusao.MenuItemAssocNomeSenhaClick();
        break;
    }
}

} // namespace quorvel
