#include "link/codec.h"

namespace quorvel {

QString ExtrairTag(const QString &tag, const QString &texto)
{
    const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype inicio = texto.indexOf(abertura);
    if (inicio < 0)
        return {};
    const qsizetype valor = inicio + abertura.size();
    const QString fechamento = QLatin1String("</") + tag + QLatin1Char('>');
    const qsizetype fim = texto.indexOf(fechamento, valor);
    if (fim < 0)
        return texto.mid(valor);
    return texto.mid(valor, fim - valor);
}

QString ExtrairCampo(const QString &texto, int n, QChar separador)
{
    if (texto.isEmpty())
        return {};
    qsizetype inicio = 0;
    for (int campo = 1; n <= 0 || campo < n; ++campo) {
        const qsizetype proximo = texto.indexOf(separador, inicio);
        if (proximo < 0)
            return texto.mid(inicio);
        inicio = proximo + 1;
    }
    const qsizetype fim = texto.indexOf(separador, inicio);
    return fim < 0 ? texto.mid(inicio) : texto.mid(inicio, fim - inicio);
}

} // namespace quorvel
