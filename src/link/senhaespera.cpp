/*
 * Reads the fields of a waiting entry and turns its issue time into minutes waited. The time
 * passes through three steps: HoraSenhaEspera cuts the text, HoraEmissao parses it strictly, and
 * MinutosEspera compares it with the clock. Bad input yields empty text, an invalid time or 0
 * rather than an error.
 */
#include "link/senhaespera.h"

#include "link/codec.h"

#include <QStringBuilder>
#include <QStringList>

namespace quorvel {

namespace {

const QChar barra = QLatin1Char('|');

// Two ASCII digits, or -1.
int doisDigitos(QStringView texto)
{
    const auto digito = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    if (texto.size() != 2 || !digito(texto.at(0)) || !digito(texto.at(1)))
        return -1;
    return (texto.at(0).unicode() - u'0') * 10 + (texto.at(1).unicode() - u'0');
}

} // namespace

QString Pluralizar(qint64 n, const QString &s1, const QString &s2)
{
    return n > 1 ? s2 : s1;
}

int EstadoSenhaEspera(const QString &entrada)
{
    bool ok = false;
    const int estado = ExtrairCampo(entrada, 5, barra).trimmed().toInt(&ok);
    // Missing or non-numeric states become 2, which has no description.
    return ok ? estado : 2;
}

QString DescricaoEstadoSenhaEspera(int estado)
{
    switch (estado) {
    case 0:
        return QStringLiteral("Em atendimento");
    case 1:
        return QStringLiteral("Livre");
    default:
        return {};
    }
}

QString HoraSenhaEspera(const QString &entrada)
{
    const QString id = ExtrairCampo(entrada, 3, barra);
    const QChar doisPontos = QLatin1Char(':');
    // Offsets count from 0: an identity "20240131094512" gives "09:45:12", and one shorter than
    // nine characters gives "::".
    return id.mid(8, 2) % doisPontos % id.mid(10, 2) % doisPontos % id.mid(12, 2);
}

QTime HoraEmissao(QStringView hora)
{
    if (hora.size() != 8 || hora.at(2) != QLatin1Char(':') || hora.at(5) != QLatin1Char(':'))
        return {};
    // A pair that is not two digits arrives as -1, which makes the QTime invalid and the wait 0.
    return QTime(doisDigitos(hora.mid(0, 2)), doisDigitos(hora.mid(3, 2)), doisDigitos(hora.mid(6, 2)));
}

int MinutosEspera(QTime emissao, const QDateTime &agora)
{
    return agora.isValid() ? MinutosEspera(emissao, agora.time()) : 0;
}

int MinutosEspera(QTime emissao, QTime agora)
{
    if (!emissao.isValid())
        return 0;
    constexpr qint64 dia = 24 * 60 * 60 * 1000;
    qint64 diferenca = emissao.msecsTo(agora);
    // Issued 23:50 and read at 00:10, the difference is -1420 minutes; adding a day's 1440 gives
    // 20.
    if (diferenca < -dia / 2)
        diferenca += dia; // issued yesterday, before midnight
    // A ticket slightly ahead of the clock counts by its distance: 10:05 read at 10:00 gives 5.
    return int(qAbs(diferenca) / 60000);
}

int MinutosEspera(const QString &hora, const QDateTime &agora)
{
    return MinutosEspera(HoraEmissao(hora), agora);
}

QString CampoSenhaEspera(const QString &entrada, int n)
{
    const QStringList campos = entrada.split(barra);
    return n >= 1 && n <= campos.size() ? campos.at(n - 1) : QString();
}

QString DicaListBoxSenha(const QString &entrada)
{
    const QString nome = CampoSenhaEspera(entrada, 4);
    const QString dica = CampoSenhaEspera(entrada, 1) % QLatin1String(", ") % CampoSenhaEspera(entrada, 3);
    return nome.trimmed().isEmpty() ? dica : dica % QLatin1String(", ") % nome;
}

} // namespace quorvel
