/*
 * Cuts a client's byte stream into messages by scanning a buffer that survives between calls. Each
 * pass of the loop in acrescentar first brings a message start to the front, then takes out one
 * message, drops bytes that cannot belong to one, or stops to wait for more data. Bytes become
 * text only when a piece is cut out, so a character split between two reads inside a message is
 * joined first.
 */
#include "leitordecomandos.h"

namespace quorvel::simulador {

namespace {

const QByteArray AberturaComando("<cmd>");
const QByteArray FechamentoComando("</cmd>");
const QByteArray MarcaQuadro("QV@CMD");
const QByteArray FimQuadro("%FDM%");

// Position of the first message start at or after `de`, or -1.
qsizetype ProximoInicio(const QByteArray &b, qsizetype de)
{
    const qsizetype c = b.indexOf(AberturaComando, de);
    const qsizetype q = b.indexOf(MarcaQuadro, de);
    if (c < 0)
        return q;
    if (q < 0)
        return c;
    return qMin(c, q);
}

// Length of the longest end of `b` that could begin a message marker.
qsizetype SufixoDeMarca(const QByteArray &b)
{
    // Tries the longest tail first, up to one byte short of the longer marker: a whole marker
    // would already have been found. "abcQV@" gives 3.
    for (qsizetype n = qMin<qsizetype>(b.size(), MarcaQuadro.size() - 1); n > 0; --n) {
        const QByteArray fim = b.right(n);
        if (AberturaComando.startsWith(fim) || MarcaQuadro.startsWith(fim))
            return n;
    }
    return 0;
}

} // namespace

LeitorDeComandos::LeitorDeComandos(qsizetype limite)
    : m_limite(limite)
{
}

void LeitorDeComandos::descartar(qsizetype n, QList<Item> &itens)
{
    const QByteArray lixo = m_buffer.left(n);
    m_buffer.remove(0, n);
    // Blank text, such as a line break between two messages, is removed without being reported.
    if (!lixo.trimmed().isEmpty())
        itens.append({ Tipo::Descartado, QString::fromUtf8(lixo) });
}

QList<LeitorDeComandos::Item> LeitorDeComandos::acrescentar(const QByteArray &dados)
{
    QList<Item> itens;
    m_buffer += dados;
    while (!m_buffer.isEmpty()) {
        const qsizetype inicio = ProximoInicio(m_buffer, 0);
        if (inicio < 0) {
            // A marker may be split between reads, so its possible beginning stays: "xyz<cm"
            // discards "xyz" and keeps "<cm".
            descartar(m_buffer.size() - SufixoDeMarca(m_buffer), itens);
            break;
        }
        if (inicio > 0) {
            descartar(inicio, itens);
            continue;
        }
        if (m_buffer.startsWith(AberturaComando)) {
            const qsizetype fim = m_buffer.indexOf(FechamentoComando, AberturaComando.size());
            const qsizetype outro = m_buffer.indexOf(AberturaComando, AberturaComando.size());
            if (outro >= 0 && (fim < 0 || outro < fim)) {
                // A command that never closed, followed by another one.
                descartar(outro, itens);
                continue;
            }
            if (fim < 0)
                break;
            const qsizetype n = fim + FechamentoComando.size();
            itens.append({ Tipo::Comando, QString::fromUtf8(m_buffer.left(n)) });
            m_buffer.remove(0, n);
            continue;
        }
        // "QV@CMD": the separator, the code, the fields.
        if (m_buffer.size() <= MarcaQuadro.size())
            break;
        // Only the marker is dropped here; the bytes after it are scanned again for a message
        // start.
        if (m_buffer.at(MarcaQuadro.size()) != ';') {
            descartar(MarcaQuadro.size(), itens);
            continue;
        }
        const qsizetype inicioCodigo = MarcaQuadro.size() + 1;
        const qsizetype fimCodigo = m_buffer.indexOf(';', inicioCodigo);
        // Searching past this frame's own marker finds the next message instead of this one.
        const qsizetype seguinte = ProximoInicio(m_buffer, MarcaQuadro.size());
        qsizetype fim = -1;
        if (fimCodigo >= 0 && (seguinte < 0 || fimCodigo < seguinte)) {
            // CST has no end mark: "QV@CMD;CST;3;" is whole at its third separator, 13 bytes in.
            if (m_buffer.mid(inicioCodigo, fimCodigo - inicioCodigo) == "CST") {
                const qsizetype fimGuiche = m_buffer.indexOf(';', fimCodigo + 1);
                if (fimGuiche >= 0)
                    fim = fimGuiche + 1;
            } else {
                const qsizetype marca = m_buffer.indexOf(FimQuadro, fimCodigo);
                if (marca >= 0)
                    fim = marca + FimQuadro.size();
            }
        }
        // Also applies when an end was found beyond the next start, since that end belongs to a
        // later frame.
        if (seguinte >= 0 && (fim < 0 || seguinte < fim)) {
            // A frame cut short by the start of the next message.
            descartar(seguinte, itens);
            continue;
        }
        if (fim < 0)
            break;
        itens.append({ Tipo::Quadro, QString::fromUtf8(m_buffer.left(fim)) });
        m_buffer.remove(0, fim);
    }
    // Measured after the loop, so whole messages are already out and only an unfinished rest
    // counts.
    if (m_buffer.size() > m_limite) {
        itens.append({ Tipo::Descartado,
            QStringLiteral("(mensagem incompleta de %1 bytes descartada)").arg(m_buffer.size()) });
        m_buffer.clear();
    }
    return itens;
}

} // namespace quorvel::simulador
