#pragma once

#include "ports/impressoras.h"

namespace quorvel {

// The CUPS destinations (default server, or CUPS_SERVER), sorted by name.
class ImpressorasCups final : public Impressoras {
public:
    QStringList nomes() const override;
};

} // namespace quorvel
