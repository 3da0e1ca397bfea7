#include "app/dicasnesteguiche.h"

#include "link/codec.h"
#include "link/textoexibicao.h"

namespace quorvel {

DicasNesteGuiche DicasNesteGuiche::Calcular(const QString &linha, const QString &registro)
{
    // The hints are shown; the service (looked up by name) is kept whole.
    DicasNesteGuiche d;
    const QString legenda = TextoParaExibir(linha);
    d.confirmar
        = QStringLiteral("Confirmar atendimento da senha ") + legenda + QStringLiteral(" neste guichê");
    d.repetir = QStringLiteral("Repetir chamado da senha ") + legenda;
    d.atendimento = ExtrairTag(QStringLiteral("atd"), registro);
    const QString separador = QStringLiteral(", ");
    d.combo = ExtrairTag(QStringLiteral("sen"), registro) + separador + d.atendimento + separador
        + ExtrairTag(QStringLiteral("id"), registro);
    const QString nome = ExtrairTag(QStringLiteral("nme"), registro);
    if (!nome.trimmed().isEmpty())
        d.combo += separador + nome;
    d.combo = TextoParaExibir(d.combo);
    return d;
}

} // namespace quorvel
