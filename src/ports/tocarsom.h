#pragma once

#include <QString>

namespace quorvel {

class Processos;

// Plays the sound file `arquivo` with the player `tocador` (`arquivo` being
// its only argument), without waiting for it. Does nothing when the file does
// not exist (a bare name is looked up in the working directory). True when
// the player was started.
bool TocarSom(Processos &processos, const QString &tocador, const QString &arquivo);

} // namespace quorvel
