/*
 * Keeps the chosen printer as two "key = value" lines of text, a number and a queue name. Ler and
 * Gravar share one rule: a choice with a negative number or an empty queue counts as none, so
 * Gravar deletes the file for it and Ler returns nothing.
 */
#include "records/impressoraescolhida.h"

#include "link/textolista.h"
#include "records/gravacaoarquivo.h"

#include <QFile>

namespace quorvel {

namespace {
const QString ChaveLinha = QStringLiteral("impressora");
const QString ChaveFila = QStringLiteral("fila");
} // namespace

QString ImpressoraEscolhida::Arquivo(const QString &diretorioDados)
{
    return diretorioDados + QStringLiteral("QuorvelCliImpressora.txt");
}

std::optional<ImpressoraEscolhida> ImpressoraEscolhida::Ler(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    ImpressoraEscolhida escolha;
    // Tells a stored 0 from text that is not a number, since toInt returns 0 for both.
    bool linhaLida = false;
    for (const QString &linha : LinhasDeArquivo(arquivo.read(64 * 1024))) {
        // Only the first "=" splits the line, so "fila = a=b" gives the queue "a=b". Unknown keys
        // are ignored, and a repeated key takes its last value.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        const QString chave = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        if (chave == ChaveLinha)
            escolha.linha = valor.toInt(&linhaLida);
        else if (chave == ChaveFila)
            escolha.fila = valor;
    }
    if (!linhaLida || escolha.linha < 0 || escolha.fila.isEmpty())
        return std::nullopt;
    return escolha;
}

bool ImpressoraEscolhida::Gravar(const QString &caminho, const ImpressoraEscolhida &escolha)
{
    // Having no file to delete counts as success.
    if (escolha.linha < 0 || escolha.fila.isEmpty())
        return !QFile::exists(caminho) || QFile::remove(caminho);
    const QString texto = ChaveLinha + QStringLiteral(" = ") + QString::number(escolha.linha)
        + QLatin1Char('\n') + ChaveFila + QStringLiteral(" = ") + escolha.fila + QLatin1Char('\n');
    return GravacaoArquivo::Substituir(caminho, texto.toUtf8()).ok();
}

} // namespace quorvel
