#pragma once

#include <QString>

namespace quorvel {

class Dialogos;

// The administrator password gate of the supervisor operations.
//
// The password is held only as its digest, "HashSenhaAcesso": "<" + the 32
// lowercase hexadecimal digits of the MD5 of the password (its UTF-8 bytes)
// + ">", or exactly "<>" when no password is required.

// "<" + lowercase hexadecimal MD5 of the UTF-8 bytes of `senha` + ">".
QString DigestoSenhaAcesso(const QString &senha);

// The value that stands for a password setting that could not be read (a
// malformed digest in the deployment file): the gate refuses every operation
// until a well-formed digest replaces it.
inline const QString HashSenhaRecusada = QStringLiteral("<recusada>");

// True when the operation may go on. With `hashSenhaAcesso` "<>" nothing is
// asked. Otherwise the password dialog is shown and whatever text it held when
// it was closed (nothing after Escape) is compared, as its digest, with
// `hashSenhaAcesso`. A mismatch shows nothing: the caller simply stops.
// HashSenhaRecusada, or no one to ask, refuses without asking.
bool ConferirSenhaAcesso(const QString &hashSenhaAcesso, Dialogos &dialogos);

} // namespace quorvel
