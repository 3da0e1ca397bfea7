#include "app/acoesoperador.h"

#include "app/conexaoservidor.h"
#include "operations/administracaoservidor.h"
#include "operations/chamador.h"
#include "operations/impressaoservidor.h"

namespace quorvel {

AcoesOperador::AcoesOperador(ConexaoServidor &conexao, Chamador &chamador, ImpressaoServidor &impressao,
    AdministracaoServidor &administracao, QObject *parent)
    : QObject(parent)
    , m_conexao(conexao)
    , m_chamador(chamador)
    , m_impressao(impressao)
    , m_administracao(administracao)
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
        // The repeat operation has no handler yet: the request is only reported.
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
    }
}

} // namespace quorvel
