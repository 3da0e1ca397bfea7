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
    // HOME, TEMP, TMP, USERNAME.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();

    // The login name the placeholder "%USERNAME%" stands for.
    QString Usuario() const { return ambiente.value(QStringLiteral("USERNAME")); }
};

} // namespace quorvel
