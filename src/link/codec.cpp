#include "link/codec.h"

#include <climits>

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

bool EhEsteGuiche(const QString &valor, const QString &guicheId)
{
    return valor == guicheId || InteiroOuPadrao(valor, -1) == InteiroOuPadrao(guicheId, -2);
}

int InteiroOuPadrao(const QString &texto, int padrao)
{
    qsizetype i = 0;
    while (i < texto.size() && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        negativo = texto.at(i++) == QLatin1Char('-');
    if (i >= texto.size())
        return padrao;
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return padrao;
        valor = valor * 10 + (c.unicode() - '0');
        if (valor > qint64(INT_MAX) + 1)
            return padrao;
    }
    if (negativo)
        valor = -valor;
    if (valor > INT_MAX || valor < INT_MIN)
        return padrao;
    return int(valor);
}

bool Verdadeiro(const QString &texto)
{
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool numero = false;
    const double valor = texto.toDouble(&numero);
    return numero && valor != 0;
}

} // namespace quorvel
