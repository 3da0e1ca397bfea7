/*
 * Checks which typed text is accepted, depending on whether it goes into a command tag, a
 * delimited frame or both. One table drives the check of a single text against a set of
 * destinations and compares the verdict, its bool conversion and the Portuguese message. The other
 * drives the combined check of the three identification fields, and its rows show which rules
 * apply to which field. In both tables an empty expected message stands for acceptance.
 */
#include "link/conferenciatexto.h"

#include <QtTest>

using namespace quorvel;

Q_DECLARE_METATYPE(quorvel::DestinosTexto)

class TstConferenciaTexto : public QObject {
    Q_OBJECT
private slots:
    void conferir_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<DestinosTexto>("destinos");
        QTest::addColumn<QString>("mensagem"); // empty when accepted
        const DestinosTexto tag = DestinoTexto::ComandoTag;
        const DestinosTexto quadro = DestinoTexto::QuadroDelimitado;
        // With both destinations a text must satisfy the tag rule and the frame rules together, so
        // "Silva|3" fails on the | that a tag alone would let through.
        const DestinosTexto ambos = tag | quadro;
        const QString campo = QStringLiteral(": Texto inválido no campo Nome: ");

        QTest::newRow("plain name") << "Maria José da Conceição" << ambos << "";
        QTest::newRow("empty") << "" << ambos << "";
        QTest::newRow("blanks kept") << "  15 " << ambos << "";
        QTest::newRow("other punctuation") << "Ana (2º) > 3 & 4 % 5 / 6" << ambos << "";
        QTest::newRow("'<' in tag") << "a<b" << tag << campo + "o caractere < não é permitido.";
        QTest::newRow("closing tag in tag")
            << "Ana</nme><id>9" << tag << campo + "o caractere < não é permitido.";
        QTest::newRow("'<' in frame") << "<ope>X</ope>" << quadro << campo + "o caractere < não é permitido.";
        QTest::newRow("';' fine in tag") << "Bem-vindo; volte sempre | obrigado" << tag << "";
        QTest::newRow("';' in frame") << "a;b" << quadro << campo + "o caractere ; não é permitido.";
        QTest::newRow("'|' in frame") << "a|b" << quadro << campo + "o caractere | não é permitido.";
        QTest::newRow("'|' with both") << "Silva|3" << ambos << campo + "o caractere | não é permitido.";
        QTest::newRow("terminator in frame")
            << "x%FDM%y" << quadro << campo + "o texto %FDM% não é permitido.";
        // The terminator is found in small letters too, yet the message spells it in capitals
        // whatever was typed.
        QTest::newRow("terminator any case")
            << "x%fdm%" << quadro << campo + "o texto %FDM% não é permitido.";
        QTest::newRow("terminator fine in tag") << "x%FDM%" << tag << "";
        QTest::newRow("lone percent") << "50%" << ambos << "";
        QTest::newRow("LF") << "a\nb" << tag << campo + "quebras de linha não são permitidas.";
        QTest::newRow("CR") << "a\rb" << quadro << campo + "quebras de linha não são permitidas.";
        // Two faults, one message: the | comes before the < in the text and is the one named.
        QTest::newRow("first fault reported") << "a|b<c" << ambos << campo + "o caractere | não é permitido.";
    }
    void conferir()
    {
        QFETCH(QString, texto);
        QFETCH(DestinosTexto, destinos);
        QFETCH(QString, mensagem);
        const ConferenciaTexto r = ConferirTextoDigitado(texto, QStringLiteral("Nome"), destinos);
        QCOMPARE(r.aceito, mensagem.isEmpty());
        // Testing the result itself must give the same verdict as its aceito member.
        QCOMPARE(bool(r), mensagem.isEmpty());
        QCOMPARE(r.mensagem, mensagem);
    }

    void identificacao_data()
    {
        QTest::addColumn<QString>("ope");
        QTest::addColumn<QString>("gch");
        QTest::addColumn<QString>("txt_gch");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("fine") << "ANA"
                              << "3"
                              << "GUICHÊ"
                              << "";
        QTest::newRow("operator")
            << "A;NA"
            << "3"
            << "GUICHÊ"
            << ": Texto inválido no campo Nome do operador: o caractere ; não é permitido.";
        QTest::newRow("desk")
            << "ANA"
            << "3|4"
            << "GUICHÊ"
            << ": Texto inválido no campo Nº ou nome do guichê: o caractere | não é permitido.";
        // The label accepts the ; that made the operator row fail, because the frame rules are not
        // applied to it. The < in the next row is still refused.
        QTest::newRow("label with ';' goes in tags only") << "ANA"
                                                          << "3"
                                                          << "SALA; A"
                                                          << "";
        QTest::newRow("label")
            << "ANA"
            << "3"
            << "<b>"
            << ": Texto inválido no campo Texto campo guichê: o caractere < não é permitido.";
    }
    void identificacao()
    {
        QFETCH(QString, ope);
        QFETCH(QString, gch);
        QFETCH(QString, txt_gch);
        QFETCH(QString, mensagem);
        // Three texts in a row would compile in the wrong order as well; the field name in the
        // message is what reveals a swap.
        const ConferenciaTexto r = ConferirIdentificacao({ ope, gch, txt_gch });
        QCOMPARE(r.aceito, mensagem.isEmpty());
        QCOMPARE(r.mensagem, mensagem);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TstConferenciaTexto)
#include "tst_conferenciatexto.moc"
