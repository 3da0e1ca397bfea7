#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// A "chm" command: the server called ticket `sen` to desk `gch`.
struct ChamadaAnunciada {
    QString sen;
    QString atd;
    QString cod_atd;
    QString id;
    QString nme;
    QString gch;
    QString txt_gch;
};

// What the server announces about itself and this desk when the link opens:
// the "QV@ATO" frame over TCP (and the connect reply over HTTP).
struct ListaAtendimentosServidor {
    QStringList impressoras; // the non-blank "<prn>" values, in order
    QString versao; // "<ver>"
    QString hashSenha; // the administrator password digest; blank when none was sent
    QString guiche; // the desk the list is meant for
    QStringList atendimentos; // one "codigo=nome" text per service
};

// The non-blank "<prn>" values of `texto`, in order; every "<prn>" element
// (letter case ignored) is removed from `texto`.
QStringList ExtrairImpressoras(QString &texto);

// Reads a "QV@ATO" frame: "<prn>" elements and "<ver>" may stand anywhere;
// then field 2 by ";" is the digest and, by "|", field 2 the desk, field 3
// the count and the fields after it the services (numbers past the end give
// the last field). The count is cut at `maximo`.
ListaAtendimentosServidor LerQuadroAtendimentos(QString texto, int maximo);

} // namespace quorvel
