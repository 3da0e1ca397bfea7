#pragma once

#include <QDateTime>

namespace quorvel {

// Where the core reads the time; tests plug in a settable one.
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const { return QDateTime::currentDateTime(); }
};

} // namespace quorvel
