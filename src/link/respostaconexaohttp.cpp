/*
 * Decides whether a connect reply came from a queue server and, if so, reads it into one struct.
 * Status and marker tags are the only grounds for refusal; once they pass, a result is returned
 * whatever the fields hold.
 */
#include "link/respostaconexaohttp.h"

#include "link/codec.h"
#include "link/elementos.h"
#include "link/eventosservidor.h"

namespace quorvel {

std::optional<RespostaConexaoHttp> RespostaConexaoHttp::Ler(int status, const QString &texto)
{
    if (status < 200 || status > 299)
        return std::nullopt;
    const auto tem = [&texto](const char *nome) {
        const QString n = QLatin1String(nome);
        return texto.contains(QLatin1Char('<') + n + QLatin1Char('>'))
            && texto.contains(QLatin1String("</") + n + QLatin1Char('>'));
    };
    // One pair of tags is enough, even with nothing between them: an empty hash element still
    // passes.
    if (!(tem("hash") || tem("taviso") || tem("ver") || tem("atend")))
        return std::nullopt;

    RespostaConexaoHttp r;
    QString resto = texto;
    r.hashSenha = ExtrairTag(QStringLiteral("hash"), resto);
    r.tempoAviso = InteiroOuPadrao(ExtrairTag(QStringLiteral("taviso"), resto), 10);
    r.exigeCodigoAcesso = Verdadeiro(ExtrairTag(QStringLiteral("raut"), resto));
    // Printers and version are read below from what this call leaves in resto, so it must run
    // before them.
    for (const QString &atend : ExtrairElementosRemovendo(QStringLiteral("atend"), resto, &resto))
        if (!atend.trimmed().isEmpty())
            r.atendimentos << ExtrairTag(QStringLiteral("codigo"), atend) + QLatin1Char('=')
                    + ExtrairTag(QStringLiteral("nome_principal"), atend);
    r.impressoras = ExtrairImpressoras(resto);
    r.versao = ExtrairTag(QStringLiteral("ver"), resto);
    return r;
}

} // namespace quorvel
