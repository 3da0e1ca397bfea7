#pragma once

#include <QStringList>

namespace quorvel {

// The printers known to the system, in one stable order: the list the
// configuration dialog offers and `impressora` indexes.
class Impressoras {
public:
    virtual ~Impressoras() = default;
    virtual QStringList nomes() const = 0;
};

// Where the system offers no printer.
class ImpressorasAusentes final : public Impressoras {
public:
    QStringList nomes() const override { return {}; }
};

} // namespace quorvel
