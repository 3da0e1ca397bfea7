/*
 * Builds semicolon-delimited commands: the constructor writes the start, campo() appends fields in
 * call order, and one of three const methods returns the text with its tail.
 */
#include "link/comandodelimitado.h"

#include "link/comandotag.h"

namespace quorvel {

namespace {
const QLatin1Char Separador(';');
const QLatin1String Terminador("%FDM%");
} // namespace

ComandoDelimitado::ComandoDelimitado(const QString &codigo)
    : m_texto(QLatin1String("QV@CMD") + Separador + codigo + Separador)
{
}

ComandoDelimitado &ComandoDelimitado::campo(const QString &valor)
{
    // An empty value still writes its separator, so the fields after it keep their position.
    m_texto += valor + Separador;
    return *this;
}

QString ComandoDelimitado::semTerminador() const
{
    return m_texto;
}

QString ComandoDelimitado::comTerminador() const
{
    return m_texto + Terminador;
}

QString ComandoDelimitado::comOperador(const QString &ope) const
{
    return m_texto + ElementoTag(QLatin1String("ope"), ope) + Terminador;
}

} // namespace quorvel
