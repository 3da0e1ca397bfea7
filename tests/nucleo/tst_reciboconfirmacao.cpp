// The confirmation code and the receipt built from its template: tables of
// codes, of template lines in and bytes out, of centring and accents.
#include "records/codigoconfirmacao.h"
#include "records/reciboconfirmacao.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

using namespace quorvel;

namespace {

// The check digit worked out on the decimal text, apart from the code's own
// arithmetic: weights 9..2 from the right, again from 9, sum modulo 11.
QString digitoEsperado(quint64 valor)
{
    // Zero has no check digit: the answer is an empty string, not the "0" that the sum below would
    // give.
    if (valor == 0)
        return {};
    const QString d = QString::number(valor);
    int soma = 0;
    // The weight 9 - i % 8 falls from 9 to 2 for i = 0..7 and is 9 again at i = 8. For 123 the sum
    // is 3x9 + 2x8 + 1x7 = 50, and 50 % 11 = 6.
    for (int i = 0; i < d.size(); ++i)
        soma += d.at(d.size() - 1 - i).digitValue() * (9 - i % 8);
    // A remainder of 10 would take two characters, so it becomes "1", the same digit that a
    // remainder of 1 gives.
    return soma % 11 == 10 ? QStringLiteral("1") : QString::number(soma % 11);
}

// Builds the expected code: the first 15 hex digits of the MD5 of the UTF-8 text, then the check
// digit of those digits read as one number. Fifteen hex digits are 60 bits, so the value fits a
// 64-bit integer, signed or not.
QString codigoEsperado(const QString &entrada)
{
    const QString h = QString::fromLatin1(
        QCryptographicHash::hash(entrada.toUtf8(), QCryptographicHash::Md5).toHex().left(15));
    // If all 15 digits were zero, nothing would be added here and the code would stay at 15
    // characters.
    return h + digitoEsperado(h.toULongLong(nullptr, 16));
}

// The seconds matter: from 33 there are 26 more before the minute turns, and the tests below step
// to both sides of that edge.
const QDateTime Momento(QDate(2026, 12, 14), QTime(9, 5, 33));

} // namespace

// A slot that has a partner named with _data runs once for each row the partner adds; the others
// run once. Expected codes come from the helpers above, while expected receipt lines are spelled
// out as bytes, because the centring rule counts bytes and not characters.
class TstReciboConfirmacao : public QObject {
    Q_OBJECT

private slots:
    // A leading $ marks the number as hexadecimal; without it the text is read as decimal. $7b and
    // 123 are the same value and so must give the same digit.
    void digitoVerificador_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("digito");
        QTest::newRow("$7b: 3x9 + 2x8 + 1x7 = 50, resto 6") << "$7b"
                                                            << "6";
        // These are the 15 digits that the MD5 of "abc" starts with. With the digit 1 added they
        // make the code 900150983cd24fb1 used as sample data in modelo().
        QTest::newRow("md5 de abc: resto 10 dá 1") << "$900150983cd24fb"
                                                   << "1";
        QTest::newRow("quinze zeros: vazio") << "$000000000000000"
                                             << "";
        QTest::newRow("decimal 123") << "123"
                                     << "6";
        QTest::newRow("negativo toma o valor absoluto") << "-123"
                                                        << "6";
        // The leading 1 stands at i = 8, where the weight is 9 again, so the sum is 9. Weights
        // that kept falling would give 1 here.
        QTest::newRow("nove dígitos: o nono volta ao peso 9") << "100000000"
                                                              << "9";
        // Without the $ the letter makes the whole text unreadable. It counts as zero, which has
        // no digit; the leading 12 is not used.
        QTest::newRow("texto ilegível vale 0") << "12a"
                                               << "";
        QTest::newRow("vazio") << ""
                               << "";
        QTest::newRow("maior inteiro de 64 bits")
            << "9223372036854775807" << digitoEsperado(9223372036854775807ULL);
        // Twenty nines exceed even an unsigned 64-bit integer, so the number counts as unreadable
        // instead of wrapping round.
        QTest::newRow("além de 64 bits: ilegível") << "99999999999999999999"
                                                   << "";
        // This is the largest value that 15 hex digits can hold, so it is the upper end of what a
        // confirmation code can feed in.
        QTest::newRow("quinze dígitos f") << "$fffffffffffffff" << digitoEsperado(0xfffffffffffffffULL);
    }
    void digitoVerificador()
    {
        QFETCH(QString, numero);
        QFETCH(QString, digito);
        QCOMPARE(DigitoVerificador(numero), digito);
    }

    // The last column is the exact text to be hashed: counter, date and time as yyyyMMddhhmm,
    // ticket, service, identity, with no separators. Changing that order or format changes the
    // code for the same input.
    void codigo_data()
    {
        QTest::addColumn<QString>("guiche");
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("atendimento");
        QTest::addColumn<QString>("identidade");
        QTest::addColumn<QString>("entrada"); // the text the digest is taken of
        QTest::newRow("guichê 3") << "3" << Momento << "G009"
                                  << "GERAL"
                                  << "ID9"
                                  << "3202612140905G009GERALID9";
        // The blanks around the counter number are dropped before hashing, so this row has the
        // same text as the one above.
        QTest::newRow("guichê com brancos") << "  3 " << Momento << "G009"
                                            << "GERAL"
                                            << "ID9"
                                            << "3202612140905G009GERALID9";
        QTest::newRow("atendimento acentuado") << "3" << Momento << "A001" << QStringLiteral("ATENÇÃO ÚNICA")
                                               << "X1" << QStringLiteral("3202612140905A001ATENÇÃO ÚNICAX1");
        // 33 + 20 seconds is 09:05:53, still the same minute, so the hashed text does not change.
        QTest::newRow("mesmo minuto, outro segundo") << "3" << Momento.addSecs(20) << "G009"
                                                     << "GERAL"
                                                     << "ID9"
                                                     << "3202612140905G009GERALID9";
        // 33 + 30 seconds is 09:06:03, so the text now ends its time with 0906.
        QTest::newRow("minuto seguinte") << "3" << Momento.addSecs(30) << "G009"
                                         << "GERAL"
                                         << "ID9"
                                         << "3202612140906G009GERALID9";
        // The number appears twice, once as ticket and once as identity, with the empty service
        // adding nothing between them.
        QTest::newRow("desconectado: número como identidade") << "3" << Momento << "123"
                                                              << ""
                                                              << "123"
                                                              << "3202612140905123123";
    }
    void codigo()
    {
        QFETCH(QString, guiche);
        QFETCH(QDateTime, momento);
        QFETCH(QString, senha);
        QFETCH(QString, atendimento);
        QFETCH(QString, identidade);
        QFETCH(QString, entrada);
        const QString codigo = GerarCodigoConfirmacao(guiche, momento, senha, atendimento, identidade);
        QCOMPARE(codigo, codigoEsperado(entrada));
        // 16 is the normal length; 15 is allowed for the case where the check digit is empty.
        QVERIFY(codigo.size() == 16 || codigo.size() == 15);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{15}[0-9]?$")).match(codigo).hasMatch());
    }

    // Seconds are cut off, not rounded: 33 + 26 = 59 stays in 09:05 and keeps the code, while 33 +
    // 27 reaches 09:06:00 and changes it.
    void minutoDecide()
    {
        const QString a = GerarCodigoConfirmacao("3", Momento, "G009", "GERAL", "ID9");
        QCOMPARE(GerarCodigoConfirmacao("3", Momento.addSecs(26), "G009", "GERAL", "ID9"), a);
        QVERIFY(GerarCodigoConfirmacao("3", Momento.addSecs(27), "G009", "GERAL", "ID9") != a);
    }

    // Each row gives template lines, whether accents are removed, the values that vary, and the
    // exact output lines. The remaining values are fixed in modelo().
    void modelo_data()
    {
        QTest::addColumn<QStringList>("modelo");
        QTest::addColumn<bool>("acentos");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("classificacao");
        QTest::addColumn<QByteArrayList>("saida");
        const QString s = QStringLiteral("A001");
        const QString n = QStringLiteral("MARIA");
        const auto linhas = [](std::initializer_list<QByteArray> l) { return QByteArrayList(l); };

        // (40 - 11) / 2 is 14.5, and a half goes to the even neighbour, hence 14.
        QTest::newRow("largura 40, 11 bytes: 14 espaços")
            << QStringList { "%CENT[40]%SENHA: %SENHA%" } << false << s << n << 3
            << linhas({ QByteArray(14, ' ') + "SENHA: A001" });
        QTest::newRow("largura 40, 10 bytes: 15 espaços")
            << QStringList { "%CENT[40]%SENHA: A01" } << false << s << n << 3
            << linhas({ QByteArray(15, ' ') + "SENHA: A01" });
        QTest::newRow("texto antes do marcador se perde")
            << QStringList { "x%CENT[10]%ab" } << false << s << n << 3 << linhas({ "    ab" });
        // The marker is still removed; only the padding is left out, and the text is not cut to
        // the width.
        QTest::newRow("não cabe: sem mudança")
            << QStringList { "%CENT[4]%abcdef" } << false << s << n << 3 << linhas({ "abcdef" });
        QTest::newRow("largura fora de 0..65535: linha intacta")
            << QStringList { "%CENT[70000]%ab" } << false << s << n << 3 << linhas({ "%CENT[70000]%ab" });
        QTest::newRow("largura negativa: linha intacta")
            << QStringList { "%CENT[-5]%ab" } << false << s << n << 3 << linhas({ "%CENT[-5]%ab" });
        QTest::newRow("largura que não é número")
            << QStringList { "%CENT[x]%ab" } << false << s << n << 3 << linhas({ "%CENT[x]%ab" });
        QTest::newRow("sem fecho") << QStringList { "%CENT[40ab" } << false << s << n << 3
                                   << linhas({ "%CENT[40ab" });
        // After the first marker the second one is plain text. That text, a%CENT[9]%, has 10 bytes
        // and does not fit in 6, so no blanks are added.
        QTest::newRow("um só centro por linha")
            << QStringList { "%CENT[6]%a%CENT[9]%" } << false << s << n << 3 << linhas({ "a%CENT[9]%" });
        QTest::newRow("byte 65 em minúsculas")
            << QStringList { "%ascii[65]%" } << false << s << n << 3 << linhas({ "A" });
        // The number is taken modulo 256: 300 - 256 = 44, which is a comma.
        QTest::newRow("300 vira 44") << QStringList { "%ASCII[300]%" } << false << s << n << 3
                                     << linhas({ "," });
        QTest::newRow("dois ESC seguidos")
            << QStringList { "%ASCII[27]%%ASCII[27]%" } << false << s << n << 3 << linhas({ "\x1b\x1b" });
        QTest::newRow("hexadecimal") << QStringList { "%ASCII[$1d]%V" } << false << s << n << 3
                                     << linhas({ "\x1dV" });
        // The length is given because a QByteArray made from the bare literal would end at the
        // NUL.
        QTest::newRow("NUL") << QStringList { "a%ASCII[00]%b" } << false << s << n << 3
                             << linhas({ QByteArray("a\0b", 3) });
        // The byte must go out as it is, 0xC8, and not as the two bytes UTF-8 uses for that
        // character.
        QTest::newRow("200 é um byte só")
            << QStringList { "%ASCII[200]%" } << false << s << n << 3 << linhas({ "\xc8" });
        QTest::newRow("não é número: 14")
            << QStringList { "%ASCII[ab]%" } << false << s << n << 3 << linhas({ "\x0e" });
        QTest::newRow("sem fecho: resto intacto") << QStringList { "%ASCII[27]%x%ASCII[27" } << false << s
                                                  << n << 3 << linhas({ "\x1bx%ASCII[27" });
        // Ê takes two bytes, so the text measures 10 and gets (20 - 10) / 2 = 5 blanks. Measured
        // after the accent is gone it would be 9 bytes, 5.5 and so 6 blanks.
        QTest::newRow("acentos removidos, centro calculado com eles")
            << QStringList { "%CENT[20]%GUICHÊ: %GUICHE%" } << true << s << n << 3
            << linhas({ QByteArray(5, ' ') + "GUICHE: 3" });
        QTest::newRow("acentos mantidos") << QStringList { QStringLiteral("CONFIRMAÇÃO") } << false << s << n
                                          << 3 << linhas({ QStringLiteral("CONFIRMAÇÃO").toUtf8() });
        QTest::newRow("acentos removidos") << QStringList { QStringLiteral("CONFIRMAÇÃO ÏÑ") } << true << s
                                           << n << 3 << linhas({ QStringLiteral("CONFIRMACAO ÏN").toUtf8() });
        // With accent removal on, a carriage return made by a marker splits the template line in
        // two; the next row shows it staying inside the line when removal is off.
        QTest::newRow("CR de marcador quebra a linha com acentos")
            << QStringList { "a%ASCII[13]%b" } << true << s << n << 3 << linhas({ "a", "b" });
        QTest::newRow("CR de marcador fica na linha sem acentos")
            << QStringList { "a%ASCII[13]%b" } << false << s << n << 3 << linhas({ "a\rb" });
        // Names match in any letter case. DATAHORA stops at the minute, while Hora includes the
        // seconds.
        QTest::newRow("variáveis de data e hora")
            << QStringList { "%DATAHORA%|%data%|%Hora%" } << false << s << n << 3
            << linhas({ "14/12/2026 09:05|14/12/2026|09:05:33" });
        // Classification 3 prints SIM, and a name that is not a known variable stays as typed.
        QTest::newRow("todas as variáveis")
            << QStringList { "%SENHA%;%CONFIRMACAO%;%GUICHE%;%OPERADOR%;%ATENDIMENTO%;%NOME_ASSOCIADO%;"
                             "%CLASSIFICADO%;%OUTRA%" }
            << false << s << n << 3 << linhas({ "A001;900150983cd24fb1;3;ANA;GERAL;MARIA;SIM;%OUTRA%" });
        QTest::newRow("sem classificação: NÃO")
            << QStringList { "%CLASSIFICADO%" } << true << s << n << 0 << linhas({ "NAO" });
        QTest::newRow("várias linhas") << QStringList { "---", "%CENT[10]%%SENHA%", "" } << false << s << n
                                       << 3 << linhas({ "---", "   A001", "" });
        // Values are data: markers, variable names and control bytes in them
        // print as they are (control bytes as blanks).
        QTest::newRow("senha com marcador de byte")
            << QStringList { "S:%SENHA%" } << false << QStringLiteral("%ASCII[27]%i") << n << 3
            << linhas({ "S:%ASCII[27]%i" });
        QTest::newRow("nome com centro e variável")
            << QStringList { "%NOME_ASSOCIADO%|%SENHA%" } << false << s << QStringLiteral("%CENT[40]%%SENHA%")
            << 3 << linhas({ "%CENT[40]%%SENHA%|A001" });
        // Each control byte becomes one blank, so the length is kept: ESC and 0x10 give two
        // blanks, the line feed one, CR and DEL two.
        QTest::newRow("nome com bytes de controle")
            << QStringList { "<%NOME_ASSOCIADO%>" } << false << s << QStringLiteral("a\x1b\x10p\nb\r\x7f")
            << 3 << linhas({ "<a  p b  >" });
        // The opening text inside the name must not join with the template's own marker, which
        // still becomes the single byte A.
        QTest::newRow("nome com o texto de um marcador aberto")
            << QStringList { "%NOME_ASSOCIADO%%ASCII[65]%" } << false << s << QStringLiteral("%ASCII[") << 3
            << linhas({ "%ASCII[A" });
        // Markers are recognised in the template before values go in, so a value cannot complete
        // one and produce byte 27.
        QTest::newRow("marcador partido por um valor não conta")
            << QStringList { "%ASCII[%SENHA%]%" } << false << QStringLiteral("27") << n << 3
            << linhas({ "%ASCII[27]%" });
        // JOÃO is 5 bytes: (12 - 5) / 2 = 3.5, which goes to the even 4.
        QTest::newRow("valor centrado conta seus bytes")
            << QStringList { "%CENT[12]%%NOME_ASSOCIADO%" } << false << s << QStringLiteral("JOÃO") << 3
            << linhas({ QByteArray(4, ' ') + QStringLiteral("JOÃO").toUtf8() });
    }
    void modelo()
    {
        QFETCH(QStringList, modelo);
        QFETCH(bool, acentos);
        QFETCH(QString, senha);
        QFETCH(QString, nome);
        QFETCH(int, classificacao);
        QFETCH(QByteArrayList, saida);
        const DadosRecibo dados { Momento, senha, QStringLiteral("900150983cd24fb1"), QStringLiteral("3"),
            QStringLiteral("ANA"), QStringLiteral("GERAL"), nome, classificacao };
        QCOMPARE(ReciboConfirmacao::Montar(modelo, dados, acentos), saida);
    }

    // Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Ordinary rounding would give 3
    // for the second.
    void centralizar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("espacos");
        QTest::newRow("1.5 vai a 2") << "x" << 4 << 2;
        QTest::newRow("2.5 vai a 2") << "xx" << 7 << 2;
        QTest::newRow("3.5 vai a 4") << "x" << 8 << 4;
        QTest::newRow("0.5 vai a 0") << "x" << 2 << 0;
        QTest::newRow("acento conta 2") << QStringLiteral("É") << 6 << 2;
        QTest::newRow("igual à largura") << "abcd" << 4 << 0;
        QTest::newRow("largura 0") << "ab" << 0 << 0;
    }
    void centralizar()
    {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(int, espacos);
        QCOMPARE(ReciboConfirmacao::CentralizarTexto(texto, largura), QString(espacos, u' ') + texto);
    }

    void removerAcentos()
    {
        QCOMPARE(ReciboConfirmacao::RemoverAcentos(QStringLiteral("àáâãä èéêë ìíîï òóôõö ùúûü çñ")),
            QStringLiteral("aaaaa eeee iiii ooooo uuuu cn"));
        // Capital Ï comes back unchanged, while the small ï above becomes i. The accent row in
        // modelo_data() expects the same.
        QCOMPARE(ReciboConfirmacao::RemoverAcentos(QStringLiteral("ÀÁÂÃÄ ÈÉÊË ÌÍÎÏ ÒÓÔÕÖ ÙÚÛÜ ÇÑ")),
            QStringLiteral("AAAAA EEEE IIIÏ OOOOO UUUU CN"));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstReciboConfirmacao)
#include "tst_reciboconfirmacao.moc"
