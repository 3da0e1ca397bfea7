// Long texts from the server: the windows are given them cut to a display
// length, while the message list, the call list and its file, the log and the
// waiting list keep them whole.
#include "app/dicasnesteguiche.h"
#include "app/legendaspopup.h"
#include "arquivos.h"
#include "bancadaligacao.h"
#include "link/codec.h"
#include "link/senhaespera.h"
#include "link/textoexibicao.h"
#include "records/modelolog.h"

#include <QFile>
#include <QtTest>

using namespace quorvel;

namespace {

const QChar Reticencias(0x2026);

// A text of `n` characters of the server's kind: words, no tags.
QString longo(qsizetype n, QChar letra = QLatin1Char('x'))
{
    QString t = (QString(7, letra) + QLatin1Char(' ')).repeated(int(n / 8 + 1));
    t.truncate(n);
    return t;
}

// What a view is given for a row of `modelo`.
QString exibido(const QAbstractItemModel &modelo, int linha)
{
    return modelo.index(linha, 0).data(Qt::DisplayRole).toString();
}

bool cortado(const QString &exibicao, const QString &inteiro)
{
    return exibicao.size() == ComprimentoExibicao + 1 && exibicao.endsWith(Reticencias)
        && inteiro.startsWith(exibicao.chopped(1));
}

} // namespace

class TstTextoExibicao : public QObject {
    Q_OBJECT

    static void receber(BancadaLigacao &b, const QByteArray &dados) { b.cliente->receptor().receber(dados); }

private slots:
    void corte_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        const QString mil = longo(ComprimentoExibicao);
        QTest::newRow("short") << QStringLiteral("Bom dia") << QStringLiteral("Bom dia");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("exactly the length") << mil << mil;
        QTest::newRow("one more") << mil + QLatin1Char('y') << mil + Reticencias;
        QTest::newRow("a megabyte") << longo(1 << 20)
                                    << longo(1 << 20).left(ComprimentoExibicao) + Reticencias;
        // A character outside the basic plane is never cut in half.
        const QString clave = QString::fromUtf8("\xF0\x9D\x84\x9E"); // U+1D11E, two UTF-16 units
        const QString quase = longo(ComprimentoExibicao - 1);
        QTest::newRow("surrogate pair at the cut")
            << quase + clave + QStringLiteral("fim") << quase + Reticencias;
    }
    void corte()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(TextoParaExibir(texto), esperado);
    }

    void linhasDeUmaResposta()
    {
        QStringList linhas;
        for (qsizetype i = 0; i < MaximoLinhasExibicao + 5; ++i)
            linhas << QString::number(i);
        linhas[2] = longo(5000);
        const QStringList exibidas = LinhasParaExibir(linhas);
        QCOMPARE(exibidas.size(), MaximoLinhasExibicao + 1);
        QCOMPARE(exibidas.at(0), QStringLiteral("0"));
        QVERIFY(cortado(exibidas.at(2), linhas.at(2)));
        QCOMPARE(exibidas.at(MaximoLinhasExibicao - 1), QString::number(MaximoLinhasExibicao - 1));
        QCOMPARE(exibidas.last(), QString(Reticencias));
        QCOMPARE(LinhasParaExibir({ QStringLiteral("a"), QStringLiteral("b") }),
            (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    }

    // A free text, a queue notice and a "QV@CLI" frame of a megabyte each:
    // the message list holds each line whole and gives the view its start.
    void mensagensDoServidor()
    {
        BancadaLigacao b;
        const QString texto = longo(1 << 20);
        const QByteArray bytes = texto.toUtf8();
        const QByteArray mensagens[] = {
            "<cmd><des>msg</des><gch>3</gch><msg>" + bytes + "</msg></cmd>",
            "<cmd><des>FILA LIMPA</des><atd>" + bytes + "</atd><gch>9</gch></cmd>",
            "QV@CLI;FILA LIMPA;x;" + bytes + ";%FDM%",
        };
        const QString linhas[] = { b.linha(QStringLiteral(": ") + texto),
            b.linha(QStringLiteral(": FILA LIMPA (") + texto + QLatin1Char(')')),
            b.linha(QStringLiteral(": FILA LIMPA (") + texto + QLatin1Char(')')) };
        for (int i = 0; i < 3; ++i) {
            receber(b, mensagens[i]);
            b.cliente->receptor().concluirQuadro();
            const ListaMensagens &lista = b.cliente->mensagens();
            QCOMPARE(lista.linha(0), linhas[i]);
            QCOMPARE(lista.stringList().value(0), linhas[i]);
            QVERIFY2(cortado(exibido(lista, 0), linhas[i]), qPrintable(exibido(lista, 0).left(40)));
            QCOMPARE(lista.index(0).data(Qt::ToolTipRole).toString(), exibido(lista, 0));
            QCOMPARE(lista.index(0).data(Qt::EditRole).toString(), linhas[i]);
        }
        // Short lines are given as they are.
        receber(b, "<cmd><des>msg</des><gch>3</gch><msg>Bom dia</msg></cmd>");
        QCOMPARE(exibido(b.cliente->mensagens(), 0), b.linha(QStringLiteral(": Bom dia")));
    }

    // A call of this desk with a ticket number of a megabyte: the call list,
    // its file and the log keep it whole; the combo box, its hints and the
    // message list show its start.
    void chamadaComSenhaLonga()
    {
        BancadaLigacao b;
        const QString senha = longo(1 << 20, QLatin1Char('7'));
        b.marcarLog();
        receber(b,
            "<cmd><des>chm</des><sen>" + senha.toUtf8()
                + "</sen><gch>3</gch><atd>GERAL</atd><cod_atd>1</cod_atd><id>A1</id><nme></nme><txt_gch>"
                + QStringLiteral("GUICHÊ").toUtf8() + "</txt_gch></cmd>");
        const ListaChamadasGuiche &chamadas = b.cliente->chamadasNesteGuiche();
        QCOMPARE(chamadas.count(), 1);
        QCOMPARE(chamadas.legenda(0), senha);
        QCOMPARE(ExtrairTag(QStringLiteral("sen"), chamadas.entrada(0)), senha);
        QCOMPARE(chamadas.index(0).data(Qt::EditRole).toString(), senha);
        QVERIFY(cortado(exibido(chamadas, 0), senha));
        // The call store is written once the receive batch has ended.
        QTRY_VERIFY(ler(b.pasta.filePath(QStringLiteral("QuorvelCli.sto")))
                        .contains("<sen>" + senha.toUtf8() + "</sen>"));
        QCOMPARE(b.logNovo().size(), 1);
        QVERIFY(b.logNovo().at(0).contains(QStringLiteral("<senha>") + senha + QStringLiteral("</senha>")));
        QVERIFY(cortado(exibido(b.cliente->mensagens(), 0), b.cliente->mensagens().linha(0)));

        const DicasNesteGuiche d = DicasNesteGuiche::Calcular(chamadas.legenda(0), chamadas.entrada(0));
        QCOMPARE(d.atendimento, QStringLiteral("GERAL"));
        for (const QString &dica : { d.confirmar, d.repetir, d.combo })
            QVERIFY2(dica.size() <= ComprimentoExibicao + 60, qPrintable(dica.left(40)));
        QVERIFY(d.combo.endsWith(Reticencias));
        QVERIFY(d.confirmar.endsWith(Reticencias + QStringLiteral(" neste guichê")));
    }

    // A waiting ticket with a name of a megabyte: the entry stays whole behind
    // the line; the line, its hint, the popup captions and the service
    // caption are cut.
    void senhaEsperaComNomeLongo()
    {
        BancadaLigacao b;
        b.cliente->servidor().setAtendimentosServidor({ "1=GERAL", "2=" + longo(5000, QLatin1Char('S')) });
        b.setAtendimentosGuiche({ "GERAL", longo(5000, QLatin1Char('S')) });
        const QString nome = longo(1 << 20, QLatin1Char('N'));
        const QString entrada = QStringLiteral("0012|1|202612141015300001|") + nome + QStringLiteral("|0");
        b.cliente->espera().ProcessarSenhasRecebidas(
            { entrada, QStringLiteral("0013|2|202612141016000001||2") }, VarianteEspera::Tcp);
        ListaEspera &espera = b.cliente->espera();
        QCOMPARE(espera.SenhasExibidas().value(0), entrada);
        QCOMPARE(espera.SenhasEmAtendimento(), QStringList { entrada });
        const ModeloListaSenha &modelo = espera.LinhasSenha();
        QVERIFY(modelo.linha(0).contains(nome));
        QVERIFY(cortado(exibido(modelo, 0), modelo.linha(0)));
        QCOMPARE(modelo.index(0).data(ModeloListaSenha::PapelEntrada).toString(), entrada);
        QVERIFY(cortado(exibido(modelo, 1), modelo.linha(1)));

        espera.SelecaoSenha().setCurrentIndex(modelo.index(0), QItemSelectionModel::ClearAndSelect);
        QVERIFY(cortado(espera.DicaSenhaSelecionada(), DicaListBoxSenha(entrada)));

        const LegendasPopup l = LegendasPopup::Calcular(
            entrada, true,
            [&](const QString &codigo) { return b.cliente->servidor().DescricaoAtendimento(codigo); }, 2,
            longo(5000, QLatin1Char('S')));
        for (const QString *legenda :
            { &l.AssocNomeSenha, &l.ChamarSenha, &l.ChamarSenhaSemRetirarFila, &l.ChamarSenhaRetirarFila,
                &l.ChamarSenhaEspecial, &l.AlterarAtendimento, &l.ExcluirSenha, &l.ReiniciaAtual })
            QVERIFY2(legenda->size() <= ComprimentoExibicao + 60 && legenda->contains(Reticencias),
                qPrintable(legenda->left(40)));

        QCOMPARE(espera.ContagemAtendimento(1), 1);
        QVERIFY(cortado(
            espera.LegendaAtendimento(1), longo(5000, QLatin1Char('S')) + QStringLiteral(" (1 senha)")));
        QCOMPARE(espera.LegendaAtendimento(0), QStringLiteral("GERAL (1 senha)"));
    }

    // The version warning names a server version of a megabyte by its start.
    void versaoLongaNoAviso()
    {
        BancadaLigacao b;
        b.setAtendimentosGuiche({ "GERAL" });
        const QString versao = longo(1 << 20, QLatin1Char('9'));
        receber(b, "QV@ATO;<>;|3|1|1=GERAL|<ver>" + versao.toUtf8() + "</ver>%FDM%");
        b.cliente->receptor().concluirQuadro();
        QCOMPARE(b.cliente->servidor().VersaoServidor(), versao);
        // The box opens from the event loop, once the receive batch has ended.
        QTRY_COMPARE(b.dialogos.avisos.size(), 1);
        const QString aviso = b.dialogos.avisos.at(0);
        QVERIFY(aviso.startsWith(QStringLiteral("O servidor (") + versao.left(ComprimentoExibicao)
            + Reticencias + QStringLiteral(") está em versão diferente do cliente (")));
    }

    // The log viewer's cells.
    void celulasDoLog()
    {
        const QString senha = longo(5000, QLatin1Char('7'));
        ModeloLog modelo;
        modelo.definirTabela(
            TabelaLog(("<operacao>chamado</operacao><senha>" + senha + "</senha>\n").toUtf8()));
        bool achou = false;
        for (int coluna = 0; coluna < modelo.columnCount(); ++coluna) {
            const QString celula = modelo.index(0, coluna).data().toString();
            QVERIFY(celula.size() <= ComprimentoExibicao + 1);
            achou = achou || cortado(celula, senha);
        }
        QVERIFY(achou);
    }
};

QTEST_GUILESS_MAIN(TstTextoExibicao)
#include "tst_textoexibicao.moc"
