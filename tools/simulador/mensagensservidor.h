#pragma once

#include <QString>
#include <QStringList>

namespace quorvel::simulador {

// The texts the simulated server writes, in the forms the client reads.

// Call announcement: "<cmd><des>chm</des><sen>..</sen><gch>..</gch><atd>..</atd>
// <cod_atd>..</cod_atd><id>..</id><nme>..</nme><txt_gch>..</txt_gch></cmd>".
QString MontarChamada(const QString &sen, const QString &gch, const QString &atd, const QString &codAtd,
    const QString &id, const QString &nme, const QString &txtGch);

// Queue notice ("FILA LIMPA" or "FORA DE FAIXA"): "<cmd><des>FILA LIMPA</des>
// <atd>..</atd><gch>..</gch></cmd>".
QString MontarAvisoFila(const QString &des, const QString &atd, const QString &gch);

// Free text for one desk (or every desk when gch is empty).
QString MontarMensagem(const QString &gch, const QString &texto);

// Service list frame: "QV@ATO;DIGEST;|DESK|N|cod=nome|...|<prn>..</prn>...<ver>..</ver>".
QString MontarQuadroAto(const QString &hash, const QString &guiche, const QStringList &servicos,
    const QStringList &impressoras, const QString &versao);

// The rows of a waiting list as comma-separated text: an entry holding a
// space, a comma or a double quote goes in double quotes, its own double
// quotes doubled.
QString TextoSeparadoPorVirgulas(const QStringList &entradas);

// "<espera><l>rows</l></espera>".
QString MontarEspera(const QStringList &linhas);

// "<espera><a>place</a></espera>": a file path or an http:// URL.
QString MontarEsperaEmLugar(const QString &lugar);

// Splits `texto` into "<m><b>1</b><c>..</c><f>0</f></m>" chunks of at most
// `tamanho` characters of text each (never cutting a surrogate pair); the
// first has b 1, the last f 1. One chunk when the text fits.
QStringList DividirEmBlocos(const QString &texto, int tamanho);

} // namespace quorvel::simulador
