#pragma once

#include "link/identificacaoguiche.h"

#include <QFlags>
#include <QString>

namespace quorvel {

// Nothing in a message is escaped, so text the operator types must never hold
// what would end its value early or start a new one. Operations check every
// typed value (names, marquee text, a typed number, the desk, the operator
// name, the desk label) before building a message, and show the message line
// instead of sending.

enum class DestinoTexto {
    ComandoTag = 0x1, // inside a tagged command: "<" is refused
    QuadroDelimitado = 0x2, // a field of a delimited frame: "<", ";", "|", "%FDM%" are refused
};
Q_DECLARE_FLAGS(DestinosTexto, DestinoTexto)
Q_DECLARE_OPERATORS_FOR_FLAGS(DestinosTexto)

struct ConferenciaTexto {
    bool aceito = true;
    // When refused: the line for the message list, e.g.
    // ": Texto inválido no campo Nome: o caractere | não é permitido."
    QString mensagem;

    explicit operator bool() const { return aceito; }
};

// Checks `texto`, typed in the field named `campo` (the name the operator
// sees, e.g. "Nome"), for where it goes. Line breaks (CR, LF) are refused
// everywhere. Which destinations to name:
// - both, for names, typed ticket numbers, the desk and the operator name:
//   they also travel in frames, or come back from the server inside the
//   "|"-separated rows of the waiting list;
// - DestinoTexto::ComandoTag, for the marquee text and the desk label.
ConferenciaTexto ConferirTextoDigitado(const QString &texto, const QString &campo, DestinosTexto destinos);

// The three values of the desk identity, with the names of their settings
// fields: ope ("Nome do operador") and gch ("Nº ou nome do guichê") for both
// destinations, txt_gch ("Texto campo guichê") for tagged commands. The first
// one refused is reported.
ConferenciaTexto ConferirIdentificacao(const IdentificacaoGuiche &id);

} // namespace quorvel
