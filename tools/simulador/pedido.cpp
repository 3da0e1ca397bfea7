#include "pedido.h"

#include "link/codec.h"
#include "link/elementos.h"

namespace quorvel::simulador {

bool Pedido::tem(const QString &nome) const
{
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
    const QString corpo
        = comando.contains(QLatin1String("<cmd>")) ? ExtrairTag(QStringLiteral("cmd"), comando) : comando;
    Pedido p;
    p.des = ExtrairTag(QStringLiteral("des"), corpo);
    // Elements that repeat: every value, in order.
    for (const QString &nome : { QStringLiteral("atd"), QStringLiteral("cod_atd") }) {
        for (const QString &v : ExtrairElementosRemovendo(nome, corpo))
            p.acrescentar(nome, v);
    }
    static const QStringList simples = { QStringLiteral("sen"), QStringLiteral("ope"),
        QStringLiteral("txt_gch"), QStringLiteral("gch"), QStringLiteral("id"), QStringLiteral("nme"),
        QStringLiteral("rem"), QStringLiteral("rtd"), QStringLiteral("con"), QStringLiteral("clas"),
        QStringLiteral("mul"), QStringLiteral("prn"), QStringLiteral("let_txt") };
    for (const QString &nome : simples) {
        if (corpo.contains(QLatin1Char('<') + nome + QLatin1Char('>')))
            p.acrescentar(nome, ExtrairTag(nome, corpo));
    }
    return p;
}

Pedido PedidoDeQuadro(const QString &quadro, QString *erro)
{
    Pedido p;
    const QString codigo = ExtrairCampo(quadro, 2, QLatin1Char(';'));
    const qsizetype separadores = quadro.count(QLatin1Char(';'));
    // Separators each code needs: ATD 3, CST 3, DEL and ASC 7.
    const qsizetype necessarios = (codigo == QLatin1String("DEL") || codigo == QLatin1String("ASC")) ? 7 : 3;
    if (separadores < necessarios) {
        if (erro)
            *erro = QStringLiteral("quadro %1 incompleto").arg(codigo);
        return p;
    }
    p.des = codigo;
    p.acrescentar(QStringLiteral("gch"), ExtrairCampo(quadro, 3, QLatin1Char(';')));
    if (necessarios == 7) {
        p.acrescentar(QStringLiteral("sen"), ExtrairCampo(quadro, 4, QLatin1Char(';')));
        p.acrescentar(QStringLiteral("cod_atd"), ExtrairCampo(quadro, 5, QLatin1Char(';')));
        p.acrescentar(QStringLiteral("id"), ExtrairCampo(quadro, 6, QLatin1Char(';')));
        p.acrescentar(QStringLiteral("nme"), ExtrairCampo(quadro, 7, QLatin1Char(';')));
        p.acrescentar(QStringLiteral("ope"), ExtrairTag(QStringLiteral("ope"), quadro));
    }
    return p;
}

Pedido PedidoDeConsulta(const QList<QPair<QString, QString>> &parametros)
{
    Pedido p;
    for (const auto &par : parametros) {
        QString nome = par.first;
        if (nome == QLatin1String("acao")) {
            if (p.des.isEmpty())
                p.des = par.second;
            continue;
        }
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
