// The log viewer's chart buckets, computed from activity-log records.
#include "records/atendimentodia.h"
#include "records/tabelalog.h"

#include <QtTest>

using namespace quorvel;

namespace {

// One log line as the client writes it.
QString reg(const QString &operacao, const QString &dataHora,
    const QString &atendimento = QStringLiteral("GERAL"), const QString &confirmacao = {})
{
    // The placeholders follow the order of the fields in the line, so dataHora, the second
    // parameter, fills %4. The arguments go in as they are, without XML escaping, so a row must
    // not pass markup characters.
    return QStringLiteral(
        "<reg><host>10.0.0.1</host><guiche>3</guiche><senha>A1</senha><identidade>7</identidade>"
        "<operacao>%1</operacao><atendimento>%2</atendimento><confirmacao>%3</confirmacao>"
        "<operador>ANA</operador><data_hora>%4</data_hora></reg>")
        .arg(operacao, atendimento, confirmacao, dataHora);
}

TabelaLog tabela(const QStringList &linhas)
{
    // Every record ends in a newline, the last one included. An empty list gives a single newline,
    // so the empty-log row hands over one blank line rather than zero bytes.
    return TabelaLog(linhas.join(QLatin1Char('\n')).toUtf8() + '\n');
}

// "h=n,h=n" for the hours that are not zero.
QString horas(const AtendimentoDia::PorHora &porHora)
{
    // Two calls at nine and one at ten read "9=2,10=1". A day without events gives an empty
    // string, which is why so many expected columns are "".
    QStringList partes;
    for (int h = 0; h < 24; ++h)
        if (porHora[size_t(h)])
            partes << QStringLiteral("%1=%2").arg(h).arg(porHora[size_t(h)]);
    return partes.join(QLatin1Char(','));
}

// "SERVICE:h=n,...;SERVICE:..." in the order of the result.
QString chamadas(const AtendimentoDia &d)
{
    // The two lists run in parallel: chamadas.at(i) holds the hours of atendimentos.at(i), so they
    // must have the same length and order.
    QStringList partes;
    for (int i = 0; i < d.atendimentos.size(); ++i)
        partes << d.atendimentos.at(i) + QLatin1Char(':') + horas(d.chamadas.at(i));
    return partes.join(QLatin1Char(';'));
}

// The day asked for in the table; records of other dates in the rows are there to be left out.
const QDate Dia(2026, 3, 28);

} // namespace

class TstAtendimentoDia : public QObject {
    Q_OBJECT
private slots:
    void baldes_data()
    {
        QTest::addColumn<QStringList>("registros");
        QTest::addColumn<QString>("chamadas");
        QTest::addColumn<QString>("classificadas");
        QTest::addColumn<QString>("semClassificacao");
        QTest::addColumn<QString>("ausencias");
        QTest::addColumn<QString>("encaminhamentos");
        // First and last hour with a counted event of any kind, both inclusive; -1 in both means
        // there was none.
        QTest::addColumn<int>("primeira");
        QTest::addColumn<int>("ultima");

        QTest::newRow("empty log") << QStringList {} << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "" << -1 << -1;
        // 09:05 and 09:59 fall into the same bucket, giving 9=2, while the two services keep
        // separate series at ten o'clock. The hour range spans all services together: 9 comes from
        // GERAL and 14 from PREFERENCIAL.
        QTest::newRow("every call word, stacked by service")
            << QStringList { reg("chamar", "2026-03-28 09:05"), reg("chamar direto", "2026-03-28 09:59"),
                   reg("chamar sem retirar da fila", "2026-03-28 10:00", "PREFERENCIAL"),
                   reg("chamar e retirar da fila", "2026-03-28 10:30"),
                   reg("chamar especial", "2026-03-28 14:10", "PREFERENCIAL") }
            << "GERAL:9=2,10=1;PREFERENCIAL:10=1,14=1"
            << ""
            << ""
            << ""
            << "" << 9 << 14;
        // The ignored records at nine must not widen the range either: the first hour is 11, not
        // 9.
        QTest::newRow("announced calls and repeats are not calls")
            << QStringList { reg("chamado", "2026-03-28 09:05"), reg("repetir", "2026-03-28 09:06"),
                   reg("chamar", "2026-03-28 11:00") }
            << "GERAL:11=1"
            << ""
            << ""
            << ""
            << "" << 11 << 11;
        // A double click writes "chamar direto" before sending and "chamar"
        // after it (another record may come between): one call. A later
        // call of the same ticket is another one.
        QTest::newRow("a direct call counts once") << QStringList { reg("chamar direto", "2026-03-28 09:05"),
            reg("chamado", "2026-03-28 09:05"), reg("chamar", "2026-03-28 09:05"),
            reg("chamar", "2026-03-28 09:40"), reg("chamar direto", "2026-03-28 10:00", "PREFERENCIAL"),
            reg("chamar", "2026-03-28 10:01", "PREFERENCIAL") }
                                                   << "GERAL:9=2;PREFERENCIAL:10=1"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "" << 9 << 10;
        // An empty service is counted under a label of its own instead of being dropped, so the
        // total still includes the call.
        QTest::newRow("a call without a service")
            << QStringList { reg("chamar", "2026-03-28 08:00", "") } << "(sem atendimento):8=1"
            << ""
            << ""
            << ""
            << "" << 8 << 8;
        // Confirmation and classification are paired by the confirmation code. AAAA1111BBBB2222
        // has both and gives classified 9=1; CCCC3333DDDD4444 has no classification and gives
        // unclassified 9=1; the one with an empty code counts as unclassified at 15. The
        // classification record adds no count of its own.
        QTest::newRow("confirmations with and without classification")
            << QStringList { reg("confirmacao", "2026-03-28 09:10", "GERAL", "AAAA1111BBBB2222"),
                   reg("classificacao", "2026-03-28 09:10", "GERAL", "AAAA1111BBBB2222"),
                   reg("confirmacao", "2026-03-28 09:40", "GERAL", "CCCC3333DDDD4444"),
                   reg("confirmacao", "2026-03-28 15:00", "GERAL", "") }
            << ""
            << "9=1"
            << "9=1,15=1"
            << ""
            << "" << 9 << 15;
        // The hour is taken from the confirmation, so the pair counts at 9 and the last hour stays
        // 9, although the classification was written at 10:00.
        QTest::newRow("classification in the next hour follows its confirmation")
            << QStringList { reg("confirmacao", "2026-03-28 09:59", "GERAL", "EEEE5555FFFF6666"),
                   reg("classificacao", "2026-03-28 10:00", "GERAL", "EEEE5555FFFF6666") }
            << ""
            << "9=1"
            << ""
            << ""
            << "" << 9 << 9;
        // The edges of the day: 00:01 and 00:59 share bucket 0, and 23:59 lands in bucket 23, the
        // last one.
        QTest::newRow("absences and forwards") << QStringList { reg("ausente", "2026-03-28 00:01"),
            reg("ausente", "2026-03-28 00:59"), reg("encaminhamento", "2026-03-28 23:59") }
                                               << ""
                                               << ""
                                               << ""
                                               << "0=2"
                                               << "23=1" << 0 << 23;
        // The neighbouring days check both sides of the date filter. "conectado" at eight is on
        // the right day but is no event of the chart, so the range begins at 12.
        QTest::newRow("other days and other words left out")
            << QStringList { reg("chamar", "2026-03-27 09:00"), reg("chamar", "2026-03-29 09:00"),
                   reg("conectado", "2026-03-28 08:00"), reg("impressao", "2026-03-28 08:30"),
                   reg("ausente", "2026-03-28 12:00") }
            << ""
            << ""
            << ""
            << "12=1"
            << "" << 12 << 12;
        // In turn: no time, an hour that is not a number, hour 24 (the buckets end at 23), day
        // before month, no stamp at all, and a line that is no record. None of them may keep the
        // good record at 07:15 from being counted.
        QTest::newRow("unreadable stamps left out") << QStringList { reg("chamar", "2026-03-28"),
            reg("chamar", "2026-03-28 xx:00"), reg("chamar", "2026-03-28 24:00"),
            reg("chamar", "28/03/2026 09:00"), QStringLiteral("<reg><operacao>chamar</operacao></reg>"),
            QStringLiteral("lixo"), reg("chamar", "2026-03-28 07:15") }
                                                    << "GERAL:7=1"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "" << 7 << 7;
    }
    void baldes()
    {
        QFETCH(QStringList, registros);
        const AtendimentoDia d = AtendimentoDia::Calcular(tabela(registros), Dia);
        QCOMPARE(d.dia, Dia);
        // The bucket arrays are compared as text, so a failure prints hours and counts instead of
        // 24 bare numbers.
        QTEST(chamadas(d), "chamadas");
        QTEST(horas(d.confirmacoesClassificadas), "classificadas");
        QTEST(horas(d.confirmacoesSemClassificacao), "semClassificacao");
        QTEST(horas(d.ausencias), "ausencias");
        QTEST(horas(d.encaminhamentos), "encaminhamentos");
        QTEST(d.primeiraHora, "primeira");
        QTEST(d.ultimaHora, "ultima");
        // vazio() must agree with the hour range in every row: empty exactly when there is no
        // first hour.
        QCOMPARE(d.vazio(), d.primeiraHora < 0);
    }

    void totalDeChamadas()
    {
        const AtendimentoDia d = AtendimentoDia::Calcular(
            tabela({ reg("chamar", "2026-03-28 09:05"), reg("chamar", "2026-03-28 10:05", "CAIXA"),
                reg("chamar especial", "2026-03-28 10:06", "CAIXA") }),
            Dia);
        QCOMPARE(d.totalChamadas(), 3);
        // GERAL is called first in the log, yet CAIXA is expected first: the order of services
        // does not follow the order of the calls.
        QCOMPARE(d.atendimentos, (QStringList { "CAIXA", "GERAL" }));
    }

    // The third record has a stamp that is no date, so the search has to pass over it and still
    // find the 28th rather than give up at the last line.
    void ultimoDia()
    {
        // The log's last line is the newest record.
        QCOMPARE(AtendimentoDia::UltimoDia(tabela({ reg("chamar", "2026-03-27 09:00"),
                     reg("chamar", "2026-03-28 18:00"), reg("chamar", "sem data") })),
            Dia);
        // Without records there is no last day, and the caller gets an invalid QDate. Handing such
        // a date to Calcular gives an empty result even when the log has calls, so the two can be
        // chained without a check in between.
        QVERIFY(!AtendimentoDia::UltimoDia(tabela({})).isValid());
        QVERIFY(AtendimentoDia::Calcular(tabela({ reg("chamar", "2026-03-28 09:00") }), QDate()).vazio());
    }
};

QTEST_GUILESS_MAIN(TstAtendimentoDia)
#include "tst_atendimentodia.moc"
