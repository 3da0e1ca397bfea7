// The HTTP replies: the connect reply ("hash", "taviso", "raut", "<atend>"
// with "codigo" and "nome_principal", "<prn>", "ver"), read with the readers
// and in the order the connection uses them, and the "see" reply's "<sen>".
#include "comum.h"
#include "link/codec.h"
#include "link/elementos.h"
#include "link/eventosservidor.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    QString r = QString::fromUtf8(quorvel_fuzz::bytes(dados, tamanho));
    qsizetype soma = ExtrairTag(QStringLiteral("hash"), r).size();
    soma += InteiroOuPadrao(ExtrairTag(QStringLiteral("taviso"), r), 10);
    soma += Verdadeiro(ExtrairTag(QStringLiteral("raut"), r));
    const QStringList see = ExtrairElementosRemovendo(QStringLiteral("sen"), r);
    for (const QString &atend : ExtrairElementosRemovendo(QStringLiteral("atend"), r, &r))
        soma += ExtrairTag(QStringLiteral("codigo"), atend).size()
            + ExtrairTag(QStringLiteral("nome_principal"), atend).size();
    const QStringList impressoras = ExtrairImpressoras(r);
    soma += ExtrairTag(QStringLiteral("ver"), r).size() + see.size() + impressoras.size();
    return soma < 0;
}
