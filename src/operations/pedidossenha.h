#pragma once

#include "link/identificacaoguiche.h"
#include "operations/chamadaescolhida.h"
#include "operations/senhaescolhida.h"
#include "operations/transporte.h"

#include <QStringList>

namespace quorvel {

// The requests of the operations on calls and waiting tickets: the TCP
// command and, for those that have one, the HTTP form. `id` is the desk as
// stored (plain guiche_id); `naoExibir` is nao_exibir_numero_guiche, which
// only the HTTP calls and repeats write as "-" + desk.

// The five ways of calling a chosen waiting ticket.
enum class FormaChamadaSenha {
    Chamar, // popup "Chamar senha": rem 3, HTTP form with sen and rem
    Direto, // double click on the waiting list: rem 3, HTTP form with rtd
    SemRetirarFila, // rem 0, TCP only
    RetirarOutrasFilas, // rem 2, TCP only
    Especial, // rem 3 with the chosen other queues in rtd, TCP only
};
// `rtd` is used by Especial only (the others write the service's name).
PedidoServidor PedidoChamarSenha(FormaChamadaSenha forma, const IdentificacaoGuiche &id, bool naoExibir,
    const SenhaEscolhida &senha, const QString &rtd = {});

// "rep" of the service named `atd`.
PedidoServidor PedidoRepetir(const IdentificacaoGuiche &id, bool naoExibir, const QString &atd);
// "rep" of a desk call.
PedidoServidor PedidoRepetirChamada(const IdentificacaoGuiche &id, bool naoExibir, const ChamadaEscolhida &c);
// "rst" of one service (by name) with the number typed, TCP only.
PedidoServidor PedidoReiniciarContador(const IdentificacaoGuiche &id, const QString &atd, const QString &sen);
// "rst" of several services (by code), TCP only.
PedidoServidor PedidoReiniciarContadores(const IdentificacaoGuiche &id, const QStringList &codigos);
// "aus" of a desk call; its HTTP form carries the plain desk.
PedidoServidor PedidoAusente(const IdentificacaoGuiche &id, const ChamadaEscolhida &c);
// "alt" of a waiting ticket to service `codigo`=`descricao`, TCP only.
PedidoServidor PedidoAlterarAtendimento(
    const IdentificacaoGuiche &id, const SenhaEscolhida &s, const QString &codigo, const QString &descricao);
// "DEL" and "ASC" frames, TCP only.
PedidoServidor PedidoExcluirSenha(const IdentificacaoGuiche &id, const SenhaEscolhida &s);
PedidoServidor PedidoAssociarNome(
    const IdentificacaoGuiche &id, const SenhaEscolhida &s, const QString &nome);
// "enc" of a desk call (confirmation code `con`, empty when not confirmed) to
// the services `codigos`, with the name `nome`; its HTTP form carries the
// plain desk and the codes as "atd".
PedidoServidor PedidoEncaminhar(const IdentificacaoGuiche &id, const ChamadaEscolhida &c, const QString &con,
    const QString &nome, bool mul, const QStringList &codigos);

} // namespace quorvel
