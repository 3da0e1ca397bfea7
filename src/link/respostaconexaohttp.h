#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

// The reply of the HTTP connect request (acao=cnx), read once: whether a
// queue server answered at all, and what it announced.
struct RespostaConexaoHttp {
    // The administrator password digest inside <hash> (may be empty).
    QString hashSenha;
    // Seconds between polls of the waiting list (taviso; 10 when absent or
    // not a number).
    int tempoAviso = 10;
    // The operator logon must carry an access code (raut).
    bool exigeCodigoAcesso = false;
    // One "codigo=nome_principal" per <atend> element that is not blank.
    QStringList atendimentos;
    // The server's printers (<prn>).
    QStringList impressoras;
    // The server's version (ver).
    QString versao;

    // A 2xx reply holding hash, taviso, ver or atend is a queue server's; an
    // error page, or another web service on that port, gives nothing. The
    // status decides before the body is read.
    static std::optional<RespostaConexaoHttp> Ler(int status, const QString &texto);
};

} // namespace quorvel
