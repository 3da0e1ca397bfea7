#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace quorvel {

// "<nome>valor</nome>", the value as it is (nothing is escaped: values typed
// by the operator go through ConferirTextoDigitado first).
QString ElementoTag(QLatin1String nome, const QString &valor);

// Builder of one tagged command: "<cmd><des>CODE</des>", the elements in the
// order they are added (an empty value is still written), "</cmd>".
class ComandoTag {
public:
    explicit ComandoTag(const QString &codigo);

    ComandoTag &elemento(QLatin1String nome, const QString &valor);
    // One element per value, in order.
    ComandoTag &elementos(QLatin1String nome, const QStringList &valores);
    // Elements already built by this codec (the service fields of a print,
    // CamposServicoImpressao), written as they are.
    ComandoTag &elementosProntos(const QString &texto);

    QString texto() const;

private:
    QString m_texto;
};

} // namespace quorvel
