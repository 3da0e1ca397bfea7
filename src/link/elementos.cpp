#include "link/elementos.h"

#include "link/codec.h"

#include <QHash>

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

// The common shape of a list reply, read in one pass: the opening and closing
// texts, found regardless of letter case, alternate and are written exactly
// as given, and no text between two elements ends in a piece of a tag that a
// removal could complete. Then the loop below takes every value once in the
// order of the text, drops the later repeats (compared regardless of letter
// case) and leaves only the text between the elements. Anything else returns
// false and takes the loop itself.
static bool extrairElementosLinear(const QString &abertura, const QString &fechamento, const QString &texto,
    QStringList &valores, QString &resto)
{
    const QChar menor = QLatin1Char('<');
    const QStringView nome = QStringView(abertura).mid(1, abertura.size() - 2);
    if (nome.isEmpty() || nome.contains(menor) || nome.contains(QLatin1Char('>')))
        return false;
    const auto iniciaCom = [&](qsizetype i, const QString &marca, Qt::CaseSensitivity cs) {
        return QStringView(texto).mid(i, marca.size()).compare(marca, cs) == 0
            && i + marca.size() <= texto.size();
    };
    // A text that ends in a proper beginning of a tag (letter case ignored).
    const auto terminaEmPedaco = [&](qsizetype fim) {
        for (const QString *marca : { &abertura, &fechamento })
            for (qsizetype n = 1; n < marca->size() && n <= fim; ++n)
                if (QStringView(texto)
                        .mid(fim - n, n)
                        .compare(QStringView(*marca).left(n), Qt::CaseInsensitive)
                    == 0)
                    return true;
        return false;
    };

    QStringList encontrados;
    QString fora;
    qsizetype inicioFora = 0;
    qsizetype i = texto.indexOf(menor);
    while (i >= 0) {
        if (iniciaCom(i, fechamento, Qt::CaseInsensitive))
            return false; // a closing text without its opening one
        if (!iniciaCom(i, abertura, Qt::CaseInsensitive)) {
            i = texto.indexOf(menor, i + 1);
            continue;
        }
        if (!iniciaCom(i, abertura, Qt::CaseSensitive) || terminaEmPedaco(i))
            return false;
        const qsizetype valor = i + abertura.size();
        qsizetype j = texto.indexOf(menor, valor);
        while (j >= 0 && !iniciaCom(j, fechamento, Qt::CaseInsensitive)) {
            if (iniciaCom(j, abertura, Qt::CaseInsensitive))
                return false; // opened twice
            j = texto.indexOf(menor, j + 1);
        }
        if (j < 0 || !iniciaCom(j, fechamento, Qt::CaseSensitive))
            return false;
        fora += QStringView(texto).mid(inicioFora, i - inicioFora);
        encontrados << texto.mid(valor, j - valor);
        inicioFora = j + fechamento.size();
        i = texto.indexOf(menor, inicioFora);
    }
    if (terminaEmPedaco(texto.size()))
        return false;
    fora += QStringView(texto).mid(inicioFora);

    QHash<QString, QString> vistos; // folded value -> the value taken
    for (const QString &v : std::as_const(encontrados)) {
        const QString chave = v.toCaseFolded();
        const auto visto = vistos.constFind(chave);
        if (visto == vistos.constEnd()) {
            vistos.insert(chave, v);
            valores << v;
        } else if (visto->compare(v, Qt::CaseInsensitive) != 0) {
            return false;
        }
    }
    resto = fora;
    return true;
}

QStringList ExtrairElementosRemovendo(const QString &tag, const QString &texto, QString *resto)
{
    {
        QStringList valores;
        QString fora;
        if (extrairElementosLinear(QLatin1Char('<') + tag + QLatin1Char('>'),
                QLatin1String("</") + tag + QLatin1Char('>'), texto, valores, fora)) {
            if (resto)
                *resto = fora;
            return valores;
        }
    }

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
