/*
 * Parses tag values, separated fields, integers and truth values out of plain text, keeping no
 * state between calls. ValorTag locates both marks through IndiceMarca and returns a view into the
 * caller's text, which must outlive it; ExtrairTag copies that view into a string. EhEsteGuiche
 * compares through InteiroOuPadrao, which answers unreadable text with the caller's default.
 */
#include "link/codec.h"

#include <QVarLengthArray>

#include <climits>

namespace quorvel {

qsizetype IndiceMarca(QStringView texto, QStringView marca, qsizetype de)
{
    if (marca.isEmpty())
        return de <= texto.size() ? de : -1;
    const QChar primeiro = marca.front();
    // Negative when the mark is longer than the text, so the loop body never runs.
    const qsizetype ultimo = texto.size() - marca.size();
    for (qsizetype i = texto.indexOf(primeiro, de); i >= 0 && i <= ultimo;
         i = texto.indexOf(primeiro, i + 1)) {
        if (texto.mid(i, marca.size()) == marca)
            return i;
    }
    return -1;
}

QStringView ValorTag(QStringView tag, QStringView texto)
{
    // Tags are short: built on the stack.
    QVarLengthArray<QChar, 64> abertura;
    abertura.append(QLatin1Char('<'));
    abertura.append(tag.data(), tag.size());
    abertura.append(QLatin1Char('>'));
    QVarLengthArray<QChar, 64> fechamento;
    fechamento.append(QLatin1Char('<'));
    fechamento.append(QLatin1Char('/'));
    fechamento.append(tag.data(), tag.size());
    fechamento.append(QLatin1Char('>'));
    const QStringView abre(abertura.constData(), abertura.size());
    const QStringView fecha(fechamento.constData(), fechamento.size());
    const qsizetype inicio = IndiceMarca(texto, abre);
    if (inicio < 0)
        return {};
    const qsizetype valor = inicio + abre.size();
    // Without a closing tag fim is -1 and the value runs to the end of the text. For tag "a" in
    // "<a>12</a>", valor is 3 and fim is 5, giving "12".
    const qsizetype fim = IndiceMarca(texto, fecha, valor);
    // Never null once the tag was found, even with an empty value.
    const QStringView resto = texto.mid(valor, fim < 0 ? -1 : fim - valor);
    return resto.isNull() ? QStringView(texto.data() + valor, qsizetype(0)) : resto;
}

QString ExtrairTag(const QString &tag, const QString &texto)
{
    const QStringView valor = ValorTag(tag, texto);
    return valor.isNull() ? QString() : valor.toString();
}

QString ExtrairCampo(const QString &texto, int n, QChar separador)
{
    if (texto.isEmpty())
        return {};
    qsizetype inicio = 0;
    // With n of zero or less the count never stops the loop, so the last field is returned, as it
    // is for n past the end: "a|b" with n = 5 gives "b".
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
    // The defaults differ so that two different unreadable texts do not match as numbers, while
    // "03" and "3" do.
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
        // Checked at each digit so that a long run cannot overflow qint64. The extra 1 lets
        // 2147483648 through for the negative case; the range check after the sign rejects it when
        // positive.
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
