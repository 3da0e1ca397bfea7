#pragma once

#include <QString>

namespace quorvel {

// Builder of one delimited command: "QV@CMD;CODE;" then each field followed
// by ";", then the tail of its kind.
class ComandoDelimitado {
public:
    explicit ComandoDelimitado(const QString &codigo);

    ComandoDelimitado &campo(const QString &valor);

    // No tail ("CST").
    QString semTerminador() const;
    // Tail "%FDM%" ("ATD").
    QString comTerminador() const;
    // Tail "<ope>" ope "</ope>%FDM%" ("DEL", "ASC").
    QString comOperador(const QString &ope) const;

private:
    QString m_texto;
};

} // namespace quorvel
