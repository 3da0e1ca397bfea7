#pragma once

#include "link/eventosservidor.h"
#include "operations/contextooperacao.h"

#include <QObject>

namespace quorvel {

class AtendimentosGuiche;
class Chamador;
class EstadoPainel;
class EstadoServidor;
class ReceptorMensagens;

// What the client does with each message of the primary server, as the
// receiver reports them: notices, texts for the desk, calls, and the service
// list that makes the desk ready to call.
//
// Nothing here waits for the operator while the receiver's batch runs: a box
// a message asks for is shown from the event loop once the batch has ended,
// and the server is read on while it is up.
class TratadorMensagens : public QObject {
    Q_OBJECT
public:
    TratadorMensagens(const ContextoOperacao &contexto, const ReceptorMensagens &receptor,
        EstadoServidor &servidor, EstadoPainel &painel, AtendimentosGuiche &atendimentosGuiche,
        Chamador &chamador, const QString &versaoConstrucao, QObject *parent = nullptr);

    void AvisoFila(const QString &des, const QString &atd, const QString &gch);
    void AvisoQuadro(const QString &aviso, const QString &atendimento);
    void TextoServidor(const QString &gch, const QString &texto);
    void Repeticao(const QString &sen, const QString &gch);
    void Chamada(const ChamadaAnunciada &chamada);
    // Ignored in HTTP mode: the connect reply brings the services then.
    void ListaAtendimentos(const ListaAtendimentosServidor &lista);
    // The services the server offers this desk ("codigo=nome" texts), by
    // either way: the desk's own list keeps only offered names, the buttons
    // are enabled, ": Lista de atendimentos OK." and the record `operacaoLog`
    // follow, then the calling rule and the stored calls. False, with nothing
    // done beyond storing the list, when none is offered.
    bool CarregarAtendimentos(const QStringList &atendimentos, const QString &operacaoLog);
    // The server announced another version than this client's ("3.9.1." and
    // the build number): one line, and with `avisar` a box as well, shown
    // once the batch has ended (one box at a time: a warning that comes while
    // one is up follows when it is closed).
    void ConferirVersaoServidor(bool avisar);
    void MensagemDescartada(qsizetype limiteKiB);
    // A batch that handled whole messages stores the desk call list; a box
    // it asked for is shown next.
    void LoteConcluido(bool tratouMensagens);

private:
    void agendarAviso();
    void exibirAvisos();

    ContextoOperacao m_ctx;
    const ReceptorMensagens &m_receptor;
    EstadoServidor &m_servidor;
    EstadoPainel &m_painel;
    AtendimentosGuiche &m_atendimentosGuiche;
    Chamador &m_chamador;
    const QString &m_versaoConstrucao;
    // The box still to show (the newest warning), and whether one is up.
    QString m_avisoPendente;
    bool m_avisoAgendado = false;
    bool m_avisoAberto = false;
};

} // namespace quorvel
