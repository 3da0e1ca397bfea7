/*
 * Builds request URLs: CodificarValorHttp escapes each name and value, and MontarUrlHttp joins
 * them into the query, returning an empty URL when the host or port is refused.
 */
#include "link/urlhttp.h"

#include <cstring>

namespace quorvel {

QByteArray CodificarValorHttp(const QString &valor)
{
    static const char hexa[] = "0123456789ABCDEF";
    const QByteArray bytes = valor.toUtf8();
    QByteArray saida;
    saida.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, so bytes above 127 compare as large numbers and the shift below gives an index
        // from 0 to 15.
        const auto b = static_cast<unsigned char>(c);
        const bool codificar = b <= 0x20 || b >= 0x7F || std::strchr("&#=%+\"<>\\^`{|}[]", c) != nullptr;
        if (codificar) {
            saida += '%';
            saida += hexa[b >> 4];
            saida += hexa[b & 0x0F];
        } else {
            saida += c;
        }
    }
    return saida;
}

QUrl MontarUrlHttp(
    const QString &host, int portaTcp, const QString &caminho, const ParametrosHttp &parametros)
{
    QByteArray consulta;
    for (const auto &[nome, valor] : parametros)
        consulta += CodificarValorHttp(nome) + '=' + CodificarValorHttp(valor) + '&';
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    // A host refused by strict parsing leaves host() empty, which the test below catches.
    url.setHost(host.trimmed(), QUrl::StrictMode);
    const int porta = portaTcp + 8;
    if (url.host().isEmpty() || portaTcp < 1 || porta > 65535)
        return {};
    url.setPort(porta);
    url.setPath(caminho);
    url.setQuery(QString::fromLatin1(consulta), QUrl::StrictMode);
    return url;
}

} // namespace quorvel
