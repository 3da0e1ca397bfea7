#pragma once
// What the fuzz targets share: a QCoreApplication made once, and the input as
// the texts the readers take.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace quorvel_fuzz {

inline void iniciarQt()
{
    static int argc = 1;
    static char nome[] = "fuzz";
    static char *argv[] = { nome, nullptr };
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;
}

inline QByteArray bytes(const uint8_t *dados, size_t tamanho)
{
    return QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
}

// The input cut in two at its first 0xFF byte (the second part may be empty).
inline std::pair<QByteArray, QByteArray> duasPartes(const uint8_t *dados, size_t tamanho)
{
    const QByteArray tudo = bytes(dados, tamanho);
    const qsizetype corte = tudo.indexOf('\xff');
    if (corte < 0)
        return { tudo, {} };
    return { tudo.left(corte), tudo.mid(corte + 1) };
}

} // namespace quorvel_fuzz
