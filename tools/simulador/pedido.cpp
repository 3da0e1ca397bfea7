/*
 * Turns the three forms of a request (tagged command, delimited frame, query parameters) into one
 * Pedido: the action in des and a list of name and value pairs. Frame positions and some query
 * names are mapped to the tag names, so later code can look fields up the same way whatever the
 * form. Names may repeat in the list, and lookups compare them in exact letter case.
 */
#include "pedido.h"

#include "leitortags.h"

namespace quorvel::simulador {

bool Pedido::tem(const QString &nome) const
{
    // True for a field that is present but empty, which valor alone cannot tell from a missing
    // one.
    for (const auto &c : campos) {
        if (c.first == nome)
            return true;
    }
    return false;
}

QString Pedido::valor(const QString &nome) const
{
    for (const auto &c : campos) {
        if (c.first == nome)
            return c.second;
    }
    return {};
}

QStringList Pedido::valores(const QString &nome) const
{
    QStringList v;
    for (const auto &c : campos) {
        if (c.first == nome)
            v << c.second;
    }
    return v;
}

Pedido PedidoDeComando(const QString &comando)
{
    // Text without the opening tag is taken as the body itself. With an opening but no closing tag
    // the body is empty, and so is des.
    const QString corpo = comando.contains(QLatin1String("<cmd>"))
        ? ValorDoElemento(comando, QStringLiteral("cmd"))
        : comando;
    Pedido p;
    p.des = ValorDoElemento(corpo, QStringLiteral("des"));
    // Elements that repeat: every value, in order.
    for (const QString &nome : { QStringLiteral("atd"), QStringLiteral("cod_atd") }) {
        // All atd values are added before the first cod_atd, so order is kept within each name but
        // not between the two.
        for (const QString &v : ValoresDoElemento(corpo, nome))
            p.acrescentar(nome, v);
    }
    static const QStringList simples = { QStringLiteral("sen"), QStringLiteral("ope"),
        QStringLiteral("txt_gch"), QStringLiteral("gch"), QStringLiteral("id"), QStringLiteral("nme"),
        QStringLiteral("rem"), QStringLiteral("rtd"), QStringLiteral("con"), QStringLiteral("clas"),
        QStringLiteral("mul"), QStringLiteral("prn"), QStringLiteral("let_txt") };
    // Present even when empty ("<txt_gch></txt_gch>" clears the label), so
    // taken only when the element is there and closed.
    for (const QString &nome : simples) {
        const QStringList valores = ValoresDoElemento(corpo, nome);
        if (!valores.isEmpty())
            p.acrescentar(nome, valores.first());
    }
    return p;
}

Pedido PedidoDeQuadro(const QString &quadro, QString *erro)
{
    Pedido p;
    const QString codigo = CampoDoQuadro(quadro, 2);
    const qsizetype separadores = quadro.count(QLatin1Char(';'));
    // Separators each code needs: ATD 3, CST 3, DEL and ASC 7.
    const qsizetype necessarios = (codigo == QLatin1String("DEL") || codigo == QLatin1String("ASC")) ? 7 : 3;
    // Counting separators proves that the last field read is closed: "QV@CMD;DEL;3;G001;1;7;Ana;"
    // has exactly 7. On failure des stays empty and no field is added.
    if (separadores < necessarios) {
        if (erro)
            *erro = QStringLiteral("quadro %1 incompleto").arg(codigo);
        return p;
    }
    p.des = codigo;
    p.acrescentar(QStringLiteral("gch"), CampoDoQuadro(quadro, 3));
    if (necessarios == 7) {
        p.acrescentar(QStringLiteral("sen"), CampoDoQuadro(quadro, 4));
        p.acrescentar(QStringLiteral("cod_atd"), CampoDoQuadro(quadro, 5));
        p.acrescentar(QStringLiteral("id"), CampoDoQuadro(quadro, 6));
        p.acrescentar(QStringLiteral("nme"), CampoDoQuadro(quadro, 7));
        // Not a numbered field but an element found anywhere in the frame; it is added with an
        // empty value when absent.
        p.acrescentar(QStringLiteral("ope"), ValorDoElemento(quadro, QStringLiteral("ope")));
    }
    return p;
}

Pedido PedidoDeConsulta(const QList<QPair<QString, QString>> &parametros)
{
    Pedido p;
    for (const auto &par : parametros) {
        QString nome = par.first;
        if (nome == QLatin1String("acao")) {
            // The first non-empty acao wins; later ones are skipped and never become fields.
            if (p.des.isEmpty())
                p.des = par.second;
            continue;
        }
        // For example, guiche=3 is stored as gch with value 3; names not listed here pass
        // unchanged.
        if (nome == QLatin1String("guiche"))
            nome = QStringLiteral("gch");
        else if (nome == QLatin1String("txtgch"))
            nome = QStringLiteral("txt_gch");
        else if (nome == QLatin1String("cdc"))
            nome = QStringLiteral("con");
        p.acrescentar(nome, par.second);
    }
    return p;
}

} // namespace quorvel::simulador
