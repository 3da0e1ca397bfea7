#pragma once

#include <QString>

namespace quorvel {

class Cliente;

// Plays the sound file `arquivo` with the player named by tocador_som_linux,
// `arquivo` being its only argument, without waiting for it. Does nothing when
// the file does not exist (a bare name is looked up in the working directory).
// True when the player was started.
bool TocarSom(Cliente &cliente, const QString &arquivo);

} // namespace quorvel
