#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvel {

// How a TCP link notices a server that vanished without closing it (power
// lost, cable pulled): such a server sends nothing, so without this the link
// looks alive for ever and commands are "sent" into the kernel's buffer.
//
// Keep-alive probes the idle link; the user time-out bounds how long written
// data may stay unacknowledged (the kernel would otherwise retry for about
// 15 minutes). When either runs out the kernel ends the link with a time-out
// error, which the link reports as a disconnection. The defaults notice a
// dead server within 45 s whether the link is idle or a command was just
// written. QuorvelCli.xml may set other values (seconds): tcp_keepalive_ocioso
// (0 turns keep-alive off), tcp_keepalive_intervalo, tcp_keepalive_sondas,
// tcp_tempo_limite_envio (0 leaves the kernel's own).
class VigilanciaLigacao {
public:
    // Seconds without traffic before the first probe.
    int ociosoS = 20;
    // Seconds between probes.
    int intervaloS = 5;
    // Unanswered probes that end the link (without a user time-out).
    int sondas = 5;
    // Seconds written data may wait for the server's acknowledgement; it also
    // ends an idle link whose probes go unanswered that long.
    int tempoLimiteEnvioS = 45;

    // The values of QuorvelCli.xml's text; a missing or invalid value keeps
    // the default.
    static VigilanciaLigacao DoXml(const QString &texto);

    // Sets the options on a connected socket. False when the system refused one.
    bool Aplicar(qintptr descritor) const;

    bool operator==(const VigilanciaLigacao &o) const
    {
        return ociosoS == o.ociosoS && intervaloS == o.intervaloS && sondas == o.sondas
            && tempoLimiteEnvioS == o.tempoLimiteEnvioS;
    }
};

} // namespace quorvel
