#include "state/configuracao.h"

#include "state/chavesconfiguracao.h"

namespace quorvel {

// A copy of the record the table built once: as cheap as member initialisers.
TConfiguracao::TConfiguracao()
    : TConfiguracao(ChavesConfiguracao::Inicio())
{
}

} // namespace quorvel
