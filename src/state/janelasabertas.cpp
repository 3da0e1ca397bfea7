/*
 * Counts the marks held for each kind of window, so overlapping marks of one kind keep its flag up
 * until the last is gone.
 */
#include "state/janelasabertas.h"

namespace quorvel {

JanelasAbertas::Marca::Marca(JanelasAbertas &janelas, Aberta qual)
    : m_janelas(&janelas)
    , m_qual(qual)
{
    m_janelas->mudar(m_qual, +1);
}

JanelasAbertas::Marca::Marca(Marca &&outra) noexcept
    : m_janelas(outra.m_janelas)
    , m_qual(outra.m_qual)
{
    // The emptied mark must not lower the count too when it is destroyed.
    outra.m_janelas = nullptr;
}

JanelasAbertas::Marca::~Marca()
{
    if (m_janelas)
        m_janelas->mudar(m_qual, -1);
}

void JanelasAbertas::mudar(Aberta qual, int delta)
{
    int &contagem = m_contagens[int(qual)];
    const bool antes = contagem > 0;
    contagem += delta;
    if (antes != (contagem > 0))
        emit mudou();
}

} // namespace quorvel
