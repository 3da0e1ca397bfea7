#pragma once

#include <QString>

namespace quorvel {

// Rules of the main window's desk field (EditGuiche). A desk is normally a
// number from 1 to 65535; any other text is a desk name and is left alone.

// "<": a whole number above 1 goes down by one; anything else is returned as is.
QString GuicheDecrementado(const QString &texto);
// ">": a whole number from 1 to 65534 goes up by one; anything else as is.
QString GuicheIncrementado(const QString &texto);
// Typing: a whole number above 65535 becomes "65535"; anything else as is.
QString GuicheLimitado(const QString &texto);

// "Quorvel Cliente 3.9.1 - <desk> - <operator>".
QString TituloJanelaPrincipal(const QString &guiche, const QString &nomeOperador);

} // namespace quorvel
