#pragma once

#include <QString>

namespace quorvel {

// One service the server offers, held in AtendimentosServidor as the text
// "codigo=nome": the text before the first "=" is the code, the rest the
// name; a text without "=" has an empty code and is all name.
struct TAtendimento {
    QString codigo;
    QString nome;

    static TAtendimento Ler(const QString &entrada);
};

} // namespace quorvel
