#pragma once

#include <QString>

namespace quorvel::simulador {

// The access code a desk must send in the HTTP operator logon when the
// server asks for one (raut): the client's own routine, with the secret and
// the table this server was started with (an empty table: the built-in one).
QString CodigoAcessoEsperado(const QString &segredo, const QString &tabela = {});

} // namespace quorvel::simulador
