#pragma once

#include "records/gravacaoarquivo.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace quorvel {

// The journal beside the activity log: the records a running client has
// written since its last save, appended and synced to disk one at a time, so
// that they survive a crash, a kill or a power cut and reach the log at the
// next start.
//
// Each running client keeps its own journal, "QuorvelCli.log.<id>.pendente",
// locked (flock) for as long as it runs; the kernel drops the lock when the
// process ends, however it ends. A journal that nobody holds belongs to a
// client that ended without saving, and the next client replays it.
class DiarioLog {
public:
    ~DiarioLog();
    DiarioLog(const DiarioLog &) = delete;
    DiarioLog &operator=(const DiarioLog &) = delete;

    // A new, empty journal for this client beside `arquivoLog`, locked while
    // the object lives. Null when it cannot be created.
    static std::unique_ptr<DiarioLog> criar(const QString &arquivoLog);

    // The journals beside `arquivoLog` that no running client holds, in the
    // order they were created, each now locked by the caller.
    static std::vector<std::unique_ptr<DiarioLog>> abandonados(const QString &arquivoLog);

    // Makes the entries of the folder holding `arquivo` (a rename, a new
    // file) durable.
    static void sincronizarPasta(const QString &arquivo);

    const QString &caminho() const { return m_caminho; }
    QByteArray ler() const;
    // Appends `linhas` and waits until they are on disk. On an error (a full
    // disk) none of them stays: the journal keeps whole lines only.
    ResultadoGravacao anexar(const QByteArray &linhas);
    // Truncates the journal after its records reached the log.
    bool esvaziar();
    // Deletes the journal; the object is closed afterwards.
    void remover();

private:
    DiarioLog(const QString &caminho, int descritor);
    QString m_caminho;
    int m_descritor = -1;
};

} // namespace quorvel
