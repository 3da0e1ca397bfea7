// The receipt template file (modelo_impressao_cliente.txt), read from a file
// in memory (tmpfs) as the client reads it, and written back unchanged; then
// the receipt built from it, with values that try to act as markers.
#include "comum.h"
#include "records/arquivomodeloimpressao.h"
#include "records/reciboconfirmacao.h"

#include <QDateTime>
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

    // Values are data: with a template that holds no control character and no
    // byte marker, no control byte may reach the printer, whatever the values.
    static const QString hostil = QStringLiteral("\x1b%ASCII[27]%\x07%CENT[40]%%SENHA%\n");
    DadosRecibo valores;
    valores.dataHora = QDateTime(QDate(2026, 12, 14), QTime(9, 5));
    valores.senha = valores.confirmacao = valores.guiche = valores.operador = hostil;
    valores.atendimento = valores.nomeAssociado = QStringLiteral("ATENÇÃO") + hostil;
    valores.classificacao = 3;
    bool semControle = true;
    for (const QString &linha : *linhas) {
        semControle = semControle && !linha.contains(QLatin1String("%ASCII["), Qt::CaseInsensitive);
        for (const QChar c : linha)
            semControle = semControle && c.unicode() >= 0x20;
    }
    for (const bool semAcentos : { false, true }) {
        const QList<QByteArray> recibo = ReciboConfirmacao::Montar(*linhas, valores, semAcentos);
        for (const QByteArray &linha : recibo)
            for (const char b : linha)
                if (semControle && static_cast<unsigned char>(b) < 0x20)
                    __builtin_trap();
    }
    return 0;
}
