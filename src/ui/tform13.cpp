/*
 * Shows the latest server reply in a read-only pane. ligar subscribes to the client's replies, and
 * m_visivel, set by the show and hide events, decides whether a new one reaches the pane. A reply
 * that arrives while the window is closed is picked up at the next opening, when showEvent asks
 * the client for its last one.
 */
#include "ui/tform13.h"

#include "app/cliente.h"
#include "link/textoexibicao.h"

#include <QHideEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvel {

TForm13::TForm13(QWidget *principal)
    : QDialog(principal)
{
    setObjectName(QStringLiteral("Form13"));
    setWindowTitle(QStringLiteral("Mensagens de comunicação do servidor"));
    setModal(false);
    resize(500, 300);
    MemoHtmlServidor = new QPlainTextEdit(this);
    MemoHtmlServidor->setObjectName(QStringLiteral("MemoHtmlServidor"));
    MemoHtmlServidor->setReadOnly(true);
    MemoHtmlServidor->setAccessibleName(QStringLiteral("Mensagens de comunicação do servidor"));
    MemoHtmlServidor->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoHtmlServidor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoHtmlServidor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MemoHtmlServidor);
    if (principal)
        move(principal->x() + 25, principal->y() + 40);
}

void TForm13::ligar(const Cliente &cliente)
{
    m_cliente = &cliente;
    // With `this` as context the connection ends when the window is destroyed. Calling ligar twice
    // with one client would show each reply twice.
    connect(&cliente, &Cliente::respostaHttpRecebida, this, [this](const QStringList &linhas) {
        if (m_visivel)
            ExibirResposta(linhas);
    });
}

void TForm13::ExibirResposta(const QStringList &linhas)
{
    static const QRegularExpression digesto(
        QStringLiteral("<hash>.*?</hash>"), QRegularExpression::CaseInsensitiveOption);
    // The digest is hidden in each whole line, before a long reply is cut
    // to what the window shows.
    QStringList semDigesto = linhas;
    for (QString &linha : semDigesto)
        linha.replace(digesto, QStringLiteral("<hash>***</hash>"));
    MemoHtmlServidor->setPlainText(LinhasParaExibir(semDigesto).join(QLatin1Char('\n')));
}

void TForm13::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // Spontaneous events come from the window system, as on minimising; ignoring them here and in
    // hideEvent keeps a minimised window receiving replies.
    if (evento->spontaneous())
        return;
    m_visivel = true;
    // The QPointer is null before ligar and after the client is destroyed; the pane is then
    // emptied.
    ExibirResposta(m_cliente ? m_cliente->UltimaRespostaHttp() : QStringList());
    emit visibilidadeMudou(true);
}

void TForm13::hideEvent(QHideEvent *evento)
{
    QDialog::hideEvent(evento);
    if (evento->spontaneous())
        return;
    m_visivel = false;
    emit visibilidadeMudou(false);
}

} // namespace quorvel
