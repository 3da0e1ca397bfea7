/*
 * Defines the three logging categories and the helper that makes outside text fit one log line.
 */
#include "ports/diagnostico.h"

namespace quorvel {

Q_LOGGING_CATEGORY(categoriaLigacao, "quorvel.ligacao")
Q_LOGGING_CATEGORY(categoriaConfiguracao, "quorvel.configuracao")
Q_LOGGING_CATEGORY(categoriaImpressao, "quorvel.impressao")

QString UmaLinha(const QString &texto)
{
    QString linha = texto;
    // Replacement is one for one, so CR LF leaves two blanks.
    for (QChar &c : linha)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return linha;
}

} // namespace quorvel
