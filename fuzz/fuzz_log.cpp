// The activity-log reader (QuorvelCli.log, the log viewer and its export) and
// the recovery of records written to the journal but not yet to the log. The
// input is cut at its first 0xFF byte: the log, then the journal.
#include "comum.h"
#include "records/registroatividades.h"
#include "records/tabelalog.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const auto [log, diario] = quorvel_fuzz::duasPartes(dados, tamanho);
    const TabelaLog tabela(log);
    qsizetype soma = 0;
    for (qsizetype i = 0; i < tabela.quantidade(); ++i)
        for (int c = 0; c < TabelaLog::NumeroColunas; ++c)
            soma += tabela.campo(i, c).size();
    const QByteArray exportado = tabela.exportar(QStringLiteral(";"), QStringLiteral("\""), true);
    if (tabela.quantidade() > 0 && exportado.isEmpty())
        __builtin_trap();
    soma += RegistroAtividades::RegistrosNaoSalvos(diario, log).size();
    return soma < 0;
}
