/*
 * Supplies the receipt template as a list of lines, either built in or read from a file, and
 * writes such a list back. The percent-marked fields stay as plain text here; nothing in this code
 * fills them in.
 */
#include "records/arquivomodeloimpressao.h"

#include "link/textolista.h"
#include "records/gravacaoarquivo.h"

#include <QFile>

namespace quorvel {

QStringList ArquivoModeloImpressao::Padrao(bool cartorio)
{
    if (cartorio)
        return { QStringLiteral("%CONFIRMACAO% %DATAHORA%") };
    const QString tracos(39, QLatin1Char('-'));
    return {
        tracos,
        QStringLiteral("%CENT[40]%CONFIRMAÇÃO EM: %DATAHORA%"),
        QStringLiteral("%CENT[40]%SENHA: %SENHA%"),
        QStringLiteral("%CENT[40]%ATENDIMENTO: %ATENDIMENTO%"),
        QStringLiteral("%CENT[40]%GUICHÊ: %GUICHE%"),
        QStringLiteral("%CENT[40]%OPERADOR: %OPERADOR%"),
        QStringLiteral("%CENT[40]%CÓDIGO DA CONFIRMAÇÃO: %CONFIRMACAO%"),
        tracos,
    };
}

// An unreadable file gives nullopt rather than an empty list, so the caller can tell it from a
// file that was read.
std::optional<QStringList> ArquivoModeloImpressao::Ler(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    return LinhasDeArquivo(arquivo.readAll());
}

bool ArquivoModeloImpressao::Escrever(const QString &caminho, const QStringList &linhas)
{
    QByteArray conteudo;
    for (const QString &linha : linhas)
        conteudo += linha.toUtf8() + '\n';
    return GravacaoArquivo::Gravar(caminho, conteudo).ok();
}

} // namespace quorvel
