// Processing of long waiting lists: the whole TCP way (comma text, counts,
// lines, model), an unchanged list, and the HTTP reply of the "see" request.
#include "app/cliente.h"
#include "clienteteste.h"
#include "link/receptormensagens.h"
#include "ports/processos.h"
#include "ports/relogio.h"
#include "state/listaespera.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace quorvel;

namespace {

struct Ambiente {
    Relogio relogio;
    Processos processos;
    Portas portas { nullptr, &relogio, &processos };
    QTemporaryDir pasta;
    Cliente cliente { portas, ExecucaoTeste(pasta.path()) };

    Ambiente()
    {
        QStringList servidor, guiche;
        for (int i = 1; i <= 200; ++i) {
            servidor << QStringLiteral("%1=SERVICO %1").arg(i);
            if (i <= 50)
                guiche << QStringLiteral("SERVICO %1").arg(i);
        }
        cliente.servidor().setAtendimentosServidor(servidor);
        cliente.atendimentosGuiche().Definir(guiche, -1);
        Ajustar(cliente, [&](TConfiguracao &v) { v.exibir_senhas_em_espera_atendimentos = true; });
    }
};

QStringList entradas(int n, int variante)
{
    QStringList lista;
    lista.reserve(n);
    for (int i = 0; i < n; ++i) {
        const int segundos = (i * 7 + variante) % 86400;
        const QString hora = QStringLiteral("%1%2%3")
                                 .arg(segundos / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(segundos % 60, 2, 10, QLatin1Char('0'));
        lista << QStringLiteral("%1|%2|20261214%3%4|%5|%6")
                     .arg(i, 4, 10, QLatin1Char('0'))
                     .arg(i % 50 + 1) // the desk's services: every entry shown
                     .arg(hora)
                     .arg(i % 10000, 4, 10, QLatin1Char('0'))
                     .arg(i % 5 == 0 ? QStringLiteral("NOME %1").arg(i) : QString())
                     .arg(i % 3);
    }
    return lista;
}

QString textoTcp(const QStringList &lista)
{
    QStringList citadas;
    for (const QString &e : lista)
        citadas << QLatin1Char('"') + e + QLatin1Char('"');
    return QStringLiteral("<l>") + citadas.join(QLatin1Char(',')) + QStringLiteral("</l>");
}

QString textoSee(const QStringList &lista)
{
    QString t;
    for (const QString &e : lista)
        t += QStringLiteral("<sen>") + e + QStringLiteral("</sen>");
    return t;
}

// Two different lists in turn, so every run replaces the model's lines.
void BM_EsperaTcpLista(benchmark::State &state)
{
    Ambiente a;
    const int n = int(state.range(0));
    const QString textos[] = { textoTcp(entradas(n, 0)), textoTcp(entradas(n, 1)) };
    int i = 0;
    for (auto _ : state) {
        a.cliente.espera().ReceberEsperaTcp(textos[i++ % 2]);
        benchmark::DoNotOptimize(a.cliente.espera().SenhasExibidas().size());
    }
    state.SetComplexityN(n);
    state.counters["linhas"] = double(a.cliente.espera().LinhasSenha().rowCount());
}
BENCHMARK(BM_EsperaTcpLista)
    ->RangeMultiplier(4)
    ->Range(625, 40000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// A day's change: the oldest ticket called, a new one issued. The two lists
// in turn, so every run drops one entry at one end and adds one at the other.
void BM_EsperaTcpUmaSenhaMudada(benchmark::State &state)
{
    Ambiente a;
    const int n = int(state.range(0));
    const QStringList todas = entradas(n + 1, 0);
    const QString textos[] = { textoTcp(todas.mid(0, n)), textoTcp(todas.mid(1, n)) };
    int i = 0;
    for (auto _ : state) {
        a.cliente.espera().ReceberEsperaTcp(textos[i++ % 2]);
        benchmark::DoNotOptimize(a.cliente.espera().SenhasExibidas().size());
    }
    state.counters["linhas"] = double(a.cliente.espera().LinhasSenha().rowCount());
}
BENCHMARK(BM_EsperaTcpUmaSenhaMudada)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same list again: computed, compared, and the model left alone.
void BM_EsperaTcpInalterada(benchmark::State &state)
{
    Ambiente a;
    const QString texto = textoTcp(entradas(int(state.range(0)), 0));
    a.cliente.espera().ReceberEsperaTcp(texto);
    for (auto _ : state)
        a.cliente.espera().ReceberEsperaTcp(texto);
}
BENCHMARK(BM_EsperaTcpInalterada)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same "<espera>" message read again from the socket's bytes: the
// receiver, the waiting list, the alert lines and the end of the batch.
void BM_MensagemEsperaInalterada(benchmark::State &state)
{
    Ambiente a;
    const QByteArray mensagem
        = QByteArray("<espera>") + textoTcp(entradas(int(state.range(0)), 0)).toUtf8() + "</espera>";
    a.cliente.receptor().receber(mensagem);
    for (auto _ : state)
        a.cliente.receptor().receber(mensagem);
    state.counters["linhas"] = double(a.cliente.espera().LinhasSenha().rowCount());
}
BENCHMARK(BM_MensagemEsperaInalterada)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RespostaSeeHttp(benchmark::State &state)
{
    Ambiente a;
    a.cliente.servidor().setModoHttp(true);
    const int n = int(state.range(0));
    const QString textos[] = { textoSee(entradas(n, 0)), textoSee(entradas(n, 1)) };
    int i = 0;
    for (auto _ : state)
        a.cliente.espera().ReceberRespostaSee(textos[i++ % 2]);
    state.SetComplexityN(n);
}
BENCHMARK(BM_RespostaSeeHttp)
    ->RangeMultiplier(4)
    ->Range(625, 40000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
