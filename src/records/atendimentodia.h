#pragma once

#include "records/tabelalog.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <array>

namespace quorvel {

// What the desk did on one day, hour by hour, as the activity log tells it:
// the buckets the log viewer's charts draw.
struct AtendimentoDia {
    using PorHora = std::array<int, 24>;

    QDate dia;
    // Calls the operator made (call next, a chosen ticket, direct, with or
    // without taking it from the queue, special; a direct call, logged as
    // "chamar direto" and "chamar", counts once), per service: `atendimentos`
    // in alphabetical order, `chamadas` parallel to it. A call without a
    // service counts under SemAtendimento.
    QStringList atendimentos;
    QList<PorHora> chamadas;
    // Confirmations, split by whether the served person classified the
    // attendance (a "classificacao" record with the same confirmation code).
    PorHora confirmacoesClassificadas {};
    PorHora confirmacoesSemClassificacao {};
    PorHora ausencias {};
    PorHora encaminhamentos {};
    // The hours that hold anything, for the axis; -1 when the day is empty.
    int primeiraHora = -1;
    int ultimaHora = -1;

    bool vazio() const { return primeiraHora < 0; }
    int totalChamadas() const;

    static const QString SemAtendimento;

    // The buckets of day `dia` from the log's records (newest first, as the
    // table holds them). Records whose date and time cannot be read are left out.
    static AtendimentoDia Calcular(const TabelaLog &log, const QDate &dia);
    // The day of the newest record that can be read, or an invalid date.
    static QDate UltimoDia(const TabelaLog &log);
};

} // namespace quorvel
