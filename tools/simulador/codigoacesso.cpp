/*
 * Copies the standard scheme, always replaces its secret, and replaces its table only when the
 * given one isn't empty.
 */
#include "codigoacesso.h"

#include "link/codigoacesso.h"

namespace quorvel::simulador {

QString CodigoAcessoEsperado(const QString &segredo, const QString &tabela)
{
    EsquemaCodigoAcesso esquema = EsquemaCodigoAcesso::Padrao();
    esquema.segredo = segredo;
    if (!tabela.isEmpty())
        esquema.tabela = tabela;
    return CodigoAcesso(esquema);
}

} // namespace quorvel::simulador
