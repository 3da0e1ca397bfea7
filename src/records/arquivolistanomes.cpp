/*
 * Turns the bytes of a name-list file into rows and rows back into bytes. Reading passes through
 * stages that stop at the first failure: open, bounded read, refusal of NUL bytes, decoding, then
 * splitting into rows. Saving builds the whole content in memory and hands it to GravacaoArquivo
 * in one call.
 */
#include "records/arquivolistanomes.h"

#include "records/gravacaoarquivo.h"

#include <QFile>
#include <QStringDecoder>

namespace quorvel {

namespace {

// Windows-1252 at 0x80..0x9F; the rest of the byte range is Latin-1. The five
// unassigned bytes keep their C1 value, as the system's own decoder does.
constexpr char16_t Cp1252Alto[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

QString DeWindows1252(const QByteArray &bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (const char b : bytes) {
        // A plain char may be signed, so without the cast bytes from 0x80 up could miss the range
        // test; 0x80 picks entry 0, giving 0x20AC.
        const auto u = static_cast<unsigned char>(b);
        r += (u >= 0x80 && u <= 0x9F) ? QChar(Cp1252Alto[u - 0x80]) : QChar(u);
    }
    return r;
}

QString SemEspacosIniciais(const QString &parte)
{
    qsizetype i = 0;
    while (i < parte.size() && parte.at(i) == QLatin1Char(' '))
        ++i;
    return parte.mid(i);
}

} // namespace

QString DecodificarTextoLista(const QByteArray &bytes)
{
    QByteArray corpo = bytes;
    // Removed before decoding because the Windows-1252 path would otherwise turn the mark into
    // three stray characters at the start of the first name.
    if (corpo.startsWith("\xEF\xBB\xBF"))
        corpo.remove(0, 3);
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // further call, so such a file also falls back to Windows-1252.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8(corpo);
    if (!utf8.hasError())
        return texto;
    return DeWindows1252(corpo);
}

ListaNomesAssociados InterpretarListaNomes(const QString &texto)
{
    QString t = texto;
    // CR LF has to go first: replacing lone CR before it would turn each pair into two line ends
    // and add empty rows.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    ListaNomesAssociados linhas;
    // Splitting an empty text yields one empty part, which would become a blank row.
    if (t.isEmpty())
        return linhas;
    const QStringList partes = t.split(QLatin1Char('\n'));
    for (const QString &linha : partes) {
        const QStringList campos = linha.split(QLatin1Char(';'));
        // Parts after the second are dropped and blank lines stay as rows: "Ana; Caixa", an empty
        // line and "Rui" give (Ana, Caixa), two empty cells, and (Rui, empty).
        linhas.append({ SemEspacosIniciais(campos.value(0)), SemEspacosIniciais(campos.value(1)) });
    }
    return linhas;
}

LeituraListaNomes LerListaNomes(const QString &caminho)
{
    LeituraListaNomes r;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        r.erro = QStringLiteral("Não foi possível ler o arquivo da lista de nomes.");
        return r;
    }
    // One byte past the limit tells a file that is too large.
    const QByteArray bytes = arquivo.read(TamanhoMaximoListaNomes + 1);
    if (arquivo.error() != QFileDevice::NoError) {
        r.erro = QStringLiteral("Não foi possível ler o arquivo da lista de nomes.");
        return r;
    }
    if (bytes.size() > TamanhoMaximoListaNomes) {
        r.erro = QStringLiteral("O arquivo da lista de nomes é grande demais (mais de 1 MiB).");
        return r;
    }
    // NUL is valid UTF-8, so decoding would let it through.
    if (bytes.contains('\0')) {
        r.erro = QStringLiteral("O arquivo não é uma lista de nomes em texto (contém bytes nulos).");
        return r;
    }
    r.linhas = InterpretarListaNomes(DecodificarTextoLista(bytes));
    r.lida = true;
    return r;
}

bool SalvarListaNomes(const QString &caminho, const ListaNomesAssociados &linhas)
{
    QByteArray dados;
    for (const LinhaNomeAssociado &l : linhas)
        dados += l.nome.toUtf8() + ';' + l.atendimento.toUtf8() + '\n';
    return GravacaoArquivo::Substituir(caminho, dados).ok();
}

} // namespace quorvel
