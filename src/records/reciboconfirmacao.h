#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel {

// What one receipt tells: the confirmation's minute, ticket, code, desk,
// operator, service, associated name and classification (-1 to 4).
struct DadosRecibo {
    QDateTime dataHora;
    QString senha;
    QString confirmacao;
    QString guiche;
    QString operador;
    QString atendimento;
    QString nomeAssociado;
    int classificacao = -1;
};

// The receipt built from its template. Only what the template itself says is
// processed: the variables ("%SENHA%", …) and the markers "%ASCII[n]%" (the
// byte n) and "%CENT[n]%" (centre the rest of the line in n columns). The
// values put in are data: a name holding a marker or a variable name is
// printed as written, and its control characters print as blanks, so no value
// can drive the printer.
class ReciboConfirmacao {
public:
    // The lines to output, as bytes (UTF-8 text and the marker bytes), without
    // line ends. With `substituirAcentos`, accented letters become plain ones
    // and a CR or LF byte from a marker then breaks the line.
    static QList<QByteArray> Montar(
        const QStringList &modelo, const DadosRecibo &dados, bool substituirAcentos);

    // `texto` preceded by the spaces that centre it in `largura` columns,
    // counting bytes; half columns round to the even neighbour. Unchanged
    // when it does not fit.
    static QByteArray CentralizarTexto(const QByteArray &texto, int largura);
    static QString CentralizarTexto(const QString &texto, int largura);

    // Accented Portuguese letters (and ñ) replaced by plain ones, case kept.
    static QByteArray RemoverAcentos(const QByteArray &texto);
    static QString RemoverAcentos(const QString &texto);
};

} // namespace quorvel
