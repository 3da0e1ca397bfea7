// Feeds arbitrary bytes to the handling of what the server sends over TCP.
// The input is cut into separate reads at every 0xFF byte, so messages split
// at any point, several messages per read and chunks across reads all occur.

#include "app/cliente.h"
#include "dialogosroteirizados.h" // answers No and Escape, records the boxes
#include "link/conexaotcp.h"
#include "link/receptormensagens.h"
#include "ports/processos.h"
#include "ports/relogio.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quorvel;

namespace {

struct Ambiente {
    int argc = 1;
    char nome[16] = "fuzz_receptor";
    char *argv[2] = { nome, nullptr };
    QCoreApplication app { argc, argv };
    // The call store is rewritten after each input: keep it in memory when we can.
    QTemporaryDir pasta { (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                     : QDir::tempPath())
        + QStringLiteral("/quorvel-fuzz-XXXXXX") };
    DialogosRoteirizados dialogos;
    Relogio relogio;
    Processos processos;
    Portas portas { &dialogos, &relogio, &processos };
    std::unique_ptr<Cliente> atual;

    Ambiente() { novoCliente(); }

    void novoCliente()
    {
        atual.reset();
        atual = std::make_unique<Cliente>(portas);
        atual->DiretorioDados = pasta.path() + QLatin1Char('/');
        // A small bound, so inputs of a few KiB reach the overflow paths.
        atual->receptor().setLimite(2048);
        // The waiting list's own sources (files, URLs named by the server) are
        // not fuzzed here: the hand-over signal is emitted, nothing fetches.
        QObject::disconnect(&atual->receptor(), &ReceptorMensagens::esperaRecebida, nullptr, nullptr);
    }

    void preparar()
    {
        Cliente &cliente = *atual;
        cliente.Configuracao.guiche_id = QStringLiteral("3");
        cliente.Configuracao.comportamento = 2;
        cliente.AtendimentosGuiche.setStringList({ QStringLiteral("GERAL"), QStringLiteral("PREFERENCIAL") });
        cliente.Servidor.setAtendimentosServidor(
            { QStringLiteral("1=GERAL"), QStringLiteral("2=PREFERENCIAL") });
        cliente.IndiceRodizio = 0;
    }

    // Everything one input left behind, so memory stays flat across inputs.
    void limpar()
    {
        Cliente &cliente = *atual;
        cliente.receptor().reiniciar();
        cliente.ChamadasNesteGuiche.limpar();
        cliente.Mensagens.setStringList({});
        cliente.Servidor.setAtendimentosServidor({});
        cliente.Servidor.setImpressorasServidor({});
        dialogos.avisos.clear();
        if (cliente.LogPendente.size() > 10000)
            novoCliente(); // pending log records are only ever saved, never dropped
    }
};

Ambiente *ambiente = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ambiente = new Ambiente;
    std::atexit([] { delete ambiente; }); // removes the temporary folder
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Ambiente &a = *ambiente;
    a.preparar();
    ReceptorMensagens &receptor = a.atual->receptor();
    const char *texto = reinterpret_cast<const char *>(dados);
    size_t inicio = 0;
    for (size_t i = 0; i <= tamanho; ++i) {
        if (i == tamanho || dados[i] == 0xFF) {
            receptor.receber(QByteArray(texto + inicio, qsizetype(i - inicio)));
            inicio = i + 1;
        }
    }
    receptor.concluirQuadro();
    if (receptor.pendentes() > receptor.limite() || receptor.FragmentosMensagem().size() > receptor.limite())
        __builtin_trap(); // the bound did not hold
    a.limpar();
    return 0;
}
