#include "leitortags.h"

#include <QStringView>

namespace quorvel::simulador {

namespace {

// Start and length of the value of the first element `nome` at or after
// `de`; `inicio` is -1 when there is no whole element there. `fim` receives
// the position just past the closing text.
struct Trecho {
    qsizetype inicio = -1;
    qsizetype tamanho = 0;
    qsizetype fim = 0;
};

Trecho ProximoElemento(QStringView texto, const QString &abertura, const QString &fechamento, qsizetype de)
{
    Trecho t;
    const qsizetype a = texto.indexOf(abertura, de);
    if (a < 0)
        return t;
    const qsizetype valor = a + abertura.size();
    const qsizetype f = texto.indexOf(fechamento, valor);
    if (f < 0)
        return t;
    t.inicio = valor;
    t.tamanho = f - valor;
    t.fim = f + fechamento.size();
    return t;
}

QString Abertura(const QString &nome)
{
    return QLatin1Char('<') + nome + QLatin1Char('>');
}
QString Fechamento(const QString &nome)
{
    return QLatin1String("</") + nome + QLatin1Char('>');
}

} // namespace

QString ValorDoElemento(const QString &texto, const QString &nome)
{
    const Trecho t = ProximoElemento(texto, Abertura(nome), Fechamento(nome), 0);
    return t.inicio < 0 ? QString() : texto.mid(t.inicio, t.tamanho);
}

QStringList ValoresDoElemento(const QString &texto, const QString &nome)
{
    const QString abertura = Abertura(nome);
    const QString fechamento = Fechamento(nome);
    QStringList valores;
    // Each search starts where the last element ended: one pass over the text.
    for (Trecho t = ProximoElemento(texto, abertura, fechamento, 0); t.inicio >= 0;
         t = ProximoElemento(texto, abertura, fechamento, t.fim))
        valores << texto.mid(t.inicio, t.tamanho);
    return valores;
}

QString CampoDoQuadro(const QString &quadro, int n)
{
    if (n < 1)
        return {};
    qsizetype inicio = 0;
    for (int campo = 1; campo < n; ++campo) {
        const qsizetype separador = quadro.indexOf(QLatin1Char(';'), inicio);
        if (separador < 0)
            return {};
        inicio = separador + 1;
    }
    const qsizetype fim = quadro.indexOf(QLatin1Char(';'), inicio);
    return quadro.mid(inicio, fim < 0 ? -1 : fim - inicio);
}

} // namespace quorvel::simulador
