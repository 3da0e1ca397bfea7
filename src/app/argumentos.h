#pragma once

#include <QStringList>

namespace quorvel {

// The command line: "portavel" and "cartorio" anywhere, with surrounding
// blanks and in any letter case; "--help" and "--version" print and exit;
// "--acao NOME" (or "--acao=NOME") asks the running client to run an
// operator action and exits. Everything else is ignored.
struct Argumentos {
    bool portavel = false;
    bool cartorio = false;
    bool ajuda = false;
    bool versao = false;
    // "--acao" was given; `acao` is the name after it (empty when none).
    bool pedirAcao = false;
    QString acao;

    // `argumentos` without the program name.
    static Argumentos Ler(const QStringList &argumentos);
    static QString TextoAjuda();
    // "Quorvel Cliente 3.9.1 (construção <build>)".
    static QString TextoVersao(const QString &versaoConstrucao);
};

} // namespace quorvel
