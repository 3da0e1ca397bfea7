/*
 * Asks for a password in a modal dialog and hands back the text with a flag that is false after
 * Escape. pedirSenha resets the key state, runs exec() and then reads and empties the field. Enter
 * and Escape are recorded on press and acted on at release: releases come through the event filter
 * or keyReleaseEvent, and both paths meet in soltarTecla.
 */
#include "ui/tform4.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>

namespace quorvel {

namespace {

// Shows each typed character of the password field as "*".
class EstiloAsterisco : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
        QStyleHintReturn *retorno) const override
    {
        if (dica == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(dica, opcao, widget, retorno);
    }
};

bool teclaQueFecha(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Escape;
}

} // namespace

TForm4::TForm4(QWidget *janelaPrincipal)
    : QDialog(janelaPrincipal)
    , m_janelaPrincipal(janelaPrincipal)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Informe a Senha"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    auto *rotulo = new QLabel(QStringLiteral("Senha:"), this);
    m_senhaEdit = new QLineEdit(this);
    m_senhaEdit->setObjectName(QStringLiteral("SenhaEdit"));
    m_senhaEdit->setEchoMode(QLineEdit::Password);
    auto *estilo = new EstiloAsterisco;
    // setStyle does not take ownership, so the edit is made the parent and deletes the style with
    // itself.
    estilo->setParent(m_senhaEdit);
    m_senhaEdit->setStyle(estilo);
    m_senhaEdit->setMinimumWidth(180);
    rotulo->setBuddy(m_senhaEdit);
    // The edit accepts every key release itself, so they are taken on the way in.
    m_senhaEdit->installEventFilter(this);

    auto *disposicao = new QHBoxLayout(this);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(m_senhaEdit);
    disposicao->setSizeConstraint(QLayout::SetFixedSize);
}

RespostaSenha TForm4::pedirSenha()
{
    m_escape = false;
    m_teclaPressionada = 0;
    exec();
    // The text is copied before clear(), which would otherwise leave the answer empty.
    RespostaSenha resposta { m_senhaEdit->text(), !m_escape };
    m_senhaEdit->clear();
    return resposta;
}

void TForm4::showEvent(QShowEvent *evento)
{
    // QDialog may position the window in its own handler, so FormShow's move comes after it: a
    // main window at (200, 100) puts this one at (250, 150).
    QDialog::showEvent(evento);
    FormShow();
}

void TForm4::FormShow()
{
    if (m_janelaPrincipal)
        move(m_janelaPrincipal->pos() + QPoint(50, 50));
    m_senhaEdit->clear();
    m_senhaEdit->setFocus();
}

void TForm4::keyPressEvent(QKeyEvent *evento)
{
    // Enter and Escape act on their release; the dialog's own handling of the
    // press (Escape closing without emptying the field) is kept out.
    if (teclaQueFecha(evento->key())) {
        // Auto-repeats are not recorded, so a key already held down when the dialog opens cannot
        // close it.
        if (!evento->isAutoRepeat())
            m_teclaPressionada = evento->key();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Returns false to let the event go on. A closing key counts only if its press was the last one
// recorded here: the release of an Enter pressed in another window finds 0, is consumed and leaves
// the dialog open.
bool TForm4::soltarTecla(QKeyEvent *evento)
{
    if (!teclaQueFecha(evento->key()) || evento->isAutoRepeat())
        return false;
    const bool pressionadaAqui = evento->key() == m_teclaPressionada;
    m_teclaPressionada = 0;
    if (pressionadaAqui)
        SenhaEditKeyUp(evento->key());
    evento->accept();
    return true;
}

bool TForm4::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_senhaEdit && evento->type() == QEvent::KeyRelease)
        return soltarTecla(static_cast<QKeyEvent *>(evento));
    return QDialog::eventFilter(objeto, evento);
}

void TForm4::keyReleaseEvent(QKeyEvent *evento)
{
    if (!soltarTecla(evento))
        QDialog::keyReleaseEvent(evento);
}

void TForm4::SenhaEditKeyUp(int tecla)
{
    if (tecla == Qt::Key_Escape) {
        // Emptied before reject(), so pedirSenha returns an empty text along with false.
        m_senhaEdit->clear();
        m_escape = true;
        reject();
    } else {
        accept();
    }
}

} // namespace quorvel
