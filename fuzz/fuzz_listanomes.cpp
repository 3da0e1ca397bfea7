// The name-list file: an imported text file (any character set) read into
// name and service rows.
#include "comum.h"
#include "records/arquivolistanomes.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString texto = DecodificarTextoLista(quorvel_fuzz::bytes(dados, tamanho));
    const ListaNomesAssociados linhas = InterpretarListaNomes(texto);
    qsizetype soma = 0;
    for (const LinhaNomeAssociado &l : linhas)
        soma += l.nome.size() + l.atendimento.size();
    return soma < 0;
}
