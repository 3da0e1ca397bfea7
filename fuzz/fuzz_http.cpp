// The HTTP replies: the connect reply read by the reader the connection uses
// (under a 2xx status and under an error status, which must give nothing),
// and the "see" reply: whether it is a waiting list, and its "<sen>".
#include "comum.h"
#include "link/elementos.h"
#include "link/respostaconexaohttp.h"
#include "link/respostaesperahttp.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString r = QString::fromUtf8(quorvel_fuzz::bytes(dados, tamanho));
    qsizetype soma = 0;
    if (const std::optional<RespostaConexaoHttp> lida = RespostaConexaoHttp::Ler(200, r))
        soma += lida->hashSenha.size() + lida->tempoAviso + lida->exigeCodigoAcesso
            + lida->atendimentos.size() + lida->impressoras.size() + lida->versao.size();
    if (RespostaConexaoHttp::Ler(503, r))
        __builtin_trap(); // an error status is never a queue server's answer
    if (RespostaEsperaHttpValida(503, r))
        __builtin_trap(); // an error status is never a waiting list
    soma += RespostaEsperaHttpValida(200, r);
    soma += ExtrairElementosRemovendo(QStringLiteral("sen"), r).size();
    return soma < 0;
}
