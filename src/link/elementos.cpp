#include "link/elementos.h"

#include <QList>
#include <QSet>
#include <QStringView>

// How the loops stay linear.
//
// Commands ("first occurrence only", case-sensitive). The first "<cmd>" of the
// text is never preceded by another one, so the command removed is always the
// one found, and the text before it never holds a whole "<cmd>". The loop
// therefore keeps two parts: what is already behind (`antes`, free of any
// "<cmd>") and the untouched rest of the message. Removing a command can only
// join the last few characters of `antes` with the rest into a new "<cmd>";
// that junction is checked at each step, everything else is searched once.
//
// Elements ("remove every occurrence, letter case ignored"). Here a removal
// reaches the whole text, before the element too (case variants such as
// "<PRN>a</PRN>"), and joins can create new elements anywhere, so no single
// scan follows the loop in general. Every list a server sends is regular,
// though: each opening text (in any letter case) is followed by its closing
// text before any other opening text, and an element opened in the exact case
// is closed in the exact case too. On such a text one step of the loop
// takes the first element written in the exact case, and the occurrences it
// removes are exactly the elements whose value has the same folded text. The
// whole loop is then: values in order, each folded value once; every element
// whose folded value was taken removed. That holds as long as no removal joins
// the surrounding text into a new opening text, and any such join would still
// be visible in the final text: the direct path counts the opening texts
// there and gives up when there is one more than expected. Any other text
// goes to the general loop from the start. What is left after the direct path (an
// unfinished element at the end, case variants) goes on through the general
// loop, which is the loop as written, run on the text and its case-folded
// copy, stopping when a step removes nothing and within a work budget.

namespace quorvel {

namespace {

// Letter case is compared through simple Unicode case folding, code point by
// code point. DobradoEm gives the folded unit at position i of a text (a
// surrogate pair folds as one code point); it never changes the length, so a
// position in the folded text is the same position in the original.
inline char16_t DobradoEm(QStringView t, qsizetype i)
{
    const char16_t c = t[i].unicode();
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    if (QChar::isHighSurrogate(c)) {
        if (i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, t[i + 1].unicode()));
            return QChar::requiresSurrogates(f) ? QChar::highSurrogate(f) : c;
        }
        return c;
    }
    if (QChar::isLowSurrogate(c)) {
        if (i > 0 && QChar::isHighSurrogate(t[i - 1].unicode())) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(t[i - 1].unicode(), c));
            return QChar::requiresSurrogates(f) ? QChar::lowSurrogate(f) : c;
        }
        return c;
    }
    const char32_t f = QChar::toCaseFolded(char32_t(c));
    return QChar::requiresSurrogates(f) ? c : char16_t(f);
}

QString Dobrar(QStringView texto)
{
    QString r(texto.size(), Qt::Uninitialized);
    QChar *d = r.data();
    for (qsizetype i = 0; i < texto.size(); ++i)
        d[i] = QChar(DobradoEm(texto, i));
    return r;
}

// First position from `de` where `texto`, folded, reads `agulha` (already
// folded, beginning with "<" and holding no other "<"). Each "<" is looked at
// once and a comparison never runs past the next "<": linear.
qsizetype ProcurarDobrado(QStringView texto, QStringView agulha, qsizetype de)
{
    for (;;) {
        const qsizetype p = texto.indexOf(QLatin1Char('<'), de);
        if (p < 0 || p + agulha.size() > texto.size())
            return -1;
        qsizetype k = 1;
        while (k < agulha.size() && DobradoEm(texto, p + k) == agulha[k].unicode())
            ++k;
        if (k == agulha.size())
            return p;
        de = p + 1;
    }
}

qsizetype ContarDobrado(QStringView texto, QStringView agulha, qsizetype de = 0)
{
    qsizetype n = 0;
    for (qsizetype p = ProcurarDobrado(texto, agulha, de); p >= 0;
         p = ProcurarDobrado(texto, agulha, p + agulha.size()))
        ++n;
    return n;
}

// A value as a key compared without regard to case. Values lie between ">"
// and "<", so folding them alone gives the same units as folding the text.
// The folded hash is kept in the key: probing a large table then compares
// numbers instead of reaching into the message.
struct ChaveDobrada {
    explicit ChaveDobrada(QStringView v)
        : valor(v)
    {
        for (qsizetype i = 0; i < v.size(); ++i)
            hash = (hash ^ DobradoEm(v, i)) * size_t(0x100000001b3ULL);
    }
    QStringView valor;
    size_t hash = size_t(0xcbf29ce484222325ULL);
};

bool operator==(const ChaveDobrada &a, const ChaveDobrada &b) noexcept
{
    if (a.hash != b.hash || a.valor.size() != b.valor.size())
        return false;
    if (a.valor == b.valor)
        return true;
    for (qsizetype i = 0; i < a.valor.size(); ++i)
        if (DobradoEm(a.valor, i) != DobradoEm(b.valor, i))
            return false;
    return true;
}

size_t qHash(const ChaveDobrada &c, size_t semente) noexcept
{
    return ::qHash(c.hash, semente);
}

// Tags are plain names. With "<", ">" or "/" in the name the opening and
// closing texts could overlap, and the direct path would not apply.
bool TagSimples(const QString &tag)
{
    return !tag.isEmpty() && !tag.contains(QLatin1Char('<')) && !tag.contains(QLatin1Char('>'))
        && !tag.contains(QLatin1Char('/'));
}

// Position in `antes` where an opening text `abertura` starts and runs on
// into `depois`, or -1.
qsizetype AberturaNaJuncao(QStringView antes, QStringView depois, QStringView abertura)
{
    const qsizetype l = abertura.size();
    for (qsizetype k = qMax<qsizetype>(0, antes.size() - (l - 1)); k < antes.size(); ++k) {
        const qsizetype daEsquerda = antes.size() - k;
        if (daEsquerda + depois.size() < l)
            break;
        if (antes.mid(k) == abertura.left(daEsquerda)
            && depois.left(l - daEsquerda) == abertura.mid(daEsquerda))
            return k;
    }
    return -1;
}

// The loop as written, on `t` and its folded copy `f` (kept in step).
void LacoGeral(const QString &abertura, const QString &fechamento, QString t, QString f, QStringList &valores,
    QString *resto, qint64 orcamento)
{
    const QString aberturaDobrada = Dobrar(abertura);
    const QString fechamentoDobrado = Dobrar(fechamento);
    qint64 gasto = 0;
    for (;;) {
        const qsizetype p = t.indexOf(abertura);
        if (p < 0)
            break;
        const qsizetype inicioValor = p + abertura.size();
        const qsizetype c = t.indexOf(fechamento, inicioValor);
        if (c < 0 && !t.contains(fechamento))
            break;
        // Without a closing text after the opening one, the value is the rest.
        const qsizetype fimValor = c < 0 ? t.size() : c;
        QString elementoDobrado = aberturaDobrada;
        elementoDobrado.append(QStringView(f).mid(inicioValor, fimValor - inicioValor))
            .append(fechamentoDobrado);

        QString novoT, novoF;
        qsizetype de = 0;
        for (qsizetype q = f.indexOf(elementoDobrado); q >= 0; q = f.indexOf(elementoDobrado, de)) {
            novoT += QStringView(t).mid(de, q - de);
            novoF += QStringView(f).mid(de, q - de);
            de = q + elementoDobrado.size();
        }
        if (de == 0)
            break; // nothing removed: the same step would repeat forever
        novoT += QStringView(t).mid(de);
        novoF += QStringView(f).mid(de);
        valores << t.mid(inicioValor, fimValor - inicioValor);
        gasto += 2 * t.size();
        t = std::move(novoT);
        f = std::move(novoF);
        if (gasto > orcamento)
            break;
    }
    if (resto)
        *resto = t;
}

} // namespace

QStringList ExtrairComandos(const QString &texto, QString *resto)
{
    const QString abertura = QStringLiteral("<cmd>");
    const QString fechamento = QStringLiteral("</cmd>");
    QStringList comandos;
    QString antes; // the part of the current text before position i of texto
    qsizetype i = 0;
    for (;;) {
        const QStringView depois = QStringView(texto).mid(i);
        qsizetype fimAbertura;
        const qsizetype k = AberturaNaJuncao(antes, depois, abertura);
        qsizetype q = -1;
        if (k >= 0) {
            fimAbertura = i + abertura.size() - (antes.size() - k);
        } else {
            q = texto.indexOf(abertura, i);
            if (q < 0)
                break;
            fimAbertura = q + abertura.size();
        }
        const qsizetype c = texto.indexOf(fechamento, fimAbertura);
        if (c < 0)
            break; // unfinished: kept in the rest
        comandos << texto.mid(fimAbertura, c - fimAbertura);
        if (k >= 0)
            antes.truncate(k);
        else
            antes += QStringView(texto).mid(i, q - i);
        i = c + fechamento.size();
    }
    if (resto)
        *resto = antes.append(QStringView(texto).mid(i));
    return comandos;
}

namespace interno {

bool ExtrairElementosDireto(const QString &tag, const QString &texto, QStringList *valores, QString *resto)
{
    if (!TagSimples(tag))
        return false;
    const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fechamento = QLatin1String("</") + tag + QLatin1Char('>');
    const QString aberturaDobrada = Dobrar(abertura);
    const QString fechamentoDobrado = Dobrar(fechamento);
    const QStringView t(texto);

    // One step per new folded value, in order. Elements in the exact case are
    // the only ones ever found first, and each is removed by its own step or
    // an earlier one. A case variant stays unless its value is taken, earlier
    // or later: it is decided once all values are known.
    struct Trecho {
        qsizetype inicio;
        qsizetype fim;
        QStringView valor; // empty view for text between elements
        bool variante;
    };
    QList<Trecho> mantidos; // what may stay, in order
    QSet<ChaveDobrada> tomados;
    QStringList novos;
    qsizetype de = 0; // end of the last element
    qsizetype proxima = ProcurarDobrado(t, aberturaDobrada, 0);
    while (proxima >= 0) {
        const qsizetype inicio = proxima;
        const qsizetype inicioValor = inicio + aberturaDobrada.size();
        const qsizetype c = ProcurarDobrado(t, fechamentoDobrado, inicioValor);
        if (c < 0)
            break; // the rest is an unfinished element: it stays as it is
        proxima = ProcurarDobrado(t, aberturaDobrada, inicioValor);
        if (proxima >= 0 && proxima < c)
            return false; // an opening text inside a value
        const bool aberturaExata = t.mid(inicio, abertura.size()) == abertura;
        if (aberturaExata && t.mid(c, fechamento.size()) != fechamento)
            return false; // the value would run on to a later closing text
        const QStringView valor = t.mid(inicioValor, c - inicioValor);
        const qsizetype fim = c + fechamentoDobrado.size();
        if (inicio > de)
            mantidos.append({ de, inicio, {}, false });
        if (aberturaExata) {
            const qsizetype antes = tomados.size();
            tomados.insert(ChaveDobrada(valor));
            if (tomados.size() != antes)
                novos << valor.toString();
        } else {
            mantidos.append({ inicio, fim, valor, true });
        }
        de = fim;
    }
    const qsizetype aberturasNaCauda = ContarDobrado(t, aberturaDobrada, de);

    QString r;
    qsizetype variantesMantidas = 0;
    for (const Trecho &trecho : std::as_const(mantidos)) {
        if (trecho.variante) {
            if (tomados.contains(ChaveDobrada(trecho.valor)))
                continue;
            ++variantesMantidas;
        }
        r.append(t.mid(trecho.inicio, trecho.fim - trecho.inicio));
    }
    r.append(t.mid(de));

    // A removal that joined text into a new opening text would have changed
    // the steps after it: leave such a message to the general loop.
    if (ContarDobrado(r, aberturaDobrada) != variantesMantidas + aberturasNaCauda)
        return false;

    QString rDobrado = Dobrar(r);
    LacoGeral(abertura, fechamento, std::move(r), std::move(rDobrado), novos, resto, OrcamentoElementos);
    if (valores)
        *valores = std::move(novos);
    return true;
}

QStringList ExtrairElementosGeral(const QString &tag, const QString &texto, QString *resto, qint64 orcamento)
{
    const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString fechamento = QLatin1String("</") + tag + QLatin1Char('>');
    QStringList valores;
    LacoGeral(abertura, fechamento, texto, Dobrar(texto), valores, resto, orcamento);
    return valores;
}

} // namespace interno

QStringList ExtrairElementosRemovendo(const QString &tag, const QString &texto, QString *resto)
{
    QStringList valores;
    if (interno::ExtrairElementosDireto(tag, texto, &valores, resto))
        return valores;
    return interno::ExtrairElementosGeral(tag, texto, resto, interno::OrcamentoElementos);
}

} // namespace quorvel
