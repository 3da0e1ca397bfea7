#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

// The receipt template file: one template line per line, written with line
// feeds, read accepting LF, CR LF and CR.
class ArquivoModeloImpressao {
public:
    // The built-in template; `cartorio` gives the one-line form.
    static QStringList Padrao(bool cartorio);
    // The lines of the file, or nothing when it cannot be read.
    static std::optional<QStringList> Ler(const QString &caminho);
    // Replaces the file whole (temporary file + rename), or writes into it
    // when it is a device, a pipe or sits in a folder that takes no new file.
    static bool Escrever(const QString &caminho, const QStringList &linhas);
};

} // namespace quorvel
