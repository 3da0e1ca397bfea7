/*
 * Turns the values of an operation into the exact text of one protocol command, or of several back
 * to back for an imported list. Tagged commands are chained on a ComandoTag, mostly from the
 * shared starts OpeGch and OpeTxtGch; the ones that begin with "QV@CMD" go through
 * ComandoDelimitado. The order of the chained calls is the order of the elements in the text. The
 * functions keep no state and send nothing: the caller receives a string and writes it to a
 * connection.
 */
#include "link/comandos.h"

#include "link/comandodelimitado.h"
#include "link/comandotag.h"

namespace quorvel {

namespace {

const QLatin1String Ope("ope");
const QLatin1String Gch("gch");
const QLatin1String TxtGch("txt_gch");
const QLatin1String Atd("atd");
const QLatin1String CodAtd("cod_atd");
const QLatin1String Sen("sen");
const QLatin1String Id("id");
const QLatin1String Nme("nme");

// "<cmd><des>CODE</des><ope>O</ope><gch>G</gch>": the start most commands share.
ComandoTag OpeGch(const char *codigo, const IdentificacaoGuiche &id)
{
    // The builder is returned by value, still open, so a caller can chain its own elements on the
    // temporary and end with texto().
    ComandoTag c { QLatin1String(codigo) };
    c.elemento(Ope, id.ope).elemento(Gch, id.gch);
    return c;
}

// "<ope>O</ope><txt_gch>T</txt_gch><gch>G</gch>": the order of the calls.
ComandoTag &OpeTxtGch(ComandoTag &c, const IdentificacaoGuiche &id)
{
    // Works on the caller's builder and returns the same reference, so elements can be placed both
    // before and after this group. It needs a named builder, which is why the callers declare `c`
    // first.
    return c.elemento(Ope, id.ope).elemento(TxtGch, id.txt_gch).elemento(Gch, id.gch);
}

} // namespace

QString ComandoChamarNumero(const IdentificacaoGuiche &id, const QString &sen, const QString &atd)
{
    ComandoTag c(QStringLiteral("prx"));
    // The number goes in before the shared group; that order is what separates this form from a
    // plain call of the next ticket, which has no sen at all.
    c.elemento(Sen, sen);
    return OpeTxtGch(c, id).elemento(Atd, atd).texto();
}

QString ComandoChamarProxima(const IdentificacaoGuiche &id, const QString &atd)
{
    ComandoTag c(QStringLiteral("prx"));
    return OpeTxtGch(c, id).elemento(Atd, atd).texto();
}

QString ComandoChamarProximaAtendimentos(const IdentificacaoGuiche &id, const QStringList &atds)
{
    ComandoTag c(QStringLiteral("prx"));
    // One atd is written per entry, so services "1" and "4" give two atd elements in that order;
    // an empty list gives a command without atd.
    return OpeTxtGch(c, id).elementos(Atd, atds).texto();
}

QString ComandoChamarSenha(const IdentificacaoGuiche &id, Retirada rem, const QString &atd,
    const QString &idSenha, const QString &rtd)
{
    ComandoTag c(QStringLiteral("prx"));
    // The chosen ticket is named by its id further on, so sen is written but left empty. The enum
    // goes out as its number: RetirarOutrasFilas becomes "2".
    c.elemento(Sen, {}).elemento(QLatin1String("rem"), QString::number(int(rem)));
    OpeTxtGch(c, id).elemento(Atd, atd).elemento(Id, idSenha);
    // With the other two values of `rem` the `rtd` argument is ignored and no element is written
    // for it.
    if (rem == Retirada::EstaSenha)
        c.elemento(QLatin1String("rtd"), rtd);
    return c.texto();
}

QString ComandoChamarProximaBotoeira(const IdentificacaoGuiche &id, const QString &atd)
{
    return OpeGch("prx", id).elemento(Atd, atd).texto();
}

QString ComandoRepetir(const IdentificacaoGuiche &id, const QString &atd)
{
    // Here gch comes before txt_gch, the reverse of the calls, so OpeTxtGch cannot be used.
    return OpeGch("rep", id).elemento(TxtGch, id.txt_gch).elemento(Atd, atd).texto();
}

QString ComandoRepetirSenha(const IdentificacaoGuiche &id, const QString &idSenha, const QString &atd)
{
    return OpeGch("rep", id).elemento(TxtGch, id.txt_gch).elemento(Id, idSenha).elemento(Atd, atd).texto();
}

QString ComandoRepetirBotoeira(const IdentificacaoGuiche &id, const QString &atd)
{
    return OpeGch("rep", id).elemento(Atd, atd).texto();
}

QString ComandoReiniciarContador(const IdentificacaoGuiche &id, const QString &atd, const QString &sen)
{
    return OpeGch("rst", id).elemento(Atd, atd).elemento(Sen, sen).texto();
}

QString ComandoReiniciarContadores(const IdentificacaoGuiche &id, const QStringList &atds)
{
    // The empty sen follows the whole list of services, so it appears once and not once per
    // service.
    return OpeGch("rst", id).elementos(Atd, atds).elemento(Sen, {}).texto();
}

QString ComandoReiniciarContadorBotoeira(const IdentificacaoGuiche &id, const QString &atd)
{
    return OpeGch("rst", id).elemento(Atd, atd).texto();
}

QString ComandoAusente(const IdentificacaoGuiche &id, const QString &sen, const QString &idSenha,
    const QString &cod_atd, const QString &atd)
{
    // Same elements as ComandoAlterarAtendimento; only the code differs. The parameters are all
    // strings, so swapping cod_atd and atd in a call still compiles.
    return OpeGch("aus", id)
        .elemento(Sen, sen)
        .elemento(Id, idSenha)
        .elemento(CodAtd, cod_atd)
        .elemento(Atd, atd)
        .texto();
}

QString ComandoAlterarAtendimento(const IdentificacaoGuiche &id, const QString &sen, const QString &idSenha,
    const QString &cod_atd, const QString &atd)
{
    return OpeGch("alt", id)
        .elemento(Sen, sen)
        .elemento(Id, idSenha)
        .elemento(CodAtd, cod_atd)
        .elemento(Atd, atd)
        .texto();
}

QString ComandoConfirmar(const IdentificacaoGuiche &id, const QString &sen, const QString &atd,
    const QString &cod_atd, const QString &nme, const QString &idSenha, int clas, const QString &con)
{
    // Starts with sen, so OpeGch does not fit. Mind the order of the arguments: atd comes before
    // cod_atd here, while ComandoAusente and ComandoAlterarAtendimento take cod_atd first. "con"
    // is used twice, as the command code and as the name of the last element.
    return ComandoTag(QStringLiteral("con"))
        .elemento(Sen, sen)
        .elemento(Ope, id.ope)
        .elemento(Gch, id.gch)
        .elemento(Atd, atd)
        .elemento(CodAtd, cod_atd)
        .elemento(Nme, nme)
        .elemento(Id, idSenha)
        .elemento(QLatin1String("clas"), QString::number(clas))
        .elemento(QLatin1String("con"), con)
        .texto();
}

QString ComandoEncaminhar(const IdentificacaoGuiche &id, const QString &sen, const QString &nme,
    const QString &idSenha, const QString &con, bool mul, const QStringList &cod_atds)
{
    ComandoTag c(QStringLiteral("enc"));
    c.elemento(Sen, sen)
        .elemento(Ope, id.ope)
        .elemento(Gch, id.gch)
        .elemento(Nme, nme)
        .elemento(Id, idSenha)
        .elemento(QLatin1String("con"), con);
    // When `mul` is false the element is left out altogether; it is not written as "0".
    if (mul)
        c.elemento(QLatin1String("mul"), QStringLiteral("1"));
    return c.elementos(CodAtd, cod_atds).texto();
}

QString CamposServicoImpressao(const QStringList &codigos, bool mul)
{
    QString r;
    // Codes "1" and "2" with `mul` give atd 1, atd 2 and mul 1. No codes and no `mul` give an
    // empty text.
    for (const QString &codigo : codigos)
        r += ElementoTag(Atd, codigo);
    if (mul)
        r += ElementoTag(QLatin1String("mul"), QStringLiteral("1"));
    return r;
}

QString CamposServicoDeTexto(const QString &servicos)
{
    // Either tag is enough to treat the text as already built, so the result of
    // CamposServicoImpressao with at least one code passes through unchanged and is not wrapped
    // twice. A bare "5" becomes one atd element holding 5, and an empty text becomes an empty atd.
    if (servicos.contains(QLatin1String("<atd>")) || servicos.contains(QLatin1String("</atd>")))
        return servicos;
    return ElementoTag(Atd, servicos);
}

QString ComandoImprimirSenha(const IdentificacaoGuiche &id, const QString &sen, const QString &nme,
    const QString &camposServico, int prn)
{
    // `camposServico` is inserted without any tags of its own, so a bare service code has to pass
    // through CamposServicoDeTexto first.
    return OpeGch("imp", id)
        .elemento(Sen, sen)
        .elemento(Nme, nme)
        .elementosProntos(camposServico)
        .elemento(QLatin1String("prn"), QString::number(prn))
        .texto();
}

QString ComandoImportarNome(const IdentificacaoGuiche &id, const QString &atd, const QString &nme)
{
    // Shares the code "imp" with the printing commands; what differs is the set of elements, here
    // a name with neither sen nor prn.
    return OpeGch("imp", id).elemento(Atd, atd).elemento(Nme, nme).texto();
}

QString ComandosImportarNomes(
    const IdentificacaoGuiche &id, const QList<std::pair<QString, QString>> &atdNomes)
{
    QString r;
    // Each pair yields a complete command with its own start and end, so the pieces can be joined
    // without a separator. An empty list gives an empty text, with nothing to send.
    for (const auto &[atd, nme] : atdNomes)
        r += ComandoImportarNome(id, atd, nme);
    return r;
}

QString ComandoImprimirBotoeira(const IdentificacaoGuiche &id, const QString &atd, int prn)
{
    return OpeGch("imp", id).elemento(Atd, atd).elemento(QLatin1String("prn"), QString::number(prn)).texto();
}

QString ComandoBloquearImpressao(const IdentificacaoGuiche &id, const QStringList &atds)
{
    return OpeGch("blq", id).elementos(Atd, atds).texto();
}

QString ComandoDesbloquearImpressao(const IdentificacaoGuiche &id, const QStringList &atds)
{
    return OpeGch("dbq", id).elementos(Atd, atds).texto();
}

QString ComandoLetreiro(const IdentificacaoGuiche &id, const QString &texto)
{
    return OpeGch("let", id).elemento(QLatin1String("let_txt"), texto).texto();
}

QString ComandoReiniciarServidor(const IdentificacaoGuiche &id)
{
    // This and the five functions after it carry no data beyond operator and desk; the code alone
    // selects the action.
    return OpeGch("res", id).texto();
}
QString ComandoDesligarServidor(const IdentificacaoGuiche &id)
{
    return OpeGch("off", id).texto();
}
QString ComandoExecutarVlc(const IdentificacaoGuiche &id)
{
    return OpeGch("vlce", id).texto();
}
QString ComandoPararVlc(const IdentificacaoGuiche &id)
{
    return OpeGch("vlcp", id).texto();
}
QString ComandoPausarVideo(const IdentificacaoGuiche &id)
{
    return OpeGch("vid", id).texto();
}
QString ComandoPararPrograma(const IdentificacaoGuiche &id)
{
    return OpeGch("prg", id).texto();
}

QString ComandoPedirAtendimentos(const QString &guiche_id)
{
    return ComandoDelimitado(QStringLiteral("ATD")).campo(guiche_id).comTerminador();
}

QString ComandoConsultarUltimaSenha(const QString &guiche_id)
{
    // Ends right after the desk's separator; adding the terminator used by the ATD request would
    // change the form.
    return ComandoDelimitado(QStringLiteral("CST")).campo(guiche_id).semTerminador();
}

QString ComandoExcluirSenha(const QString &guiche_id, const QString &sen, const QString &cod_atd,
    const QString &idSenha, const QString &nme, const QString &ope)
{
    // These fields have no names and are told apart by position alone, so an empty value must
    // still be passed to campo(). Desk 3, number 12, cod_atd 5, id 77 and no name give
    // "QV@CMD;DEL;3;12;5;77;;" before the operator element.
    return ComandoDelimitado(QStringLiteral("DEL"))
        .campo(guiche_id)
        .campo(sen)
        .campo(cod_atd)
        .campo(idSenha)
        .campo(nme)
        .comOperador(ope);
}

QString ComandoAssociarNome(const QString &guiche_id, const QString &sen, const QString &cod_atd,
    const QString &idSenha, const QString &nome, const QString &ope)
{
    // Same positions as ComandoExcluirSenha, with the name to associate in the fifth field.
    return ComandoDelimitado(QStringLiteral("ASC"))
        .campo(guiche_id)
        .campo(sen)
        .campo(cod_atd)
        .campo(idSenha)
        .campo(nome)
        .comOperador(ope);
}

} // namespace quorvel
