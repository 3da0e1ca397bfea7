// Opening the activity-log viewer on a large log, exporting it, and saving
// one record onto it.
#include "ports/relogio.h"
#include "records/atendimentodia.h"
#include "records/modelolog.h"
#include "records/registroatividades.h"
#include "records/tabelalog.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace quorvel;

namespace {

constexpr int Registros = 100000;
constexpr int LinhasNaTela = 30;

QByteArray logDe(int registros)
{
    QByteArray conteudo;
    const QDateTime inicio(QDate(2026, 1, 5), QTime(8, 0));
    for (int i = 0; i < registros; ++i) {
        const TRegistroLog r { "192.168.0.10", "3",
            QStringLiteral("P%1").arg(i % 1000, 3, 10, QLatin1Char('0')), QString::number(i),
            i % 3 ? QStringLiteral("chamar") : QStringLiteral("confirmacao"),
            QStringLiteral("ATENDIMENTO GERAL"), i % 3 ? QString() : QStringLiteral("A1B2C3D4E5F6G7H8"),
            QStringLiteral("JOÃO") };
        conteudo += RegistroAtividades::MontarRegistro(r, inicio.addSecs(i * 20)).toUtf8() + '\n';
    }
    return conteudo;
}

struct Pasta {
    QTemporaryDir dir;
    QString log = dir.filePath("QuorvelCli.log");
    explicit Pasta(int registros)
    {
        QFile arquivo(log);
        if (arquivo.open(QIODevice::WriteOnly))
            arquivo.write(logDe(registros));
    }
};

// What opening the viewer costs: read and index the file, fill the model, and
// the cells of one screen of the grid.
void BM_AbrirVisualizador(benchmark::State &estado)
{
    const Pasta pasta(int(estado.range(0)));
    ModeloLog modelo;
    for (auto _ : estado) {
        modelo.definirTabela(TabelaLog::lerArquivo(pasta.log));
        for (int linha = 0; linha < LinhasNaTela; ++linha)
            for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
                benchmark::DoNotOptimize(modelo.index(linha, coluna).data());
    }
    estado.counters["linhas"] = double(modelo.rowCount());
}
BENCHMARK(BM_AbrirVisualizador)->Arg(Registros)->Unit(benchmark::kMillisecond);

// Opening the viewer as it is now: the grid's first screen and the charts of
// the newest record's day (the day chooser's start), all from the file.
void BM_AbrirVisualizadorComGraficos(benchmark::State &estado)
{
    const Pasta pasta(int(estado.range(0)));
    ModeloLog modelo;
    AtendimentoDia dia;
    for (auto _ : estado) {
        modelo.definirTabela(TabelaLog::lerArquivo(pasta.log));
        for (int linha = 0; linha < LinhasNaTela; ++linha)
            for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
                benchmark::DoNotOptimize(modelo.index(linha, coluna).data());
        dia = AtendimentoDia::Calcular(modelo.tabela(), AtendimentoDia::UltimoDia(modelo.tabela()));
        benchmark::DoNotOptimize(dia);
    }
    estado.counters["chamadas_no_dia"] = double(dia.totalChamadas());
}
BENCHMARK(BM_AbrirVisualizadorComGraficos)->Arg(Registros)->Unit(benchmark::kMillisecond);

// Another day chosen in the charts tab: the buckets alone.
void BM_GraficosDeUmDia(benchmark::State &estado)
{
    const TabelaLog tabela(logDe(int(estado.range(0))));
    const QDate ultimo = AtendimentoDia::UltimoDia(tabela);
    for (auto _ : estado)
        benchmark::DoNotOptimize(AtendimentoDia::Calcular(tabela, ultimo.addDays(-3)));
}
BENCHMARK(BM_GraficosDeUmDia)->Arg(Registros)->Unit(benchmark::kMillisecond);

// Every cell of every row, as a scroll through the whole grid would ask.
void BM_TodasAsCelulas(benchmark::State &estado)
{
    const TabelaLog tabela(logDe(int(estado.range(0))));
    for (auto _ : estado)
        for (qsizetype linha = 0; linha < tabela.quantidade(); ++linha)
            for (int coluna = 0; coluna < TabelaLog::NumeroColunas; ++coluna)
                benchmark::DoNotOptimize(tabela.campo(linha, coluna));
}
BENCHMARK(BM_TodasAsCelulas)->Arg(Registros)->Unit(benchmark::kMillisecond);

void BM_Exportar(benchmark::State &estado)
{
    const TabelaLog tabela(logDe(int(estado.range(0))));
    for (auto _ : estado)
        benchmark::DoNotOptimize(tabela.exportar(";", "\"", true));
}
BENCHMARK(BM_Exportar)->Arg(Registros)->Unit(benchmark::kMillisecond);

// One record saved onto the large log (the save at each confirmation):
// journal write, atomic rewrite of the whole file and the syncs.
void BM_SalvarUmRegistro(benchmark::State &estado)
{
    const Pasta pasta(int(estado.range(0)));
    const Relogio relogio;
    RegistroAtividades registro(relogio);
    registro.AbrirArquivoLog(pasta.log);
    for (auto _ : estado) {
        registro.Gravar(
            { "192.168.0.10", "3", "P001", "1", "confirmacao", "GERAL", "A1B2C3D4E5F6G7H8", "ANA" });
        benchmark::DoNotOptimize(registro.SalvarLog());
    }
}
BENCHMARK(BM_SalvarUmRegistro)->Arg(Registros)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
