#pragma once

#include "ports/processos.h"

#include <QList>

namespace quorvel {

// Records the programs the core asked to start instead of starting them.
// Tests that need a real child process use the real Processos with a script.
class ProcessosGravados : public Processos {
public:
    struct Chamada {
        QString programa;
        QStringList argumentos;
    };
    QList<Chamada> chamadas;
    bool iniciar(const QString &programa, const QStringList &argumentos) override
    {
        chamadas.append({ programa, argumentos });
        return true;
    }
};

} // namespace quorvel
