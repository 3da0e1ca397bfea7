#pragma once

#include <QString>
#include <QStringList>

namespace quorvel::simulador {

// The server's own reading of what a desk sends: the elements of a tagged
// command ("<gch>3</gch>") and the fields of a delimited frame
// ("QV@CMD;DEL;3;..."). It reads well-formed messages only: a name matches
// in its exact letter case, a value runs up to the first closing text after
// it, and nothing is ever searched twice.

// Value of the first element `nome` of `texto`: what lies between "<nome>"
// and the first "</nome>" after it. Empty when there is no such element or
// when it is never closed.
QString ValorDoElemento(const QString &texto, const QString &nome);

// Values of every element `nome` of `texto`, in order, empty values and
// repeated ones included. An element that is never closed ends the list.
QStringList ValoresDoElemento(const QString &texto, const QString &nome);

// Field `n` of a delimited frame, counted from 1, fields separated by ';'.
// Empty when the frame has fewer fields, and for n < 1.
QString CampoDoQuadro(const QString &quadro, int n);

} // namespace quorvel::simulador
