#pragma once

#include "state/configuracao.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvel {

// What the configuration dialog hands back on OK.
struct EdicaoConfiguracao {
    // The record with the dialog's values in the keys it edits.
    TConfiguracao valores;
    // The rows of the services tab (the services the server offers) and the
    // selected ones, in the dialog's order.
    QStringList atendimentosDialogo;
    QStringList atendimentosSelecionados;
    // The operator chose no other local printer (or the system knew none):
    // `impressora` and the queue remembered with it stay as they were.
    bool manterImpressora = false;
    // The queue of the row chosen in `impressora` (empty for none).
    QString filaImpressora;
    // The receipt template's lines.
    QStringList modeloImpressao;
    // The codes of the button box's detection in the dialog, when it ran one
    // or showed the list.
    std::optional<QStringList> botoesDetectados;
};

// The desk's services after OK: with services in the dialog and at least one
// selected, `guiche` in its order without the unselected ones, then the
// selected ones not yet in it, in the dialog's order; otherwise `guiche`.
QStringList MesclarAtendimentos(
    const QStringList &guiche, const QStringList &dialogo, const QStringList &selecionados);

// The texts of `edicao` that go into the server's frames (desk, desk label,
// operator name and the login name standing for "%USERNAME%"): an empty text
// when they can, else the message that says what to change.
QString ConferirEdicao(const EdicaoConfiguracao &edicao, const QString &usuario);

} // namespace quorvel
