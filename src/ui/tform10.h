#pragma once

#include "ports/dialogos.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorvel {

// "Chamar senha especial": the special call of a chosen ticket, with the
// other queues it waits in; the operator picks those to take it out of.
class TForm10 : public QDialog {
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);

    // Shows `senha` (the ticket's label) and `codigos`, none selected, modally.
    EscolhaChamadaEspecial escolher(const QString &senha, const QStringList &codigos);

    QLabel *Label2 = nullptr;
    QLineEdit *EditSenha = nullptr;
    QLabel *Label1 = nullptr;
    QListWidget *ListBoxAtendimento = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
};

} // namespace quorvel
