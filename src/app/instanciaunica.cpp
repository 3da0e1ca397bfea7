#include "app/instanciaunica.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quorvel {

InstanciaUnica::InstanciaUnica(const QString &caminho)
    : m_trava(caminho)
{
    // A lock whose holder is alive is never taken over, however old it is.
    m_trava.setStaleLockTime(0);
}

bool InstanciaUnica::adquirir()
{
    if (m_trava.isLocked())
        return true;
    return m_trava.tryLock(0);
}

QString InstanciaUnica::caminhoPadrao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    return pasta + QStringLiteral("/quorvel-cliente.lock");
}

namespace {

// A boolean value: a whole number (optional sign, decimal digits or "$" and
// hexadecimal digits, within 32 bits) other than zero, or "true"; false for
// zero, "false" or anything unreadable.
bool booleano(const QString &valor)
{
    if (valor.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    static const QRegularExpression numero(QStringLiteral("^[+-]?(\\$[0-9A-Fa-f]+|[0-9]+)$"));
    if (!numero.match(valor).hasMatch())
        return false;
    QString digitos = valor;
    const bool negativo = digitos.startsWith(QLatin1Char('-'));
    if (negativo || digitos.startsWith(QLatin1Char('+')))
        digitos.remove(0, 1);
    bool ok = false;
    if (digitos.startsWith(QLatin1Char('$'))) {
        const qulonglong n = digitos.mid(1).toULongLong(&ok, 16);
        return ok && n != 0 && n <= 0xFFFFFFFFull;
    }
    const qulonglong n = digitos.toULongLong(&ok, 10);
    return ok && n != 0 && n <= (negativo ? 2147483648ull : 2147483647ull);
}

} // namespace

bool InstanciaUnica::OpcaoAtivaNoTexto(const QString &textoIni)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    bool ativa = false;
    for (const QString &linha : textoIni.split(quebra)) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString chave = (igual < 0 ? linha : linha.left(igual)).trimmed();
        if (chave.compare(QLatin1String("permitir_uma_instancia"), Qt::CaseInsensitive) != 0)
            continue;
        ativa = booleano((igual < 0 ? linha : linha.mid(igual + 1)).trimmed());
    }
    return ativa;
}

bool InstanciaUnica::OpcaoAtiva(const QString &caminhoIni)
{
    QFile arquivo(caminhoIni);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    return OpcaoAtivaNoTexto(QString::fromUtf8(arquivo.readAll()));
}

} // namespace quorvel
