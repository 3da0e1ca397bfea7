#pragma once

#include "link/identificacaoguiche.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace quorvel {

// Every command the client sends, one function per form, so that no
// operation writes protocol text by hand. Values go in as they are: nothing
// is trimmed or escaped here. Text the operator types is checked first with
// ConferirTextoDigitado (conferenciatexto.h).
//
// `id` carries ope, gch and txt_gch; each form writes only the ones it has.
// Where a call writes the desk marked, pass id.marcada(nao_exibir_numero_guiche).
// `idSenha` is the server's identity of one ticket (element "id").

// ---- "prx": call a ticket -------------------------------------------------

// Typed number: sen, ope, txt_gch, gch, atd.
QString ComandoChamarNumero(const IdentificacaoGuiche &id, const QString &sen, const QString &atd);
// Next ticket of one service: ope, txt_gch, gch, atd.
QString ComandoChamarProxima(const IdentificacaoGuiche &id, const QString &atd);
// Next ticket of several services at once: ope, txt_gch, gch, one atd per service.
QString ComandoChamarProximaAtendimentos(const IdentificacaoGuiche &id, const QStringList &atds);

// Value of "rem" when calling a chosen ticket.
enum class Retirada {
    SemRetirar = 0, // leave it in its queue
    RetirarOutrasFilas = 2, // take it out of the other queues
    EstaSenha = 3, // this very ticket, with rtd
};
// Chosen ticket: "<sen></sen>", rem, ope, txt_gch, gch, atd, id, and for
// rem 3 also rtd (written even when empty).
QString ComandoChamarSenha(const IdentificacaoGuiche &id, Retirada rem, const QString &atd,
    const QString &idSenha, const QString &rtd = {});
// Button box: ope, gch, atd.
QString ComandoChamarProximaBotoeira(const IdentificacaoGuiche &id, const QString &atd);

// ---- "rep": repeat a call ---------------------------------------------------

// ope, gch, txt_gch, atd.
QString ComandoRepetir(const IdentificacaoGuiche &id, const QString &atd);
// A ticket called at this desk: ope, gch, txt_gch, id, atd.
QString ComandoRepetirSenha(const IdentificacaoGuiche &id, const QString &idSenha, const QString &atd);
// Button box: ope, gch, atd.
QString ComandoRepetirBotoeira(const IdentificacaoGuiche &id, const QString &atd);

// ---- "rst": reset ticket counters -------------------------------------------

// One service: ope, gch, atd, sen.
QString ComandoReiniciarContador(const IdentificacaoGuiche &id, const QString &atd, const QString &sen);
// All services: ope, gch, one atd per service, "<sen></sen>".
QString ComandoReiniciarContadores(const IdentificacaoGuiche &id, const QStringList &atds);
// Button box: ope, gch, atd.
QString ComandoReiniciarContadorBotoeira(const IdentificacaoGuiche &id, const QString &atd);

// ---- tickets ------------------------------------------------------------------

// "aus": ope, gch, sen, id, cod_atd, atd.
QString ComandoAusente(const IdentificacaoGuiche &id, const QString &sen, const QString &idSenha,
    const QString &cod_atd, const QString &atd);
// "alt": ope, gch, sen, id, cod_atd, atd.
QString ComandoAlterarAtendimento(const IdentificacaoGuiche &id, const QString &sen, const QString &idSenha,
    const QString &cod_atd, const QString &atd);
// "con": sen, ope, gch, atd, cod_atd, nme, id, clas (decimal), con.
QString ComandoConfirmar(const IdentificacaoGuiche &id, const QString &sen, const QString &atd,
    const QString &cod_atd, const QString &nme, const QString &idSenha, int clas, const QString &con);
// "enc": sen, ope, gch, nme, id, con, "<mul>1</mul>" when mul, one cod_atd per target.
QString ComandoEncaminhar(const IdentificacaoGuiche &id, const QString &sen, const QString &nme,
    const QString &idSenha, const QString &con, bool mul, const QStringList &cod_atds);

// ---- "imp": printing at the server ------------------------------------------------

// Service fields of a print: one atd per code, in order, then "<mul>1</mul>"
// when mul.
QString CamposServicoImpressao(const QStringList &codigos, bool mul);
// Service fields as a print receives them: a text holding neither "<atd>"
// nor "</atd>" is one bare service code and gets its atd tags.
QString CamposServicoDeTexto(const QString &servicos);
// Print a ticket: ope, gch, sen, nme, the service fields as given, prn (decimal).
QString ComandoImprimirSenha(const IdentificacaoGuiche &id, const QString &sen, const QString &nme,
    const QString &camposServico, int prn);
// One name of an imported list: ope, gch, atd, nme.
QString ComandoImportarNome(const IdentificacaoGuiche &id, const QString &atd, const QString &nme);
// A whole list (service, name), one command per pair, back to back for one write.
QString ComandosImportarNomes(
    const IdentificacaoGuiche &id, const QList<std::pair<QString, QString>> &atdNomes);
// Button box: ope, gch, atd, prn (decimal).
QString ComandoImprimirBotoeira(const IdentificacaoGuiche &id, const QString &atd, int prn);

// ---- server administration ------------------------------------------------------

// "blq" / "dbq": ope, gch, one atd per selected service.
QString ComandoBloquearImpressao(const IdentificacaoGuiche &id, const QStringList &atds);
QString ComandoDesbloquearImpressao(const IdentificacaoGuiche &id, const QStringList &atds);
// "let": ope, gch, let_txt (may be empty).
QString ComandoLetreiro(const IdentificacaoGuiche &id, const QString &texto);
// ope, gch only: "res", "off", "vlce", "vlcp", "vid", "prg".
QString ComandoReiniciarServidor(const IdentificacaoGuiche &id);
QString ComandoDesligarServidor(const IdentificacaoGuiche &id);
QString ComandoExecutarVlc(const IdentificacaoGuiche &id);
QString ComandoPararVlc(const IdentificacaoGuiche &id);
QString ComandoPausarVideo(const IdentificacaoGuiche &id);
QString ComandoPararPrograma(const IdentificacaoGuiche &id);

// ---- delimited frames -------------------------------------------------------------

// "QV@CMD;ATD;desk;%FDM%": this desk's service list.
QString ComandoPedirAtendimentos(const QString &guiche_id);
// "QV@CMD;CST;desk;": the last number called (no terminator).
QString ComandoConsultarUltimaSenha(const QString &guiche_id);
// "QV@CMD;DEL;desk;sen;cod_atd;id;nme;<ope>O</ope>%FDM%": delete a waiting ticket.
QString ComandoExcluirSenha(const QString &guiche_id, const QString &sen, const QString &cod_atd,
    const QString &idSenha, const QString &nme, const QString &ope);
// "QV@CMD;ASC;desk;sen;cod_atd;id;name;<ope>O</ope>%FDM%": associate a name.
QString ComandoAssociarNome(const QString &guiche_id, const QString &sen, const QString &cod_atd,
    const QString &idSenha, const QString &nome, const QString &ope);

} // namespace quorvel
