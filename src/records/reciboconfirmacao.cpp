#include "records/reciboconfirmacao.h"

#include <optional>

namespace quorvel {

namespace {

// A piece of one line: text written in the template (its markers count), or
// bytes that are data (a value, a byte a marker produced).
struct Trecho {
    QByteArray bytes;
    bool doModelo = false;
};
using Linha = QList<Trecho>;

char minuscula(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Position of `agulha` (ASCII) in `texto` from `de`, ignoring the case of
// ASCII letters; -1 when absent.
qsizetype procurar(const QByteArray &texto, const QByteArray &agulha, qsizetype de = 0)
{
    const qsizetype n = agulha.size();
    for (qsizetype i = de; i + n <= texto.size(); ++i) {
        qsizetype j = 0;
        while (j < n && minuscula(texto.at(i + j)) == minuscula(agulha.at(j)))
            ++j;
        if (j == n)
            return i;
    }
    return -1;
}

// A whole number as the template writes it: decimal, or hexadecimal after a
// leading "$" (up to eight digits, read as a 32-bit value), optionally signed.
std::optional<qint64> numero(const QByteArray &t)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == '-' || t.at(i) == '+'))
        negativo = t.at(i++) == '-';
    const bool hexadecimal = i < t.size() && t.at(i) == '$';
    if (hexadecimal)
        ++i;
    if (i == t.size())
        return std::nullopt;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        const char c = t.at(i);
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hexadecimal && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hexadecimal && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        v = v * (hexadecimal ? 16 : 10) + d;
        if (v > qint64(UINT32_MAX))
            return std::nullopt;
    }
    if (hexadecimal)
        v = qint32(quint32(v));
    else if (v > qint64(INT32_MAX) + (negativo ? 1 : 0))
        return std::nullopt;
    return negativo ? -v : v;
}

// A value as data: its control characters become blanks.
QByteArray comoDado(const QString &valor)
{
    QString v = valor;
    for (QChar &c : v)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return v.toUtf8();
}

// Every occurrence of `nome` in the template's text of `linha` becomes the value.
void substituir(Linha &linha, const QByteArray &nome, const QByteArray &valor)
{
    Linha nova;
    for (const Trecho &t : std::as_const(linha)) {
        if (!t.doModelo) {
            nova << t;
            continue;
        }
        qsizetype de = 0;
        for (qsizetype i = procurar(t.bytes, nome); i >= 0; i = procurar(t.bytes, nome, de)) {
            nova << Trecho { t.bytes.mid(de, i - de), true } << Trecho { valor, false };
            de = i + nome.size();
        }
        nova << Trecho { t.bytes.mid(de), true };
    }
    linha = nova;
}

// "%ASCII[n]%" markers of the template's text, first to last; one without
// "]%" after it in the same text ends the work on the line.
void marcadoresAscii(Linha &linha)
{
    static const QByteArray Abre("%ASCII[");
    static const QByteArray Fecha("]%");
    Linha nova;
    bool parar = false;
    for (const Trecho &t : std::as_const(linha)) {
        if (!t.doModelo || parar) {
            nova << t;
            continue;
        }
        qsizetype de = 0;
        for (qsizetype i = procurar(t.bytes, Abre); i >= 0; i = procurar(t.bytes, Abre, de)) {
            const qsizetype fim = t.bytes.indexOf(Fecha, i + Abre.size());
            if (fim < 0) {
                parar = true;
                break;
            }
            const std::optional<qint64> n = numero(t.bytes.mid(i + Abre.size(), fim - i - Abre.size()));
            const char byte = n ? char(uint8_t(*n & 0xFF)) : char(14);
            nova << Trecho { t.bytes.mid(de, i - de), true } << Trecho { QByteArray(1, byte), false };
            de = fim + Fecha.size();
        }
        nova << Trecho { t.bytes.mid(de), true };
    }
    linha = nova;
}

// The first "%CENT[n]%" of the template's text: what comes before it goes,
// the rest is centred in n columns. A bad or missing width leaves the line.
QByteArray centralizar(const Linha &linha)
{
    static const QByteArray Abre("%CENT[");
    static const QByteArray Fecha("]%");
    QByteArray inteira;
    for (qsizetype k = 0; k < linha.size(); ++k) {
        const Trecho &t = linha.at(k);
        const qsizetype i = t.doModelo ? procurar(t.bytes, Abre) : -1;
        if (i < 0) {
            inteira += t.bytes;
            continue;
        }
        const qsizetype fim = t.bytes.indexOf(Fecha, i + Abre.size());
        const std::optional<qint64> n
            = fim < 0 ? std::nullopt : numero(t.bytes.mid(i + Abre.size(), fim - i - Abre.size()));
        if (!n || *n < 0 || *n > 65535) {
            for (; k < linha.size(); ++k)
                inteira += linha.at(k).bytes;
            return inteira;
        }
        QByteArray resto = t.bytes.mid(fim + Fecha.size());
        for (++k; k < linha.size(); ++k)
            resto += linha.at(k).bytes;
        return ReciboConfirmacao::CentralizarTexto(resto, int(*n));
    }
    return inteira;
}

// Lines split at LF, CR LF or CR.
QList<QByteArray> separarLinhas(const QByteArray &texto)
{
    QList<QByteArray> linhas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char c = texto.at(i);
        if (c != '\n' && c != '\r')
            continue;
        linhas << texto.mid(inicio, i - inicio);
        if (c == '\r' && i + 1 < texto.size() && texto.at(i + 1) == '\n')
            ++i;
        inicio = i + 1;
    }
    linhas << texto.mid(inicio);
    return linhas;
}

} // namespace

QList<QByteArray> ReciboConfirmacao::Montar(
    const QStringList &modelo, const DadosRecibo &d, bool substituirAcentos)
{
    const QByteArray variaveis[][2] = {
        { "%DATA%", comoDado(d.dataHora.toString(QStringLiteral("dd/MM/yyyy"))) },
        { "%HORA%", comoDado(d.dataHora.toString(QStringLiteral("hh:mm:ss"))) },
        { "%DATAHORA%", comoDado(d.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm"))) },
        { "%SENHA%", comoDado(d.senha) },
        { "%CONFIRMACAO%", comoDado(d.confirmacao) },
        { "%GUICHE%", comoDado(d.guiche) },
        { "%OPERADOR%", comoDado(d.operador) },
        { "%ATENDIMENTO%", comoDado(d.atendimento) },
        { "%NOME_ASSOCIADO%", comoDado(d.nomeAssociado) },
        { "%CLASSIFICADO%",
            comoDado(d.classificacao >= 1 && d.classificacao <= 4 ? QStringLiteral("SIM")
                                                                  : QStringLiteral("NÃO")) },
    };
    QList<QByteArray> saida;
    for (const QString &texto : modelo) {
        // A template line holding a line break (a memo pasted with CR) is two lines.
        for (const QByteArray &bytes : separarLinhas(texto.toUtf8())) {
            Linha linha { Trecho { bytes, true } };
            for (const auto &[nome, valor] : variaveis)
                substituir(linha, nome, valor);
            marcadoresAscii(linha);
            saida << centralizar(linha);
        }
    }
    if (!substituirAcentos)
        return saida;
    return separarLinhas(RemoverAcentos(saida.join('\n')));
}

QByteArray ReciboConfirmacao::CentralizarTexto(const QByteArray &texto, int largura)
{
    const qsizetype falta = qsizetype(largura) - texto.size();
    if (falta <= 0)
        return texto;
    // Half of `falta`, an odd half going to the even neighbour.
    qsizetype espacos = falta / 2;
    if (falta % 2 != 0 && espacos % 2 != 0)
        ++espacos;
    return QByteArray(espacos, ' ') + texto;
}

QString ReciboConfirmacao::CentralizarTexto(const QString &texto, int largura)
{
    return QString::fromUtf8(CentralizarTexto(texto.toUtf8(), largura));
}

QByteArray ReciboConfirmacao::RemoverAcentos(const QByteArray &texto)
{
    static const std::pair<const char *, char> Tabela[] = {
        { "àáâãä", 'a' },
        { "èéêë", 'e' },
        { "ìíîï", 'i' },
        { "òóôõö", 'o' },
        { "ùúûü", 'u' },
        { "ÀÁÂÃÄ", 'A' },
        { "ÈÉÊË", 'E' },
        { "ÌÍÎ", 'I' },
        { "ÒÓÔÕÖ", 'O' },
        { "ÙÚÛÜ", 'U' },
        { "ç", 'c' },
        { "Ç", 'C' },
        { "ñ", 'n' },
        { "Ñ", 'N' },
    };
    QByteArray r = texto;
    for (const auto &[letras, simples] : Tabela) {
        const QString todas = QString::fromUtf8(letras);
        for (const QChar letra : todas)
            r.replace(QString(letra).toUtf8(), QByteArray(1, simples));
    }
    return r;
}

QString ReciboConfirmacao::RemoverAcentos(const QString &texto)
{
    return QString::fromUtf8(RemoverAcentos(texto.toUtf8()));
}

} // namespace quorvel
