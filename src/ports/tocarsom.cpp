/*
 * Checks that the sound file exists before handing it to `Processos`, whose result becomes its
 * own.
 */
#include "ports/tocarsom.h"

#include "ports/processos.h"

#include <QFileInfo>

namespace quorvel {

bool TocarSom(Processos &processos, const QString &tocador, const QString &arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    return processos.iniciar(tocador, { arquivo });
}

} // namespace quorvel
