/*
 * Checks that the sound file exists, then hands it to the client's process launcher and returns
 * its result.
 */
#include "app/tocarsom.h"

#include "app/cliente.h"
#include "app/processos.h"

#include <QFileInfo>

namespace quorvel {

bool TocarSom(Cliente &cliente, const QString &arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    return cliente.processos().iniciar(cliente.Configuracao.tocador_som_linux, { arquivo });
}

} // namespace quorvel
