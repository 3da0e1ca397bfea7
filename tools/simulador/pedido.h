#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorvel::simulador {

// One request to the server, whatever way it came: a tagged command, a
// delimited frame or an HTTP query. Field names are those of the tagged
// commands (gch, txt_gch, atd, cod_atd, sen, id, nme, rem, rtd, con, clas,
// mul, prn, ope, let_txt).
struct Pedido {
    QString des;
    QList<QPair<QString, QString>> campos;

    bool tem(const QString &nome) const;
    QString valor(const QString &nome) const; // the first value, or empty
    QStringList valores(const QString &nome) const; // every value, in order
    void acrescentar(const QString &nome, const QString &valor) { campos.append({ nome, valor }); }
};

// The request of a tagged command ("<cmd>" ... "</cmd>", or its body).
Pedido PedidoDeComando(const QString &comando);

// The request of a delimited frame "QV@CMD;CODE;DESK;...". A frame with
// fewer fields than its code needs gives an empty `des` and the reason in
// `erro`.
Pedido PedidoDeQuadro(const QString &quadro, QString *erro);

// The request of an HTTP query on /quorvel: the parameter names guiche,
// txtgch and cdc become gch, txt_gch and con; `acao` becomes des.
Pedido PedidoDeConsulta(const QList<QPair<QString, QString>> &parametros);

} // namespace quorvel::simulador
