#pragma once

#include "ports/dialogos.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace quorvel {

// Change of service of a waiting ticket: the server's services, the ticket's
// current one selected.
class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QWidget *parent = nullptr);

    // "Alterar atendimento", " da senha " S when S is not blank, " (" nome ")"
    // when the name is not blank.
    static QString Legenda(const QString &senha, const QString &nome);

    // Shows `atendimentos` with row `indiceAtual` selected (when it is one of
    // them), modally; Yes and the row selected then.
    EscolhaAtendimento escolher(
        const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual);

    QLabel *Label1 = nullptr;
    QListWidget *ListBoxAtendimento = nullptr;
    QPushButton *BitBtn1 = nullptr;
};

} // namespace quorvel
