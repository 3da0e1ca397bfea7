/*
 * Builds the server's outgoing texts by plain concatenation and returns them; sending is left to
 * the caller. Values go in as given, with no escaping of tags, and the quoting of list rows is the
 * one place where content is altered. A waiting list is first joined into one line of rows and
 * then wrapped, while DividirEmBlocos works on any text and yields chunks to be joined in order.
 */
#include "mensagensservidor.h"

namespace quorvel::simulador {

namespace {

QString Elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor + QLatin1String("</") + nome + QLatin1Char('>');
}

} // namespace

QString MontarChamada(const QString &sen, const QString &gch, const QString &atd, const QString &codAtd,
    const QString &id, const QString &nme, const QString &txtGch)
{
    return QLatin1String("<cmd>") + Elemento(QStringLiteral("des"), QStringLiteral("chm"))
        + Elemento(QStringLiteral("sen"), sen) + Elemento(QStringLiteral("gch"), gch)
        + Elemento(QStringLiteral("atd"), atd) + Elemento(QStringLiteral("cod_atd"), codAtd)
        + Elemento(QStringLiteral("id"), id) + Elemento(QStringLiteral("nme"), nme)
        + Elemento(QStringLiteral("txt_gch"), txtGch) + QLatin1String("</cmd>");
}

QString MontarAvisoFila(const QString &des, const QString &atd, const QString &gch)
{
    return QLatin1String("<cmd>") + Elemento(QStringLiteral("des"), des)
        + Elemento(QStringLiteral("atd"), atd) + Elemento(QStringLiteral("gch"), gch)
        + QLatin1String("</cmd>");
}

QString MontarMensagem(const QString &gch, const QString &texto)
{
    return QLatin1String("<cmd>") + Elemento(QStringLiteral("des"), QStringLiteral("msg"))
        + Elemento(QStringLiteral("gch"), gch) + Elemento(QStringLiteral("msg"), texto)
        + QLatin1String("</cmd>");
}

QString MontarQuadroAto(const QString &hash, const QString &guiche, const QStringList &servicos,
    const QStringList &impressoras, const QString &versao)
{
    // The service count comes before the entries, so a reader knows where they stop: desk 3 with
    // "1=A" and "2=B" gives "|3|2|1=A|2=B|", and no services gives "|3|0|".
    QString t = QLatin1String("QV@ATO;") + hash + QLatin1String(";|") + guiche + QLatin1Char('|')
        + QString::number(servicos.size()) + QLatin1Char('|');
    for (const QString &s : servicos)
        t += s + QLatin1Char('|');
    for (const QString &p : impressoras)
        t += Elemento(QStringLiteral("prn"), p);
    t += Elemento(QStringLiteral("ver"), versao);
    return t;
}

QString TextoSeparadoPorVirgulas(const QStringList &entradas)
{
    QString t;
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        const QString &e = entradas.at(i);
        if (i > 0)
            t += QLatin1Char(',');
        if (e.contains(QLatin1Char(' ')) || e.contains(QLatin1Char(',')) || e.contains(QLatin1Char('"'))) {
            QString dentro = e;
            // Inner quotes are doubled before the outer pair is added, otherwise the outer pair
            // would be doubled too: a"b becomes "a""b".
            dentro.replace(QLatin1String("\""), QLatin1String("\"\""));
            t += QLatin1Char('"') + dentro + QLatin1Char('"');
        } else {
            t += e;
        }
    }
    return t;
}

QString MontarEspera(const QStringList &linhas)
{
    return QLatin1String("<espera><l>") + TextoSeparadoPorVirgulas(linhas) + QLatin1String("</l></espera>");
}

QString MontarEsperaEmLugar(const QString &lugar)
{
    return QLatin1String("<espera><a>") + lugar + QLatin1String("</a></espera>");
}

QStringList DividirEmBlocos(const QString &texto, int tamanho)
{
    QStringList pedacos;
    // A size of zero or less turns splitting off. Empty text also takes this branch and gives one
    // chunk with an empty value, so the result is never an empty list.
    if (tamanho <= 0 || texto.size() <= tamanho) {
        pedacos << texto;
    } else {
        qsizetype inicio = 0;
        while (inicio < texto.size()) {
            qsizetype n = qMin<qsizetype>(tamanho, texto.size() - inicio);
            // A cut right after a high surrogate moves back one unit, leaving the pair whole for
            // the next piece. The n > 1 condition keeps every piece at least one unit long, so the
            // loop always advances.
            if (inicio + n < texto.size() && n > 1 && texto.at(inicio + n - 1).isHighSurrogate())
                --n;
            pedacos << texto.mid(inicio, n);
            inicio += n;
        }
    }
    QStringList blocos;
    // Runs after all the cutting because the last flag needs the final number of pieces. For 20000
    // plain letters and a size of 8192, the pieces hold 8192, 8192 and 3616; b reads 1, 0, 0 and f
    // reads 0, 0, 1. A single piece carries 1 in both.
    for (qsizetype i = 0; i < pedacos.size(); ++i) {
        blocos << QLatin1String("<m>")
                + Elemento(QStringLiteral("b"), i == 0 ? QStringLiteral("1") : QStringLiteral("0"))
                + Elemento(QStringLiteral("c"), pedacos.at(i))
                + Elemento(
                    QStringLiteral("f"), i + 1 == pedacos.size() ? QStringLiteral("1") : QStringLiteral("0"))
                + QLatin1String("</m>");
    }
    return blocos;
}

} // namespace quorvel::simulador
