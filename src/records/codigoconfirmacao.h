#pragma once

#include <QDateTime>
#include <QString>

namespace quorvel {

// The modulo-11 check digit of `numero` (decimal, or hexadecimal after a
// leading "$"; an optional sign): one digit, "1" when the remainder is 10, and
// the empty text for 0 or a text that is not a 64-bit number.
QString DigitoVerificador(const QString &numero);

// The 16-character confirmation code of one attendance: the first 15 hex
// digits of the MD5 of the trimmed desk, the minute ("yyyyMMddhhmm"), the
// ticket, the service and the ticket's identity, then their check digit.
QString GerarCodigoConfirmacao(const QString &guiche, const QDateTime &dataHora, const QString &senha,
    const QString &atendimento, const QString &identidade);

} // namespace quorvel
