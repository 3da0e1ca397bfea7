#pragma once

#include <QString>

namespace quorvel {

inline const QString NomeProduto = QStringLiteral("Quorvel");
inline const QString TituloAplicacao = QStringLiteral("Quorvel Cliente");
inline const QString VersaoPrograma = QStringLiteral(QUORVEL_VERSAO);
// The program's name on the desktop: its desktop entry (IdAplicacao +
// ".desktop"), its name on the session bus and its window's application id.
inline const QString IdAplicacao = QStringLiteral("br.com.quorvel.Cliente");
// The icon's name in the icon theme (the desktop entry's Icon=).
inline const QString IconeAplicacao = QStringLiteral("quorvel-cliente");

} // namespace quorvel
