#include "ui/tform10.h"

#include "ui/acessibilidade.h"
#include "ui/centralizar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace quorvel {

TForm10::TForm10(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Chamar senha especial"));

    Label2 = new QLabel(QStringLiteral("Senha:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EditSenha = new QLineEdit(this);
    EditSenha->setObjectName(QStringLiteral("EditSenha"));
    EditSenha->setReadOnly(true);
    Label2->setBuddy(EditSenha);
    Label1 = new QLabel(QStringLiteral("Chamar senha e excluir dos atendimentos selecionados:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBoxAtendimento = new QListWidget(this);
    ListBoxAtendimento->setObjectName(QStringLiteral("ListBoxAtendimento"));
    ListBoxAtendimento->setSelectionMode(QAbstractItemView::MultiSelection);
    NomearPeloRotulo(Label1, ListBoxAtendimento);
    BitBtn1 = new QPushButton(QStringLiteral("&Sim"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("&Não"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *grade = new QGridLayout(this);
    grade->addWidget(Label2, 0, 0);
    grade->addWidget(EditSenha, 0, 1);
    grade->addWidget(Label1, 1, 0, 1, 2);
    grade->addWidget(ListBoxAtendimento, 2, 0, 1, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    grade->addLayout(botoes, 3, 0, 1, 2);
    adjustSize();
    CentralizarNaTela(*this);
}

EscolhaChamadaEspecial TForm10::escolher(const QString &senha, const QStringList &codigos)
{
    EditSenha->setText(senha);
    ListBoxAtendimento->clear();
    ListBoxAtendimento->addItems(codigos);
    EscolhaChamadaEspecial escolha;
    // Esc and the close box end in reject as well, so they give `sim` false just like the second
    // button.
    escolha.sim = exec() == QDialog::Accepted;
    // Selected rows are gathered after a refusal too, so `sim` has to be tested first. With codes
    // A, B, C and the outer two selected, the result is 0, 2.
    for (int i = 0; i < ListBoxAtendimento->count(); ++i) {
        if (ListBoxAtendimento->item(i)->isSelected())
            escolha.selecionados << i;
    }
    return escolha;
}

} // namespace quorvel
