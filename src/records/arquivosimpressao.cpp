/*
 * Keeps the associated names and the next print number in small text files. Both savers go through
 * one local helper that replaces the file, while the readers answer a failure with an empty list
 * or 0 instead of an error.
 */
#include "records/arquivosimpressao.h"

#include "records/gravacaoarquivo.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel {

namespace {

bool Gravar(const QString &caminho, const QByteArray &dados)
{
    return GravacaoArquivo::Substituir(caminho, dados).ok();
}

} // namespace

QStringList LerNomesAssociados(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList nomes;
    const QList<QByteArray> linhas = arquivo.readAll().split('\n');
    for (QByteArray linha : linhas) {
        if (linha.endsWith('\r'))
            linha.chop(1);
        // Trimming serves only the blank test; spaces around a kept name are preserved.
        if (!linha.trimmed().isEmpty())
            nomes << QString::fromUtf8(linha);
    }
    return nomes;
}

bool SalvarNomesAssociados(const QString &caminho, const QStringList &nomes)
{
    QByteArray dados;
    for (const QString &nome : nomes)
        dados += nome.toUtf8() + '\n';
    return Gravar(caminho, dados);
}

qint64 LerSenhaImpressa(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray linha = arquivo.readLine(64).trimmed();
    bool ok = false;
    const qint64 numero = linha.toLongLong(&ok);
    // Text such as "12x", a negative number or one over the limit gives 0, which the caller cannot
    // tell from a stored 0.
    return ok && numero >= 0 && numero <= MaximoSenhaImpressa ? numero : 0;
}

bool SalvarSenhaImpressa(const QString &caminho, qint64 numero)
{
    if (!QFileInfo::exists(caminho))
        return false;
    return Gravar(caminho, QByteArray::number(numero) + '\n');
}

QString LimitarBytesUtf8(const QString &texto, int maximo)
{
    const QByteArray bytes = texto.toUtf8();
    if (bytes.size() <= maximo)
        return texto;
    // With "aé" (bytes 61 C3 A9) and a limit of 2, the cut falls on A9, moves back to 1 and leaves
    // "a". Reading the byte at the cut is in range because the text is longer than the limit.
    qsizetype corte = maximo;
    // Back off over continuation bytes (10xxxxxx) to the start of a character.
    while (corte > 0 && (static_cast<unsigned char>(bytes.at(corte)) & 0xC0) == 0x80)
        --corte;
    return QString::fromUtf8(bytes.left(corte));
}

} // namespace quorvel
