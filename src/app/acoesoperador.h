#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

namespace quorvel {

class AdministracaoServidor;
class ClienteHttp;
class Dialogos;
class EstadoPainel;
class JanelasAbertas;
class ListaMensagens;
class Transporte;
struct TConfiguracao;
class Chamador;
class ChamadaSenhaEscolhida;
class ConexaoServidor;
class EncaminhamentoSenha;
class ConfirmacaoAtendimento;
class OperacoesSenhaEspera;
class ImpressaoServidor;
class OperacoesChamada;

// What the operator can ask for from a button, a key, the popup menu, the
// tray or the button box.
enum class AcaoOperador {
    ConectarDesconectar, // F5, the connect button and its popup item
    ChamarProxima, // F8 and " F8 Chamar"
    ImprimirSenhaServidor, // F7 and "Imprimir senha no servidor"
    RepetirChamada, // R and the "R" button beside " F8 Chamar"
    // Printing at the server and server administration (popup menu).
    ImportarListaNomes, // "Importar lista de nomes associados"
    DesligarServidor, // "Servidor" > "Desligar"
    ReiniciarServidor, // "Servidor" > "Reiniciar"
    LetreiroServidor, // "Servidor" > "Novo texto do letreiro"
    ExecutarVlc, // "Servidor" > "VLC - Executar"
    PararVlc, // "Servidor" > "VLC - Parar"
    BloquearImpressao, // "Impressão de senha" > "Bloquear"
    DesbloquearImpressao, // "Impressão de senha" > "Desbloquear"
    // Calls and waiting tickets: the popup items, the double click on the
    // waiting list and the buttons of the desk call list.
    ChamarSenha, // "Chamar senha"
    ChamarSenhaDireto, // double click on ListBoxSenha
    ChamarSenhaSemRetirarFila, // "Chamar senha sem retirar da fila"
    ChamarSenhaRetirarFila, // "Chamar senha e retirar das outras filas"
    ChamarSenhaEspecial, // the special call (TForm10)
    RepetirChamadaNesteGuiche, // ButtonNesteGuicheRepetir
    ReiniciarContador, // "Reinicia contador" > the selected service
    ReiniciarContadores, // "Reinicia contador" > "Todos"
    UltimoNumero, // "Último número chamado"
    InformarAusente, // ButtonAusente
    AlterarAtendimento, // "Alterar atendimento" (TForm12)
    ExcluirSenha, // "Excluir senha"
    AssociarNomeSenha, // "Associar nome à senha" (TForm7)
    EncaminharSenha, // ButtonEncaminharSenha (TForm7 in forwarding mode)
    ConfirmarAtendimento, // ButtonConfirmarAtendimento: the selected desk call
    ExibirJanela, // "Janela" > "Exibir": the main window shown, in front
};

// The operations on calls and waiting tickets the actions run.
struct OperacoesSenha {
    ChamadaSenhaEscolhida &escolhida;
    OperacoesChamada &chamada;
    OperacoesSenhaEspera &senhaEspera;
    EncaminhamentoSenha &encaminhamento;
};

// What a request from outside the window looks at before it runs: whether
// the window could take a key now, and whether the server can be reached.
struct SituacaoCliente {
    const JanelasAbertas &janelas;
    const Dialogos &dialogos;
    const ClienteHttp &http;
    const Transporte &transporte;
    const EstadoPainel &painel;
    const TConfiguracao &configuracao;
    ListaMensagens &mensagens;
};

// How a request from outside the window ended.
struct ResultadoAcaoExterna {
    bool executada = false;
    // Why it did not run, as the message list shows it after ": ".
    QString motivo;
};

// The one entry point for operator actions: every way of asking runs the
// same operation.
class AcoesOperador : public QObject {
    Q_OBJECT
public:
    AcoesOperador(ConexaoServidor &conexao, Chamador &chamador, const OperacoesSenha &senhas,
        ImpressaoServidor &impressao, AdministracaoServidor &administracao,
        ConfirmacaoAtendimento &confirmacao, const SituacaoCliente &situacao, QObject *parent = nullptr);

    void Executar(AcaoOperador acao);

    // A request from outside the window (the desktop's session bus, the
    // command line): it runs exactly as its key or button would, and only
    // when they could act. While a modal window is up, the first showing
    // runs or an HTTP request waits, the window takes no key, so the request
    // is refused; a press that needs the server while there is no
    // connection is refused with the operation's own line. Each refusal is
    // one line in the message list, whose text is the result's `motivo`.
    // Showing the window is never refused.
    ResultadoAcaoExterna ExecutarDeFora(AcaoOperador acao);

    // The actions reachable from outside the window, by the names the
    // desktop entry and the command line use: "chamar" (F8), "repetir" (R),
    // "ausente" (ButtonAusente), "confirmar" (ButtonConfirmarAtendimento, on
    // what the window shows) and "exibir" ("Janela" > "Exibir").
    static QStringList NomesAcoesExternas();
    static std::optional<AcaoOperador> AcaoExterna(const QString &nome);

signals:
    // Every request, before it runs.
    void acaoPedida(AcaoOperador acao);
    // The window that prints tickets at the server must be shown.
    void impressaoServidorPedida();
    // The main window must be shown, in front of the others.
    void exibicaoJanelaPedida();

private:
    // Why a request from outside cannot run now; empty when it can.
    QString MotivoRecusa(AcaoOperador acao) const;

    ConexaoServidor &m_conexao;
    Chamador &m_chamador;
    OperacoesSenha m_senhas;
    ImpressaoServidor &m_impressao;
    AdministracaoServidor &m_administracao;
    ConfirmacaoAtendimento &m_confirmacao;
    SituacaoCliente m_situacao;
};

} // namespace quorvel
