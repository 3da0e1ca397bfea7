#pragma once

#include <QList>
#include <QString>

namespace quorvel {

// One row of a name list: a person's name and the description of the service
// the server issues the ticket for.
struct LinhaNomeAssociado {
    QString nome;
    QString atendimento;

    bool operator==(const LinhaNomeAssociado &outra) const
    {
        return nome == outra.nome && atendimento == outra.atendimento;
    }
};

using ListaNomesAssociados = QList<LinhaNomeAssociado>;

} // namespace quorvel
