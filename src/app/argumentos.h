#pragma once

#include <QStringList>

namespace quorvel {

// The command line: "portavel" and "cartorio" anywhere, with surrounding
// blanks and in any letter case; "--help" and "--version" print and exit;
// "--acao NOME" (or "--acao=NOME") asks the running client to run an
// operator action and exits. Everything else is ignored, with a warning.
struct Argumentos {
    bool portavel = false;
    bool cartorio = false;
    bool ajuda = false;
    bool versao = false;
    // What was ignored, as given (blank arguments left out).
    QStringList desconhecidos;
    // "--acao" was given; `acao` is the name after it (empty when none).
    bool pedirAcao = false;
    QString acao;

    // `argumentos` without the program name.
    static Argumentos Ler(const QStringList &argumentos);
    static QString TextoAjuda();
    // "Quorvel Cliente 3.9.1 (construção <build>)".
    static QString TextoVersao(const QString &versaoConstrucao);
    // The warning for an ignored argument; "--portavel" and the like are
    // told the form that works.
    static QString AvisoDesconhecido(const QString &argumento);
};

} // namespace quorvel
