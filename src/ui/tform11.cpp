#include "ui/tform11.h"

#include "app/cliente.h"
#include "ports/tocarsom.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel {

namespace {

// The parent passed here owns the control and deletes it, so the member pointers of the form are
// plain references that need no cleanup.
template <typename T> T *criarControle(QWidget *pai, const char *nome)
{
    auto *w = new T(pai);
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

TForm11::TForm11(Cliente &cliente, QWidget *parent)
    : QDialog(parent)
    , m_cliente(cliente)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Aguardando classificação do atendido"));
    // Only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(450, 250);

    CheckBoxClassificarAvisoInicio = criarControle<QCheckBox>(this, "CheckBoxClassificarAvisoInicio");
    CheckBoxClassificarAvisoInicio->setText(
        QStringLiteral("Emitir aviso sonoro ao solicitar a classificação"));
    EditClassificarSomAvisoInicio = criarControle<QLineEdit>(this, "EditClassificarSomAvisoInicio");
    EditClassificarSomAvisoInicio->setAccessibleName(
        QStringLiteral("Arquivo do aviso sonoro ao solicitar a classificação"));
    ButtonEmitirClassificarSomAvisoInicio
        = criarControle<QPushButton>(this, "ButtonEmitirClassificarSomAvisoInicio");
    ButtonEmitirClassificarSomAvisoInicio->setText(QStringLiteral("Emitir"));
    ButtonArquivoSomClassificarSomAvisoInicio
        = criarControle<QPushButton>(this, "ButtonArquivoSomClassificarSomAvisoInicio");
    ButtonArquivoSomClassificarSomAvisoInicio->setText(QStringLiteral("Arquivo"));
    CheckBoxClassificarAvisoFim = criarControle<QCheckBox>(this, "CheckBoxClassificarAvisoFim");
    CheckBoxClassificarAvisoFim->setText(QStringLiteral("Emitir aviso sonoro ao finalizar a classificação"));
    EditClassificarSomAvisoFim = criarControle<QLineEdit>(this, "EditClassificarSomAvisoFim");
    EditClassificarSomAvisoFim->setAccessibleName(
        QStringLiteral("Arquivo do aviso sonoro ao finalizar a classificação"));
    ButtonEmitirClassificarSomAvisoFim
        = criarControle<QPushButton>(this, "ButtonEmitirClassificarSomAvisoFim");
    ButtonEmitirClassificarSomAvisoFim->setText(QStringLiteral("Emitir"));
    ButtonArquivoSomClassificarSomAvisoFim
        = criarControle<QPushButton>(this, "ButtonArquivoSomClassificarSomAvisoFim");
    ButtonArquivoSomClassificarSomAvisoFim->setText(QStringLiteral("Arquivo"));
    ButtonConfirmarSemClassificar = criarControle<QPushButton>(this, "ButtonConfirmarSemClassificar");
    ButtonConfirmarSemClassificar->setText(QStringLiteral("Confirmar sem classificar"));
    ButtonConfirmacaoCancelar = criarControle<QPushButton>(this, "ButtonConfirmacaoCancelar");
    ButtonConfirmacaoCancelar->setText(QStringLiteral("Cancelar"));
    for (QPushButton *b : { ButtonEmitirClassificarSomAvisoInicio, ButtonArquivoSomClassificarSomAvisoInicio,
             ButtonEmitirClassificarSomAvisoFim, ButtonArquivoSomClassificarSomAvisoFim,
             ButtonConfirmarSemClassificar, ButtonConfirmacaoCancelar })
        b->setAutoDefault(false);

    connect(ButtonConfirmarSemClassificar, &QPushButton::clicked, this,
        &TForm11::ButtonConfirmarSemClassificarClick);
    connect(ButtonConfirmacaoCancelar, &QPushButton::clicked, this, &TForm11::ButtonConfirmacaoCancelarClick);
    connect(ButtonEmitirClassificarSomAvisoInicio, &QPushButton::clicked, this,
        &TForm11::ButtonEmitirClassificarSomAvisoInicioClick);
    connect(ButtonEmitirClassificarSomAvisoFim, &QPushButton::clicked, this,
        &TForm11::ButtonEmitirClassificarSomAvisoFimClick);

    auto *grade = new QGridLayout;
    grade->addWidget(CheckBoxClassificarAvisoInicio, 0, 0, 1, 3);
    grade->addWidget(EditClassificarSomAvisoInicio, 1, 0);
    grade->addWidget(ButtonArquivoSomClassificarSomAvisoInicio, 1, 1);
    grade->addWidget(ButtonEmitirClassificarSomAvisoInicio, 1, 2);
    grade->addWidget(CheckBoxClassificarAvisoFim, 2, 0, 1, 3);
    grade->addWidget(EditClassificarSomAvisoFim, 3, 0);
    grade->addWidget(ButtonArquivoSomClassificarSomAvisoFim, 3, 1);
    grade->addWidget(ButtonEmitirClassificarSomAvisoFim, 3, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ButtonConfirmarSemClassificar);
    botoes->addWidget(ButtonConfirmacaoCancelar);
    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(grade);
    coluna->addStretch();
    coluna->addLayout(botoes);

    // A classification from the button box, or "Cancelar", closes the window.
    connect(&m_cliente.classificacao(), &EsperaClassificacao::classificacaoEncerrada, this,
        [this](int classificacao) { done(classificacao < 0 ? QDialog::Rejected : QDialog::Accepted); });
}

AvisosClassificacao TForm11::aguardar(const AvisosClassificacao &avisos)
{
    CheckBoxClassificarAvisoInicio->setChecked(avisos.inicio);
    CheckBoxClassificarAvisoFim->setChecked(avisos.fim);
    EditClassificarSomAvisoInicio->setText(avisos.somInicio);
    EditClassificarSomAvisoFim->setText(avisos.somFim);
    if (const QWidget *principal = parentWidget())
        move(principal->x() + 25, principal->y() + 40);
    // A classification that came before the window could show ends it at once.
    if (m_cliente.classificacao().AguardandoClassificacao())
        exec();
    return { CheckBoxClassificarAvisoInicio->isChecked(), CheckBoxClassificarAvisoFim->isChecked(),
        EditClassificarSomAvisoInicio->text(), EditClassificarSomAvisoFim->text() };
}

void TForm11::ButtonConfirmarSemClassificarClick()
{
    if (m_cliente.classificacao().AguardandoClassificacao())
        m_cliente.classificacao().Classificar(0); // closes the window
    else
        accept();
}

void TForm11::ButtonConfirmacaoCancelarClick()
{
    if (m_cliente.classificacao().AguardandoClassificacao())
        m_cliente.classificacao().Cancelar(); // closes the window
    else
        reject();
}

void TForm11::ButtonEmitirClassificarSomAvisoInicioClick()
{
    TocarSom(m_cliente.processos(), m_cliente.configuracao().Valores().tocador_som_linux,
        EditClassificarSomAvisoInicio->text(), m_cliente.DiretorioSons());
}

void TForm11::ButtonEmitirClassificarSomAvisoFimClick()
{
    TocarSom(m_cliente.processos(), m_cliente.configuracao().Valores().tocador_som_linux,
        EditClassificarSomAvisoFim->text(), m_cliente.DiretorioSons());
}

} // namespace quorvel
