/*
 * Merges the dialog's service selection into the desk's list and checks the edited texts, without
 * storing anything.
 */
#include "app/edicaoconfiguracao.h"

#include "link/conferenciatexto.h"
#include "link/identificacaoguiche.h"
#include "state/arquivoconfiguracao.h"

namespace quorvel {

QStringList MesclarAtendimentos(
    const QStringList &guiche, const QStringList &dialogo, const QStringList &selecionados)
{
    // A filled desk list never becomes empty here: without a selection it is returned as it was.
    if (dialogo.isEmpty() || selecionados.isEmpty())
        return guiche;
    QStringList resultado;
    for (const QString &nome : guiche)
        if (selecionados.contains(nome))
            resultado << nome;
    // Desk A, B, C with D, C, A selected gives A, C above and then A, C, D.
    for (const QString &nome : selecionados)
        if (!resultado.contains(nome))
            resultado << nome;
    return resultado;
}

QString ConferirEdicao(const EdicaoConfiguracao &edicao, const QString &usuario)
{
    const TConfiguracao &v = edicao.valores;
    const QString operador = ArquivoConfiguracao::ResolverNomeOperador(v.operador_nome, usuario);
    const ConferenciaTexto conferencia = ConferirIdentificacao({ operador, v.guiche_id, v.txt_guiche });
    // The line reads ": Texto inválido …"; the dialog shows it without the ": ".
    return conferencia ? QString() : conferencia.mensagem.mid(2);
}

} // namespace quorvel
