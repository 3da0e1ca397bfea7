#include "app/acoesoperador.h"

#include "app/conexaoservidor.h"
#include "operations/chamador.h"

namespace quorvel {

AcoesOperador::AcoesOperador(ConexaoServidor &conexao, Chamador &chamador, QObject *parent)
    : QObject(parent)
    , m_conexao(conexao)
    , m_chamador(chamador)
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
    }
}

} // namespace quorvel
