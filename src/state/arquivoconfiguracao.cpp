#include "state/arquivoconfiguracao.h"

#include "link/textolista.h"

#include "ports/versao.h"
#include "records/gravacaoarquivo.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

// Keys are ASCII; comparing them through ASCII lower case keeps letters such as
// the long s or the Kelvin sign from folding onto a key.
QString minusculasAscii(QString texto)
{
    for (QChar &c : texto)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return texto;
}

int valorDigito(QChar c, bool hexadecimal)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hexadecimal && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (hexadecimal && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Optional sign, optional "$", then at least one digit. `limite` stops the
// accumulation early (the value is then out of range); `zero` tells whether
// every digit was 0.
struct Numero {
    bool valido = false;
    bool negativo = false;
    bool zero = true;
    bool excedeu = false;
    qint64 magnitude = 0;
};

Numero analisarNumero(const QString &texto, qint64 limite)
{
    Numero n;
    qsizetype i = 0;
    const qsizetype tamanho = texto.size();
    if (i < tamanho && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-'))) {
        n.negativo = texto.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hexadecimal = false;
    if (i < tamanho && texto.at(i) == QLatin1Char('$')) {
        hexadecimal = true;
        ++i;
    }
    if (i == tamanho)
        return n;
    const int base = hexadecimal ? 16 : 10;
    for (; i < tamanho; ++i) {
        const int d = valorDigito(texto.at(i), hexadecimal);
        if (d < 0)
            return n;
        if (d != 0)
            n.zero = false;
        if (!n.excedeu) {
            n.magnitude = n.magnitude * base + d;
            if (n.magnitude > limite)
                n.excedeu = true;
        }
    }
    n.valido = true;
    return n;
}

// Text values never hold a line break: one would split the line and could
// smuggle another key into the file.
QString umaLinha(QString valor)
{
    valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
    valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return valor;
}

using Aplicar = std::function<void(TConfiguracao &, const QString &)>;

const QHash<QString, Aplicar> &tabelaChaves()
{
    static const QHash<QString, Aplicar> tabela = [] {
        QHash<QString, Aplicar> t;
        auto texto = [&t](const char *nome, QString TConfiguracao::*campo) {
            t.insert(QLatin1String(nome), [campo](TConfiguracao &c, const QString &v) { c.*campo = v; });
        };
        auto inteiro = [&t](const char *nome, int32_t TConfiguracao::*campo, int32_t ilegivel) {
            t.insert(QLatin1String(nome), [campo, ilegivel](TConfiguracao &c, const QString &v) {
                c.*campo = ArquivoConfiguracao::LerInteiro(v).value_or(ilegivel);
            });
        };
        auto pequeno = [&t](const char *nome, int16_t TConfiguracao::*campo, int16_t ilegivel) {
            t.insert(QLatin1String(nome), [campo, ilegivel](TConfiguracao &c, const QString &v) {
                const auto lido = ArquivoConfiguracao::LerInteiro(v);
                c.*campo = lido ? static_cast<int16_t>(static_cast<uint16_t>(*lido & 0xFFFF)) : ilegivel;
            });
        };
        auto booleano = [&t](const char *nome, bool TConfiguracao::*campo, bool ilegivel) {
            t.insert(QLatin1String(nome), [campo, ilegivel](TConfiguracao &c, const QString &v) {
                c.*campo = ArquivoConfiguracao::LerBooleano(v).value_or(ilegivel);
            });
        };

        texto("guiche_id", &TConfiguracao::guiche_id);
        texto("host_ip", &TConfiguracao::host_ip);
        inteiro("porta_tcp", &TConfiguracao::porta_tcp, 6502);
        inteiro("form_left", &TConfiguracao::form_left, 50);
        inteiro("form_top", &TConfiguracao::form_top, 50);
        inteiro("form_width", &TConfiguracao::form_width, 500);
        inteiro("form_height", &TConfiguracao::form_height, 300);
        inteiro("form_imprimir_left", &TConfiguracao::form_imprimir_left, 50);
        inteiro("form_imprimir_top", &TConfiguracao::form_imprimir_top, 50);
        booleano("multiplas_filas", &TConfiguracao::multiplas_filas, false);
        booleano(
            "exibir_nome_associado_neste_guiche", &TConfiguracao::exibir_nome_associado_neste_guiche, false);
        booleano("nao_exibir_senha_lista_espera", &TConfiguracao::nao_exibir_senha_lista_espera, false);
        booleano("nao_exibir_numero_guiche", &TConfiguracao::nao_exibir_numero_guiche, false);
        booleano("restaurar_janela", &TConfiguracao::restaurar_janela, false);
        booleano("conectar_iniciar", &TConfiguracao::conectar_iniciar, false);
        booleano("chamar_numero_especifico", &TConfiguracao::chamar_numero_especifico, false);
        booleano("chamar_senha_fora_ordem", &TConfiguracao::chamar_senha_fora_ordem, false);
        booleano("associar_nome_senha", &TConfiguracao::associar_nome_senha, false);
        t.insert(QStringLiteral("comportamento"), [](TConfiguracao &c, const QString &v) {
            const auto lido = ArquivoConfiguracao::LerInteiro(v);
            c.comportamento = lido ? static_cast<int8_t>(static_cast<uint8_t>(*lido & 0xFF)) : int8_t(0);
        });
        booleano("ocultar_janela", &TConfiguracao::ocultar_janela, false);
        texto("txt_guiche", &TConfiguracao::txt_guiche);
        inteiro("tempo_alerta", &TConfiguracao::tempo_alerta, 15);
        booleano("permitir_uma_instancia", &TConfiguracao::permitir_uma_instancia, false);
        booleano("permitir_excluir_senha", &TConfiguracao::permitir_excluir_senha, false);
        booleano(
            "permitir_alterar_letreiro_servidor", &TConfiguracao::permitir_alterar_letreiro_servidor, false);
        booleano("permitir_reiniciar_desligar_servidor", &TConfiguracao::permitir_reiniciar_desligar_servidor,
            false);
        booleano("confirmar_senha_encaminhar", &TConfiguracao::confirmar_senha_encaminhar, false);
        booleano("emitir_alerta_sonoro", &TConfiguracao::emitir_alerta_sonoro, false);
        booleano("chamar_proximo_apos_confirmar", &TConfiguracao::chamar_proximo_apos_confirmar, false);
        booleano("auto_incrementar_senha_impressa", &TConfiguracao::auto_incrementar_senha_impressa, false);
        booleano("auto_conectar", &TConfiguracao::auto_conectar, false);
        inteiro("tempo_auto_conexao", &TConfiguracao::tempo_auto_conexao, 250);
        booleano("exibir_senhas_em_espera_atendimentos", &TConfiguracao::exibir_senhas_em_espera_atendimentos,
            false);
        pequeno("indice_atendimento", &TConfiguracao::indice_atendimento, -1);
        t.insert(QStringLiteral("tipo_atendimento"),
            [](TConfiguracao &c, const QString &v) { c.tipo_atendimento.append(v); });
        booleano("receptor_usb_com_fio_ativar", &TConfiguracao::receptor_usb_com_fio_ativar, false);
        booleano(
            "receptor_usb_com_fio_botoes_extras", &TConfiguracao::receptor_usb_com_fio_botoes_extras, false);
        inteiro(
            "receptor_usb_com_fio_diferenca_eixo", &TConfiguracao::receptor_usb_com_fio_diferenca_eixo, 256);
        booleano("receptor_usb_sem_fio_ativar", &TConfiguracao::receptor_usb_sem_fio_ativar, false);
        texto("receptor_usb_sem_fio_porta", &TConfiguracao::receptor_usb_sem_fio_porta);
        t.insert(QStringLiteral("receptor_usb_sem_fio_botao"), [](TConfiguracao &c, const QString &v) {
            if (!v.isEmpty())
                c.receptor_usb_sem_fio_botao.append(v);
        });
        inteiro("receptor_usb_temporizacao", &TConfiguracao::receptor_usb_temporizacao, 100);
        inteiro("receptor_usb_intervalo_apos_pressionar",
            &TConfiguracao::receptor_usb_intervalo_apos_pressionar, 500);
        booleano("receptor_usb_capturar_comandos", &TConfiguracao::receptor_usb_capturar_comandos, false);
        t.insert(QStringLiteral("receptor_usb_acao"), [](TConfiguracao &c, const QString &v) {
            if (v.contains(QLatin1String("<acao>")) && v.contains(QLatin1String("</acao>")))
                c.receptor_usb_acao.append(v);
        });
        booleano("imprimir_confirmacao", &TConfiguracao::imprimir_confirmacao, false);
        booleano("imprimir_solicitar_confirmacao", &TConfiguracao::imprimir_solicitar_confirmacao, false);
        booleano("imprimir_arquivo_ativar", &TConfiguracao::imprimir_arquivo_ativar, false);
        texto("imprimir_arquivo_nome", &TConfiguracao::imprimir_arquivo_nome);
        pequeno("impressora", &TConfiguracao::impressora, -1);
        pequeno("impressora_servidor", &TConfiguracao::impressora_servidor, 0);
        booleano("imprimir_substituir_acentos", &TConfiguracao::imprimir_substituir_acentos, true);
        texto("modelo_impressao", &TConfiguracao::modelo_impressao);
        texto("operador_nome", &TConfiguracao::operador_nome);
        booleano("confirmar_desconectado", &TConfiguracao::confirmar_desconectado, false);
        booleano("permitir_des_bloquear_impressao", &TConfiguracao::permitir_des_bloquear_impressao, false);
        booleano("encaminhar_multiplas-filas", &TConfiguracao::encaminhar_multiplas_filas, false);
        booleano("classificar_confirmacao", &TConfiguracao::classificar_confirmacao, false);
        booleano("classificar_aviso_inicio", &TConfiguracao::classificar_aviso_inicio, true);
        booleano("classificar_aviso_fim", &TConfiguracao::classificar_aviso_fim, true);
        texto("classificar_som_aviso_inicio", &TConfiguracao::classificar_som_aviso_inicio);
        texto("classificar_som_aviso_fim", &TConfiguracao::classificar_som_aviso_fim);
        texto("tocador_som_linux", &TConfiguracao::tocador_som_linux);
        return t;
    }();
    return tabela;
}

// Builds the file's text line by line.
class Escrita {
public:
    void vazia() { m_texto += QLatin1Char('\n'); }
    void linha(const QString &texto)
    {
        m_texto += texto;
        m_texto += QLatin1Char('\n');
    }
    void chave(const char *nome, const QString &valor)
    {
        linha(QLatin1String(nome) + QLatin1String(" = ") + umaLinha(valor));
    }
    void chave(const char *nome, int valor) { chave(nome, QString::number(valor)); }
    void chave(const char *nome, bool valor)
    {
        chave(nome, valor ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // A list: one line per entry, or one line with an empty value.
    void lista(const char *nome, const QStringList &valores, bool linhaQuandoVazia)
    {
        for (const QString &valor : valores)
            chave(nome, valor);
        if (valores.isEmpty() && linhaQuandoVazia)
            chave(nome, QString());
    }
    QByteArray utf8() const { return m_texto.toUtf8(); }

private:
    QString m_texto;
};

} // namespace

QStringList ArquivoConfiguracao::Linhas(const QByteArray &conteudo)
{
    return LinhasDeArquivo(conteudo);
}

void ArquivoConfiguracao::Ler(const QStringList &linhas, TConfiguracao &cfg, const ComportamentoLido &aoLer)
{
    const QHash<QString, Aplicar> &tabela = tabelaChaves();
    for (const QString &linha : linhas) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString chave = minusculasAscii(SemBrancosNasPontas(igual < 0 ? linha : linha.left(igual)));
        const auto aplicar = tabela.constFind(chave);
        if (aplicar == tabela.cend())
            continue;
        const QString valor = SemBrancosNasPontas(igual < 0 ? linha : linha.mid(igual + 1));
        (*aplicar)(cfg, valor);
        if (aoLer && chave == QLatin1String("comportamento"))
            aoLer(cfg.comportamento);
    }
}

bool ArquivoConfiguracao::Carregar(const QString &caminho, TConfiguracao &cfg, const ComportamentoLido &aoLer)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray conteudo = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        return false;
    Ler(Linhas(conteudo), cfg, aoLer);
    return true;
}

QString ArquivoConfiguracao::Cabecalho(bool primeiraExecucao, const QDateTime &momento)
{
    return QStringLiteral("# Quorvel Cliente v") + VersaoPrograma
        + (primeiraExecucao ? QStringLiteral(" / Arquivo de configuração criado em ")
                            : QStringLiteral(" / Arquivo de configuração atualizado em "))
        + momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QByteArray ArquivoConfiguracao::Gerar(const TConfiguracao &c, const QDateTime &momento)
{
    Escrita e;
    e.linha(Cabecalho(false, momento));
    e.vazia();
    e.chave("guiche_id", c.guiche_id);
    e.chave("host_ip", c.host_ip);
    e.chave("porta_tcp", c.porta_tcp);
    e.chave("form_left", c.form_left);
    e.chave("form_top", c.form_top);
    e.chave("form_width", c.form_width);
    e.chave("form_height", c.form_height);
    e.chave("form_imprimir_left", c.form_imprimir_left);
    e.chave("form_imprimir_top", c.form_imprimir_top);
    e.chave("multiplas_filas", c.multiplas_filas);
    e.chave("exibir_nome_associado_neste_guiche", c.exibir_nome_associado_neste_guiche);
    e.chave("nao_exibir_senha_lista_espera", c.nao_exibir_senha_lista_espera);
    e.chave("nao_exibir_numero_guiche", c.nao_exibir_numero_guiche);
    e.linha(QStringLiteral("restaurar_janela =") + (c.restaurar_janela ? u'1' : u'0'));
    e.linha(QStringLiteral("conectar_iniciar =") + (c.conectar_iniciar ? u'1' : u'0'));
    e.chave("chamar_numero_especifico", c.chamar_numero_especifico);
    e.chave("chamar_senha_fora_ordem", c.chamar_senha_fora_ordem);
    e.chave("associar_nome_senha", c.associar_nome_senha);
    e.chave("comportamento", int(c.comportamento));
    e.chave("ocultar_janela", c.ocultar_janela);
    e.chave("txt_guiche", c.txt_guiche);
    e.chave("tempo_alerta", c.tempo_alerta);
    e.chave("permitir_uma_instancia", c.permitir_uma_instancia);
    e.chave("permitir_excluir_senha", c.permitir_excluir_senha);
    e.chave("permitir_alterar_letreiro_servidor", c.permitir_alterar_letreiro_servidor);
    e.chave("permitir_reiniciar_desligar_servidor", c.permitir_reiniciar_desligar_servidor);
    e.chave("confirmar_senha_encaminhar", c.confirmar_senha_encaminhar);
    e.chave("emitir_alerta_sonoro", c.emitir_alerta_sonoro);
    e.chave("chamar_proximo_apos_confirmar", c.chamar_proximo_apos_confirmar);
    e.chave("auto_incrementar_senha_impressa", c.auto_incrementar_senha_impressa);
    e.chave("auto_conectar", c.auto_conectar);
    e.chave("tempo_auto_conexao", c.tempo_auto_conexao);
    e.chave("exibir_senhas_em_espera_atendimentos", c.exibir_senhas_em_espera_atendimentos);
    e.chave("indice_atendimento", int(c.indice_atendimento));
    e.vazia();
    e.lista("tipo_atendimento", c.tipo_atendimento, false);
    e.vazia();
    e.chave("receptor_usb_com_fio_ativar", c.receptor_usb_com_fio_ativar);
    e.chave("receptor_usb_com_fio_botoes_extras", c.receptor_usb_com_fio_botoes_extras);
    e.chave("receptor_usb_com_fio_diferenca_eixo", c.receptor_usb_com_fio_diferenca_eixo);
    e.chave("receptor_usb_sem_fio_ativar", c.receptor_usb_sem_fio_ativar);
    e.chave("receptor_usb_sem_fio_porta", c.receptor_usb_sem_fio_porta);
    e.lista("receptor_usb_sem_fio_botao", c.receptor_usb_sem_fio_botao, true);
    e.chave("receptor_usb_temporizacao", c.receptor_usb_temporizacao);
    e.chave("receptor_usb_intervalo_apos_pressionar", c.receptor_usb_intervalo_apos_pressionar);
    e.chave("receptor_usb_capturar_comandos", c.receptor_usb_capturar_comandos);
    e.lista("receptor_usb_acao", c.receptor_usb_acao, true);
    e.vazia();
    e.chave("imprimir_confirmacao", c.imprimir_confirmacao);
    e.chave("imprimir_solicitar_confirmacao", c.imprimir_solicitar_confirmacao);
    e.chave("imprimir_arquivo_ativar", c.imprimir_arquivo_ativar);
    e.chave("imprimir_arquivo_nome", c.imprimir_arquivo_nome);
    e.chave("impressora", int(c.impressora));
    e.chave("impressora_servidor", int(c.impressora_servidor));
    e.chave("imprimir_substituir_acentos", c.imprimir_substituir_acentos);
    e.chave("modelo_impressao", c.modelo_impressao);
    e.chave("operador_nome", c.operador_nome);
    e.chave("confirmar_desconectado", c.confirmar_desconectado);
    e.chave("permitir_des_bloquear_impressao", c.permitir_des_bloquear_impressao);
    e.chave("encaminhar_multiplas-filas", c.encaminhar_multiplas_filas);
    e.chave("classificar_confirmacao", c.classificar_confirmacao);
    e.chave("classificar_aviso_inicio", c.classificar_aviso_inicio);
    e.chave("classificar_aviso_fim", c.classificar_aviso_fim);
    e.chave("classificar_som_aviso_inicio", c.classificar_som_aviso_inicio);
    e.chave("classificar_som_aviso_fim", c.classificar_som_aviso_fim);
    e.chave("tocador_som_linux", c.tocador_som_linux);
    return e.utf8();
}

QByteArray ArquivoConfiguracao::GerarPrimeiraExecucao(
    const TConfiguracao &inicio, QSize tela, QSize janelaImprimir, const QDateTime &momento)
{
    const QPoint centro = Centralizar(tela, janelaImprimir);
    Escrita e;
    e.linha(Cabecalho(true, momento));
    e.vazia();
    e.chave("guiche_id", QStringLiteral("1"));
    e.chave("host_ip", QStringLiteral("127.0.0.1"));
    e.chave("porta_tcp", 6502);
    e.chave("comportamento", 0);
    e.chave("form_left", 50);
    e.chave("form_top", 50);
    e.chave("form_width", 500);
    e.chave("form_height", 300);
    e.chave("form_imprimir_left", centro.x());
    e.chave("form_imprimir_top", centro.y());
    e.chave("restaurar_janela", false);
    e.chave("conectar_iniciar", true);
    e.chave("chamar_numero_especifico", false);
    e.chave("chamar_senha_fora_ordem", false);
    e.chave("associar_nome_senha", false);
    e.chave("multiplas_filas", false);
    e.chave("exibir_nome_associado_neste_guiche", false);
    e.chave("nao_exibir_senha_lista_espera", false);
    e.chave("nao_exibir_numero_guiche", false);
    e.chave("confirmar_senha_encaminhar", false);
    e.chave("emitir_alerta_sonoro", false);
    e.chave("chamar_proximo_apos_confirmar", false);
    e.chave("auto_incrementar_senha_impressa", false);
    e.chave("permitir_uma_instancia", false);
    e.chave("permitir_excluir_senha", true);
    e.chave("permitir_alterar_letreiro_servidor", true);
    e.chave("permitir_reiniciar_desligar_servidor", false);
    e.chave("auto_conectar", true);
    e.chave("tempo_auto_conexao", 10);
    e.chave("exibir_senhas_em_espera_atendimentos", false);
    e.chave("indice_atendimento", -1);
    e.chave("tipo_atendimento", QStringLiteral("PREFERENCIAL"));
    e.chave("tipo_atendimento", QStringLiteral("GERAL"));
    e.chave("ocultar_janela", false);
    e.chave("txt_guiche", QStringLiteral("GUICHÊ"));
    e.chave("tempo_alerta", 15);
    e.chave("receptor_usb_com_fio_ativar", false);
    e.chave("receptor_usb_com_fio_botoes_extras", false);
    e.chave("receptor_usb_com_fio_diferenca_eixo", 256);
    e.chave("receptor_usb_sem_fio_ativar", false);
    e.chave("receptor_usb_sem_fio_porta", QString());
    e.chave("receptor_usb_sem_fio_botao", QString());
    e.chave("receptor_usb_temporizacao", 100);
    e.chave("receptor_usb_intervalo_apos_pressionar", 500);
    e.chave("receptor_usb_capturar_comandos", false);
    e.chave("receptor_usb_acao", QString());
    e.chave("imprimir_confirmacao", false);
    e.chave("imprimir_solicitar_confirmacao", false);
    e.chave("imprimir_arquivo_ativar", false);
    e.chave("imprimir_arquivo_nome", inicio.imprimir_arquivo_nome);
    e.chave("impressora", -1);
    e.chave("impressora_servidor", 0);
    e.chave("imprimir_substituir_acentos", true);
    e.chave("modelo_impressao", inicio.modelo_impressao);
    e.chave("operador_nome", QStringLiteral("%USERNAME%"));
    e.chave("confirmar_desconectado", false);
    e.chave("permitir_des_bloquear_impressao", false);
    e.chave("encaminhar_multiplas-filas", false);
    e.chave("classificar_confirmacao", false);
    e.chave("classificar_aviso_inicio", true);
    e.chave("classificar_aviso_fim", true);
    e.chave("classificar_som_aviso_inicio", QStringLiteral("ClassificarAvisoInicio.wav"));
    e.chave("classificar_som_aviso_fim", QStringLiteral("ClassificarAvisoFim.wav"));
    e.chave("tocador_som_linux", QStringLiteral("play"));
    return e.utf8();
}

QPoint ArquivoConfiguracao::Centralizar(QSize tela, QSize janela)
{
    return QPoint(std::max(0, tela.width()) / 2 - std::max(0, janela.width()) / 2,
        std::max(0, tela.height()) / 2 - std::max(0, janela.height()) / 2);
}

bool ArquivoConfiguracao::Salvar(const QString &caminho, const QByteArray &conteudo)
{
    return GravacaoArquivo::Substituir(caminho, conteudo).ok();
}

std::optional<int32_t> ArquivoConfiguracao::LerInteiro(const QString &valor)
{
    constexpr qint64 maximoNegativo = qint64(std::numeric_limits<int32_t>::max()) + 1;
    const Numero n = analisarNumero(valor, maximoNegativo);
    if (!n.valido || n.excedeu)
        return std::nullopt;
    const qint64 lido = n.negativo ? -n.magnitude : n.magnitude;
    if (lido > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(lido);
}

std::optional<bool> ArquivoConfiguracao::LerBooleano(const QString &valor)
{
    const QString palavra = minusculasAscii(valor);
    if (palavra == QLatin1String("true"))
        return true;
    if (palavra == QLatin1String("false"))
        return false;
    const Numero n = analisarNumero(valor, std::numeric_limits<qint64>::max() / 16 - 16);
    if (!n.valido)
        return std::nullopt;
    return !n.zero;
}

QString ArquivoConfiguracao::ResolverNomeOperador(const QString &operadorNome, const QString &usuario)
{
    if (minusculasAscii(operadorNome) == QLatin1String("%username%"))
        return usuario;
    return operadorNome;
}

std::optional<bool> ArquivoConfiguracao::SelecaoMultiplaPara(int comportamento)
{
    switch (comportamento) {
    case 1:
        return true;
    case 0:
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace quorvel
