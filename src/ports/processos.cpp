/*
 * Launches a program detached, so nothing waits for it to finish.
 */
#include "ports/processos.h"

#include <QProcess>

namespace quorvel {

bool Processos::iniciar(const QString &programa, const QStringList &argumentos)
{
    return QProcess::startDetached(programa, argumentos);
}

} // namespace quorvel
