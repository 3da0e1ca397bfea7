#pragma once

#include "ports/impressaobruta.h"

namespace quorvel {

// Raw jobs through CUPS (the default server, or CUPS_SERVER): the document
// goes as CUPS_FORMAT_RAW, so no filter touches the bytes.
class ImpressaoBrutaCups final : public ImpressaoBruta {
public:
    QString imprimir(const QString &impressora, const QString &titulo, const QByteArray &dados) override;
};

} // namespace quorvel
