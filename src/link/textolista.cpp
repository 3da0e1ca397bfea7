#include "link/textolista.h"

namespace quorvel {

namespace {

bool branco(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

QString SemBrancosNasPontas(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && branco(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && branco(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QStringList LerTextoVirgulas(const QString &texto)
{
    const QChar virgula = QLatin1Char(',');
    const QChar aspas = QLatin1Char('"');
    const qsizetype n = texto.size();
    QStringList entradas;
    qsizetype i = 0;
    bool primeira = true;
    while (i < n) {
        if (!primeira && texto.at(i) == virgula)
            ++i;
        while (i < n && branco(texto.at(i)))
            ++i;
        if (i < n) {
            if (texto.at(i) == aspas) {
                // Copied a stretch at a time: from the quote (or a doubled
                // quote) to the next quote.
                QString entrada;
                qsizetype j = i + 1;
                qsizetype trecho = j;
                for (; j < n; ++j) {
                    if (texto.at(j) != aspas)
                        continue;
                    entrada.append(QStringView(texto).mid(trecho, j - trecho));
                    if (j + 1 < n && texto.at(j + 1) == aspas) {
                        entrada += aspas;
                        ++j;
                        trecho = j + 1;
                        continue;
                    }
                    break;
                }
                if (j >= n)
                    entrada.append(QStringView(texto).mid(trecho)); // unclosed: the rest
                entradas << entrada;
                i = j + 1; // past the closing quote (or the end of an unclosed one)
            } else {
                qsizetype j = i;
                while (j < n && !branco(texto.at(j)) && texto.at(j) != virgula)
                    ++j;
                entradas << texto.mid(i, j - i);
                i = j;
            }
        } else if (!primeira) {
            entradas << QString(); // a separator at the very end
        }
        while (i < n && branco(texto.at(i)))
            ++i;
        primeira = false;
    }
    return entradas;
}

QStringList DividirLinhas(const QString &texto)
{
    QStringList linhas;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        linhas << texto.mid(inicio, i - inicio);
        if (c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas << texto.mid(inicio);
    return linhas;
}

QStringList LinhasDeArquivo(const QByteArray &conteudo)
{
    QString texto = QString::fromUtf8(conteudo);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return DividirLinhas(texto);
}

} // namespace quorvel
