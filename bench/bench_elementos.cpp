// Repeated elements of large server messages: the time must grow with the
// number of elements, not with its square (100,000 about ten times 10,000).

#include "link/elementos.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace quorvel;

namespace {

// "<prn>" list of a service-list answer: distinct printers.
QString ListaImpressoras(int n)
{
    // The header before the list and the <ver> after it make the elements neither the first nor
    // the last thing in the text.
    QString s = QStringLiteral("QV@ATO;D;|3|2|1=GERAL|2=PREFERENCIAL|");
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("<prn>Impressora %1</prn>").arg(i);
    return s + QStringLiteral("<ver>3.9.1.0</ver>");
}

// "<atend>" list of the HTTP connect reply.
QString ListaAtendimentos(int n)
{
    QString s
        = QStringLiteral("<hash>0123456789abcdef0123456789abcdef</hash><taviso>10</taviso><raut>0</raut>");
    // One arg(i) fills both %1 places, so element 7 gets code 7 and the name SERVIÇO 7.
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("<atend><codigo>%1</codigo><nome_principal>SERVIÇO %1</nome_principal></atend>")
                 .arg(i);
    return s + QStringLiteral("<prn>P1</prn><ver>3.9.1.0</ver>");
}

// "<sen>" rows of a waiting list, a tenth of them repeated in another case.
QString ListaEspera(int n)
{
    QString s = QStringLiteral("<err>0</err>");
    for (int i = 0; i < n; ++i) {
        // Row 9 repeats row 8 with its tag in capitals: <SEN>8|1|ABCDEFGH100008|</SEN>. For n =
        // 1000 that gives 1000 rows with 900 distinct contents.
        if (i % 10 == 9)
            s += QStringLiteral("<SEN>%1|1|ABCDEFGH%2|</SEN>").arg(i - 1).arg(100000 + i - 1);
        else
            s += QStringLiteral("<sen>%1|1|ABCDEFGH%2|</sen>").arg(i).arg(100000 + i);
    }
    return s;
}

// A batch of call announcements.
QString Comandos(int n)
{
    QString s;
    // The first arg puts only digits in place of %1, so the second can fill nothing but %2: i = 5
    // gives ticket 5 and id ABCDEFGH100005.
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("<cmd><des>chm</des><sen>%1</sen><gch>3</gch><atd>GERAL</atd><cod_atd>1</cod_atd>"
                            "<id>ABCDEFGH%2</id><nme></nme><txt_gch>GUICHÊ</txt_gch></cmd>")
                 .arg(i)
                 .arg(100000 + i);
    return s;
}

// Body shared by the three tag benchmarks. The text is built once, before the timed loop, so only
// the extraction is measured; tag must name the element that gerar writes.
void Elementos(benchmark::State &estado, const QString &tag, QString (*gerar)(int))
{
    const int n = int(estado.range(0));
    const QString texto = gerar(n);
    qsizetype total = 0;
    for (auto _ : estado) {
        // A new resto for each pass, so no pass starts with the text left by the one before.
        QString resto;
        const QStringList valores = ExtrairElementosRemovendo(tag, texto, &resto);
        // Adds up over all passes; it is there to keep the result in use and is not the number of
        // elements in one text.
        total += valores.size();
        benchmark::DoNotOptimize(resto);
    }
    benchmark::DoNotOptimize(total);
    // Complexity() fits its curve against this n, so it must be the element count and not the text
    // length.
    estado.SetComplexityN(n);
    // Counts UTF-16 units, not bytes: the Ç of SERVIÇO is one here and two in UTF-8.
    estado.counters["caracteres"] = double(texto.size());
}

void BM_Impressoras(benchmark::State &estado)
{
    Elementos(estado, QStringLiteral("prn"), ListaImpressoras);
}
void BM_Atendimentos(benchmark::State &estado)
{
    Elementos(estado, QStringLiteral("atend"), ListaAtendimentos);
}
void BM_Espera(benchmark::State &estado)
{
    Elementos(estado, QStringLiteral("sen"), ListaEspera);
}

// ExtrairComandos takes no tag, so this one has its own loop instead of going through Elementos.
void BM_Comandos(benchmark::State &estado)
{
    const int n = int(estado.range(0));
    const QString texto = Comandos(n);
    for (auto _ : estado) {
        QString resto;
        benchmark::DoNotOptimize(ExtrairComandos(texto, &resto));
    }
    estado.SetComplexityN(n);
}

// For comparison: the step-by-step loop that malformed messages fall back to.
void BM_LacoGeral(benchmark::State &estado)
{
    // Uses the same text as BM_Impressoras, so the times for 1000 and 10000 can be compared
    // directly.
    const int n = int(estado.range(0));
    const QString texto = ListaImpressoras(n);
    for (auto _ : estado) {
        QString resto;
        benchmark::DoNotOptimize(interno::ExtrairElementosGeral(
            QStringLiteral("prn"), texto, &resto, interno::OrcamentoElementos));
    }
    estado.SetComplexityN(n);
}

} // namespace

// Without an argument, Complexity() picks the curve that fits best. Growth with the square shows
// up in the report but fails nothing.
BENCHMARK(BM_Impressoras)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Atendimentos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Espera)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_Comandos)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
// Stops at 10000; the step at 3000 still gives the fit three sizes.
BENCHMARK(BM_LacoGeral)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
