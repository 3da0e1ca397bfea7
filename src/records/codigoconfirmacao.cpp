#include "records/codigoconfirmacao.h"

#include "link/textolista.h"

#include <QCryptographicHash>

#include <cstdint>
#include <optional>

namespace quorvel {

namespace {

// The magnitude of a signed 64-bit number written in decimal or, after "$",
// in hexadecimal (up to 16 digits, read as two's complement, as the system's
// number reader does). Nothing when it is not such a number.
std::optional<uint64_t> magnitude(const QString &texto)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        negativo = texto.at(i++) == u'-';
    const bool hexadecimal = i < texto.size() && texto.at(i) == u'$';
    if (hexadecimal)
        ++i;
    if (i == texto.size())
        return std::nullopt;
    const uint64_t base = hexadecimal ? 16 : 10;
    uint64_t valor = 0;
    int digitos = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (hexadecimal && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (hexadecimal && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return std::nullopt;
        if (valor == 0 && d == 0)
            continue; // leading zeros
        if (hexadecimal) {
            if (++digitos > 16)
                return std::nullopt;
        } else if (valor > (UINT64_MAX - uint64_t(d)) / 10) {
            return std::nullopt;
        }
        valor = valor * base + uint64_t(d);
    }
    if (hexadecimal) {
        // Sixteen digits may set the sign bit: the value is then negative.
        const bool sinal = (valor >> 63) != 0;
        if (sinal)
            valor = ~valor + 1; // magnitude of the two's complement value
        negativo = negativo != sinal;
    } else {
        const uint64_t limite = negativo ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
        if (valor > limite)
            return std::nullopt;
    }
    return valor;
}

} // namespace

QString DigitoVerificador(const QString &numero)
{
    const uint64_t valor = magnitude(numero).value_or(0);
    if (valor == 0)
        return {};
    uint64_t soma = 0;
    uint64_t peso = 9;
    for (uint64_t resto = valor; resto > 0; resto /= 10) {
        soma += (resto % 10) * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    const uint64_t r = soma % 11;
    return r == 10 ? QStringLiteral("1") : QString::number(r);
}

QString GerarCodigoConfirmacao(const QString &guiche, const QDateTime &dataHora, const QString &senha,
    const QString &atendimento, const QString &identidade)
{
    const QString texto = SemBrancosNasPontas(guiche) + dataHora.toString(QStringLiteral("yyyyMMddhhmm"))
        + senha + atendimento + identidade;
    const QString h = QString::fromLatin1(
        QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Md5).toHex().left(15));
    return h + DigitoVerificador(QLatin1Char('$') + h);
}

} // namespace quorvel
