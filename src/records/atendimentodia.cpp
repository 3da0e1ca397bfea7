#include "records/atendimentodia.h"

#include <QHash>
#include <QMap>
#include <QSet>

namespace quorvel {

const QString AtendimentoDia::SemAtendimento = QStringLiteral("(sem atendimento)");

namespace {

// The date and hour of a "yyyy-mm-dd hh:nn" stamp; hour -1 when unreadable.
struct Momento {
    QDate data;
    int hora = -1;
};

// Needs only the 13 characters up to the hour; the minutes are not checked. "14:27" gives 1 * 10 +
// 4 = 14. The date may be filled in while the hour stays -1, so callers must test `hora` first.
Momento lerMomento(QByteArrayView texto)
{
    Momento m;
    if (texto.size() < 13 || texto.at(10) != ' ')
        return m;
    m.data = QDate::fromString(QString::fromLatin1(texto.first(10)), QStringLiteral("yyyy-MM-dd"));
    const char d1 = texto.at(11);
    const char d2 = texto.at(12);
    if (!m.data.isValid() || d1 < '0' || d1 > '9' || d2 < '0' || d2 > '9')
        return m;
    const int hora = (d1 - '0') * 10 + (d2 - '0');
    if (hora < 24)
        m.hora = hora;
    return m;
}

// Whole-text, case-sensitive match: an operation missing from this set is not counted as a call.
bool ehChamada(const QString &operacao)
{
    static const QSet<QString> palavras { QStringLiteral("chamar"), QStringLiteral("chamar direto"),
        QStringLiteral("chamar sem retirar da fila"), QStringLiteral("chamar e retirar da fila"),
        QStringLiteral("chamar especial") };
    return palavras.contains(operacao);
}

} // namespace

int AtendimentoDia::totalChamadas() const
{
    int total = 0;
    for (const PorHora &horas : chamadas)
        for (int n : horas)
            total += n;
    return total;
}

AtendimentoDia AtendimentoDia::Calcular(const TabelaLog &log, const QDate &dia)
{
    AtendimentoDia r;
    r.dia = dia;
    // Only the records of the day are looked at beyond their stamp; the
    // stamp's date is compared as text before anything is parsed.
    const QByteArray prefixo
        = dia.toString(QStringLiteral("yyyy-MM-dd ")).toLatin1(); // "" for an invalid date
    QMap<QString, PorHora> chamadas;
    struct Confirmacao {
        QString codigo;
        int hora;
    };
    QList<Confirmacao> confirmacoes;
    QSet<QString> classificadas;
    // A direct call is logged twice, "chamar direto" before sending and
    // "chamar" after it: the "chamar" records not yet matched with the
    // direct call before them, by desk and ticket (rows go newest first).
    QHash<QString, int> chamarSemPar;
    const auto chave = [&log](qsizetype linha) {
        QString k;
        for (int coluna : { TabelaLog::Host, TabelaLog::Guiche, TabelaLog::Senha, TabelaLog::Identidade,
                 TabelaLog::Atendimento })
            k += log.campo(linha, coluna) + QLatin1Char('\n');
        return k;
    };
    const auto marcar = [&r](int hora) {
        if (r.primeiraHora < 0 || hora < r.primeiraHora)
            r.primeiraHora = hora;
        if (hora > r.ultimaHora)
            r.ultimaHora = hora;
    };

    for (qsizetype linha = 0; !prefixo.isEmpty() && linha < log.quantidade(); ++linha) {
        const QByteArrayView dataHora = log.campoBruto(linha, TabelaLog::DataHora);
        if (!dataHora.startsWith(prefixo))
            continue;
        const Momento m = lerMomento(dataHora);
        if (m.hora < 0 || m.data != dia)
            continue;
        const QString operacao = log.campo(linha, TabelaLog::Operacao);
        if (operacao == QLatin1String("chamar")) {
            ++chamarSemPar[chave(linha)];
        } else if (operacao == QLatin1String("chamar direto")) {
            const auto par = chamarSemPar.find(chave(linha));
            if (par != chamarSemPar.end() && *par > 0) {
                --*par;
                continue; // counted with its "chamar"
            }
        }
        if (ehChamada(operacao)) {
            QString atendimento = log.campo(linha, TabelaLog::Atendimento);
            if (atendimento.trimmed().isEmpty())
                atendimento = SemAtendimento;
            ++chamadas[atendimento][size_t(m.hora)];
        } else if (operacao == QLatin1String("confirmacao")) {
            confirmacoes.append({ log.campo(linha, TabelaLog::Confirmacao), m.hora });
        } else if (operacao == QLatin1String("classificacao")) {
            classificadas.insert(log.campo(linha, TabelaLog::Confirmacao));
            continue; // drawn with its confirmation
        } else if (operacao == QLatin1String("ausente")) {
            ++r.ausencias[size_t(m.hora)];
        } else if (operacao == QLatin1String("encaminhamento")) {
            ++r.encaminhamentos[size_t(m.hora)];
        } else {
            continue;
        }
        marcar(m.hora);
    }
    for (const Confirmacao &c : confirmacoes) {
        // An empty code cannot be matched with its classification.
        if (!c.codigo.isEmpty() && classificadas.contains(c.codigo))
            ++r.confirmacoesClassificadas[size_t(c.hora)];
        else
            ++r.confirmacoesSemClassificacao[size_t(c.hora)];
    }
    for (auto it = chamadas.cbegin(); it != chamadas.cend(); ++it) {
        r.atendimentos << it.key();
        r.chamadas << it.value();
    }
    return r;
}

// Stops at the first readable stamp from row 0, so it relies on the table holding the newest
// record first.
QDate AtendimentoDia::UltimoDia(const TabelaLog &log)
{
    for (qsizetype linha = 0; linha < log.quantidade(); ++linha) {
        const Momento m = lerMomento(log.campoBruto(linha, TabelaLog::DataHora));
        if (m.hora >= 0)
            return m.data;
    }
    return {};
}

} // namespace quorvel
