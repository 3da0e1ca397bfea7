/*
 * Gives tests a clock that stands still until they set momento.
 */
#pragma once

#include "ports/relogio.h"

namespace quorvel {

class RelogioAjustavel : public Relogio {
public:
    QDateTime momento { QDate(2026, 12, 14), QTime(9, 5, 33) };
    QDateTime agora() const override { return momento; }
};

} // namespace quorvel
