#pragma once

#include <QString>

namespace quorvel {

class Processos;

// Plays the sound file `arquivo` with the player `tocador` (the file being
// its only argument), without waiting for it. A bare name is looked up in the
// working directory, then in `pastaSons` (the sounds that come with the
// program, a folder ending in "/"; none when empty). Does nothing when no
// such file exists. True when the player was started.
bool TocarSom(Processos &processos, const QString &tocador, const QString &arquivo, const QString &pastaSons);

} // namespace quorvel
