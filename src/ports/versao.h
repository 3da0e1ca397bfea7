/*
 * Shared text constants; QUORVEL_VERSAO must be defined as a string literal for QStringLiteral.
 */
#pragma once

#include <QString>

namespace quorvel {

inline const QString NomeProduto = QStringLiteral("Quorvel");
inline const QString TituloAplicacao = QStringLiteral("Quorvel Cliente");
inline const QString VersaoPrograma = QStringLiteral(QUORVEL_VERSAO);

} // namespace quorvel
