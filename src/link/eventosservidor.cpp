/*
 * Takes the server's announcement apart: printers and version are cut out first, because they may
 * stand anywhere and would end up inside the fields, which are then read by position.
 */
#include "link/eventosservidor.h"

#include "link/codec.h"
#include "link/elementos.h"

namespace quorvel {

QStringList ExtrairImpressoras(QString &texto)
{
    QStringList impressoras;
    // texto is both source and remainder; the callee writes the remainder only once its reading is
    // finished.
    for (const QString &prn : ExtrairElementosRemovendo(QStringLiteral("prn"), texto, &texto))
        if (!prn.trimmed().isEmpty())
            impressoras << prn;
    return impressoras;
}

ListaAtendimentosServidor LerQuadroAtendimentos(QString texto, int maximo)
{
    ListaAtendimentosServidor lista;
    lista.impressoras = ExtrairImpressoras(texto);
    lista.versao = ExtrairTag(QStringLiteral("ver"), texto);
    texto.remove(QLatin1String("<ver>") + lista.versao + QLatin1String("</ver>"));
    lista.hashSenha = ExtrairCampo(texto, 2, QLatin1Char(';'));

    // Fields by "|", split once; numbers past the end give the last field.
    const QStringList campos = texto.split(QLatin1Char('|'));
    const auto campo
        = [&campos](qsizetype n) { return n >= 1 && n <= campos.size() ? campos.at(n - 1) : campos.last(); };
    lista.guiche = campo(2);
    const int quantidade = qMin(InteiroOuPadrao(campo(3), 0), maximo);
    // With "x|7|3|a|b" and maximo at least 3, the services are a, b, b.
    for (int i = 1; i <= quantidade; ++i)
        lista.atendimentos << campo(3 + i);
    return lista;
}

} // namespace quorvel
