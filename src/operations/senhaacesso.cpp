/*
 * Turns a typed password into its bracketed digest and compares it with the configured one,
 * opening the dialog only when the stored value requires it.
 */
#include "operations/senhaacesso.h"

#include "ports/dialogos.h"

#include <QCryptographicHash>

namespace quorvel {

QString DigestoSenhaAcesso(const QString &senha)
{
    const QByteArray digesto = QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Md5).toHex();
    return QLatin1Char('<') + QString::fromLatin1(digesto) + QLatin1Char('>');
}

bool ConferirSenhaAcesso(const QString &hashSenhaAcesso, Dialogos &dialogos)
{
    if (hashSenhaAcesso == QLatin1String("<>"))
        return true;
    // A computed digest has 34 characters and this mark has 10, so no password could match it.
    if (hashSenhaAcesso == HashSenhaRecusada || !dialogos.disponivel())
        return false;
    const RespostaSenha resposta = dialogos.pedirSenha();
    // Escape empties the field before the dialog closes.
    return DigestoSenhaAcesso(resposta.confirmada ? resposta.texto : QString()) == hashSenhaAcesso;
}

} // namespace quorvel
