#pragma once

#include <QString>

namespace quorvel {

// The two joystick readers of the wired button box after a switch or a test.
struct EstadoLeitores {
    bool aberto[2] = { false, false };
    bool falhou[2] = { false, false };
    bool algumAberto() const { return aberto[0] || aberto[1]; }
    // "Botoeira/receptor USB com fio A = OK | Botoeira/receptor USB com fio B = ERRO".
    QString Texto() const
    {
        const auto estado
            = [this](int i) { return falhou[i] ? QStringLiteral("ERRO") : QStringLiteral("OK"); };
        return QStringLiteral("Botoeira/receptor USB com fio A = ") + estado(0) + QStringLiteral(" | ")
            + QStringLiteral("Botoeira/receptor USB com fio B = ") + estado(1);
    }
};

} // namespace quorvel
