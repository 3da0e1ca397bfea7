/*
 * Holds one retry function per file name and runs them from a timer that is active only while some
 * file waits. Adiar stores a retry; Concluir drops it, called from outside or by TentarDeNovo when
 * a retry returns true. m_avisado pairs the two notices, so the recovery line follows a failure
 * line.
 */
#include "records/gravacoespendentes.h"

namespace quorvel {

GravacoesPendentes::GravacoesPendentes(QObject *parent)
    : QObject(parent)
{
    TimerNovaTentativa.setInterval(IntervaloMs);
    connect(&TimerNovaTentativa, &QTimer::timeout, this, &GravacoesPendentes::TentarDeNovo);
}

QString GravacoesPendentes::TextoAdiada(const QString &arquivo, const ResultadoGravacao &resultado)
{
    const QString depois = resultado.semEspaco() ? QStringLiteral("quando houver espaço")
                                                 : QStringLiteral("assim que for possível");
    return QStringLiteral(": Não foi possível gravar ") + arquivo + QStringLiteral(" (") + resultado.motivo()
        + QStringLiteral("). Nada se perdeu: o que falta gravar fica guardado e será gravado ") + depois
        + QLatin1Char('.');
}

QString GravacoesPendentes::TextoEmDia()
{
    return QStringLiteral(": Os dados que aguardavam gravação foram gravados.");
}

void GravacoesPendentes::Adiar(
    const QString &arquivo, const ResultadoGravacao &resultado, std::function<bool()> novaTentativa)
{
    m_tentativas.insert(arquivo, std::move(novaTentativa));
    // Restarting a running timer would put off the next try at each new failure.
    if (!TimerNovaTentativa.isActive())
        TimerNovaTentativa.start();
    if (!m_avisado) {
        m_avisado = true;
        emit avisoGravacao(TextoAdiada(arquivo, resultado));
    }
}

void GravacoesPendentes::Concluir(const QString &arquivo)
{
    // A file that was not waiting changes nothing. With two files waiting, finishing the first
    // leaves the timer running and the notice unsent until the second is done.
    if (m_tentativas.remove(arquivo) == 0 || !m_tentativas.isEmpty())
        return;
    TimerNovaTentativa.stop();
    if (m_avisado) {
        m_avisado = false;
        emit avisoGravacao(TextoEmDia());
    }
}

void GravacoesPendentes::TentarDeNovo()
{
    // A try may put its file back (it failed again) or finish another one.
    const QStringList arquivos = m_tentativas.keys();
    for (const QString &arquivo : arquivos) {
        // The copy stays valid if the retry replaces or removes its own map entry. It is empty,
        // and skipped, when an earlier retry already finished this file.
        const auto tentativa = m_tentativas.value(arquivo);
        if (tentativa && tentativa())
            Concluir(arquivo);
    }
}

} // namespace quorvel
