/*
 * Keeps one service's ticket counter and its waiting list, two states that never touch each other.
 * Numbers are built from the counter and can be read back into a counter value. Waiting tickets
 * are held by id and sorted as they are inserted, so the front is the oldest.
 */
#include "filadeatendimento.h"

#include <algorithm>

namespace quorvel::simulador {

FilaDeAtendimento::FilaDeAtendimento(const QString &codigo, const QString &nome, const QString &prefixo)
    : m_codigo(codigo)
    , m_nome(nome)
    , m_prefixo(prefixo)
{
}

QString FilaDeAtendimento::proximoNumero()
{
    // The counter holds the last number issued, so a new queue starts at 1.
    return formatarNumero(++m_contador);
}

QString FilaDeAtendimento::formatarNumero(qint64 valor) const
{
    return m_prefixo + QStringLiteral("%1").arg(valor, 3, 10, QLatin1Char('0'));
}

qint64 FilaDeAtendimento::valorDoNumero(const QString &numero) const
{
    QString t = numero.trimmed();
    if (!m_prefixo.isEmpty() && t.startsWith(m_prefixo, Qt::CaseInsensitive))
        t = t.mid(m_prefixo.size());
    // At most 15 digits, which cannot overflow qint64 in the conversion below.
    if (t.isEmpty() || t.size() > 15)
        return -1;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    return t.toLongLong();
}

void FilaDeAtendimento::reiniciarContador(qint64 proximo)
{
    // One less, because proximoNumero increments first: 50 stores 49, and 0 or -5 stores 0.
    m_contador = qMax<qint64>(proximo, 1) - 1;
}

void FilaDeAtendimento::inserir(const QString &id, quint64 ordem)
{
    if (contem(id))
        return;
    const auto pos = std::upper_bound(
        m_entradas.begin(), m_entradas.end(), ordem, [](quint64 o, const Entrada &e) { return o < e.ordem; });
    m_entradas.insert(pos, Entrada { id, ordem });
}

bool FilaDeAtendimento::remover(const QString &id)
{
    for (qsizetype i = 0; i < m_entradas.size(); ++i) {
        if (m_entradas.at(i).id == id) {
            m_entradas.removeAt(i);
            return true;
        }
    }
    return false;
}

bool FilaDeAtendimento::contem(const QString &id) const
{
    return std::any_of(m_entradas.cbegin(), m_entradas.cend(), [&](const Entrada &e) { return e.id == id; });
}

} // namespace quorvel::simulador
