#include "ports/tocarsom.h"

#include "ports/processos.h"

#include <QFileInfo>

namespace quorvel {

namespace {

// `arquivo` itself when it exists, else the file of that bare name in
// `pastaSons`; empty when there is none.
QString arquivoSom(const QString &arquivo, const QString &pastaSons)
{
    if (arquivo.isEmpty())
        return {};
    if (QFileInfo(arquivo).isFile())
        return arquivo;
    if (pastaSons.isEmpty() || arquivo.contains(QLatin1Char('/')))
        return {};
    const QString padrao = pastaSons + arquivo;
    return QFileInfo(padrao).isFile() ? padrao : QString();
}

} // namespace

bool TocarSom(Processos &processos, const QString &tocador, const QString &arquivo, const QString &pastaSons)
{
    const QString som = arquivoSom(arquivo, pastaSons);
    if (som.isEmpty())
        return false;
    return processos.iniciar(tocador, { som });
}

} // namespace quorvel
