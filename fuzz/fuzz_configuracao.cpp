// The settings file reader (QuorvelCli.ini): any bytes are read, and what was
// read, written back and read again, gives the same file.
#include "comum.h"
#include "state/arquivoconfiguracao.h"
#include "state/configuracao.h"

#include <QDateTime>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QDateTime momento(QDate(2026, 12, 15), QTime(10, 0));
    TConfiguracao cfg;
    ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(quorvel_fuzz::bytes(dados, tamanho)), cfg);
    const QByteArray escrito = ArquivoConfiguracao::Gerar(cfg, momento);
    TConfiguracao relido;
    ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(escrito), relido);
    if (ArquivoConfiguracao::Gerar(relido, momento) != escrito)
        __builtin_trap(); // a setting did not survive its own file
    return 0;
}
