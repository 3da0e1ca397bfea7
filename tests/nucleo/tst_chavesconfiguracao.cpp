/*
 * Checks the table of setting keys against the text saved from it, the text read back and the copy
 * made from the settings dialog. The tests walk ChavesConfiguracao::Tabela() and reach each field
 * through the member pointer held in the key, so a key added to the table joins the round trip
 * without new code. One key is changed, ArquivoConfiguracao::Gerar writes the record, Ler reads it
 * into a fresh one, and the two are compared key by key.
 */
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"
#include "state/chavesconfiguracao.h"

#include <QtTest>

#include <algorithm>

using namespace quorvel;

namespace {

QString nomeDe(const ChaveConfiguracao &chave)
{
    return QString::fromUtf8(chave.nome);
}

// Applies the key's member pointer to both records, so the field is compared by its own type and
// the other fields do not count.
bool iguais(const TConfiguracao &a, const TConfiguracao &b, const ChaveConfiguracao &chave)
{
    return std::visit([&](auto campo) { return a.*campo == b.*campo; }, chave.campo);
}

// Gives the key a value other than the one it holds, that its own reading
// rules keep (a list entry needs the action tags and must not be empty).
void alterar(TConfiguracao &cfg, const ChaveConfiguracao &chave)
{
    std::visit(
        [&](auto campo) {
            // valor refers to the field inside cfg, so the change lands in the record.
            // remove_reference_t is needed because is_same_v would match none of the types below
            // against a reference.
            auto &valor = cfg.*campo;
            using Tipo = std::remove_reference_t<decltype(valor)>;
            // Bool needs its own branch: true + 3 cast back to bool is still true, so the key
            // would not change. Among the numbers, port 6502 becomes 6505 and index -1 becomes 2.
            // The string suffix holds a non-ASCII letter and an equals sign, so the round trip
            // also tests the encoding and a separator inside a value.
            if constexpr (std::is_same_v<Tipo, QString>)
                valor += QStringLiteral("Ç = x");
            else if constexpr (std::is_same_v<Tipo, QStringList>)
                valor << QStringLiteral("<acao>Ç</acao>");
            else if constexpr (std::is_same_v<Tipo, bool>)
                valor = !valor;
            else
                valor = static_cast<Tipo>(valor + 3);
        },
        chave.campo);
}

// The names of the keys, in the order their lines come after the header and
// its empty line; a key whose lines are not together appears twice.
QStringList chavesNoArquivo(const QByteArray &arquivo, int *linhasVazias)
{
    QStringList linhas = QString::fromUtf8(arquivo).split(QLatin1Char('\n'));
    linhas = linhas.mid(2); // header, empty line
    QStringList nomes;
    *linhasVazias = 0;
    for (const QString &linha : linhas) {
        if (linha.isEmpty()) {
            ++*linhasVazias;
            continue;
        }
        // The cut is at the first equals sign, so another one in the value does no harm, and
        // trimming accepts "porta_tcp = 6502" as well as "restaurar_janela =0".
        const QString nome = linha.left(linha.indexOf(QLatin1Char('='))).trimmed();
        if (nomes.isEmpty() || nomes.constLast() != nome)
            nomes << nome;
    }
    --*linhasVazias; // the text ends in a line feed
    return nomes;
}

// The exact result copiaDoDialogo expects: when the dialog starts or stops editing a key, its name
// must be added or removed here.
const QSet<QString> EditadasNoDialogo { "host_ip", "porta_tcp", "guiche_id", "comportamento",
    "restaurar_janela", "conectar_iniciar", "auto_conectar", "tempo_auto_conexao", "ocultar_janela",
    "operador_nome", "classificar_confirmacao", "nao_exibir_numero_guiche", "txt_guiche", "tempo_alerta",
    "emitir_alerta_sonoro", "chamar_numero_especifico", "chamar_senha_fora_ordem", "associar_nome_senha",
    "exibir_senhas_em_espera_atendimentos", "permitir_excluir_senha", "permitir_reiniciar_desligar_servidor",
    "permitir_alterar_letreiro_servidor", "permitir_uma_instancia", "exibir_nome_associado_neste_guiche",
    "nao_exibir_senha_lista_espera", "confirmar_desconectado", "permitir_des_bloquear_impressao",
    "confirmar_senha_encaminhar", "chamar_proximo_apos_confirmar", "imprimir_confirmacao",
    "imprimir_solicitar_confirmacao", "imprimir_arquivo_ativar", "imprimir_arquivo_nome", "impressora",
    "imprimir_substituir_acentos", "modelo_impressao",
    // the button-box tabs: every receptor_usb_ key but the axis dead band
    "receptor_usb_com_fio_ativar", "receptor_usb_com_fio_botoes_extras", "receptor_usb_sem_fio_ativar",
    "receptor_usb_sem_fio_porta", "receptor_usb_sem_fio_botao", "receptor_usb_temporizacao",
    "receptor_usb_intervalo_apos_pressionar", "receptor_usb_capturar_comandos", "receptor_usb_acao" };

// Keys the dialog copy must leave alone. tipo_atendimento is in neither list because it is merged
// by another rule; a copied key found in neither list still fails the comparison with the first.
const QSet<QString> NaoEditadasNoDialogo { "form_left", "form_top", "form_width", "form_height",
    "form_imprimir_left", "form_imprimir_top", "indice_atendimento", "receptor_usb_com_fio_diferenca_eixo",
    "impressora_servidor", "multiplas_filas", "auto_incrementar_senha_impressa", "encaminhar_multiplas-filas",
    "classificar_aviso_inicio", "classificar_aviso_fim", "classificar_som_aviso_inicio",
    "classificar_som_aviso_fim" };

// A save of the start record once the run has given the window geometry
// (10, 20, 640 x 480), the centred TForm8 (660, 340) and the data directory.
const char *const ArquivoInicial
    = R"(# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em 14/12/2026 09:05:33

guiche_id = 1
host_ip = 127.0.0.1
porta_tcp = 6502
form_left = 10
form_top = 20
form_width = 640
form_height = 480
form_imprimir_left = 660
form_imprimir_top = 340
multiplas_filas = 0
exibir_nome_associado_neste_guiche = 0
nao_exibir_senha_lista_espera = 0
nao_exibir_numero_guiche = 0
restaurar_janela =0
conectar_iniciar =0
chamar_numero_especifico = 0
chamar_senha_fora_ordem = 0
associar_nome_senha = 0
comportamento = 0
ocultar_janela = 0
txt_guiche = GUICHÊ
tempo_alerta = 15
permitir_uma_instancia = 0
permitir_excluir_senha = 1
permitir_alterar_letreiro_servidor = 1
permitir_reiniciar_desligar_servidor = 0
confirmar_senha_encaminhar = 0
emitir_alerta_sonoro = 0
chamar_proximo_apos_confirmar = 0
auto_incrementar_senha_impressa = 0
auto_conectar = 0
tempo_auto_conexao = 10
exibir_senhas_em_espera_atendimentos = 0
indice_atendimento = -1


receptor_usb_com_fio_ativar = 0
receptor_usb_com_fio_botoes_extras = 0
receptor_usb_com_fio_diferenca_eixo = 256
receptor_usb_sem_fio_ativar = 0
receptor_usb_sem_fio_porta = 
receptor_usb_sem_fio_botao = 
receptor_usb_temporizacao = 100
receptor_usb_intervalo_apos_pressionar = 500
receptor_usb_capturar_comandos = 0
receptor_usb_acao = 

imprimir_confirmacao = 0
imprimir_solicitar_confirmacao = 0
imprimir_arquivo_ativar = 0
imprimir_arquivo_nome = /dados/impressao_cliente.txt
impressora = -1
impressora_servidor = 0
imprimir_substituir_acentos = 1
modelo_impressao = /dados/modelo_impressao_cliente.txt
operador_nome = %USERNAME%
confirmar_desconectado = 0
permitir_des_bloquear_impressao = 0
encaminhar_multiplas-filas = 0
classificar_confirmacao = 0
classificar_aviso_inicio = 0
classificar_aviso_fim = 0
classificar_som_aviso_inicio = 
classificar_som_aviso_fim = 
tocador_som_linux = play
)";

} // namespace

class TstChavesConfiguracao : public QObject {
    Q_OBJECT

private slots:
    void valoresIniciais()
    {
        TConfiguracao cfg;
        // What only the running program knows waits for it.
        QCOMPARE(cfg.form_width, 0);
        QVERIFY(cfg.imprimir_arquivo_nome.isEmpty());

        ChavesConfiguracao::AplicarValoresDaExecucao(
            cfg, ValoresDaExecucao { QStringLiteral("/dados/"), QRect(10, 20, 640, 480), QPoint(660, 340) });
        // The whole text is compared, spacing and blank lines included, so a fresh
        // RelogioAjustavel has to give the moment in the expected header, 14/12/2026 09:05:33.
        const QByteArray gerado = ArquivoConfiguracao::Gerar(cfg, RelogioAjustavel().agora());
        QCOMPARE(QString::fromUtf8(gerado), QString::fromUtf8(ArquivoInicial));
    }

    void idaEVoltaPorChave_data()
    {
        QTest::addColumn<int>("linha");
        int i = 0;
        for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela())
            QTest::newRow(chave.nome) << i++;
    }
    void idaEVoltaPorChave()
    {
        QFETCH(int, linha);
        const ChaveConfiguracao &chave = ChavesConfiguracao::Tabela().at(linha);
        const TConfiguracao inicio;
        TConfiguracao cfg;
        alterar(cfg, chave);
        // Guards the test itself: with a value left as it was, the comparisons below could pass
        // without the key being written.
        QVERIFY(!iguais(cfg, inicio, chave));

        // relido begins with the defaults, so a changed key that is not written or not read back
        // differs from cfg. For the unchanged keys the loop shows that they were not disturbed;
        // their own rows test their round trip.
        TConfiguracao relido;
        ArquivoConfiguracao::Ler(
            ArquivoConfiguracao::Linhas(ArquivoConfiguracao::Gerar(cfg, RelogioAjustavel().agora())), relido);
        // The key came back, and no other key took its line.
        for (const ChaveConfiguracao &outra : ChavesConfiguracao::Tabela())
            QVERIFY2(iguais(relido, cfg, outra), outra.nome);
    }

    void cadaChaveUmaVezNoArquivo()
    {
        QStringList ordemSalvar;
        QList<const ChaveConfiguracao *> primeiraExecucao(ChavesConfiguracao::Tabela().size());
        TConfiguracao cfg; // every list with one entry, so that each key writes a line
        for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela()) {
            ordemSalvar << nomeDe(chave);
            const int posicao = chave.posicaoPrimeiraExecucao;
            // Positions count from 1, so position 2 fills index 1. The range test comes first and
            // keeps the index valid; a slot already taken fails. With as many slots as keys, the
            // positions must run from 1 to the table size without gap or repeat.
            QVERIFY2(posicao >= 1 && posicao <= primeiraExecucao.size() && !primeiraExecucao[posicao - 1],
                chave.nome);
            primeiraExecucao[posicao - 1] = &chave;
            // An empty list can leave its key out of the file, as tipo_atendimento is absent from
            // the expected start text.
            if (std::holds_alternative<QStringList TConfiguracao::*>(chave.campo))
                alterar(cfg, chave);
        }
        QStringList ordemPrimeiraExecucao;
        for (const ChaveConfiguracao *chave : primeiraExecucao)
            ordemPrimeiraExecucao << nomeDe(*chave);
        QCOMPARE(QSet<QString>(ordemSalvar.cbegin(), ordemSalvar.cend()).size(), ordemSalvar.size());

        int vazias = 0;
        const QDateTime momento = RelogioAjustavel().agora();
        QCOMPARE(chavesNoArquivo(ArquivoConfiguracao::Gerar(cfg, momento), &vazias), ordemSalvar);
        QCOMPARE(vazias, 3);
        const QByteArray primeiro = ArquivoConfiguracao::GerarPrimeiraExecucao(
            TConfiguracao(), QSize(800, 600), QSize(200, 100), momento);
        QCOMPARE(chavesNoArquivo(primeiro, &vazias), ordemPrimeiraExecucao);
        QCOMPARE(vazias, 0);

        // Single-valued keys write one line each (the first run has two services).
        QCOMPARE(ArquivoConfiguracao::Gerar(cfg, momento).count('\n'), 2 + ordemSalvar.size() + 3);
        // The header and the blank line after it make 2. A save adds its 3 blank separators; the
        // first run has none, but its second service line adds 1.
        QCOMPARE(primeiro.count('\n'), 2 + ordemPrimeiraExecucao.size() + 1);
    }

    void copiaDoDialogo()
    {
        const TConfiguracao inicio;
        TConfiguracao dialogo;
        for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela())
            alterar(dialogo, chave);
        // Every field of dialogo now differs from the default, so the value found in registro
        // tells whether the key was copied; one that matches neither side fails.
        TConfiguracao registro;
        ChavesConfiguracao::CopiarChavesEditadasNoDialogo(dialogo, registro);

        QSet<QString> copiadas;
        for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela()) {
            if (iguais(registro, dialogo, chave))
                copiadas << nomeDe(chave);
            else
                QVERIFY2(iguais(registro, inicio, chave), chave.nome);
        }
        QCOMPARE(copiadas, EditadasNoDialogo);
        // The comparison above already fixes the set, so this catches a name entered in both
        // lists.
        QVERIFY(!copiadas.intersects(NaoEditadasNoDialogo));
        // The desk's services follow the dialog's selection by their own rule.
        QVERIFY(!copiadas.contains(QStringLiteral("tipo_atendimento")));
        // The two iterators come from separate calls of Tabela(), which relies on both returning
        // the same container; the addresses kept in cadaChaveUmaVezNoArquivo rely on it too.
        const auto servicos
            = std::find_if(ChavesConfiguracao::Tabela().cbegin(), ChavesConfiguracao::Tabela().cend(),
                [](const ChaveConfiguracao &c) { return nomeDe(c) == QLatin1String("tipo_atendimento"); });
        QCOMPARE(servicos->dialogo, ChaveConfiguracao::Dialogo::Mescla);
    }
};

QTEST_GUILESS_MAIN(TstChavesConfiguracao)
#include "tst_chavesconfiguracao.moc"
