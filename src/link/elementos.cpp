#include "link/elementos.h"

#include "link/codec.h"

namespace quorvel {

QStringList ExtrairComandos(const QString &texto, QString *resto)
{
    const QString abertura = QStringLiteral("<cmd>");
    const QString fechamento = QStringLiteral("</cmd>");
    QString t = texto;
    QStringList comandos;
    while (t.contains(abertura) && t.contains(fechamento)) {
        const QString corpo = ExtrairTag(QStringLiteral("cmd"), t);
        comandos << corpo;
        const QString inteiro = abertura + corpo + fechamento;
        const qsizetype pos = t.indexOf(inteiro);
        if (pos < 0)
            break;
        t.remove(pos, inteiro.size());
    }
    if (resto)
        *resto = t;
    return comandos;
}

QStringList ExtrairElementosRemovendo(const QString &tag, const QString &texto, QString *resto)
{
    const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fechamento = QLatin1String("</") + tag + QLatin1Char('>');
    QString t = texto;
    QStringList valores;
    while (t.contains(abertura) && t.contains(fechamento)) {
        const QString valor = ExtrairTag(tag, t);
        const qsizetype antes = t.size();
        t.remove(abertura + valor + fechamento, Qt::CaseInsensitive);
        if (t.size() == antes)
            break; // the closing text only stands before the opening one
        valores << valor;
    }
    if (resto)
        *resto = t;
    return valores;
}

} // namespace quorvel
