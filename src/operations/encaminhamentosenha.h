#pragma once

#include "operations/chamador.h"
#include "operations/contextooperacao.h"
#include "operations/servidorsecundario.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvel {

class EstadoConfiguracao;
class JanelasAbertas;
struct EscolhaEncaminhamento;
struct TConfiguracao;

// Forwarding the selected desk call to other services, on this desk's server
// (TCP "enc" or HTTP acao=enc) or on another one (through the secondary
// link), with the list of forwarding servers in QuorvelCliEncServidor.txt.
class EncaminhamentoSenha : public QObject {
    Q_OBJECT
public:
    // `configuracao` keeps the dialog's encaminhar_multiplas-filas choice;
    // `janelas` holds EncaminhamentoAberto while the dialog is open (the
    // waiting-list alert does not bring the main window back meanwhile).
    EncaminhamentoSenha(const ContextoOperacao &contexto, EstadoConfiguracao &configuracao,
        JanelasAbertas &janelas, const ListasGuiche &guiche, Chamador &chamador,
        ServidorSecundario &secundario, QObject *parent = nullptr);
    // "host:port" of the last forward's server, and the row chosen in the
    // dialog's server list (preselected next time).
    QString ServidorEncaminhamento;
    int IndiceServidorEncaminhamento = 0;
    // The servers offered, one "host:port" each.
    QStringList ListaServidoresEncaminhamento;

    // At the first showing: the file's lines, with this desk's own server
    // first when no line is exactly it.
    void CarregarServidoresEncaminhamento();
    QString ArquivoServidores() const;

    // "Encaminhar": the desk call selected in ComboBoxNesteGuiche.
    void EncaminharChamada();

    // A command written to another server: a forward takes its call off the
    // desk call list and is logged.
    void ComandoSecundarioEnviado(const ComandoSecundario &comando);

signals:
    // The main window must no longer be kept above other windows.
    void estiloNormalPedido();
    // After a forward to this desk's own server the operator asked to confirm
    // the attendance of the call whose tagged text is `chamada`; emitted
    // while the call is still in the desk call list.
    void confirmacaoPedida(const QString &chamada);

private:
    // The call and the service list as they were when the button was pressed.
    struct Inicio {
        ChamadaEscolhida chamada;
        QString entrada;
        QStringList servicos; // AtendimentosServidor, "codigo=nome"
    };
    void EncaminharSenha(const Inicio &inicio, const EscolhaEncaminhamento &escolha);
    // The server chosen in the dialog, completed and added to the list;
    // false (with its line) when the typed text is refused.
    bool AdotarServidor(const EscolhaEncaminhamento &escolha);
    // The forwarded call leaves the desk call list, found by identity and
    // number; the store is saved at once.
    void RemoverChamadaEncaminhada(const ChamadaEscolhida &chamada);

    ContextoOperacao m_ctx;
    EstadoConfiguracao &m_configuracao;
    JanelasAbertas &m_janelas;
    ListasGuiche m_guiche;
    Chamador &m_chamador;
    ServidorSecundario &m_secundario;
};

} // namespace quorvel
