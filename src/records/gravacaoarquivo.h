#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace quorvel {

// The outcome of one write: 0 once every byte is on the disk, else the
// system's error number (ENOSPC, EDQUOT, EACCES, EIO, ...).
struct ResultadoGravacao {
    int erro = 0;

    bool ok() const { return erro == 0; }
    // The disk or the user's quota is full: the same write can succeed later.
    bool semEspaco() const;
    // What went wrong, for the operator ("disco cheio", "cota de disco esgotada", or the system's text).
    QString motivo() const;
};

// Every write of the data folder's files goes through here, so that a full
// disk, a full quota or any other write error is seen (never reported as
// success) and leaves no file cut short:
//
// - Substituir replaces a whole file: the bytes go to a new file beside it,
//   which is synced and only then renamed over the old one. On any error the
//   old file stays as it was.
// - Anexar adds to an open file (the log's journal): on any error the file is
//   cut back to its size before the call, so no partial line stays in it.
// - Gravar is for a file the operator names (the receipt, its template),
//   which may be a printer's device node, a named pipe or a file in a folder
//   that takes no new file: those are written into as they are.
class GravacaoArquivo {
public:
    // The system calls the writes go through. Tests replace them to stage
    // what a real filesystem cannot: a short write, an error at sync, at close
    // or at rename.
    struct Sistema {
        ssize_t (*escrever)(int fd, const void *dados, size_t tamanho);
        int (*sincronizar)(int fd);
        int (*fechar)(int fd);
        int (*renomear)(const char *de, const char *para);
        int (*truncar)(int fd, off_t tamanho);
        int (*abrir)(const char *caminho, int opcoes, mode_t modo);
    };
    // The calls in use, and the real ones.
    static Sistema &sistema();
    static const Sistema &real();

    // Replaces `caminho` (the file a symbolic link names, when it is one) with
    // `dados`, all or nothing. An existing file keeps its permissions.
    static ResultadoGravacao Substituir(const QString &caminho, const QByteArray &dados);

    // How long Gravar waits for a pipe or device that takes no more bytes.
    static constexpr int EsperaDispositivo = 5000;

    // `dados` into `caminho`: a missing target, or a regular file in a folder
    // where a new file can be made, is replaced whole as Substituir does; an
    // existing device node, named pipe, or a regular file in a folder that
    // takes no new file, is opened and written into (a regular file is cut to
    // `dados`). A pipe nobody reads fails at once (ENXIO); a pipe or device
    // that takes nothing for EsperaDispositivo ms fails with ETIMEDOUT.
    static ResultadoGravacao Gravar(const QString &caminho, const QByteArray &dados);

    // Appends `dados` to the open file `fd` and waits until they are on disk.
    static ResultadoGravacao Anexar(int fd, const QByteArray &dados);

    // Makes the entries of the folder holding `arquivo` (a rename, a new
    // file) durable.
    static void SincronizarPasta(const QString &arquivo);
};

} // namespace quorvel
