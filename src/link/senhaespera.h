#pragma once

#include <QDateTime>
#include <QString>

namespace quorvel {

// One waiting ticket (TSenhaEspera) is a text of "|"-separated fields:
// 1 the ticket number, 2 the service code, 3 the ticket identity (its
// characters 9 to 14 are the issue time hhnnss), 4 the associated name,
// 5 the state code ("0" being attended, "1" free).

// Field `n` (from 1) of an entry; empty when the entry has fewer fields, so a
// short entry never lends its identity as a name.
QString CampoSenhaEspera(const QString &entrada, int n);

// s2 when n is greater than 1, otherwise s1.
QString Pluralizar(qint64 n, const QString &s1, const QString &s2);

// State of the entry read from field 5: 0, 1, any other number, or 2 when the
// field is not a number.
int EstadoSenhaEspera(const QString &entrada);
// What the colour of a waiting line says, for whoever cannot see it: "Em
// atendimento" (red) for state 0, "Livre" (blue) for 1, nothing otherwise.
QString DescricaoEstadoSenhaEspera(int estado);

// Issue time "hh:nn:ss" cut from characters 9 to 14 of field 3; missing
// characters leave their piece empty.
QString HoraSenhaEspera(const QString &entrada);

// Whole minutes between `agora` and the issue time `hora` ("hh:nn:ss") on the
// same day, without sign; 0 when `hora` is not a complete valid time. A time
// more than twelve hours ahead of the clock belongs to the day before (a
// ticket issued shortly before midnight).
int MinutosEspera(const QString &hora, const QDateTime &agora);
// The same in two steps: the issue time read once (invalid when it cannot be
// read), then the minutes at any clock time.
QTime HoraEmissao(QStringView hora);
int MinutosEspera(QTime emissao, const QDateTime &agora);
int MinutosEspera(QTime emissao, QTime agora); // `agora` a valid time of day

// The hint of a line of ListBoxSenha: field 1, ", ", field 3, and ", " plus
// field 4 when that is not blank.
QString DicaListBoxSenha(const QString &entrada);

} // namespace quorvel
