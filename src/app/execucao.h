#pragma once

#include "app/diretorios.h"

#include <QProcessEnvironment>
#include <QString>

namespace quorvel {

// What a run knows about itself before anything is read: where the program
// and its data live (with the deployment file's values), the command-line
// choice of the one-line receipt template, and the environment.
struct Execucao {
    Diretorios diretorios;
    // "cartorio": ModeloImpressaoPadrao is the single line.
    bool cartorio = false;
    // HOME, TEMP, TMP, USERNAME, USER, LOGNAME.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();

    // The login name the placeholder "%USERNAME%" stands for: USERNAME, or
    // where it is unset or blank (login managers, su and ssh on Linux set
    // only the other two) USER, then LOGNAME; empty when none is set.
    QString Usuario() const
    {
        for (const char *nome : { "USERNAME", "USER", "LOGNAME" }) {
            const QString valor = ambiente.value(QString::fromLatin1(nome));
            if (!valor.trimmed().isEmpty())
                return valor;
        }
        return {};
    }
};

} // namespace quorvel
