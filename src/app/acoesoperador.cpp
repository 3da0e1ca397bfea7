#include "app/acoesoperador.h"

#include "app/conexaoservidor.h"
#include "operations/administracaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/confirmacaoatendimento.h"
#include "operations/encaminhamentosenha.h"
#include "operations/impressaoservidor.h"
#include "operations/operacoeschamada.h"
#include "operations/operacoessenhaespera.h"

namespace quorvel {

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
        m_senhas.chamada.RepetirChamada();
        break;
    case AcaoOperador::ChamarSenha:
        m_senhas.escolhida.ChamarSenhaEscolhida();
        break;
    case AcaoOperador::ChamarSenhaDireto:
        m_senhas.escolhida.ChamarSenhaEscolhidaDireto();
        break;
    case AcaoOperador::ChamarSenhaSemRetirarFila:
        m_senhas.escolhida.ChamarSenhaSemRetirarDaFila();
        break;
    case AcaoOperador::ChamarSenhaRetirarFila:
        m_senhas.escolhida.ChamarSenhaRetirandoDasFilas();
        break;
    case AcaoOperador::ChamarSenhaEspecial:
        m_senhas.escolhida.ChamarSenhaEspecial();
        break;
    case AcaoOperador::RepetirChamadaNesteGuiche:
        m_senhas.chamada.RepetirChamadaEscolhida();
        break;
    case AcaoOperador::ReiniciarContador:
        m_senhas.chamada.ReiniciarContador();
        break;
    case AcaoOperador::ReiniciarContadores:
        m_senhas.chamada.ReiniciarTodosContadores();
        break;
    case AcaoOperador::UltimoNumero:
        m_senhas.chamada.PerguntarUltimoNumero();
        break;
    case AcaoOperador::InformarAusente:
        m_senhas.chamada.MarcarAusente();
        break;
    case AcaoOperador::AlterarAtendimento:
        m_senhas.senhaEspera.AlterarAtendimento();
        break;
    case AcaoOperador::ExcluirSenha:
        m_senhas.senhaEspera.ExcluirSenha();
        break;
    case AcaoOperador::AssociarNomeSenha:
        m_senhas.senhaEspera.AssociarNome();
        break;
    case AcaoOperador::EncaminharSenha:
        m_senhas.encaminhamento.EncaminharChamada();
        break;
    case AcaoOperador::ImportarListaNomes:
        m_impressao.ImportarListaNomesAssociados();
        break;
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
