/*
 * Lets the operator pick another service for a waiting ticket, in a dialog that is built once and
 * refilled on each use. escolher sets the caption, the rows and the position, blocks in exec() and
 * then reads the answer back from the list. Closing the window counts as a refusal, since the Yes
 * button is what leads to accept().
 */
#include "ui/tform12.h"

#include "ui/acessibilidade.h"
#include "ui/tform1.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

TForm12::TForm12(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Alterar atendimento"));

    Label1 = new QLabel(QStringLiteral("Selecione o novo atendimento:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBoxAtendimento = new QListWidget(this);
    ListBoxAtendimento->setObjectName(QStringLiteral("ListBoxAtendimento"));
    NomearPeloRotulo(Label1, ListBoxAtendimento);
    BitBtn1 = new QPushButton(QStringLiteral("&Sim"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Label1);
    coluna->addWidget(ListBoxAtendimento);
    coluna->addWidget(BitBtn1, 0, Qt::AlignRight);
}

QString TForm12::Legenda(const QString &senha, const QString &nome)
{
    QString legenda = QStringLiteral("Alterar atendimento");
    if (!senha.trimmed().isEmpty())
        legenda += QLatin1String(" da senha ") + senha;
    if (!nome.trimmed().isEmpty())
        legenda += QLatin1String(" (") + nome + QLatin1Char(')');
    return legenda;
}

EscolhaAtendimento TForm12::escolher(
    const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual)
{
    setWindowTitle(Legenda(senha, nome));
    ListBoxAtendimento->clear();
    ListBoxAtendimento->addItems(atendimentos);
    // With three services, rows 0 to 2 pass; -1 or 3 leaves the fresh list without a selection.
    if (indiceAtual >= 0 && indiceAtual < ListBoxAtendimento->count())
        ListBoxAtendimento->setCurrentRow(indiceAtual);
    // With another kind of parent, or none, the position is left to Qt.
    if (const auto *principal = qobject_cast<const TForm1 *>(parentWidget()))
        move(principal->x() + principal->ChamarBitBtn->x() + 15, principal->y() + 35);
    EscolhaAtendimento escolha;
    escolha.sim = exec() == QDialog::Accepted;
    // A Ctrl-click can leave the list without a selected row.
    const QList<QListWidgetItem *> selecionados = ListBoxAtendimento->selectedItems();
    // The row is filled in after a refusal too, so `sim` has to be tested before `indice` is used.
    escolha.indice = selecionados.isEmpty() ? -1 : ListBoxAtendimento->row(selecionados.first());
    return escolha;
}

} // namespace quorvel
