#pragma once

#include "link/conexaosecundaria.h"
#include "operations/chamadaescolhida.h"
#include "operations/contextooperacao.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace quorvel {

class EstadoPainel;

// One command waiting for another server, with the server it is meant for.
struct ComandoSecundario {
    QString host;
    int porta = 6502;
    QString comando;
    // For a forward: the desk call it came from and the target service named
    // in the log.
    ChamadaEscolhida chamada;
    QString atendimento;

    // "host:port".
    QString servidor() const;
};

// The link to other queue servers: ComandosServidorSecundario and the
// connection LTCPSec. Each command goes only to its own server: a connection
// writes that server's commands, one after the other, each reported only
// once its bytes have left; it is then closed gracefully and the next server
// that still has commands is connected. A server that cannot be reached, or
// fails while writing, loses its commands with one line each (never
// retried, so nothing is forwarded twice).
class ServidorSecundario : public QObject {
    Q_OBJECT
public:
    ServidorSecundario(const ContextoOperacao &contexto, EstadoPainel &painel, QObject *parent = nullptr);

    // Appends the command and connects to its server unless a connection is
    // already at work (it is then sent afterwards, on its own server's turn).
    void Enfileirar(const ComandoSecundario &comando);
    // The program closes: every forward not yet seen to reach its server
    // (queued, or written and not acknowledged) is given up with one line and
    // one "encaminhamento nao concluido" record each; its call stays listed.
    void Encerrar();

    // ComandosServidorSecundario: the commands not yet written, oldest first.
    const QList<ComandoSecundario> &ComandosServidorSecundario() const { return m_fila; }
    // Commands queued or being written.
    bool Pendente() const { return !m_fila.isEmpty() || m_emEnvio.has_value(); }
    const ConexaoSecundaria &LTCPSec() const { return m_ltcpSec; }
    // Keep-alive and user time-out of the connections to the other servers.
    void DefinirVigilancia(const VigilanciaLigacao &vigilancia) { m_ltcpSec.DefinirVigilancia(vigilancia); }

signals:
    // A command left for its server (the success line was shown).
    void comandoEnviado(const ComandoSecundario &comando);
    // A command was dropped (its line was shown); nothing was done for it.
    void comandoDescartado(const ComandoSecundario &comando);

private:
    void LTCPSecConnect();
    void LTCPSecError(const QString &mensagem);
    void conectarProximo();
    void escreverProximo();
    void aoEscrito();
    void descartar(const ComandoSecundario &comando);
    bool doAlvo(const ComandoSecundario &comando) const;

    ContextoOperacao m_ctx;
    EstadoPainel &m_painel;
    ConexaoSecundaria m_ltcpSec;
    QList<ComandoSecundario> m_fila;
    std::optional<ComandoSecundario> m_emEnvio;
};

} // namespace quorvel
