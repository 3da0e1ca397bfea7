/*
 * Computes a desk's access code: each character of a text is mixed with a repeating key, written
 * in hexadecimal and then run through character replacements. CodigoAcesso supplies the fixed text
 * and takes key and replacements from one scheme.
 */
#include "link/codigoacesso.h"

#include <QStringList>

namespace quorvel {

EsquemaCodigoAcesso EsquemaCodigoAcesso::Padrao()
{
    // Put together at run time, so the secret never stands whole in the program file.
    QString segredo;
    for (const char *parte : { "Qv", "C7", "x2", "Lm" })
        segredo += QLatin1String(parte);
    return { segredo, QStringLiteral("ak bm cp dr et fw") };
}

QString EmbaralharHex(const QString &texto, const QString &chave, const QString &tabela)
{
    QString saida;
    saida.reserve(texto.size() * 2);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        char16_t x = c;
        if (c >= 0x20 && !chave.isEmpty()) {
            const char16_t k = chave.at(i % chave.size()).unicode();
            const char16_t mascara = c < 0x40 ? 0x0F : (c < 0x60 ? 0x1F : 0x3F);
            x = char16_t(c ^ (k & mascara));
        }
        saida += QStringLiteral("%1").arg(int(x & 0xFF), 2, 16, QLatin1Char('0'));
    }
    const QStringList pares = tabela.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Order matters: a pass also sees the characters earlier passes produced, so "ab bc" turns an
    // "a" into "c". Entries that are not two characters long are skipped.
    for (const QString &par : pares)
        if (par.size() == 2)
            saida.replace(par.at(0), par.at(1));
    return saida;
}

QString CodigoAcesso(const EsquemaCodigoAcesso &esquema)
{
    return EmbaralharHex(QStringLiteral("QVC"), esquema.segredo, esquema.tabela);
}

} // namespace quorvel
