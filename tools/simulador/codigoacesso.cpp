#include "codigoacesso.h"

namespace quorvel::simulador {

QString EmbaralharHex(const QString &texto, const QString &chave)
{
    QString saida;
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
    static const char *const de = "abcdef";
    static const char *const para = "kmprtw";
    for (int i = 0; i < 6; ++i)
        saida.replace(QLatin1Char(de[i]), QLatin1Char(para[i]));
    return saida;
}

QString CodigoAcessoEsperado(const QString &segredo)
{
    return EmbaralharHex(QStringLiteral("QVC"), segredo);
}

} // namespace quorvel::simulador
