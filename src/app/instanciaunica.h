#pragma once

#include <QLockFile>
#include <QString>

namespace quorvel {

// At most one running client per user when `permitir_uma_instancia` is set.
// The running instance holds a lock file in the user's runtime directory;
// a second start that cannot take it ends before showing any window. The
// lock is released when the process ends, however it ends: the operating
// system keeps no stale lock once the holder's process is gone.
class InstanciaUnica {
public:
    explicit InstanciaUnica(const QString &caminho = caminhoPadrao());

    // True when this process now holds the lock (or already did).
    bool adquirir();
    bool adquirida() const { return m_trava.isLocked(); }
    void liberar() { m_trava.unlock(); }

    // "<runtime dir>/quorvel-cliente.lock": one identity per user, whatever
    // directory the program or its data live in.
    static QString caminhoPadrao();

    // The value of `permitir_uma_instancia` in the settings file at
    // `caminhoIni`, read as the settings reader does (key in any letter case,
    // blanks around "=" optional, last line wins, 0/1 or false/true). False
    // when the file or the key is missing or the value is unreadable. Read
    // before any window exists, so that a second start ends at once.
    static bool OpcaoAtiva(const QString &caminhoIni);
    static bool OpcaoAtivaNoTexto(const QString &textoIni);

private:
    QLockFile m_trava;
};

} // namespace quorvel
