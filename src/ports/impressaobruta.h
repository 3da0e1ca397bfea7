#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel {

// Raw print jobs on the system's printers: the bytes reach the printer
// unchanged (receipt printers take their cutter and drawer commands so).
class ImpressaoBruta {
public:
    virtual ~ImpressaoBruta() = default;
    // One job titled `titulo` holding `dados` on the queue named `impressora`,
    // or on the system's default queue when it is empty. The empty text when
    // the job was accepted, otherwise what went wrong.
    virtual QString imprimir(const QString &impressora, const QString &titulo, const QByteArray &dados) = 0;
};

// Where there is no printing system: every job fails.
class ImpressaoBrutaAusente final : public ImpressaoBruta {
public:
    QString imprimir(const QString &, const QString &, const QByteArray &) override
    {
        return QStringLiteral("nenhuma impressora disponível.");
    }
};

} // namespace quorvel
