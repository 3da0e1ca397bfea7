/*
 * Translates the operations on calls and waiting tickets into PedidoServidor values, without
 * sending anything or keeping any state. Each function starts from the TCP command and, where an
 * HTTP form exists, adds the action name and its fields to the same request. A request left
 * without an action name is one that has only the TCP form.
 */
#include "operations/pedidossenha.h"

#include "link/comandos.h"

namespace quorvel {

namespace {

// The common start of the requests here: just the command is set, and the remaining members keep
// their defaults.
PedidoServidor Tcp(const QString &comando)
{
    PedidoServidor p;
    p.comando = comando;
    return p;
}

} // namespace

PedidoServidor PedidoChamarSenha(FormaChamadaSenha forma, const IdentificacaoGuiche &id, bool naoExibir,
    const SenhaEscolhida &s, const QString &rtd)
{
    // Only the HTTP fields use the marked desk: desk "5" becomes "-5" when the number is not to be
    // shown. The TCP commands receive `id` with the desk as stored.
    const QString marcado = GuicheMarcado(id.gch, naoExibir);
    switch (forma) {
    case FormaChamadaSenha::Chamar: {
        PedidoServidor p = Tcp(ComandoChamarSenha(id, Retirada::EstaSenha, s.descricao, s.id, s.descricao));
        p.acaoHttp = QStringLiteral("prx");
        p.http(QStringLiteral("atd"), s.codigo)
            .http(QStringLiteral("guiche"), marcado)
            .http(QStringLiteral("sen"), s.sen)
            .http(QStringLiteral("id"), s.id)
            .http(QStringLiteral("rem"), QStringLiteral("3"))
            .http(QStringLiteral("txtgch"), id.txt_gch)
            .http(QStringLiteral("ope"), id.ope);
        return p;
    }
    // Same TCP command as Chamar; the two differ only in their HTTP fields. This one sends the
    // service's name as "rtd" and leaves out "sen" and "ope".
    case FormaChamadaSenha::Direto: {
        PedidoServidor p = Tcp(ComandoChamarSenha(id, Retirada::EstaSenha, s.descricao, s.id, s.descricao));
        p.acaoHttp = QStringLiteral("prx");
        p.http(QStringLiteral("atd"), s.codigo)
            .http(QStringLiteral("guiche"), marcado)
            .http(QStringLiteral("txtgch"), id.txt_gch)
            .http(QStringLiteral("rtd"), s.descricao)
            .http(QStringLiteral("id"), s.id)
            .http(QStringLiteral("rem"), QStringLiteral("3"));
        return p;
    }
    case FormaChamadaSenha::SemRetirarFila:
        return Tcp(ComandoChamarSenha(id, Retirada::SemRetirar, s.descricao, s.id));
    case FormaChamadaSenha::RetirarOutrasFilas:
        return Tcp(ComandoChamarSenha(id, Retirada::RetirarOutrasFilas, s.descricao, s.id));
    // The one form in which the caller's `rtd` reaches the command, in the place where Chamar and
    // Direto pass the service's name.
    case FormaChamadaSenha::Especial:
        return Tcp(ComandoChamarSenha(id, Retirada::EstaSenha, s.descricao, s.id, rtd));
    }
    // Reached only by a value that is not one of the enumerators. With no default case, compilers
    // can warn when a new enumerator is not handled above.
    return {};
}

PedidoServidor PedidoRepetir(const IdentificacaoGuiche &id, bool naoExibir, const QString &atd)
{
    PedidoServidor p = Tcp(ComandoRepetir(id, atd));
    p.acaoHttp = QStringLiteral("rep");
    p.http(QStringLiteral("atd"), atd)
        .http(QStringLiteral("guiche"), GuicheMarcado(id.gch, naoExibir))
        .http(QStringLiteral("txtgch"), id.txt_gch)
        .http(QStringLiteral("ope"), id.ope);
    return p;
}

// Unlike PedidoRepetir, this aims at one particular call through its id. The TCP command takes the
// service's name and the HTTP form its code.
PedidoServidor PedidoRepetirChamada(const IdentificacaoGuiche &id, bool naoExibir, const ChamadaEscolhida &c)
{
    PedidoServidor p = Tcp(ComandoRepetirSenha(id, c.id, c.atd));
    p.acaoHttp = QStringLiteral("rep");
    p.http(QStringLiteral("atd"), c.cod_atd)
        .http(QStringLiteral("guiche"), GuicheMarcado(id.gch, naoExibir))
        .http(QStringLiteral("txtgch"), id.txt_gch)
        .http(QStringLiteral("ope"), id.ope)
        .http(QStringLiteral("id"), c.id);
    return p;
}

PedidoServidor PedidoReiniciarContador(const IdentificacaoGuiche &id, const QString &atd, const QString &sen)
{
    return Tcp(ComandoReiniciarContador(id, atd, sen));
}

PedidoServidor PedidoReiniciarContadores(const IdentificacaoGuiche &id, const QStringList &codigos)
{
    return Tcp(ComandoReiniciarContadores(id, codigos));
}

PedidoServidor PedidoAusente(const IdentificacaoGuiche &id, const ChamadaEscolhida &c)
{
    // The code goes before the name here. Both are strings, so exchanging them would compile and
    // send the wrong values.
    PedidoServidor p = Tcp(ComandoAusente(id, c.sen, c.id, c.cod_atd, c.atd));
    p.acaoHttp = QStringLiteral("aus");
    p.http(QStringLiteral("atd"), c.cod_atd)
        .http(QStringLiteral("guiche"), id.gch)
        .http(QStringLiteral("txtgch"), id.txt_gch)
        .http(QStringLiteral("ope"), id.ope)
        .http(QStringLiteral("id"), c.id)
        .http(QStringLiteral("sen"), c.sen);
    return p;
}

PedidoServidor PedidoAlterarAtendimento(
    const IdentificacaoGuiche &id, const SenhaEscolhida &s, const QString &codigo, const QString &descricao)
{
    return Tcp(ComandoAlterarAtendimento(id, s.sen, s.id, codigo, descricao));
}

// Passes the desk and operator separately instead of the whole `id`. PedidoAssociarNome uses the
// same argument order, but with the new name where this one sends the ticket's current name.
PedidoServidor PedidoExcluirSenha(const IdentificacaoGuiche &id, const SenhaEscolhida &s)
{
    return Tcp(ComandoExcluirSenha(id.gch, s.sen, s.codigo, s.id, s.nome, id.ope));
}

PedidoServidor PedidoAssociarNome(const IdentificacaoGuiche &id, const SenhaEscolhida &s, const QString &nome)
{
    return Tcp(ComandoAssociarNome(id.gch, s.sen, s.codigo, s.id, nome, id.ope));
}

PedidoServidor PedidoEncaminhar(const IdentificacaoGuiche &id, const ChamadaEscolhida &c, const QString &con,
    const QString &nome, bool mul, const QStringList &codigos)
{
    PedidoServidor p = Tcp(ComandoEncaminhar(id, c.sen, nome, c.id, con, mul, codigos));
    p.acaoHttp = QStringLiteral("enc");
    // One "atd" field per service, in the given order: codes "2" and "5" give atd=2 and then
    // atd=5. An empty list adds none.
    for (const QString &codigo : codigos)
        p.http(QStringLiteral("atd"), codigo);
    // "mul" is written as "0" too instead of being left out, and "cdc" is sent even when the
    // confirmation code is empty.
    p.http(QStringLiteral("guiche"), id.gch)
        .http(QStringLiteral("txtgch"), id.txt_gch)
        .http(QStringLiteral("ope"), id.ope)
        .http(QStringLiteral("nme"), nome)
        .http(QStringLiteral("mul"), mul ? QStringLiteral("1") : QStringLiteral("0"))
        .http(QStringLiteral("id"), c.id)
        .http(QStringLiteral("cdc"), con)
        .http(QStringLiteral("sen"), c.sen);
    return p;
}

} // namespace quorvel
