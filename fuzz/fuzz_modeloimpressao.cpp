// The receipt template file (modelo_impressao_cliente.txt), read from a file
// in memory (tmpfs) as the client reads it, and written back unchanged.
#include "comum.h"
#include "records/arquivomodeloimpressao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static QTemporaryDir pasta(QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/quorvel-fuzz-XXXXXX")
            : QDir::tempPath() + QStringLiteral("/quorvel-fuzz-XXXXXX"));
    static const QString caminho = pasta.filePath(QStringLiteral("modelo_impressao_cliente.txt"));
    {
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(dados), qint64(tamanho));
    }
    const std::optional<QStringList> linhas = ArquivoModeloImpressao::Ler(caminho);
    if (!linhas)
        __builtin_trap();
    // What is written and read again is the same template.
    if (!ArquivoModeloImpressao::Escrever(caminho, *linhas) || ArquivoModeloImpressao::Ler(caminho) != linhas)
        __builtin_trap();
    return 0;
}
