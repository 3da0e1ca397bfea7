/*
 * Builds tagged commands as plain text. ComandoTag opens the command in its constructor, appends
 * elements in call order and returns itself for chaining.
 */
#include "link/comandotag.h"

namespace quorvel {

QString ElementoTag(QLatin1String nome, const QString &valor)
{
    QString r;
    // The 5 counts the fixed characters of both tags: name "sen" with value "12" needs 6 + 2 + 5 =
    // 13.
    r.reserve(2 * nome.size() + valor.size() + 5);
    r.append(QLatin1Char('<')).append(nome).append(QLatin1Char('>'));
    r.append(valor);
    r.append(QLatin1String("</")).append(nome).append(QLatin1Char('>'));
    return r;
}

ComandoTag::ComandoTag(const QString &codigo)
    : m_texto(QLatin1String("<cmd>") + ElementoTag(QLatin1String("des"), codigo))
{
}

ComandoTag &ComandoTag::elemento(QLatin1String nome, const QString &valor)
{
    m_texto += ElementoTag(nome, valor);
    return *this;
}

ComandoTag &ComandoTag::elementos(QLatin1String nome, const QStringList &valores)
{
    for (const QString &valor : valores)
        m_texto += ElementoTag(nome, valor);
    return *this;
}

ComandoTag &ComandoTag::elementosProntos(const QString &texto)
{
    m_texto += texto;
    return *this;
}

QString ComandoTag::texto() const
{
    // The end goes on the returned text only; the builder stays open and can take more elements.
    return m_texto + QLatin1String("</cmd>");
}

} // namespace quorvel
