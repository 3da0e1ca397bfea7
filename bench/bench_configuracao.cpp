// The settings record and its file: building a record at its start values
// (done whenever a copy to edit or a record to read into is needed), reading a
// saved file and writing one.
#include "state/arquivoconfiguracao.h"
#include "state/configuracao.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

using namespace quorvel;

namespace {

const QDateTime Momento(QDate(2026, 12, 14), QTime(9, 5, 33));

QByteArray arquivoSalvo()
{
    TConfiguracao c;
    c.guiche_id = QStringLiteral("12");
    c.tipo_atendimento = QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("GERAL") };
    for (int i = 0; i < 12; ++i)
        c.receptor_usb_acao
            << QStringLiteral("<descricao>botao_a-%1</descricao><acao>%2</acao>").arg(i).arg(i % 13);
    return ArquivoConfiguracao::Gerar(c, Momento);
}

void BM_ConstruirRegistro(benchmark::State &estado)
{
    for (auto _ : estado) {
        TConfiguracao c;
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_ConstruirRegistro);

void BM_LerArquivo(benchmark::State &estado)
{
    const QStringList linhas = ArquivoConfiguracao::Linhas(arquivoSalvo());
    for (auto _ : estado) {
        TConfiguracao c;
        ArquivoConfiguracao::Ler(linhas, c);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_LerArquivo);

void BM_GerarArquivo(benchmark::State &estado)
{
    TConfiguracao c;
    ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(arquivoSalvo()), c);
    for (auto _ : estado)
        benchmark::DoNotOptimize(ArquivoConfiguracao::Gerar(c, Momento));
}
BENCHMARK(BM_GerarArquivo);

} // namespace

BENCHMARK_MAIN();
