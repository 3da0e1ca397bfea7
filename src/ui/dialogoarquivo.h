#pragma once

#include <QString>

class QWidget;

namespace quorvel {

// The real save-file dialog behind Dialogos::pedirArquivoParaSalvar: asks
// before overwriting and adds `extensao` ("csv") to a name typed without one.
// `filtro` in Qt's form. Empty when cancelled.
QString EscolherArquivoParaSalvar(
    QWidget *pai, const QString &titulo, const QString &extensao, const QString &filtro);

} // namespace quorvel
