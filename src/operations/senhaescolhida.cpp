/*
 * Splits a row of the waiting list into a ticket that stays unchanged when the list does, and
 * builds its caption for the special call.
 */
#include "operations/senhaescolhida.h"

#include "link/codec.h"
#include "link/senhaespera.h"
#include "state/estadoservidor.h"
#include "state/listaespera.h"

namespace quorvel {

SenhaEscolhida SenhaEscolhida::Ler(const QString &entrada, const EstadoServidor &servidor)
{
    const QLatin1Char barra('|');
    SenhaEscolhida s;
    s.entrada = entrada;
    s.sen = ExtrairCampo(entrada, 1, barra);
    s.codigo = ExtrairCampo(entrada, 2, barra);
    // Looked up by codigo, so field 2 has to be read first.
    s.descricao = servidor.DescricaoAtendimento(s.codigo);
    s.id = ExtrairCampo(entrada, 3, barra);
    s.nome = CampoSenhaEspera(entrada, 4);
    s.campo7 = CampoSenhaEspera(entrada, 7);
    return s;
}

std::optional<SenhaEscolhida> SenhaEscolhida::Selecionada(
    const ListaEspera &espera, const EstadoServidor &servidor)
{
    const int linha = espera.SenhaSelecionada();
    // The selection may be absent or lie past the rows now shown, and at() requires a valid index.
    if (linha < 0 || linha >= espera.SenhasExibidas().size())
        return std::nullopt;
    return Ler(espera.SenhasExibidas().at(linha), servidor);
}

QString SenhaEscolhida::legendaEspecial(bool comNome) const
{
    // With sen "A12", codigo "B" and a campo7 of spaces, the caption is "A12 - B".
    const QString rotulo = comNome && !campo7.trimmed().isEmpty() ? campo7 : sen;
    return rotulo + QLatin1String(" - ") + codigo;
}

} // namespace quorvel
