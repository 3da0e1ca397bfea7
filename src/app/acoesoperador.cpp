/*
 * Carries out operator actions, both those asked for by the windows and those that arrive from
 * outside them. Executar announces the action and hands it to the object that does the work, with
 * no check of its own. ExecutarDeFora puts a gate in front of it: MotivoRecusa returns a reason or
 * an empty string, and the action runs only on the empty one. The outside names live in one table,
 * read both to list them and to look one up. The operations are held by reference, so they must
 * outlive this object.
 */
#include "app/acoesoperador.h"

#include "app/conexaoservidor.h"
#include "link/clientehttp.h"
#include "operations/administracaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/confirmacaoatendimento.h"
#include "operations/encaminhamentosenha.h"
#include "operations/impressaoservidor.h"
#include "operations/operacoeschamada.h"
#include "operations/operacoessenhaespera.h"
#include "operations/transporte.h"
#include "ports/dialogos.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/janelasabertas.h"
#include "state/listamensagens.h"

#include <array>
#include <utility>

namespace quorvel {

namespace {

// Shared by two refusals in MotivoRecusa: an action that needs the server while there is none, and
// a disabled confirmation button when confirmar_desconectado is off.
const QString PrecisaConectar = QStringLiteral("É necessário conectar-se ao servidor primeiro.");

// The names of the actions reachable from outside the window, in the order
// the desktop entry offers them.
const std::array<std::pair<const char *, AcaoOperador>, 5> AcoesExternas { {
    { "chamar", AcaoOperador::ChamarProxima },
    { "repetir", AcaoOperador::RepetirChamada },
    { "ausente", AcaoOperador::InformarAusente },
    { "confirmar", AcaoOperador::ConfirmarAtendimento },
    { "exibir", AcaoOperador::ExibirJanela },
} };

} // namespace

// `senhas` and `situacao` are copied, so temporaries may be passed, but their fields are
// references: what they refer to must live as long as this object.
AcoesOperador::AcoesOperador(ConexaoServidor &conexao, Chamador &chamador, const OperacoesSenha &senhas,
    ImpressaoServidor &impressao, AdministracaoServidor &administracao, ConfirmacaoAtendimento &confirmacao,
    const SituacaoCliente &situacao, QObject *parent)
    : QObject(parent)
    , m_conexao(conexao)
    , m_chamador(chamador)
    , m_senhas(senhas)
    , m_impressao(impressao)
    , m_administracao(administracao)
    , m_confirmacao(confirmacao)
    , m_situacao(situacao)
{
}

QStringList AcoesOperador::NomesAcoesExternas()
{
    QStringList nomes;
    for (const auto &[nome, acao] : AcoesExternas)
        nomes << QLatin1String(nome);
    return nomes;
}

// The match is exact, letter case and blanks included: "chamar" finds ChamarProxima, "Chamar"
// gives nullopt. Trimming is left to the caller, as Argumentos::Ler does.
std::optional<AcaoOperador> AcoesOperador::AcaoExterna(const QString &nome)
{
    for (const auto &[texto, acao] : AcoesExternas)
        if (nome == QLatin1String(texto))
            return acao;
    return std::nullopt;
}

// The first test that fails gives the reason, so the order of the tests decides what the operator
// is told when several apply.
QString AcoesOperador::MotivoRecusa(AcaoOperador acao) const
{
    // Leaves before the other tests, so the window can be brought up during start-up, under a
    // modal window or while a request waits.
    if (acao == AcaoOperador::ExibirJanela)
        return {};
    const SituacaoCliente &s = m_situacao;
    // Comes before the open-window tests, so a request made during start-up is told to try again,
    // not to close a window.
    if (s.janelas.CarregandoJanela())
        return QStringLiteral("O Quorvel Cliente ainda está abrindo; tente de novo.");
    if (s.dialogos.modalAberto() || !s.janelas.JanelaLivre() || s.janelas.ConfiguracaoAberta()
        || s.janelas.EncaminhamentoAberto() || s.janelas.AguardandoClassificacao())
        return QStringLiteral("Há uma janela aberta no Quorvel Cliente; feche-a primeiro.");
    if (s.http.ocupado())
        return QStringLiteral("O Quorvel Cliente aguarda a resposta do servidor; tente de novo.");
    // Confirmation returns from this block in both cases and does not reach the transport test
    // below: an enabled button is enough, even with no connection.
    if (acao == AcaoOperador::ConfirmarAtendimento) {
        // The button's own state, as a click would find it.
        if (s.painel.confirmarAtendimentoHabilitado())
            return {};
        // With confirmar_desconectado on, a connection is not what is missing, so the text asks
        // for a ticket number; with it off, the text asks for the connection.
        return s.configuracao.confirmar_desconectado ? QStringLiteral("É necessário informar uma senha.")
                                                     : PrecisaConectar;
    }
    // The remaining outside names, "chamar", "repetir" and "ausente", all need the server.
    if (!s.transporte.Disponivel())
        return PrecisaConectar;
    return {};
}

// `executada` tells that the operation was started and returned, not that the server accepted it.
ResultadoAcaoExterna AcoesOperador::ExecutarDeFora(AcaoOperador acao)
{
    ResultadoAcaoExterna r;
    r.motivo = MotivoRecusa(acao);
    if (!r.motivo.isEmpty()) {
        // The ": " prefix belongs to the message list; the caller gets `motivo` without it.
        m_situacao.mensagens.ExibirMensagem(QStringLiteral(": ") + r.motivo);
        return r;
    }
    Executar(acao);
    r.executada = true;
    return r;
}

// Buttons and keys that call this directly skip the refusals of MotivoRecusa.
void AcoesOperador::Executar(AcaoOperador acao)
{
    // Emitted before the dispatch, so directly connected slots finish before the operation begins.
    emit acaoPedida(acao);
    // There is no default branch, so a compiler with switch warnings on can point out an
    // enumerator added without a case here.
    switch (acao) {
    case AcaoOperador::ConectarDesconectar:
        m_conexao.ConectarDesconectar();
        break;
    case AcaoOperador::ChamarProxima:
        m_chamador.ChamarProxima();
        break;
    case AcaoOperador::ImprimirSenhaServidor:
        // Needs a window, which this class does not know: the signal passes the request on, as
        // ExibirJanela does below.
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
    case AcaoOperador::ExibirJanela:
        emit exibicaoJanelaPedida();
        break;
    }
}

} // namespace quorvel
