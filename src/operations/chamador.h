#pragma once

#include "operations/contextooperacao.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvel {

class AtendimentosGuiche;
class EstadoPainel;
class ListaChamadasGuiche;
class ListaEspera;
struct ChamadaAnunciada;
struct IdentificacaoGuiche;

// The desk's own lists that calling works on.
struct ListasGuiche {
    // AtendimentosGuiche with its selection and rotation.
    AtendimentosGuiche &atendimentos;
    // ChamadasNesteGuiche.
    ListaChamadasGuiche &chamadas;
    EstadoPainel &painel;
    // The waiting tickets (behaviour 4 calls the oldest).
    const ListaEspera &espera;
    // DiretorioDados, where QuorvelCli.sto lives.
    const QString &diretorioDados;
};

// Calling the next ticket to this desk, and the desk call list
// ChamadasNesteGuiche with its store QuorvelCli.sto.
class Chamador : public QObject {
    Q_OBJECT
public:
    Chamador(const ContextoOperacao &contexto, const ListasGuiche &guiche, QObject *parent = nullptr);

    // Set by a press that called a typed number, cleared by any other press
    // that got past the checks; keeps a "FILA LIMPA" answer to a typed-number
    // call from moving the rotation.
    bool ChamouNumeroEspecifico = false;

    // " F8 Chamar" and F8.
    void ChamarProxima();

    // A call announced by the server: inserted when it is for this desk.
    // Returns whether it was.
    bool ReceberChamada(const ChamadaAnunciada &chamada);
    // A call announced by the server for this desk.
    void InserirChamadaNesteGuiche(const QString &sen, const QString &atd, const QString &cod_atd,
        const QString &id, const QString &nme);
    // A "FILA LIMPA"/"FORA DE FAIXA" answer: moves the rotation of behaviour 2.
    void AvancarRodizioFilaLimpa(const QString &des, const QString &gch);
    // Rewrites QuorvelCli.sto whole when the calls changed since this list
    // last wrote it (or the file is gone); a write error is ignored.
    void SalvarChamadasNesteGuiche();
    // Reloads the desk call list from QuorvelCli.sto. Rows not yet written
    // (a full disk) are written first; when that still fails they are kept
    // and the file is not read.
    void CarregarChamadasNesteGuiche();
    // After each service-list load: behaviours 0 and 2 select the first
    // service and reset the rotation; behaviour 1 asks for a selection.
    void AplicarRegraListaAtendimentos();
    // The typed number changed: with confirmar_desconectado set, the
    // confirmation is offered exactly while the trimmed text is not empty.
    void NumeroDigitadoMudou();

    QString ArquivoChamadas() const;

    // ItemIndex of ListBoxAtendimento: the current row of SelecaoAtendimento, or -1.
    int IndiceAtendimento() const;
    // Makes `linha` the only selected (and current) service.
    void SelecionarAtendimento(int linha);

signals:
    // QuorvelCli.sto was rewritten.
    void chamadasSalvas();

private:
    // What one command asks for; built into the request in one place, enviar().
    struct PedidoChamada {
        QString sen; // typed number
        QStringList codigos; // service codes named
        QString id; // chosen ticket (rem 3)
        bool numeroDigitado = false;
        bool porIdentidade = false;
    };
    void enviar(const PedidoChamada &pedido);
    // ope, txt_gch and the desk value ("-" in front with nao_exibir_numero_guiche).
    IdentificacaoGuiche identificacao() const;

    ContextoOperacao m_ctx;
    ListasGuiche m_guiche;
};

} // namespace quorvel
