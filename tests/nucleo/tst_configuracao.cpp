/*
 * Checks how the client's settings text is parsed, written, saved to disk and applied to a running
 * client, and how the program's folders are chosen from arguments, environment and XML. The format
 * tests work on bytes and a plain record, with no client. The client tests build one on a
 * temporary folder with a scripted dialog port and a settable clock, put a file in place, call
 * Carregar, then look at the values, the service list and what Salvar writes back. Two complete
 * expected texts anchor the byte comparisons. Each test builds its own objects, so none depends on
 * another having run.
 */
#include "app/cliente.h"
#include "app/diretorios.h"
#include "arquivos.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"
#include "operations/senhaacesso.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "state/arquivoconfiguracao.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace quorvel;

namespace {

// Keys that may repeat in a file. leitura uses this list to decide which expected keys may carry
// zero or several values; any other key must have exactly one.
const QStringList ChavesLista { QStringLiteral("tipo_atendimento"),
    QStringLiteral("receptor_usb_sem_fio_botao"), QStringLiteral("receptor_usb_acao") };

// The values a record holds for `chave`: the list itself for the three list
// keys, otherwise the value of its line in a save (the writer is checked byte
// for byte on its own).
QStringList valores(const TConfiguracao &cfg, const QString &chave)
{
    // The three lists are read from the record itself because a save cannot show the difference
    // that matters here: an empty button list is still written as one line with an empty value,
    // which would look like a list holding one empty string.
    if (chave == QLatin1String("tipo_atendimento"))
        return cfg.tipo_atendimento;
    if (chave == QLatin1String("receptor_usb_sem_fio_botao"))
        return cfg.receptor_usb_sem_fio_botao;
    if (chave == QLatin1String("receptor_usb_acao"))
        return cfg.receptor_usb_acao;
    // Scalars are looked up by the key as the file spells it, so encaminhar_multiplas-filas needs
    // its hyphen here although the field has an underscore. A key the save does not contain gives
    // an empty list, which then fails against the one value expected.
    QStringList achados;
    const QStringList linhas
        = QString::fromUtf8(ArquivoConfiguracao::Gerar(cfg, {})).split(QLatin1Char('\n'));
    for (const QString &linha : linhas) {
        // Only the first = splits, so a value may contain more of them. Blank lines and the
        // heading have none, give -1 and are passed over. Both sides are trimmed because the
        // writer is uneven: "restaurar_janela =1" has no blank after the sign, the other lines do.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && linha.left(igual).trimmed() == chave)
            achados << linha.mid(igual + 1).trimmed();
    }
    return achados;
}

// The marker for a file that cannot be opened keeps a missing file apart from an empty one. The
// row with an empty administrator's file relies on that: its copy must exist and read as zero
// bytes.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return "<ausente>";
    return f.readAll();
}

// The record whose save must equal ArquivoConhecido; change the two together. Fields not set here
// keep their start values, and the text shows those as well: permitir_excluir_senha = 1,
// conectar_iniciar = 0, classificar_aviso_inicio = 0. The negative form_imprimir_left and the Ç in
// txt_guiche bring a sign and a two-byte UTF-8 letter into the comparison.
TConfiguracao registroConhecido()
{
    TConfiguracao c;
    c.guiche_id = QStringLiteral("12");
    c.host_ip = QStringLiteral("10.1.2.3");
    c.porta_tcp = 7000;
    c.form_left = 10;
    c.form_top = 20;
    c.form_width = 640;
    c.form_height = 480;
    c.form_imprimir_left = -30;
    c.form_imprimir_top = 40;
    c.multiplas_filas = true;
    c.exibir_nome_associado_neste_guiche = true;
    c.nao_exibir_numero_guiche = true;
    c.restaurar_janela = true;
    c.chamar_numero_especifico = true;
    c.associar_nome_senha = true;
    c.comportamento = 2;
    c.txt_guiche = QStringLiteral("MESA Ç");
    c.tempo_alerta = 20;
    c.permitir_uma_instancia = true;
    c.permitir_alterar_letreiro_servidor = false;
    c.permitir_reiniciar_desligar_servidor = true;
    c.confirmar_senha_encaminhar = true;
    c.emitir_alerta_sonoro = true;
    c.chamar_proximo_apos_confirmar = true;
    c.auto_incrementar_senha_impressa = true;
    c.auto_conectar = true;
    c.tempo_auto_conexao = 30;
    c.exibir_senhas_em_espera_atendimentos = true;
    c.indice_atendimento = 1;
    c.tipo_atendimento = QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("CAIXA") };
    c.receptor_usb_com_fio_ativar = true;
    c.receptor_usb_com_fio_botoes_extras = true;
    c.receptor_usb_com_fio_diferenca_eixo = 300;
    c.receptor_usb_sem_fio_ativar = true;
    c.receptor_usb_sem_fio_porta = QStringLiteral("/dev/ttyUSB0");
    c.receptor_usb_sem_fio_botao = QStringList { QStringLiteral("A1"), QStringLiteral("B2") };
    c.receptor_usb_temporizacao = 50;
    c.receptor_usb_intervalo_apos_pressionar = 700;
    c.receptor_usb_capturar_comandos = true;
    c.receptor_usb_acao = QStringList { QStringLiteral("<botao>1</botao><acao>2</acao>") };
    c.imprimir_confirmacao = true;
    c.imprimir_solicitar_confirmacao = true;
    c.imprimir_arquivo_ativar = true;
    c.imprimir_arquivo_nome = QStringLiteral("/dados/impressao_cliente.txt");
    c.impressora = 2;
    c.impressora_servidor = 5;
    c.imprimir_substituir_acentos = false;
    c.modelo_impressao = QStringLiteral("/dados/modelo.txt");
    c.operador_nome = QStringLiteral("%username%");
    c.confirmar_desconectado = true;
    c.permitir_des_bloquear_impressao = true;
    c.encaminhar_multiplas_filas = true;
    c.classificar_confirmacao = true;
    c.classificar_aviso_fim = true;
    c.classificar_som_aviso_inicio = QStringLiteral("ini.wav");
    c.classificar_som_aviso_fim = QStringLiteral("fim.wav");
    c.tocador_som_linux = QStringLiteral("aplay");
    return c;
}

// Expected output of Gerar for registroConhecido, compared byte for byte. Its uneven spots belong
// to the format and must not be tidied: restaurar_janela and conectar_iniciar have no blank after
// the =, and encaminhar_multiplas-filas has a hyphen. The time in the heading is the one
// RelogioAjustavel starts with. Source encoding and line ends count too, since this is a raw
// string.
const char *const ArquivoConhecido
    = R"(# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em 14/12/2026 09:05:33

guiche_id = 12
host_ip = 10.1.2.3
porta_tcp = 7000
form_left = 10
form_top = 20
form_width = 640
form_height = 480
form_imprimir_left = -30
form_imprimir_top = 40
multiplas_filas = 1
exibir_nome_associado_neste_guiche = 1
nao_exibir_senha_lista_espera = 0
nao_exibir_numero_guiche = 1
restaurar_janela =1
conectar_iniciar =0
chamar_numero_especifico = 1
chamar_senha_fora_ordem = 0
associar_nome_senha = 1
comportamento = 2
ocultar_janela = 0
txt_guiche = MESA Ç
tempo_alerta = 20
permitir_uma_instancia = 1
permitir_excluir_senha = 1
permitir_alterar_letreiro_servidor = 0
permitir_reiniciar_desligar_servidor = 1
confirmar_senha_encaminhar = 1
emitir_alerta_sonoro = 1
chamar_proximo_apos_confirmar = 1
auto_incrementar_senha_impressa = 1
auto_conectar = 1
tempo_auto_conexao = 30
exibir_senhas_em_espera_atendimentos = 1
indice_atendimento = 1

tipo_atendimento = PREFERENCIAL
tipo_atendimento = CAIXA

receptor_usb_com_fio_ativar = 1
receptor_usb_com_fio_botoes_extras = 1
receptor_usb_com_fio_diferenca_eixo = 300
receptor_usb_sem_fio_ativar = 1
receptor_usb_sem_fio_porta = /dev/ttyUSB0
receptor_usb_sem_fio_botao = A1
receptor_usb_sem_fio_botao = B2
receptor_usb_temporizacao = 50
receptor_usb_intervalo_apos_pressionar = 700
receptor_usb_capturar_comandos = 1
receptor_usb_acao = <botao>1</botao><acao>2</acao>

imprimir_confirmacao = 1
imprimir_solicitar_confirmacao = 1
imprimir_arquivo_ativar = 1
imprimir_arquivo_nome = /dados/impressao_cliente.txt
impressora = 2
impressora_servidor = 5
imprimir_substituir_acentos = 0
modelo_impressao = /dados/modelo.txt
operador_nome = %username%
confirmar_desconectado = 1
permitir_des_bloquear_impressao = 1
encaminhar_multiplas-filas = 1
classificar_confirmacao = 1
classificar_aviso_inicio = 0
classificar_aviso_fim = 1
classificar_som_aviso_inicio = ini.wav
classificar_som_aviso_fim = fim.wav
tocador_som_linux = aplay
)";

// The first-run file for data directory "/dados/", a 1920x1080 screen and a
// 601x401 TForm8: 960 - 300 = 660, 540 - 200 = 340.
const char *const ArquivoPrimeiraExecucao
    = R"(# Quorvel Cliente v3.9.1 / Arquivo de configuração criado em 14/12/2026 09:05:33

guiche_id = 1
host_ip = 127.0.0.1
porta_tcp = 6502
comportamento = 0
form_left = 50
form_top = 50
form_width = 500
form_height = 300
form_imprimir_left = 660
form_imprimir_top = 340
restaurar_janela = 0
conectar_iniciar = 1
chamar_numero_especifico = 0
chamar_senha_fora_ordem = 0
associar_nome_senha = 0
multiplas_filas = 0
exibir_nome_associado_neste_guiche = 0
nao_exibir_senha_lista_espera = 0
nao_exibir_numero_guiche = 0
confirmar_senha_encaminhar = 0
emitir_alerta_sonoro = 0
chamar_proximo_apos_confirmar = 0
auto_incrementar_senha_impressa = 0
permitir_uma_instancia = 0
permitir_excluir_senha = 1
permitir_alterar_letreiro_servidor = 1
permitir_reiniciar_desligar_servidor = 0
auto_conectar = 1
tempo_auto_conexao = 10
exibir_senhas_em_espera_atendimentos = 0
indice_atendimento = -1
tipo_atendimento = PREFERENCIAL
tipo_atendimento = GERAL
ocultar_janela = 0
txt_guiche = GUICHÊ
tempo_alerta = 15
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
classificar_aviso_inicio = 1
classificar_aviso_fim = 1
classificar_som_aviso_inicio = ClassificarAvisoInicio.wav
classificar_som_aviso_fim = ClassificarAvisoFim.wav
tocador_som_linux = play
)";

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The class has no data members of its own, so
// nothing carries over between rows or tests.
class TstConfiguracao : public QObject {
    Q_OBJECT

    // One client with a throw-away data directory (or a folder `dados`
    // under it), for the login name `usuario` (none when null).
    struct Ambiente {
        // The order of these members matters. They are initialised from top to bottom, and cliente
        // takes the folder's path and the addresses of the three ports, so it has to come last.
        // Destruction runs the other way: the client goes first, while its ports and folder still
        // exist.
        QTemporaryDir pasta;
        DialogosRoteirizados dialogos;
        RelogioAjustavel relogio;
        ProcessosGravados processos;
        Cliente cliente;
        // An empty `dados` makes the temporary folder itself the data directory. Otherwise the
        // path below it is only named, not created: salvarFalhaAvisaEMantem makes the folder
        // itself, and primeiraExecucaoSemGravarSegueAdiante depends on it being absent.
        explicit Ambiente(const QString &dados = QString(), const QString &usuario = QStringLiteral("ana"))
            : cliente(Portas { &dialogos, &relogio, &processos },
                ExecucaoTeste(dados.isEmpty() ? pasta.path() : pasta.filePath(dados), usuario))
        {
        }
        // Asks the client for the path instead of building it again, so the tests write and read
        // the very file the client will use. It can be called before Carregar.
        QString ini() const { return cliente.configuracao().Arquivo(); }
        // Puts a settings file in place for the next Carregar. The result has to be checked with
        // QVERIFY, because a failed write would leave no file and turn the load into a first run.
        bool escrever(const QByteArray &conteudo) const { return gravar(ini(), conteudo); }
    };

private slots:
    // --- reading ---------------------------------------------------------

    void leitura_data()
    {
        // The input is raw bytes, not a QString, so that line ends, the byte-order mark and UTF-8
        // sequences reach Linhas just as they would from disk.
        QTest::addColumn<QByteArray>("conteudo");
        // "chave=valor" per value the record must hold; list keys repeat, a
        // bare list key means an empty list.
        QTest::addColumn<QStringList>("esperado");

        // The text <impressora> inside an action must not be taken for the impressora key. The
        // second action line is dropped for another reason: it has no acao tags.
        QTest::newRow("printer keys are not confused with a button action")
            << QByteArray("impressora = 2\nimpressora_servidor = 5\n"
                          "receptor_usb_acao = <botao>1</botao><acao>3</acao><impressora>7</impressora>\n"
                          "receptor_usb_acao = <impressora>9</impressora>\n")
            << QStringList { "impressora=2", "impressora_servidor=5",
                   "receptor_usb_acao=<botao>1</botao><acao>3</acao><impressora>7</impressora>" };
        // Keys match in any mix of capitals, and blanks or tabs around key and value are cut off.
        QTest::newRow("capital keys, no blanks, tabs")
            << QByteArray("PORTA_TCP=7000\nHost_IP=10.0.0.5\n  GUICHE_ID   =   12  \n\tcomportamento\t=\t1\n")
            << QStringList { "porta_tcp=7000", "host_ip=10.0.0.5", "guiche_id=12", "comportamento=1" };
        // An unreadable value does not leave the earlier one standing: after 7000, "abc" puts the
        // port at 6502.
        QTest::newRow("porta_tcp unreadable after a good line")
            << QByteArray("porta_tcp = 7000\nporta_tcp = abc\n") << QStringList { "porta_tcp=6502" };
        // The value for unreadable text is a matter of its own for each key. Here it is 250,
        // although the first-run file writes 10.
        QTest::newRow("tempo_auto_conexao unreadable")
            << QByteArray("tempo_auto_conexao = dez\n") << QStringList { "tempo_auto_conexao=250" };
        // The print window's position falls back to the fixed 50, 50 and not to the centred
        // position the first-run file works out from the screen size.
        QTest::newRow("unreadable geometry and counts")
            << QByteArray("form_left=x\nform_top=x\nform_width=x\nform_height=x\nform_imprimir_left=x\n"
                          "form_imprimir_top=x\ntempo_alerta=x\nreceptor_usb_com_fio_diferenca_eixo=x\n"
                          "receptor_usb_temporizacao=x\nreceptor_usb_intervalo_apos_pressionar=x\n")
            << QStringList { "form_left=50", "form_top=50", "form_width=500", "form_height=300",
                   "form_imprimir_left=50", "form_imprimir_top=50", "tempo_alerta=15",
                   "receptor_usb_com_fio_diferenca_eixo=256", "receptor_usb_temporizacao=100",
                   "receptor_usb_intervalo_apos_pressionar=500" };
        // Only integers and the words true and false are understood, so "sim", "yes", an empty
        // value and 1.5 are all odd. What they give depends on the key:
        // imprimir_substituir_acentos becomes 1 even after a line with 0, while
        // permitir_excluir_senha becomes 0 although its start value is 1.
        QTest::newRow("odd word gives the unreadable value of each boolean")
            << QByteArray("imprimir_substituir_acentos = 0\nimprimir_substituir_acentos = sim\n"
                          "classificar_aviso_inicio = talvez\nclassificar_aviso_fim = \n"
                          "permitir_excluir_senha = yes\nmultiplas_filas = 1.5\n")
            << QStringList { "imprimir_substituir_acentos=1", "classificar_aviso_inicio=1",
                   "classificar_aviso_fim=1", "permitir_excluir_senha=0", "multiplas_filas=0" };
        // Any integer other than zero is true, with a sign or in $ hexadecimal; 00 and $0 are
        // false. The number may be too long for any integer type and still count as true, so the
        // range limit of the integer keys must not be applied to booleans.
        QTest::newRow("booleans as numbers and words")
            << QByteArray("emitir_alerta_sonoro = 2\nauto_conectar = TRUE\nconectar_iniciar = tRuE\n"
                          "restaurar_janela = -1\nocultar_janela = $10\npermitir_excluir_senha = FALSE\n"
                          "permitir_alterar_letreiro_servidor = 00\nimprimir_substituir_acentos = $0\n"
                          "multiplas_filas = 99999999999999999999999\n")
            << QStringList { "emitir_alerta_sonoro=1", "auto_conectar=1", "conectar_iniciar=1",
                   "restaurar_janela=1", "ocultar_janela=1", "permitir_excluir_senha=0",
                   "permitir_alterar_letreiro_servidor=0", "imprimir_substituir_acentos=0",
                   "multiplas_filas=1" };
        // A $ introduces hexadecimal and the sign goes before it: $1F is 31, -$10 is -16. A lone $
        // or a digit beyond F makes the value unreadable, so tempo_alerta gets 15 and form_width
        // 500.
        QTest::newRow("hexadecimal") << QByteArray(
            "porta_tcp = $1F\nform_left = -$10\nform_top = $7fffffff\ntempo_alerta = $\n"
            "form_width = $1G\n")
                                     << QStringList { "porta_tcp=31", "form_left=-16", "form_top=2147483647",
                                            "tempo_alerta=15", "form_width=500" };
        // The limits themselves are accepted and one step beyond is unreadable: -2147483648 stays,
        // -2147483649 gives 50. $80000000 must not wrap round to a negative number; it is
        // 2147483648, out of range, and form_height becomes 300. A plus sign and leading zeros are
        // fine.
        QTest::newRow("32-bit range")
            << QByteArray("porta_tcp = 2147483648\nform_left = -2147483648\nform_top = -2147483649\n"
                          "form_width = 2147483647\nform_height = $80000000\n"
                          "tempo_alerta = 99999999999999999999999\ntempo_auto_conexao = +0007\n")
            << QStringList { "porta_tcp=6502", "form_left=-2147483648", "form_top=50",
                   "form_width=2147483647", "form_height=300", "tempo_alerta=15", "tempo_auto_conexao=7" };
        // The whole value has to be a number. Taking the leading digits, as many parsers do, would
        // give 6503 and 1 here instead of 6502 and 15.
        QTest::newRow("trailing letters and inner blanks")
            << QByteArray("porta_tcp = 6503abc\ntempo_alerta = 1 0\nform_left = - 5\nform_top = 5.0\n")
            << QStringList { "porta_tcp=6502", "tempo_alerta=15", "form_left=50", "form_top=50" };
        // These keys are cut to a signed 16-bit number instead of being refused: 65537 - 65536 =
        // 1, 65535 becomes -1 and 32768 becomes -32768. That differs from the 32-bit keys above,
        // where too large a value is unreadable.
        QTest::newRow("small integers keep the low 16 bits")
            << QByteArray("indice_atendimento = 65537\nimpressora = 65535\nimpressora_servidor = 32768\n")
            << QStringList { "indice_atendimento=1", "impressora=-1", "impressora_servidor=-32768" };
        // As with the port, the bad second line replaces the good first one. "70000x" is refused
        // for its letter before any cutting to 16 bits could matter.
        QTest::newRow("small integers unreadable")
            << QByteArray("indice_atendimento = 2\nindice_atendimento = x\nimpressora = 3\nimpressora = x\n"
                          "impressora_servidor = 4\nimpressora_servidor = 70000x\n")
            << QStringList { "indice_atendimento=-1", "impressora=-1", "impressora_servidor=0" };
        // Cut to a signed 8-bit number: 260 - 256 = 4.
        QTest::newRow("comportamento keeps the low 8 bits")
            << QByteArray("comportamento = 260\n") << QStringList { "comportamento=4" };
        // 255 has all eight low bits set, which is -1 as a signed byte.
        QTest::newRow("comportamento 255 is -1")
            << QByteArray("comportamento = 255\n") << QStringList { "comportamento=-1" };
        QTest::newRow("comportamento unreadable")
            << QByteArray("comportamento = 3\ncomportamento = três\n") << QStringList { "comportamento=0" };
        // Reading a file does not supply the names PREFERENCIAL and GERAL; only the first-run text
        // has them. A file without the key gives an empty list.
        QTest::newRow("no tipo_atendimento")
            << QByteArray("guiche_id = 3\n") << QStringList { "tipo_atendimento" };
        // An empty service name is a list entry in its own right and keeps its place between A and
        // B. The wireless button list treats the same input the other way.
        QTest::newRow("empty tipo_atendimento adds an empty name")
            << QByteArray("tipo_atendimento = A\ntipo_atendimento =\ntipo_atendimento = B\n")
            << QStringList { "tipo_atendimento=A", "tipo_atendimento=", "tipo_atendimento=B" };
        // Without an = the whole line serves as both key and value, so a bare tipo_atendimento
        // adds a service of that name.
        QTest::newRow("line without = is key and value")
            << QByteArray("tipo_atendimento\n") << QStringList { "tipo_atendimento=tipo_atendimento" };
        // An action is kept only when it has both <acao> and </acao>, in small letters. Of these
        // four lines the third alone passes, although the keys themselves may be in capitals.
        QTest::newRow("button actions need both acao tags")
            << QByteArray("receptor_usb_acao = <botao>1</botao>\nreceptor_usb_acao = <acao>1\n"
                          "receptor_usb_acao = <acao>1</acao>\nreceptor_usb_acao = <ACAO>1</ACAO>\n")
            << QStringList { "receptor_usb_acao=<acao>1</acao>" };
        QTest::newRow("empty wireless button adds nothing")
            << QByteArray("receptor_usb_sem_fio_botao = \nreceptor_usb_sem_fio_botao = 3\n")
            << QStringList { "receptor_usb_sem_fio_botao=3" };
        // These are the lines the writer puts out for empty lists. If the reader added an entry
        // for them, each save and load would make the lists grow by an empty item.
        QTest::newRow("empty list lines read back as empty lists")
            << QByteArray("receptor_usb_sem_fio_botao = \nreceptor_usb_acao = \n")
            << QStringList { "receptor_usb_sem_fio_botao", "receptor_usb_acao" };
        // The second item looks odd but is right: leitura also splits it at the first =, so the
        // value expected for host_ip is "=x".
        QTest::newRow("value keeps everything after the first =") << QByteArray(
            "operador_nome = a=b = c\nhost_ip==x\n") << QStringList { "operador_nome=a=b = c", "host_ip==x" };
        QTest::newRow("later lines override")
            << QByteArray("guiche_id = 1\nguiche_id = 2\nguiche_id = 3\n") << QStringList { "guiche_id=3" };
        QTest::newRow("CRLF") << QByteArray("guiche_id = 7\r\nporta_tcp = 7001\r\ntipo_atendimento = A\r\n")
                              << QStringList { "guiche_id=7", "porta_tcp=7001", "tipo_atendimento=A" };
        QTest::newRow("CR only") << QByteArray("guiche_id = 8\rporta_tcp = 7002\rtipo_atendimento = B")
                                 << QStringList { "guiche_id=8", "porta_tcp=7002", "tipo_atendimento=B" };
        // CR LF, CR and LF may follow one another in one file. The two lone CRs only make blank
        // lines, and the CR at the very end closes the last line without adding another.
        QTest::newRow("mixed line ends")
            << QByteArray("guiche_id = 9\r\n\r\rporta_tcp = 7003\ntipo_atendimento = C\r")
            << QStringList { "guiche_id=9", "porta_tcp=7003", "tipo_atendimento=C" };
        // The field's own spelling, with underscores throughout, is an unknown key in the file. It
        // must neither set the hyphenated setting nor touch multiplas_filas, whose name it
        // contains.
        QTest::newRow("hyphenated key only")
            << QByteArray("encaminhar_multiplas_filas = 1\nmultiplas_filas = 0\n")
            << QStringList { "encaminhar_multiplas-filas=0" };
        QTest::newRow("hyphenated key") << QByteArray("ENCAMINHAR_MULTIPLAS-FILAS = 1\n")
                                        << QStringList { "encaminhar_multiplas-filas=1" };
        // Keys are compared whole: "guiche" is a shorter name and "guiche_id_x" a longer one, and
        // neither may set guiche_id, which keeps its start value 1. The commented line fails to
        // match because its key begins with #.
        QTest::newRow("comments and unknown keys are ignored") << QByteArray(
            "# guiche_id = 9\nguiche = 9\nguiche_id_x = 9\n\n") << QStringList { "guiche_id=1" };
        // If the mark were not removed it would become part of the first key, and txt_guiche would
        // keep its start value.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBFtxt_guiche = MESA Ç\n") << QStringList { "txt_guiche=MESA Ç" };
    }
    // Parses the row's bytes into a fresh record and then checks only the keys the row names. A
    // row therefore says nothing about the other fields.
    void leitura()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QStringList, esperado);
        TConfiguracao cfg;
        ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(conteudo), cfg);

        // Collects the expected items by key. Values of one key stay in the order written, which
        // is what makes the order of a list part of the check.
        QMap<QString, QStringList> porChave;
        for (const QString &item : esperado) {
            const qsizetype igual = item.indexOf(QLatin1Char('='));
            // Indexing the map creates the entry even when the item has no =, so a bare list key
            // is still compared, against an empty list. Without that a row such as "no
            // tipo_atendimento" would check nothing.
            QStringList &lista = porChave[igual < 0 ? item : item.left(igual)];
            if (igual >= 0)
                lista << item.mid(igual + 1);
        }
        for (auto it = porChave.cbegin(); it != porChave.cend(); ++it) {
            // Guards the table itself: a scalar key listed twice by mistake would otherwise show
            // up as a puzzling mismatch, since a save holds just one line for it.
            if (!ChavesLista.contains(it.key()))
                QCOMPARE(it.value().size(), 1);
            const QStringList lidos = valores(cfg, it.key());
            QVERIFY2(lidos == it.value(),
                qPrintable(it.key() + QStringLiteral(": [") + lidos.join(QLatin1Char('|'))
                    + QStringLiteral("] instead of [") + it.value().join(QLatin1Char('|'))
                    + QLatin1Char(']')));
        }
    }

    // The callback runs for each comportamento line while the text is being read, not once at the
    // end with the final value. 259 is cut to 8 bits, 259 - 256 = 3, before it reaches either the
    // callback or the record, and the guiche_id line calls nothing.
    void comportamentoAplicadoLinhaALinha()
    {
        QList<int> vistos;
        TConfiguracao cfg;
        ArquivoConfiguracao::Ler(
            ArquivoConfiguracao::Linhas("comportamento = 1\nguiche_id = 2\nCOMPORTAMENTO=259\n"), cfg,
            [&vistos](int8_t c) { vistos << c; });
        QCOMPARE(vistos, (QList<int> { 1, 3 }));
        QCOMPARE(int(cfg.comportamento), 3);
    }

    // --- writing ---------------------------------------------------------

    void escritaByteAByte()
    {
        // The clock is left at its starting moment, the one in the heading of ArquivoConhecido.
        const RelogioAjustavel relogio;
        const QByteArray gerado = ArquivoConfiguracao::Gerar(registroConhecido(), relogio.agora());
        // The text is compared first because a failure then shows readable letters. The comparison
        // of bytes below is still needed: decoding could turn different invalid UTF-8 sequences
        // into the same replacement character.
        QCOMPARE(QString::fromUtf8(gerado), QString::fromUtf8(ArquivoConhecido));
        QCOMPARE(gerado, QByteArray(ArquivoConhecido));
    }

    // The three lists are not written alike when empty. No service means no tipo_atendimento line
    // at all, while the two receiver lists each leave one line with an empty value.
    void escritaListasVazias()
    {
        TConfiguracao cfg;
        const QString texto = QString::fromUtf8(ArquivoConfiguracao::Gerar(cfg, RelogioAjustavel().agora()));
        // The service lines have a blank line before and after them. With no services the two
        // meet, which gives the three line breaks in a row after indice_atendimento.
        QVERIFY(texto.contains(
            QLatin1String("\nindice_atendimento = -1\n\n\nreceptor_usb_com_fio_ativar = 0\n")));
        QCOMPARE(texto.count(QLatin1String("receptor_usb_sem_fio_botao")), 1);
        QVERIFY(texto.contains(QLatin1String("\nreceptor_usb_sem_fio_botao = \n")));
        QCOMPARE(texto.count(QLatin1String("receptor_usb_acao")), 1);
        QVERIFY(texto.contains(QLatin1String("\nreceptor_usb_acao = \n\nimprimir_confirmacao = 0\n")));

        // The action put in beforehand shows two things at once: an empty action line adds
        // nothing, and Ler appends to the lists it is given without clearing them. A caller that
        // wants only the file's entries has to pass a fresh record.
        TConfiguracao relido;
        relido.receptor_usb_acao << QStringLiteral("<acao>x</acao>");
        ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(texto.toUtf8()), relido);
        QVERIFY(relido.tipo_atendimento.isEmpty());
        QVERIFY(relido.receptor_usb_sem_fio_botao.isEmpty());
        QCOMPARE(relido.receptor_usb_acao, QStringList { QStringLiteral("<acao>x</acao>") });
    }

    // The two paths are taken from the record passed in, but not everything is: conectar_iniciar
    // is false in a start record and the first-run text still says 1. The sizes are odd numbers so
    // that halving has to round: 601 / 2 gives 300 and 401 / 2 gives 200.
    void primeiraExecucaoByteAByte()
    {
        TConfiguracao inicio;
        inicio.imprimir_arquivo_nome = QStringLiteral("/dados/impressao_cliente.txt");
        inicio.modelo_impressao = QStringLiteral("/dados/modelo_impressao_cliente.txt");
        const QByteArray gerado = ArquivoConfiguracao::GerarPrimeiraExecucao(
            inicio, QSize(1920, 1080), QSize(601, 401), RelogioAjustavel().agora());
        QCOMPARE(QString::fromUtf8(gerado), QString::fromUtf8(ArquivoPrimeiraExecucao));
        QCOMPARE(gerado, QByteArray(ArquivoPrimeiraExecucao));
    }

    // Writes a record, reads it back and writes it again; the same text twice means no value was
    // lost on the way. One moment is used throughout, since a different time in the heading would
    // spoil the comparison.
    void idaEVolta()
    {
        TConfiguracao original = registroConhecido();
        // Both settings are turned round from registroConhecido, where they are false and true.
        // They are the two written without a blank after the =, so the reader has to cope with
        // that in either state.
        original.conectar_iniciar = true;
        original.restaurar_janela = false;
        // A name of nothing and a name of two blanks both come back empty, because values are
        // trimmed. They still come back as two entries, so the list keeps its length of four.
        original.tipo_atendimento << QString() << QStringLiteral("  ");
        original.operador_nome = QStringLiteral("Maria = Silva");
        const QDateTime momento = RelogioAjustavel().agora();
        const QByteArray texto = ArquivoConfiguracao::Gerar(original, momento);

        TConfiguracao relido;
        ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(texto), relido);
        QCOMPARE(relido.conectar_iniciar, true);
        QCOMPARE(relido.restaurar_janela, false);
        QCOMPARE(relido.tipo_atendimento,
            (QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("CAIXA"), QString(), QString() }));
        QCOMPARE(relido.operador_nome, original.operador_nome);
        original.tipo_atendimento = relido.tipo_atendimento; // blanks are trimmed on reading
        QCOMPARE(ArquivoConfiguracao::Gerar(relido, momento), ArquivoConfiguracao::Gerar(original, momento));

        // The start record survives the trip as well.
        TConfiguracao inicio;
        // The target starts with values that differ from the start record. If the save left out
        // either key, the wrong value would survive and the final comparison would fail.
        TConfiguracao relidoInicio;
        relidoInicio.permitir_excluir_senha = false;
        relidoInicio.tocador_som_linux = QStringLiteral("x");
        ArquivoConfiguracao::Ler(
            ArquivoConfiguracao::Linhas(ArquivoConfiguracao::Gerar(inicio, momento)), relidoInicio);
        QCOMPARE(
            ArquivoConfiguracao::Gerar(relidoInicio, momento), ArquivoConfiguracao::Gerar(inicio, momento));
    }

    // A line break inside a value would end its line in the file, and the rest would be read as a
    // setting of its own: here it would switch on conectar_iniciar and auto_conectar. The writer
    // must therefore keep each value on one line.
    void quebraDeLinhaNaoInjetaChave()
    {
        TConfiguracao cfg;
        cfg.guiche_id = QStringLiteral("1\nconectar_iniciar = 1");
        cfg.tipo_atendimento << QStringLiteral("GERAL\r\nauto_conectar = 1");
        TConfiguracao relido;
        ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(ArquivoConfiguracao::Gerar(cfg, {})), relido);
        QCOMPARE(relido.conectar_iniciar, false);
        QCOMPARE(relido.auto_conectar, false);
        // Each CR and each LF becomes one blank, so a lone LF leaves a single blank and the CR LF
        // in the service name leaves two.
        QCOMPARE(relido.guiche_id, QStringLiteral("1 conectar_iniciar = 1"));
        QCOMPARE(relido.tipo_atendimento, QStringList { QStringLiteral("GERAL  auto_conectar = 1") });
    }

    // --- saving files ----------------------------------------------------

    void salvarSubstituiSemSobras()
    {
        // The old content is 4096 bytes and the new one 5. Writing over the old file without
        // shortening it would leave a tail of x behind.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("QuorvelCli.ini"));
        QVERIFY(gravar(caminho, QByteArray(4096, 'x')));
        QVERIFY(ArquivoConfiguracao::Salvar(caminho, "novo\n"));
        QCOMPARE(lerArquivo(caminho), QByteArray("novo\n"));
        // Hidden entries are listed too, because a temporary file left beside the target may have
        // a name that starts with a dot.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("QuorvelCli.ini") });
    }

    void salvarFalhaSemSobras()
    {
        // The rename fails after the whole text was written: the target is a
        // directory. Nothing of the attempt may stay behind.
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("QuorvelCli.ini"));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("QuorvelCli.ini")));
        // Salvar has to report the failure through its result; the checks below then confirm that
        // the directory is still there and has no neighbour.
        QVERIFY(!ArquivoConfiguracao::Salvar(caminho, QByteArray(100000, 'y')));
        QVERIFY(QFileInfo(caminho).isDir());
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("QuorvelCli.ini") });
    }

    // --- Cliente ---------------------------------------------------------

    void primeiraExecucao()
    {
        // The data folder is empty, so Carregar has to write the first-run file and then run with
        // it. The window geometry passed below starts at 700 and is 520 wide, yet the file and the
        // values say 50 and 500: the position and size come from the first-run text.
        Ambiente a;
        // The main window's start geometry, the screen and TForm8's size.
        a.cliente.configuracao().Carregar({ QRect(700, 0, 520, 0), QSize(1920, 1080), QSize(601, 401) });

        // The expected text is written for "/dados/"; replacing that with the real directory
        // changes both path lines. The directory ends in a slash, as does the text it replaces, so
        // the file names join on correctly.
        const QString dados = a.cliente.DiretorioDados();
        QByteArray esperado(ArquivoPrimeiraExecucao);
        esperado.replace("/dados/", dados.toUtf8());
        QCOMPARE(QString::fromUtf8(lerArquivo(a.ini())), QString::fromUtf8(esperado));

        // The run goes on with the file's values, as the next start will: a
        // new desk connects at start and reconnects by itself.
        const TConfiguracao &c = a.cliente.configuracao().Valores();
        QCOMPARE(c.conectar_iniciar, true);
        QCOMPARE(c.auto_conectar, true);
        QCOMPARE(c.classificar_aviso_inicio, true);
        QCOMPARE(c.classificar_aviso_fim, true);
        QCOMPARE(c.classificar_som_aviso_inicio, QStringLiteral("ClassificarAvisoInicio.wav"));
        QCOMPARE(c.classificar_som_aviso_fim, QStringLiteral("ClassificarAvisoFim.wav"));
        QCOMPARE(c.form_left, 50);
        QCOMPARE(c.form_top, 50);
        QCOMPARE(c.form_width, 500);
        QCOMPARE(c.form_height, 300);
        QCOMPARE(c.form_imprimir_left, 660);
        QCOMPARE(c.form_imprimir_top, 340);
        QCOMPARE(c.imprimir_arquivo_nome, dados + QStringLiteral("impressao_cliente.txt"));
        QCOMPARE(c.modelo_impressao, dados + QStringLiteral("modelo_impressao_cliente.txt"));
        // The names from the file have reached the client's service list, not only the settings
        // record.
        QCOMPARE(a.cliente.atendimentosGuiche().Nomes(),
            (QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("GERAL") }));
        QCOMPARE(a.cliente.configuracao().NomeOperador(), QStringLiteral("ana"));
        QVERIFY(a.dialogos.avisos.isEmpty());

        // The close of that run writes the running values, which keep them;
        // the geometry is where the window went.
        a.relogio.momento = QDateTime(QDate(2027, 1, 2), QTime(18, 30, 5));
        // The width of 520 passed here has to appear in the saved text in place of the 500 that
        // was loaded.
        a.cliente.configuracao().GuardarGeometriaJanela(QRect(50, 50, 520, 400));
        QVERIFY(a.cliente.configuracao().Salvar());
        const QString salvo = QString::fromUtf8(lerArquivo(a.ini()));
        // A save writes "atualizado" with the new time, where the first-run file has "criado", and
        // it follows the layout of ArquivoConhecido, with a blank line after the heading and
        // around the services.
        QVERIFY(salvo.startsWith(QStringLiteral(
            "# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em 02/01/2027 18:30:05\n\n")));
        QVERIFY(salvo.contains(QLatin1String("\nconectar_iniciar =1\n")));
        QVERIFY(salvo.contains(QLatin1String("\nauto_conectar = 1\n")));
        QVERIFY(salvo.contains(QLatin1String("\nclassificar_aviso_inicio = 1\nclassificar_aviso_fim = 1\n"
                                             "classificar_som_aviso_inicio = ClassificarAvisoInicio.wav\n"
                                             "classificar_som_aviso_fim = ClassificarAvisoFim.wav\n")));
        QVERIFY(
            salvo.contains(QLatin1String("\ntipo_atendimento = PREFERENCIAL\ntipo_atendimento = GERAL\n\n")));
        QVERIFY(salvo.contains(QLatin1String("\nform_left = 50\nform_top = 50\nform_width = 520\n")));
        QVERIFY(a.dialogos.avisos.isEmpty());
    }

    void primeiraExecucaoSemGravarSegueAdiante()
    {
        // A first-run file that cannot be written is ignored without a message.
        Ambiente a(QStringLiteral("arquivo/dados/"));
        // A regular file sits where the path needs a folder, so arquivo/dados/ cannot be created
        // and the write has to fail, whatever rights the test runs with.
        QVERIFY(gravar(a.pasta.filePath(QStringLiteral("arquivo")), "x"));
        a.cliente.configuracao().Carregar({});
        QVERIFY(a.dialogos.avisos.isEmpty());
        // The first-run content is applied even though nothing reached the disk: two services, and
        // conectar_iniciar true, which a start record does not have.
        QCOMPARE(a.cliente.atendimentosGuiche().Quantidade(), 2);
        QCOMPARE(a.cliente.configuracao().Valores().permitir_excluir_senha, true);
        QCOMPARE(a.cliente.configuracao().Valores().conectar_iniciar, true);
    }

    void primeiraExecucaoDoAdministrador_data()
    {
        QTest::addColumn<QByteArray>("administrador"); // QuorvelCli.ini of the configuration folder
        QTest::addColumn<bool>("pasta"); // "administrador" is a folder, not a file
        QTest::addColumn<QByteArray>("usuario"); // the user's own file, if any
        // The desk number tells the sources apart: 7 is the administrator's file, 3 the user's
        // own, and 1 is either the start value or the built-in text. The service names separate
        // those last two.
        QTest::addColumn<QString>("guiche");
        QTest::addColumn<QStringList>("atendimentos");
        QTest::addColumn<bool>("copiado"); // the user's file is the administrator's, byte for byte
        // The mix of CR LF and LF and the comment line are there on purpose. A file written anew
        // from the parsed values would lose them, so only a true copy passes the byte comparison.
        const QByteArray doAdministrador("# desks of the second floor\r\nguiche_id = 7\nhost_ip = 10.0.0.9\n"
                                         "conectar_iniciar = 1\ntipo_atendimento = CAIXA\n");
        QTest::newRow("administrator's file")
            << doAdministrador << false << QByteArray() << "7" << QStringList { "CAIXA" } << true;
        // An empty file is copied and obeyed like any other. It names no service, so the list
        // stays empty and the built-in PREFERENCIAL and GERAL do not appear.
        QTest::newRow("an empty one is a file too")
            << QByteArray("") << false << QByteArray() << "1" << QStringList {} << true;
        // A folder of that name cannot be read as a file, so the client falls back to the
        // first-run text.
        QTest::newRow("unreadable: built-in") << QByteArray() << true << QByteArray() << "1"
                                              << QStringList { "PREFERENCIAL", "GERAL" } << false;
        // With a file of the user's own the administrator's one is not merged in: the desk is 3
        // and there are no services, although the other file names CAIXA.
        QTest::newRow("the user's own file wins")
            << doAdministrador << false << QByteArray("guiche_id = 3\n") << "3" << QStringList {} << false;
    }
    // On a first run the administrator's file, when it is readable, takes the place of the
    // built-in text and is copied to the data folder. ArquivoALer has to name the right source
    // before Carregar has run, and must not itself make the copy.
    void primeiraExecucaoDoAdministrador()
    {
        QFETCH(QByteArray, administrador);
        QFETCH(bool, pasta);
        QFETCH(QByteArray, usuario);
        QFETCH(QString, guiche);
        QFETCH(QStringList, atendimentos);
        QFETCH(bool, copiado);
        QTemporaryDir dados;
        QTemporaryDir configuracao;
        const QString arquivoAdministrador = configuracao.filePath(QStringLiteral("QuorvelCli.ini"));
        if (pasta)
            QVERIFY(QDir(configuracao.path()).mkdir(QStringLiteral("QuorvelCli.ini")));
        else
            QVERIFY(gravar(arquivoAdministrador, administrador));
        const QString arquivoUsuario = dados.filePath(QStringLiteral("QuorvelCli.ini"));
        if (!usuario.isEmpty())
            QVERIFY(gravar(arquivoUsuario, usuario));
        Execucao execucao = ExecucaoTeste(dados.path(), QStringLiteral("ana"));
        // The slash is added by hand because directories in this record end in one and file names
        // are simply joined on.
        execucao.diretorios.DiretorioConfiguracao = configuracao.path() + QLatin1Char('/');
        DialogosRoteirizados dialogos;
        RelogioAjustavel relogio;
        Cliente cliente(Portas { &dialogos, &relogio, nullptr }, execucao);
        // The single-instance guard reads the same file before the first showing.
        QCOMPARE(cliente.configuracao().ArquivoALer(),
            usuario.isEmpty() && !pasta ? arquivoAdministrador : arquivoUsuario);

        cliente.configuracao().Carregar({});
        const TConfiguracao &c = cliente.configuracao().Valores();
        QCOMPARE(c.guiche_id, guiche);
        QCOMPARE(cliente.atendimentosGuiche().Nomes(), atendimentos);
        // The two values below are not in the administrator's file. auto_conectar stays false,
        // where the built-in text would have set it to 1, and the print model path points into the
        // user's data folder.
        if (copiado) {
            QCOMPARE(lerArquivo(arquivoUsuario), administrador);
            // Keys it leaves out keep their start values.
            QCOMPARE(c.auto_conectar, false);
            QCOMPARE(c.modelo_impressao, dados.filePath(QStringLiteral("modelo_impressao_cliente.txt")));
        } else if (usuario.isEmpty()) {
            // Reached only by the unreadable row. "criado em" shows that the built-in first-run
            // text was written to the user's folder; the time after it is left out of the check.
            QVERIFY(lerArquivo(arquivoUsuario)
                        .startsWith("# Quorvel Cliente v3.9.1 / Arquivo de configuração criado em "));
        }
        if (!pasta)
            QCOMPARE(lerArquivo(arquivoAdministrador), administrador); // only read
        // After the load the user's file exists in every row, whether it was copied, generated or
        // there from the start, so later reads go to it and no longer to the administrator's.
        QCOMPARE(cliente.configuracao().ArquivoALer(), arquivoUsuario);
    }

    void arquivoIlegivelUsaInicio()
    {
        Ambiente a;
        // Something of that name exists but cannot be read. That is not a first run: the service
        // list stays empty instead of getting the two built-in names, and nothing is written over
        // the directory.
        QVERIFY(QDir(a.pasta.path()).mkdir(QStringLiteral("QuorvelCli.ini")));
        // Leaves a value in the record that only a reset can remove. guiche_id must be back at "1"
        // afterwards, so Carregar cannot simply read on top of the old values.
        Ajustar(a.cliente, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("resto de outra leitura"); });
        a.cliente.configuracao().Carregar({});
        QCOMPARE(a.cliente.configuracao().Valores().guiche_id, QStringLiteral("1"));
        QCOMPARE(a.cliente.atendimentosGuiche().Quantidade(), 0);
        QVERIFY(QFileInfo(a.ini()).isDir());
        QVERIFY(a.dialogos.avisos.isEmpty());
    }

    void carregaArquivoEGeometria()
    {
        Ambiente a;
        // The same text with CR LF line ends. The final comparison is with the LF version, so the
        // line ends are the one thing the round trip changes.
        QVERIFY(a.escrever(QByteArray(ArquivoConhecido).replace("\n", "\r\n")));
        // The spy has to exist before Carregar, as the signal is sent during the load.
        QSignalSpy geometria(&a.cliente.configuracao(), &EstadoConfiguracao::geometriaCarregada);
        a.cliente.configuracao().Carregar({});
        QCOMPARE(geometria.count(), 1);
        QCOMPARE(a.cliente.configuracao().Valores().form_imprimir_left, -30);
        QCOMPARE(a.cliente.configuracao().Valores().form_height, 480);
        QCOMPARE(a.cliente.atendimentosGuiche().Nomes(),
            (QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("CAIXA") }));
        // The name in use is the login name, while the file compared below still says %username%:
        // the placeholder is resolved for use and never replaced in the settings.
        QCOMPARE(a.cliente.configuracao().NomeOperador(), QStringLiteral("ana"));
        // What was read is written back as it was (LF now).
        QVERIFY(a.cliente.configuracao().Salvar());
        // Equal down to the heading because the clock still has its first moment.
        // indice_atendimento = 1 holds because the load selected CAIXA, the second service, and
        // the save takes the number from the selection.
        QCOMPARE(QString::fromUtf8(lerArquivo(a.ini())), QString::fromUtf8(ArquivoConhecido));
    }

    void indiceAtendimento_data()
    {
        // The test loads three services, so 0 to 2 are valid rows. `selecionada` is the row
        // expected, with -1 for no selection.
        QTest::addColumn<QString>("indice");
        QTest::addColumn<int>("selecionada");
        QTest::newRow("first") << "0" << 0;
        QTest::newRow("second") << "1" << 1;
        QTest::newRow("last") << "2" << 2;
        // The first number past the end. It must select nothing rather than the last row.
        QTest::newRow("equal to the count") << "3" << -1;
        QTest::newRow("above the count") << "7" << -1;
        QTest::newRow("none") << "-1" << -1;
        QTest::newRow("unreadable") << "x" << -1;
        // 65538 - 65536 = 2. The number is cut to 16 bits before it is compared with the count, so
        // it selects the last row.
        QTest::newRow("low 16 bits") << "65538" << 2;
    }
    void indiceAtendimento()
    {
        QFETCH(QString, indice);
        QFETCH(int, selecionada);
        Ambiente a;
        QVERIFY(a.escrever("tipo_atendimento = A\ntipo_atendimento = B\ntipo_atendimento = C\n"
                           "indice_atendimento = "
            + indice.toUtf8() + "\n"));
        a.cliente.configuracao().Carregar({});
        const QModelIndexList linhas = a.cliente.atendimentosGuiche().selecao()->selectedRows();
        QCOMPARE(int(linhas.size()), selecionada < 0 ? 0 : 1);
        if (selecionada >= 0)
            QCOMPARE(linhas.first().row(), selecionada);
        // The save writes the row that is really selected, not the number that was read: a file
        // with 7 or x is saved with -1.
        QVERIFY(a.cliente.configuracao().Salvar());
        QVERIFY(QString::fromUtf8(lerArquivo(a.ini()))
                    .contains(QStringLiteral("\nindice_atendimento = %1\n\n").arg(selecionada)));
    }

    // Both the order of the services and the selected index are taken from the live list at the
    // time of saving, not from the values read at the start.
    void salvarUsaOrdemESelecaoAtuais()
    {
        Ambiente a;
        QVERIFY(a.escrever("tipo_atendimento = A\ntipo_atendimento = B\ntipo_atendimento = C\n"
                           "indice_atendimento = 0\n"));
        a.cliente.configuracao().Carregar({});
        // The operator moves C to the top and selects B.
        a.cliente.atendimentosGuiche().Selecionar(2);
        // The selection has to travel with the moved row, or the second call would move another
        // one. A B C becomes A C B and then C A B, so row 2 selected afterwards is B.
        a.cliente.atendimentosGuiche().Mover(-1);
        a.cliente.atendimentosGuiche().Mover(-1);
        a.cliente.atendimentosGuiche().Selecionar(2);
        QVERIFY(a.cliente.configuracao().Salvar());
        QString texto = QString::fromUtf8(lerArquivo(a.ini()));
        QVERIFY(texto.contains(
            QLatin1String("\nindice_atendimento = 2\n\ntipo_atendimento = C\ntipo_atendimento = A\n"
                          "tipo_atendimento = B\n\n")));
        // With nothing selected the saved index is -1, not the last one used.
        a.cliente.atendimentosGuiche().selecao()->clearSelection();
        QVERIFY(a.cliente.configuracao().Salvar());
        texto = QString::fromUtf8(lerArquivo(a.ini()));
        QVERIFY(texto.contains(QLatin1String("\nindice_atendimento = -1\n\n")));
    }

    void modoSelecao_data()
    {
        QTest::addColumn<QByteArray>("linhas");
        QTest::addColumn<bool>("multiplaAntes");
        QTest::addColumn<bool>("multipla");
        // The test sets the rotation index to 4 before the load, so 4 here means the load left it
        // alone and -1 that it was reset.
        QTest::addColumn<int>("rodizio");
        QTest::newRow("0: single, rotation reset") << QByteArray("comportamento = 0") << true << false << -1;
        QTest::newRow("1: multiple") << QByteArray("comportamento = 1") << false << true << 4;
        QTest::newRow("2: single, rotation reset") << QByteArray("comportamento = 2") << true << false << -1;
        QTest::newRow("3 keeps multiple") << QByteArray("comportamento = 3") << true << true << 4;
        QTest::newRow("4 keeps single") << QByteArray("comportamento = 4") << false << false << 4;
        // The last line alone would keep single selection, since 3 changes nothing. Multiple
        // selection at the end proves that the first line took effect while the file was being
        // read.
        QTest::newRow("each line applies at once")
            << QByteArray("comportamento = 1\ncomportamento = 3") << false << true << 4;
        QTest::newRow("no line leaves it") << QByteArray("guiche_id = 2") << true << true << 4;
    }
    void modoSelecao()
    {
        QFETCH(QByteArray, linhas);
        QFETCH(bool, multiplaAntes);
        QFETCH(bool, multipla);
        QFETCH(int, rodizio);
        Ambiente a;
        // Multiple selection is reached the way the program does it, by loading a file with
        // behaviour 1. A new client starts with single selection, which the rows with false rely
        // on.
        if (multiplaAntes) {
            QVERIFY(a.escrever("comportamento = 1\n"));
            a.cliente.configuracao().Carregar({});
            QVERIFY(a.cliente.atendimentosGuiche().SelecaoMultipla());
        }
        a.cliente.atendimentosGuiche().ApontarRodizio(4);
        QVERIFY(a.escrever(linhas + "\n"));
        // Created after the preparing load, so it counts only the signals of the load under test.
        QSignalSpy mudou(&a.cliente.atendimentosGuiche(), &AtendimentosGuiche::selecaoMultiplaMudou);
        a.cliente.configuracao().Carregar({});
        QCOMPARE(a.cliente.atendimentosGuiche().SelecaoMultipla(), multipla);
        QCOMPARE(a.cliente.atendimentosGuiche().IndiceRodizio(), rodizio);
        // The signal reports a change, not a load: none is expected when the mode stays the same,
        // and exactly one when it turns.
        QCOMPARE(int(mudou.count()), multipla == multiplaAntes ? 0 : 1);
        if (!mudou.isEmpty())
            QCOMPARE(mudou.first().first().toBool(), multipla);
    }

    void salvarAplicaModoSemReiniciarRodizio()
    {
        Ambiente a;
        QVERIFY(a.escrever("comportamento = 1\ntipo_atendimento = A\ntipo_atendimento = B\n"));
        a.cliente.configuracao().Carregar({});
        QVERIFY(a.cliente.atendimentosGuiche().SelecaoMultipla());
        // Both rows are selected first, which only multiple selection allows, so the switch to
        // single has something to reduce.
        QItemSelectionModel &selecao = *a.cliente.atendimentosGuiche().selecao();
        selecao.select(selecao.model()->index(0, 0), QItemSelectionModel::Select);
        selecao.select(selecao.model()->index(1, 0), QItemSelectionModel::Select);
        // The configuration dialog switches to behaviour 0.
        Ajustar(a.cliente, [&](TConfiguracao &v) { v.comportamento = 0; });
        a.cliente.atendimentosGuiche().ApontarRodizio(1);
        // Set up after the edit and before the save. The one signal counted shows that Salvar
        // applies the new mode, not the change of the value.
        QSignalSpy mudou(&a.cliente.atendimentosGuiche(), &AtendimentosGuiche::selecaoMultiplaMudou);
        QVERIFY(a.cliente.configuracao().Salvar());
        QCOMPARE(mudou.count(), 1);
        QVERIFY(!a.cliente.atendimentosGuiche().SelecaoMultipla());
        // Here saving differs from loading: a file with comportamento = 0 resets the rotation to
        // -1, while a save with the same behaviour leaves it at 1. The selection does shrink from
        // two rows to one.
        QCOMPARE(a.cliente.atendimentosGuiche().IndiceRodizio(), 1);
        QCOMPARE(a.cliente.atendimentosGuiche().selecao()->selectedRows().size(), 1);
    }

    void nomeOperador_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<bool>("comUsuario");
        QTest::addColumn<QString>("nome");
        QTest::newRow("placeholder") << "%USERNAME%" << true << "ana";
        QTest::newRow("lower case") << "%username%" << true << "ana";
        QTest::newRow("mixed case") << "%UserName%" << true << "ana";
        // The placeholder without a login name gives an empty operator name, not the literal text
        // %USERNAME%.
        QTest::newRow("USERNAME unset") << "%USERNAME%" << false << "";
        QTest::newRow("other text") << "Maria da Silva" << true << "Maria da Silva";
        // The placeholder counts only when it is the whole value; inside other text it is left as
        // it is.
        QTest::newRow("placeholder inside text") << "x%USERNAME%" << true << "x%USERNAME%";
        // The letter ſ counts as an s when capitals are ignored under the full Unicode rules. The
        // placeholder must be compared so that only the plain letters match.
        QTest::newRow("long s is not s")
            << QString::fromUtf8("%uſername%") << true << QString::fromUtf8("%uſername%");
    }
    void nomeOperador()
    {
        QFETCH(QString, operador);
        QFETCH(bool, comUsuario);
        QFETCH(QString, nome);
        // A null login name stands for an environment without one; see Ambiente.
        Ambiente a(QString(), comUsuario ? QStringLiteral("ana") : QString());
        QVERIFY(a.escrever("operador_nome = " + operador.toUtf8() + "\n"));
        a.cliente.configuracao().Carregar({});
        QCOMPARE(a.cliente.configuracao().NomeOperador(), nome);
        QVERIFY(a.cliente.configuracao().Salvar());
        // The save must keep the text as it was entered. Writing the resolved name would tie the
        // file to whoever was logged in at the time.
        QVERIFY(QString::fromUtf8(lerArquivo(a.ini()))
                    .contains(QLatin1String("\noperador_nome = ") + operador + QLatin1Char('\n')));
    }

    void usuarioDoAmbiente_data()
    {
        // The names are tried in the order USERNAME, USER, LOGNAME. One that is empty or holds
        // only blanks and tabs is passed over like one that is unset.
        QTest::addColumn<QStringList>("variaveis"); // NAME=value
        QTest::addColumn<QString>("usuario");
        QTest::newRow("USERNAME first")
            << QStringList { "USERNAME=ana", "USER=bia", "LOGNAME=cris" } << "ana";
        QTest::newRow("USERNAME unset: USER") << QStringList { "USER=bia", "LOGNAME=cris" } << "bia";
        QTest::newRow("USERNAME blank: USER") << QStringList { "USERNAME= \t", "USER=bia" } << "bia";
        QTest::newRow("USERNAME empty: USER") << QStringList { "USERNAME=", "USER=bia" } << "bia";
        QTest::newRow("only LOGNAME") << QStringList { "LOGNAME=cris" } << "cris";
        QTest::newRow("USER blank: LOGNAME")
            << QStringList { "USERNAME=", "USER= ", "LOGNAME=cris" } << "cris";
        // Trimming serves only to decide whether a value is blank. The value itself is handed on
        // unchanged, with its blanks.
        QTest::newRow("kept as set") << QStringList { "USER= bia " } << " bia ";
        QTest::newRow("none") << QStringList { "HOME=/home/ana" } << "";
    }
    void usuarioDoAmbiente()
    {
        QFETCH(QStringList, variaveis);
        QFETCH(QString, usuario);
        Execucao execucao = ExecucaoTeste();
        // Splits at the first =; the second call takes everything from there to the end, so a
        // value could contain another one. "USERNAME=" sets an empty variable, which is not the
        // same as leaving it out.
        for (const QString &v : variaveis)
            execucao.ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        QCOMPARE(execucao.Usuario(), usuario);

        // The placeholder stands for it; a name of its own stays.
        QTemporaryDir pasta;
        execucao.diretorios.DiretorioDados = pasta.path() + QLatin1Char('/');
        DialogosRoteirizados dialogos;
        RelogioAjustavel relogio;
        Cliente cliente(Portas { &dialogos, &relogio, nullptr }, execucao);
        QVERIFY(gravar(cliente.configuracao().Arquivo(), "operador_nome = %username%\n"));
        cliente.configuracao().Carregar({});
        QCOMPARE(cliente.configuracao().NomeOperador(), usuario);
        // AplicarEdicao takes a complete record, so the edit starts from a copy of the current
        // values; a new record would bring start values for all the other fields. The operator
        // name changes at once, with no save in between.
        cliente.configuracao().AplicarEdicao(
            [&] {
                TConfiguracao v = cliente.configuracao().Valores();
                v.operador_nome = QStringLiteral("Maria");
                return v;
            }(),
            false);
        QCOMPARE(cliente.configuracao().NomeOperador(), QStringLiteral("Maria"));
    }

    void salvarFalhaAvisaEMantem()
    {
        // The data directory is a folder below the temporary one so that it can be renamed and
        // replaced while the client is running.
        Ambiente a(QStringLiteral("dados/"));
        QVERIFY(QDir(a.pasta.path()).mkdir(QStringLiteral("dados")));
        QVERIFY(a.escrever("guiche_id = 4\ntipo_atendimento = A\n"));
        a.cliente.configuracao().Carregar({});
        // The data directory moves away and a regular file takes its place
        // (root ignores permissions, so a read-only directory would not make
        // the save fail).
        QVERIFY(QDir(a.pasta.path()).rename(QStringLiteral("dados"), QStringLiteral("guardado")));
        QVERIFY(gravar(a.pasta.filePath(QStringLiteral("dados")), "x"));
        Ajustar(a.cliente, [&](TConfiguracao &v) { v.guiche_id = QStringLiteral("9"); });
        Ajustar(a.cliente, [&](TConfiguracao &v) { v.conectar_iniciar = true; });
        // A failed save returns false and shows exactly one message, and the edits stay in memory
        // so that the operator can try again. The file moved to "guardado" must still have its old
        // bytes.
        QVERIFY(!a.cliente.configuracao().Salvar());
        QCOMPARE(a.dialogos.avisos, QStringList { QStringLiteral("Erro ao salvar configuração!") });
        QCOMPARE(a.cliente.configuracao().Valores().guiche_id, QStringLiteral("9"));
        QCOMPARE(a.cliente.configuracao().Valores().conectar_iniciar, true);
        QCOMPARE(a.cliente.atendimentosGuiche().Nomes(), QStringList { QStringLiteral("A") });
        QCOMPARE(lerArquivo(a.pasta.filePath(QStringLiteral("guardado/QuorvelCli.ini"))),
            QByteArray("guiche_id = 4\ntipo_atendimento = A\n"));
    }

    // --- directories -----------------------------------------------------

    void diretorioDados_data()
    {
        // Candidates are tried in the order HOME, TEMP, TMP and then /tmp/. An empty variable is
        // skipped, and the result ends in exactly one slash whether or not the variable had it.
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QStringList>("variaveis"); // NAME=value
        QTest::addColumn<QString>("esperado"); // "<programa>" for the program directory
        QTest::newRow("home") << QStringList {} << QStringList { "HOME=/home/ana", "TEMP=/t" }
                              << "/home/ana/";
        QTest::newRow("home with slash")
            << QStringList {} << QStringList { "HOME=/home/ana/" } << "/home/ana/";
        QTest::newRow("empty home, TEMP")
            << QStringList {} << QStringList { "HOME=", "TEMP=/t1", "TMP=/t2" } << "/t1/";
        QTest::newRow("no home, TMP") << QStringList {} << QStringList { "TEMP=", "TMP=/t2/" } << "/t2/";
        QTest::newRow("nothing") << QStringList {} << QStringList {} << "/tmp/";
        // In portable mode the data goes beside the program and HOME is not looked at. The program
        // directory is a temporary one, so the row names it by a marker.
        QTest::newRow("portavel") << QStringList { "portavel" } << QStringList { "HOME=/home/ana" }
                                  << "<programa>";
        QTest::newRow("portavel in capitals, blanks, any position")
            << QStringList { "cartorio", "  PORTAVEL " } << QStringList { "HOME=/home/ana" } << "<programa>";
        // The argument has to be the whole word, so "portavel2" and "-portavel" leave normal mode
        // on.
        QTest::newRow("not portavel")
            << QStringList { "portavel2", "-portavel" } << QStringList { "HOME=/home/ana" } << "/home/ana/";
    }
    void diretorioDados()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QStringList, variaveis);
        QFETCH(QString, esperado);
        QTemporaryDir programa;
        QTemporaryDir configuracao; // empty: nothing of the machine's own folder
        QProcessEnvironment ambiente;
        for (const QString &v : variaveis)
            ambiente.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        // Without this Decidir would turn to the default folder under /etc, and a settings file on
        // the machine running the tests could change the build number or the data directory.
        ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), configuracao.path());
        const Diretorios d = Diretorios::Decidir(programa.path(), argumentos, ambiente);
        QCOMPARE(d.DiretorioPrograma, programa.path() + QLatin1Char('/'));
        QCOMPARE(d.DiretorioDados, esperado == QLatin1String("<programa>") ? d.DiretorioPrograma : esperado);
        QCOMPARE(d.ModoPortavel, esperado == QLatin1String("<programa>"));
        // Portable mode has no configuration folder even though the variable is set.
        QCOMPARE(
            d.DiretorioConfiguracao, d.ModoPortavel ? QString() : configuracao.path() + QLatin1Char('/'));
        // What Decidir gives when neither folder has a QuorvelCli.xml. A file that is there but
        // lacks the element gives an empty build number instead; see xmlImplantacao_data.
        QCOMPARE(d.VersaoConstrucao, QStringLiteral("0"));
        QCOMPARE(d.HashSenhaInicial, QStringLiteral("<>"));
    }

    // The sounds that come with the program sit in share/quorvel-cliente
    // beside the program's bin folder, wherever the package was unpacked.
    void diretorioSons_data()
    {
        // The sound folder is worked out from the program's path alone: the last folder is dropped
        // and share/quorvel-cliente/ added. The folders in these rows need not exist, and a slash
        // at the end of the input makes no difference.
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("sons");
        QTest::newRow("installed") << "/usr/bin"
                                   << "/usr/share/quorvel-cliente/";
        QTest::newRow("installed, with a slash") << "/usr/bin/"
                                                 << "/usr/share/quorvel-cliente/";
        QTest::newRow("unpacked elsewhere") << "/srv/guiche/usr/bin/"
                                            << "/srv/guiche/usr/share/quorvel-cliente/";
    }
    void diretorioSons()
    {
        QFETCH(QString, programa);
        QFETCH(QString, sons);
        QCOMPARE(Diretorios::Decidir(programa, {}, QProcessEnvironment()).DiretorioSons, sons);
    }

    void pastaConfiguracaoPadrao()
    {
        QTemporaryDir programa;
        QProcessEnvironment ambiente;
        ambiente.insert(QStringLiteral("HOME"), QStringLiteral("/home/ana"));
        QCOMPARE(Diretorios::Decidir(programa.path(), {}, ambiente).DiretorioConfiguracao,
            QStringLiteral("/etc/quorvel-cliente/"));
        // A variable set to nothing counts as unset and gives the default folder, not an empty
        // path. Portable mode still comes first and has no folder at all.
        ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), QString());
        QCOMPARE(Diretorios::Decidir(programa.path(), {}, ambiente).DiretorioConfiguracao,
            QStringLiteral("/etc/quorvel-cliente/"));
        QCOMPARE(Diretorios::Decidir(programa.path(), { QStringLiteral("portavel") }, ambiente)
                     .DiretorioConfiguracao,
            QString());
    }

    void xmlNaPastaDeConfiguracao_data()
    {
        QTest::addColumn<QByteArray>("configuracao"); // QuorvelCli.xml there ("%DIR%": an existing directory)
        QTest::addColumn<QByteArray>("aoLado"); // QuorvelCli.xml beside the program, if any
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("dirLido"); // the data directory is %DIR%
        // %DIR% is replaced at run time because a <dir> counts only when the directory exists.
        const QByteArray instalado("<versao_construcao>88</versao_construcao><dir>%DIR%</dir>");
        QTest::newRow("installed: the configuration folder's")
            << instalado << QByteArray() << QStringList {} << "88" << true;
        // The file beside the program replaces the other one as a whole. It has no <dir>, and the
        // one from the configuration folder is not used to fill the gap, so the data goes to HOME.
        QTest::newRow("beside the program wins")
            << instalado << QByteArray("<versao_construcao>5</versao_construcao>") << QStringList {} << "5"
            << false;
        // The portable program does not read the configuration folder, so the build number is "0",
        // as if there were no XML at all.
        QTest::newRow("portable: only beside the program")
            << instalado << QByteArray() << QStringList { "portavel" } << "0" << false;
    }
    void xmlNaPastaDeConfiguracao()
    {
        QFETCH(QByteArray, configuracao);
        QFETCH(QByteArray, aoLado);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, versao);
        QFETCH(bool, dirLido);
        QTemporaryDir programa;
        QTemporaryDir pasta;
        QTemporaryDir outro;
        QVERIFY(gravar(pasta.filePath(QStringLiteral("QuorvelCli.xml")),
            QByteArray(configuracao).replace("%DIR%", outro.path().toUtf8())));
        if (!aoLado.isEmpty())
            QVERIFY(gravar(programa.filePath(QStringLiteral("QuorvelCli.xml")), aoLado));
        QProcessEnvironment ambiente;
        ambiente.insert(QStringLiteral("HOME"), QStringLiteral("/home/ana"));
        ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), pasta.path());
        const Diretorios d = Diretorios::Decidir(programa.path(), argumentos, ambiente);
        QCOMPARE(d.VersaoConstrucao, versao);
        // Three outcomes: the directory named in the XML, HOME when the XML used names none, or
        // the program's own directory in portable mode.
        QCOMPARE(d.DiretorioDados,
            dirLido                    ? outro.path() + QLatin1Char('/')
                : argumentos.isEmpty() ? QStringLiteral("/home/ana/")
                                       : d.DiretorioPrograma);
    }

    void xmlImplantacao_data()
    {
        QTest::addColumn<QByteArray>("xml"); // "%DIR%" is an existing directory
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("dados"); // "%DIR%", or "" for HOME
        QTest::addColumn<QString>("hash");
        // Exactly 32 hexadecimal digits, the length of an MD5 digest. An accepted digest is stored
        // in small letters between < and >, and an absent one leaves just the brackets.
        const QString md5 = QStringLiteral("0123456789abcdef0123456789abcdef");
        QTest::newRow("build number and data directory")
            << QByteArray("<cfg><versao_construcao>1234</versao_construcao><dir>%DIR%</dir></cfg>")
            << QStringList {} << "1234"
            << "%DIR%"
            << "<>";
        // The directory in the XML goes before the portable argument. It is written with a slash
        // here, and the result must not have two.
        QTest::newRow("dir overrides portavel")
            << QByteArray("<dir>%DIR%/</dir>") << QStringList { "portavel" } << ""
            << "%DIR%"
            << "<>";
        // A directory that does not exist is passed over and HOME is used, but the build number
        // from the same file still counts.
        QTest::newRow("missing dir") << QByteArray(
            "<versao_construcao>7</versao_construcao><dir>/nao/existe</dir>")
                                     << QStringList {} << "7"
                                     << ""
                                     << "<>";
        QTest::newRow("empty dir") << QByteArray("<versao_construcao></versao_construcao><dir></dir>")
                                   << QStringList {} << ""
                                   << ""
                                   << "<>";
        // Capitals are accepted and stored as small letters, so later comparisons need only one
        // spelling.
        QTest::newRow("digest lower-cased") << QByteArray(
            "<hash_senha_administrador>0123456789ABCDEF0123456789abcdef</hash_senha_administrador>")
                                            << QStringList {} << ""
                                            << ""
                                            << "<" + md5 + ">";
        QTest::newRow("digest with blanks around")
            << QByteArray("<hash_senha_administrador>\n  " + md5.toUtf8() + "\n</hash_senha_administrador>")
            << QStringList {} << ""
            << ""
            << "<" + md5 + ">";
        // 31 digits. A value that is present but malformed gives HashSenhaRecusada and not "<>",
        // which is kept for an element that is absent.
        QTest::newRow("digest too short") << QByteArray(
            "<hash_senha_administrador>0123456789abcdef0123456789abcde</hash_senha_administrador>")
                                          << QStringList {} << ""
                                          << "" << HashSenhaRecusada; // present but not a digest: fail closed
        // 33 digits: the value must not be cut to the first 32.
        QTest::newRow("digest too long") << QByteArray(
            "<hash_senha_administrador>0123456789abcdef0123456789abcdef0</hash_senha_administrador>")
                                         << QStringList {} << ""
                                         << "" << HashSenhaRecusada; // present but not a digest: fail closed
        // The length is right and only the last character, g, is wrong, so a check of the length
        // alone would let it through.
        QTest::newRow("digest not hexadecimal")
            << QByteArray(
                   "<hash_senha_administrador>0123456789abcdef0123456789abcdeg</hash_senha_administrador>")
            << QStringList {} << ""
            << "" << HashSenhaRecusada; // present but not a digest: fail closed
        QTest::newRow("password in clear is not a digest")
            << QByteArray("<hash_senha_administrador>segredo</hash_senha_administrador>") << QStringList {}
            << ""
            << "" << HashSenhaRecusada; // present but not a digest: fail closed
    }
    void xmlImplantacao()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QStringList, argumentos);
        QFETCH(QString, versao);
        QFETCH(QString, dados);
        QFETCH(QString, hash);
        QTemporaryDir programa;
        QTemporaryDir outro;
        QVERIFY(gravar(programa.filePath(QStringLiteral("QuorvelCli.xml")),
            QByteArray(xml).replace("%DIR%", outro.path().toUtf8())));
        QTemporaryDir configuracao; // empty: nothing of the machine's own folder
        QProcessEnvironment ambiente;
        ambiente.insert(QStringLiteral("HOME"), QStringLiteral("/home/ana"));
        ambiente.insert(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"), configuracao.path());
        // The program path is given with a slash here and without one in the other tests;
        // DiretorioPrograma has exactly one either way.
        const Diretorios d = Diretorios::Decidir(programa.path() + QLatin1Char('/'), argumentos, ambiente);
        QCOMPARE(d.DiretorioPrograma, programa.path() + QLatin1Char('/'));
        QCOMPARE(d.VersaoConstrucao, versao);
        // HOME is expected only where the row names no directory and passes no argument. The one
        // row with portavel also has a <dir>, so its data directory is the one named there.
        QCOMPARE(d.DiretorioDados,
            dados.isEmpty() && argumentos.isEmpty() ? QStringLiteral("/home/ana/")
                                                    : outro.path() + QLatin1Char('/'));
        QCOMPARE(d.HashSenhaInicial, hash);

        // The client takes all of it over.
        DialogosRoteirizados dialogos;
        RelogioAjustavel relogio;
        // A plain Execucao, so the directories checked below can come only from the Decidir result
        // assigned to it.
        Execucao execucao;
        execucao.diretorios = d;
        Cliente cliente(Portas { &dialogos, &relogio, nullptr }, execucao);
        QCOMPARE(cliente.VersaoConstrucao(), versao);
        QCOMPARE(cliente.DiretorioDados(), d.DiretorioDados);
        QCOMPARE(cliente.DiretorioPrograma(), d.DiretorioPrograma);
        QCOMPARE(cliente.execucao().diretorios.HashSenhaInicial, hash);
        QCOMPARE(cliente.configuracao().Arquivo(), d.DiretorioDados + QStringLiteral("QuorvelCli.ini"));
    }
};

// Supplies main with a QCoreApplication, so the tests run without a display. The .moc file has to
// be included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TstConfiguracao)
#include "tst_configuracao.moc"
