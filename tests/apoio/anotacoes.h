#pragma once

#include <QDebug>
#include <QStringList>
#include <QTest>

#include <utility>

namespace quorvel {

// What a lambda that drives a modal dialog saw. Inside it the checks are only
// noted, so a failed one never skips the line that closes the dialog; once
// exec() has returned, CONFERIR_ANOTACOES() fails the test with every check
// that did not hold.
class Anotacoes {
public:
    static Anotacoes &atual()
    {
        static Anotacoes anotacoes;
        return anotacoes;
    }

    void verificar(bool condicao, const char *texto, const char *arquivo, int linha)
    {
        if (!condicao)
            m_falhas << QStringLiteral("%1:%2: '%3' returned FALSE.")
                            .arg(QString::fromUtf8(arquivo))
                            .arg(linha)
                            .arg(QString::fromUtf8(texto));
    }
    template <class A, class B>
    void comparar(
        const A &a, const B &b, const char *textoA, const char *textoB, const char *arquivo, int linha)
    {
        if (a == b)
            return;
        QString valorA;
        QString valorB;
        QDebug(&valorA) << a;
        QDebug(&valorB) << b;
        m_falhas << QStringLiteral("%1:%2: %3 != %4\n   Actual  : %5\n   Expected: %6")
                        .arg(QString::fromUtf8(arquivo))
                        .arg(linha)
                        .arg(QString::fromUtf8(textoA), QString::fromUtf8(textoB), valorA, valorB);
    }
    // The failures noted so far; the notes start again empty.
    QStringList tomar() { return std::exchange(m_falhas, {}); }

private:
    QStringList m_falhas;
};

} // namespace quorvel

#define ANOTAR_VERIFY(condicao)                                                                              \
    quorvel::Anotacoes::atual().verificar(bool(condicao), #condicao, __FILE__, __LINE__)
#define ANOTAR_COMPARE(a, b) quorvel::Anotacoes::atual().comparar((a), (b), #a, #b, __FILE__, __LINE__)
// As ANOTAR_COMPARE, once the two agree or 5 s have passed.
#define ANOTAR_TRY_COMPARE(a, b)                                                                             \
    do {                                                                                                     \
        (void)QTest::qWaitFor([&] { return (a) == (b); }, 5000);                                             \
        ANOTAR_COMPARE(a, b);                                                                                \
    } while (false)
#define CONFERIR_ANOTACOES()                                                                                 \
    do {                                                                                                     \
        const QStringList falhas_ = quorvel::Anotacoes::atual().tomar();                                     \
        QVERIFY2(falhas_.isEmpty(), qPrintable(falhas_.join(QLatin1Char('\n'))));                            \
    } while (false)
