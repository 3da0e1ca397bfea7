/*
 * Turns one AcaoOperador value into one call on the object that carries it out, so whatever offers
 * an action needs to know only the value. Executar announces the action by signal first and then
 * forwards it; it keeps no state between calls and returns no outcome.
 */
#include "app/acoesoperador.h"

#include "app/conexaoservidor.h"
#include "operations/administracaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/confirmacaoatendimento.h"
#include "operations/encaminhamentosenha.h"
#include "operations/exclusaoassociacao.h"
#include "operations/impressaoservidor.h"
#include "operations/repeticaoausencia.h"

namespace quorvel {

// Only stores what it is given and connects nothing; both signals have to be connected from
// outside.
AcoesOperador::AcoesOperador(ConexaoServidor &conexao, Chamador &chamador, const OperacoesSenha &senhas,
    ImpressaoServidor &impressao, AdministracaoServidor &administracao, ConfirmacaoAtendimento &confirmacao,
    QObject *parent)
    : QObject(parent)
    , m_conexao(conexao)
    , m_chamador(chamador)
    , m_senhas(senhas)
    , m_impressao(impressao)
    , m_administracao(administracao)
    , m_confirmacao(confirmacao)
{
}

void AcoesOperador::Executar(AcaoOperador acao)
{
    // Sent before the action, so directly connected slots finish before it starts. They cannot
    // cancel it, as the switch runs whatever they do.
    emit acaoPedida(acao);
    // There is no default, which lets the compiler warn when a new enumerator has no case. A value
    // without one would be announced and then do nothing more.
    switch (acao) {
    case AcaoOperador::ConectarDesconectar:
        m_conexao.ConectarDesconectar();
        break;
    case AcaoOperador::ChamarProxima:
        m_chamador.ChamarProxima();
        break;
    case AcaoOperador::ImprimirSenhaServidor:
        // The one case that calls no object: the request leaves as a second signal, and without a
        // connected slot nothing further happens.
        emit impressaoServidorPedida();
        break;
    case AcaoOperador::RepetirChamada:
        m_senhas.repeticao.RepetirChamada();
        break;
    // The four cases from here and ChamarSenhaEspecial each reach their own method of escolhida,
    // so they are not interchangeable.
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
    // Handled by repeticao, like the repeat and counter actions, and not by encaminhamento.
    case AcaoOperador::AlterarAtendimento:
        m_senhas.repeticao.MenuItemAlterarAtendimentoClick();
        break;
    case AcaoOperador::ExcluirSenha:
        m_senhas.exclusao.MenuItemExcluirSenhaClick();
        break;
    // Shares the exclusao object with ExcluirSenha, although it links a name rather than removing
    // a ticket.
    case AcaoOperador::AssociarNomeSenha:
        m_senhas.exclusao.MenuItemAssocNomeSenhaClick();
        break;
    case AcaoOperador::EncaminharSenha:
        m_senhas.encaminhamento.ButtonEncaminharSenhaClick();
        break;
    // The only use of m_impressao here, since ImprimirSenhaServidor goes out as a signal.
    case AcaoOperador::ImportarListaNomes:
        m_impressao.ImportarListaNomesAssociados();
        break;
    // This and the six cases after it go straight to m_administracao. Nothing is asked of the
    // operator at this point, so a new caller of Executar must expect the request to be passed on
    // at once.
    case AcaoOperador::DesligarServidor:
        m_administracao.DesligarServidor();
        break;
    case AcaoOperador::ReiniciarServidor:
        m_administracao.ReiniciarServidor();
        break;
    case AcaoOperador::LetreiroServidor:
        m_administracao.NovoTextoLetreiro();
        break;
    case AcaoOperador::ExecutarVlc:
        m_administracao.ExecutarVlc();
        break;
    case AcaoOperador::PararVlc:
        m_administracao.PararVlc();
        break;
    case AcaoOperador::BloquearImpressao:
        m_administracao.BloquearImpressao();
        break;
    case AcaoOperador::DesbloquearImpressao:
        m_administracao.DesbloquearImpressao();
        break;
    case AcaoOperador::ConfirmarAtendimento:
        m_confirmacao.ConfirmarAtendimento();
        break;
    }
}

} // namespace quorvel
