#pragma once

#include "operations/contextooperacao.h"
#include "operations/transporte.h"

#include <QString>

namespace quorvel {

class AtendimentosGuiche;

// The commands of the "Servidor" and "Impressão de senha" menus: shut down or
// restart the server computer, a new marquee text, start or stop the media
// player, block or unblock ticket printing. Each is one tagged command on the
// TCP link, in both modes; the server does the work, nothing runs here.
class AdministracaoServidor {
public:
    // Blocking and unblocking name the desk's selected services.
    AdministracaoServidor(const ContextoOperacao &contexto, const AtendimentosGuiche &atendimentos);

    // MenuItemServidorDesligarClick: "off".
    void DesligarServidor();
    // MenuItemServidorReiniciarClick: "res".
    void ReiniciarServidor();
    // MenuItemServidorLetreiroClick: "let" with the text typed in the input box.
    void NovoTextoLetreiro();
    // MenuItemVlcExecutarClick: "vlce".
    void ExecutarVlc();
    // MenuItemVlcPararClick: "vlcp".
    void PararVlc();
    // MenuItemBloquearImpressaoClick: "blq" with the selected services.
    void BloquearImpressao();
    // MenuItemDesbloquearImpressaoClick: "dbq" with the selected services.
    void DesbloquearImpressao();

private:
    // The steps every command passes first: the password unless `permitido`,
    // the TCP link, the desk (when `conferirGuiche`), and the desk identity
    // that goes into the frame. True to go on.
    bool conferir(bool permitido, bool conferirGuiche) const;
    // One of the commands that ask a single question.
    void simples(bool permitido, const QString &pergunta, const QString &comando, const QString &operacao,
        bool gravarAntes);
    void bloqueio(bool bloquear);
    bool enviar(const QString &comando) const;

    ContextoOperacao m_ctx;
    const AtendimentosGuiche &m_atendimentos;
};

} // namespace quorvel
