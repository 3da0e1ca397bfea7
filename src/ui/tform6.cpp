#include "ui/tform6.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// Each array element is one paragraph of the text. Neighbouring literals with no comma between
// them join into a single element, so a comma left out after an entry would run it into the next
// one.
const char *const Novidades[] = {
    "14 de dezembro de 2026",
    "- Código de confirmação do atendimento: ao confirmar, o cliente gera um código de 16 caracteres a "
    "partir do "
    "guichê, da data e hora, da senha, do atendimento e da identificação da senha, e o exibe ao lado do "
    "botão "
    "\"Confirmar Atendimento\".",
    "- O código permite comprovar depois que o atendimento ocorreu neste guichê, neste minuto.",
    "",
    "2 de julho de 2012",
    "- Exibição das senhas em espera: a lista \"Senhas em espera:\" mostra as senhas que aguardam os "
    "atendimentos "
    "do guichê, com alerta das que esperam há mais tempo.",
    "",
    "18 de maio de 2012",
    "- Repetir a última senha chamada do atendimento selecionado com o botão R.",
    "",
    "28 de março de 2012",
    "- Restaurar a janela quando houver senhas em espera e conectar ao iniciar o programa: as duas opções "
    "estão em "
    "\"Configuração\", no botão direito do mouse.",
    "- Janela de novidades.",
    "",
    "9 de fevereiro de 2012",
    "- Opção \"Comportamento\" com os três primeiros comportamentos de chamada dos atendimentos do guichê.",
    "",
    "12 de dezembro de 2011",
    "- Chamada de um número específico para o atendimento selecionado.",
};

} // namespace

TForm6::TForm6(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Novidades"));
    resize(520, 400);
    MemoNovidades = new QPlainTextEdit(this);
    MemoNovidades->setObjectName(QStringLiteral("MemoNovidades"));
    MemoNovidades->setReadOnly(true);
    MemoNovidades->setAccessibleName(QStringLiteral("Novidades"));
    MemoNovidades->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButtonFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    ButtonFechar->setObjectName(QStringLiteral("ButtonFechar"));
    ButtonFechar->setDefault(true);
    connect(ButtonFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MemoNovidades);
    layout->addWidget(ButtonFechar, 0, Qt::AlignRight);

    // FormCreate: the text is built once.
    QStringList linhas;
    for (const char *linha : Novidades)
        linhas << QString::fromUtf8(linha);
    MemoNovidades->setPlainText(linhas.join(QLatin1Char('\n')));
}

} // namespace quorvel
