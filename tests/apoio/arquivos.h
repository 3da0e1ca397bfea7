#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quorvel {

// The whole content of the file at `caminho`; empty when it cannot be read.
inline QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `conteudo` over the file at `caminho`; false unless all of it was written.
inline bool gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

} // namespace quorvel
