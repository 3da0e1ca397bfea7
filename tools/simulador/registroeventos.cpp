/*
 * Turns each event into one tab-separated line, writes it to the open output if there is one, and
 * hands the same line to listeners through a signal.
 */
#include "registroeventos.h"

#include <QDateTime>

#include <cstdio>

namespace quorvel::simulador {

RegistroEventos::RegistroEventos(QObject *parent)
    : QObject(parent)
{
}

bool RegistroEventos::abrir(const QString &destino, QString *erro)
{
    if (m_arquivo.isOpen())
        m_arquivo.close();
    if (destino.isEmpty())
        return true;
    bool ok = false;
    if (destino == QLatin1String("-")) {
        ok = m_arquivo.open(stdout, QIODevice::WriteOnly | QIODevice::Text);
    } else {
        m_arquivo.setFileName(destino);
        ok = m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    }
    if (!ok && erro)
        *erro = QStringLiteral("não foi possível abrir o registro %1: %2")
                    .arg(destino, m_arquivo.errorString());
    return ok;
}

void RegistroEventos::registrar(const QString &par, const QString &direcao, const QString &texto)
{
    QString t = texto;
    // The cut comes before the escaping, so the limit counts original characters and no escape is
    // split. A text of 5000 keeps its first 4000 and ends in "… (5000 caracteres)".
    if (t.size() > TamanhoMaximoTexto)
        t = t.left(TamanhoMaximoTexto) + QStringLiteral("… (%1 caracteres)").arg(texto.size());
    // Backslashes go first: done later, this step would also double the ones that the next three
    // lines insert.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    t.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    t.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    const QString linha = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
        + QLatin1Char('\t') + (par.isEmpty() ? QStringLiteral("-") : par) + QLatin1Char('\t') + direcao
        + QLatin1Char('\t') + t;
    if (m_arquivo.isOpen()) {
        m_arquivo.write((linha + QLatin1Char('\n')).toUtf8());
        // Flushed per line, so the log can be followed while the server runs.
        m_arquivo.flush();
    }
    emit linhaRegistrada(linha);
}

} // namespace quorvel::simulador
