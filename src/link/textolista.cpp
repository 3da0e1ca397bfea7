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

qsizetype ProximaIgual(const QStringList &lista, QStringView texto, qsizetype &proxima)
{
    // A few ahead: a ticket called or issued shifts the rest by one or two.
    const qsizetype fim = qMin(lista.size(), proxima + 3);
    for (qsizetype k = proxima; k < fim; ++k) {
        if (lista.at(k) == texto) {
            proxima = k + 1;
            return k;
        }
    }
    return -1;
}

QStringList LerTextoVirgulas(QStringView texto, const QStringList &anteriores)
{
    const QChar virgula = QLatin1Char(',');
    const QChar aspas = QLatin1Char('"');
    const qsizetype n = texto.size();
    QStringList entradas;
    // The entry read as a view: one of the next few earlier entries when equal.
    qsizetype proxima = 0;
    const auto entrada = [&](QStringView lida) {
        const qsizetype igual = ProximaIgual(anteriores, lida, proxima);
        entradas << (igual >= 0 ? anteriores.at(igual) : lida.toString());
    };
    qsizetype i = 0;
    bool primeira = true;
    while (i < n) {
        if (!primeira && texto.at(i) == virgula)
            ++i;
        while (i < n && branco(texto.at(i)))
            ++i;
        if (i < n) {
            if (texto.at(i) == aspas) {
                // From the quote to the closing one, a stretch at a time: a
                // doubled quote ends a stretch and leaves one quote behind.
                QString juntada; // the stretches before a doubled quote
                const auto juntar = [&juntada](QStringView trecho) { juntada.append(trecho); };
                qsizetype trecho = i + 1;
                QStringView ultimo;
                for (;;) {
                    const qsizetype q = texto.indexOf(aspas, trecho);
                    if (q < 0) { // unclosed: the rest
                        ultimo = texto.mid(trecho);
                        i = n;
                        break;
                    }
                    if (q + 1 < n && texto.at(q + 1) == aspas) {
                        juntar(texto.mid(trecho, q + 1 - trecho));
                        trecho = q + 2;
                        continue;
                    }
                    ultimo = texto.mid(trecho, q - trecho);
                    i = q + 1; // past the closing quote
                    break;
                }
                if (juntada.isNull()) {
                    entrada(ultimo);
                } else {
                    juntar(ultimo);
                    entrada(juntada);
                }
            } else {
                qsizetype j = i;
                while (j < n && !branco(texto.at(j)) && texto.at(j) != virgula)
                    ++j;
                entrada(texto.mid(i, j - i));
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
