#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace quorvel {

using ParametrosHttp = QList<std::pair<QString, QString>>;

// A value as it goes into a query: UTF-8, with the blank, the characters
// that would end or change a parameter ("&", "#", "=", "%", "+"), control
// characters, bytes above 127 and the few characters a URL never carries raw
// percent-encoded; every other character as it is.
QByteArray CodificarValorHttp(const QString &valor);

// The URL of a request to the queue server: http://host:(portaTcp + 8) +
// `caminho` + "?" + each parameter as "nome=valor&" (the last one too), in
// order. Invalid (isValid() false) when the host is not a plain host name or
// address, or the port is out of range: such a request is never sent.
QUrl MontarUrlHttp(
    const QString &host, int portaTcp, const QString &caminho, const ParametrosHttp &parametros);

} // namespace quorvel
