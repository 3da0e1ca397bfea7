#pragma once

#include "link/conferenciatexto.h"
#include "link/identificacaoguiche.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace quorvel {

struct ContextoOperacao;

// The checks the operations on calls and waiting tickets share.

// ope, the plain guiche_id and txt_gch, as the commands carry them.
IdentificacaoGuiche IdentificacaoOperacao(const ContextoOperacao &c);

enum class ViaConexao {
    QualquerVia, // HTTP mode, or the TCP link open
    SomenteTcp, // the TCP link open, whatever the mode
};
// False, with ": É necessário conectar-se ao servidor primeiro." (and the
// same text in a dialog when `comDialogo`), when the client cannot send that way.
bool ConferirConectado(const ContextoOperacao &c, ViaConexao via, bool comDialogo);

// Values that go into a command, each with the name of its field: the first
// one that would break it is refused with its line in the message list. The
// desk identity is checked first.
bool ConferirValores(const ContextoOperacao &c, std::initializer_list<std::pair<QString, QString>> valores,
    DestinosTexto destinos);

} // namespace quorvel
