/*
 * Refuses typed text that would break the message it is put into, and words the refusal for the
 * operator. One left-to-right scan applies the character rules of the chosen destinations, and a
 * search for the frame end follows it. The identity check runs this on three values in turn,
 * stopping at the first refusal.
 */
#include "link/conferenciatexto.h"

namespace quorvel {

namespace {

ConferenciaTexto Recusa(const QString &campo, const QString &motivo)
{
    return { false, QStringLiteral(": Texto inválido no campo ") + campo + QStringLiteral(": ") + motivo };
}

ConferenciaTexto Caractere(const QString &campo, QChar c)
{
    return Recusa(campo, QStringLiteral("o caractere ") + c + QStringLiteral(" não é permitido."));
}

} // namespace

ConferenciaTexto ConferirTextoDigitado(const QString &texto, const QString &campo, DestinosTexto destinos)
{
    const bool delimitado = destinos.testFlag(DestinoTexto::QuadroDelimitado);
    // "<" starts a tag: inside a tagged value it could close the element or
    // open another; in a frame it could fake the "<ope>" of the tail.
    const bool tag = destinos.testFlag(DestinoTexto::ComandoTag) || delimitado;
    // The first offending character decides the message: for a frame, "A|B;C" is refused for "|".
    // Empty text skips the loop and is accepted.
    for (const QChar c : texto) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return Recusa(campo, QStringLiteral("quebras de linha não são permitidas."));
        if (tag && c == QLatin1Char('<'))
            return Caractere(campo, c);
        if (delimitado && (c == QLatin1Char(';') || c == QLatin1Char('|')))
            return Caractere(campo, c);
    }
    if (delimitado && texto.contains(QLatin1String("%FDM%"), Qt::CaseInsensitive))
        return Recusa(campo, QStringLiteral("o texto %FDM% não é permitido."));
    // The default result has aceito true and no message.
    return {};
}

ConferenciaTexto ConferirIdentificacao(const IdentificacaoGuiche &id)
{
    const DestinosTexto ambos = DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado;
    ConferenciaTexto r = ConferirTextoDigitado(id.ope, QStringLiteral("Nome do operador"), ambos);
    // Each later check overwrites r only while it is still accepted, so the first refusal survives
    // to the return.
    if (r)
        r = ConferirTextoDigitado(id.gch, QStringLiteral("Nº ou nome do guichê"), ambos);
    if (r)
        r = ConferirTextoDigitado(id.txt_gch, QStringLiteral("Texto campo guichê"), DestinoTexto::ComandoTag);
    return r;
}

} // namespace quorvel
