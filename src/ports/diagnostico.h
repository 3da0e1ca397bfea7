#pragma once

#include <QLoggingCategory>
#include <QString>

namespace quorvel {

// What goes wrong is shown in the message list and also written, one line
// each, through these categories to standard error, where the desktop
// session's journal keeps it for the administrator. Never a password, a
// digest, an access code or a confirmation code.
Q_DECLARE_LOGGING_CATEGORY(categoriaLigacao) // "quorvel.ligacao": the links to the servers
Q_DECLARE_LOGGING_CATEGORY(categoriaConfiguracao) // "quorvel.configuracao": files and command line
Q_DECLARE_LOGGING_CATEGORY(categoriaImpressao) // "quorvel.impressao": the receipts

// `texto` on one line: line breaks and other control characters (which a
// server, a file or a printing system may hand over) become blanks.
QString UmaLinha(const QString &texto);

} // namespace quorvel
