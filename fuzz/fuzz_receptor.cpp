// Feeds arbitrary bytes to the receiver of what the server sends over TCP,
// and to the parsers it reaches (commands, frames, chunks, waiting lists).
// The input is cut into separate reads at every 0xFF byte, so messages split
// at any point, several messages per read and chunks across reads all occur.
// Nothing else of the client is built: no window models, no disk.
#include "comum.h"
#include "link/receptormensagens.h"

using namespace quorvel;

namespace {

// Touches every field of every event, so a value that is not a valid string
// shows up under the sanitizers.
qsizetype soma = 0;
void tocar(const QString &s)
{
    soma += s.size();
}

ReceptorMensagens *criar()
{
    quorvel_fuzz::iniciarQt();
    auto *r = new ReceptorMensagens;
    r->setLimite(2048); // inputs of a few KiB reach the overflow paths
    QObject::connect(r, &ReceptorMensagens::avisoFilaRecebido,
        [](const QString &a, const QString &b, const QString &c) { tocar(a), tocar(b), tocar(c); });
    QObject::connect(r, &ReceptorMensagens::avisoQuadroRecebido,
        [](const QString &a, const QString &b) { tocar(a), tocar(b); });
    QObject::connect(r, &ReceptorMensagens::textoServidorRecebido,
        [](const QString &a, const QString &b) { tocar(a), tocar(b); });
    QObject::connect(r, &ReceptorMensagens::repeticaoAnunciada,
        [](const QString &a, const QString &b) { tocar(a), tocar(b); });
    QObject::connect(r, &ReceptorMensagens::chamadaAnunciada, [](const ChamadaAnunciada &c) {
        for (const QString *s : { &c.sen, &c.atd, &c.cod_atd, &c.id, &c.nme, &c.gch, &c.txt_gch })
            tocar(*s);
    });
    QObject::connect(
        r, &ReceptorMensagens::listaAtendimentosRecebida, [](const ListaAtendimentosServidor &l) {
            tocar(l.guiche), tocar(l.hashSenha), tocar(l.versao);
            for (const QString &s : l.atendimentos)
                tocar(s);
            for (const QString &s : l.impressoras)
                tocar(s);
        });
    QObject::connect(r, &ReceptorMensagens::esperaRecebida, [](const QString &v) { tocar(v); });
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static ReceptorMensagens *receptor = criar();
    const char *texto = reinterpret_cast<const char *>(dados);
    size_t inicio = 0;
    for (size_t i = 0; i <= tamanho; ++i) {
        if (i == tamanho || dados[i] == 0xFF) {
            receptor->receber(QByteArray(texto + inicio, qsizetype(i - inicio)));
            inicio = i + 1;
        }
    }
    receptor->concluirQuadro();
    if (receptor->pendentes() > receptor->limite()
        || receptor->FragmentosMensagem().size() > receptor->limite())
        __builtin_trap(); // the bound did not hold
    if (receptor->ocupado())
        __builtin_trap(); // a batch never ended
    receptor->reiniciar();
    return 0;
}
