#pragma once

#include <QObject>

namespace quorvel {

class AdministracaoServidor;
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
};

// The operations on calls and waiting tickets the actions run.
struct OperacoesSenha {
    ChamadaSenhaEscolhida &escolhida;
    OperacoesChamada &chamada;
    OperacoesSenhaEspera &senhaEspera;
    EncaminhamentoSenha &encaminhamento;
};

// The one entry point for operator actions: every way of asking runs the
// same operation.
class AcoesOperador : public QObject {
    Q_OBJECT
public:
    AcoesOperador(ConexaoServidor &conexao, Chamador &chamador, const OperacoesSenha &senhas,
        ImpressaoServidor &impressao, AdministracaoServidor &administracao,
        ConfirmacaoAtendimento &confirmacao, QObject *parent = nullptr);

    void Executar(AcaoOperador acao);

signals:
    // Every request, before it runs.
    void acaoPedida(AcaoOperador acao);
    // The window that prints tickets at the server must be shown.
    void impressaoServidorPedida();

private:
    ConexaoServidor &m_conexao;
    Chamador &m_chamador;
    OperacoesSenha m_senhas;
    ImpressaoServidor &m_impressao;
    AdministracaoServidor &m_administracao;
    ConfirmacaoAtendimento &m_confirmacao;
};

} // namespace quorvel
