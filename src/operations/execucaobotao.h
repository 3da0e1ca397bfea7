#pragma once

#include "operations/contextooperacao.h"
#include "state/acaobotao.h"

#include <QObject>
#include <QString>

namespace quorvel {

// ExecutarAcaoBotao: what a configured button of the box does, with the
// button's own service, desk and server printer. Commands go by TCP, or as
// the HTTP request of the print, call and repeat in HTTP mode; nothing is
// logged, and only a command that cannot be written says so.
class ExecucaoBotao : public QObject {
    Q_OBJECT
public:
    explicit ExecucaoBotao(const ContextoOperacao &contexto, QObject *parent = nullptr);

    // Runs the action configured for `codigo` in receptor_usb_acao. A code
    // without an entry, or an action index outside 0 to 12, does nothing; a
    // print on a server printer the server did not announce is one line.
    void ExecutarAcaoBotao(const QString &codigo);
    // Runs `acao`, the entry `codigo` had when it was pressed.
    void Executar(const QString &codigo, const TAcaoBotao &acao);

signals:
    // A classification button (0 "ignorar" to 4 "ótimo"): taken only by a
    // confirmation that waits for one.
    void classificacaoPedida(int classificacao);

private:
    ContextoOperacao m_ctx;
};

} // namespace quorvel
