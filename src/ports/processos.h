#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// Starting external programs (sound player, ping, remote access) without
// waiting for them.
class Processos {
public:
    virtual ~Processos() = default;
    // Returns false when the program could not be started.
    virtual bool iniciar(const QString &programa, const QStringList &argumentos);
};

} // namespace quorvel
