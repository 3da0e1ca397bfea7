#include "state/estadoconfiguracao.h"

#include "ports/dialogos.h"
#include "ports/relogio.h"
#include "state/arquivoconfiguracao.h"
#include "state/atendimentosguiche.h"
#include "state/listamensagens.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel {

namespace {

// The keys the configuration dialog edits, from `de` into `para`.
void copiarChavesDoDialogo(const TConfiguracao &v, TConfiguracao &c, bool manterImpressora)
{
    c.guiche_id = v.guiche_id;
    c.host_ip = v.host_ip;
    c.porta_tcp = v.porta_tcp;
    c.receptor_usb_com_fio_ativar = v.receptor_usb_com_fio_ativar;
    c.receptor_usb_com_fio_botoes_extras = v.receptor_usb_com_fio_botoes_extras;
    c.receptor_usb_temporizacao = v.receptor_usb_temporizacao;
    c.receptor_usb_intervalo_apos_pressionar = v.receptor_usb_intervalo_apos_pressionar;
    c.receptor_usb_capturar_comandos = v.receptor_usb_capturar_comandos;
    c.receptor_usb_acao = v.receptor_usb_acao;
    c.imprimir_confirmacao = v.imprimir_confirmacao;
    c.imprimir_solicitar_confirmacao = v.imprimir_solicitar_confirmacao;
    c.imprimir_arquivo_ativar = v.imprimir_arquivo_ativar;
    c.imprimir_arquivo_nome = v.imprimir_arquivo_nome;
    c.imprimir_substituir_acentos = v.imprimir_substituir_acentos;
    c.modelo_impressao = v.modelo_impressao;
    if (!manterImpressora)
        c.impressora = v.impressora;
    c.operador_nome = v.operador_nome;
    c.confirmar_desconectado = v.confirmar_desconectado;
    c.permitir_des_bloquear_impressao = v.permitir_des_bloquear_impressao;
    c.classificar_confirmacao = v.classificar_confirmacao;
    c.ocultar_janela = v.ocultar_janela;
    c.permitir_uma_instancia = v.permitir_uma_instancia;
    c.comportamento = v.comportamento;
    c.exibir_nome_associado_neste_guiche = v.exibir_nome_associado_neste_guiche;
    c.nao_exibir_senha_lista_espera = v.nao_exibir_senha_lista_espera;
    c.nao_exibir_numero_guiche = v.nao_exibir_numero_guiche;
    c.chamar_numero_especifico = v.chamar_numero_especifico;
    c.chamar_senha_fora_ordem = v.chamar_senha_fora_ordem;
    c.associar_nome_senha = v.associar_nome_senha;
    c.restaurar_janela = v.restaurar_janela;
    c.conectar_iniciar = v.conectar_iniciar;
    c.permitir_excluir_senha = v.permitir_excluir_senha;
    c.permitir_reiniciar_desligar_servidor = v.permitir_reiniciar_desligar_servidor;
    c.permitir_alterar_letreiro_servidor = v.permitir_alterar_letreiro_servidor;
    c.confirmar_senha_encaminhar = v.confirmar_senha_encaminhar;
    c.emitir_alerta_sonoro = v.emitir_alerta_sonoro;
    c.chamar_proximo_apos_confirmar = v.chamar_proximo_apos_confirmar;
    c.txt_guiche = v.txt_guiche;
    c.tempo_alerta = v.tempo_alerta;
    c.auto_conectar = v.auto_conectar;
    c.tempo_auto_conexao = v.tempo_auto_conexao;
    c.exibir_senhas_em_espera_atendimentos = v.exibir_senhas_em_espera_atendimentos;
}

} // namespace

EstadoConfiguracao::EstadoConfiguracao(const QString &diretorioDados, const QString &usuario,
    AtendimentosGuiche &atendimentos, ListaMensagens &mensagens, Dialogos &dialogos, const Relogio &relogio,
    QObject *parent)
    : QObject(parent)
    , m_diretorioDados(diretorioDados)
    , m_usuario(usuario)
    , m_atendimentos(atendimentos)
    , m_mensagens(mensagens)
    , m_dialogos(dialogos)
    , m_relogio(relogio)
{
    derivarNomeOperador();
}

QString EstadoConfiguracao::Arquivo() const
{
    return m_diretorioDados + QStringLiteral("QuorvelCli.ini");
}

void EstadoConfiguracao::derivarNomeOperador()
{
    m_nomeOperador = ArquivoConfiguracao::ResolverNomeOperador(m_valores.operador_nome, m_usuario);
}

void EstadoConfiguracao::alterar(const std::function<void(TConfiguracao &)> &mudanca)
{
    TConfiguracao novos = m_valores;
    mudanca(novos);
    DefinirValores(novos);
}

void EstadoConfiguracao::DefinirValores(const TConfiguracao &valores)
{
    m_valores = valores;
    derivarNomeOperador();
    emit configuracaoMudou();
}

void EstadoConfiguracao::Carregar(const InicioConfiguracao &inicio)
{
    // Start values; the main window's start geometry is its own.
    TConfiguracao cfg;
    cfg.form_left = inicio.janela.x();
    cfg.form_top = inicio.janela.y();
    cfg.form_width = inicio.janela.width();
    cfg.form_height = inicio.janela.height();
    const QPoint centro = ArquivoConfiguracao::Centralizar(inicio.tela, inicio.janelaImprimir);
    cfg.form_imprimir_left = centro.x();
    cfg.form_imprimir_top = centro.y();
    cfg.imprimir_arquivo_nome = m_diretorioDados + QStringLiteral("impressao_cliente.txt");
    cfg.modelo_impressao = m_diretorioDados + QStringLiteral("modelo_impressao_cliente.txt");

    const QString caminho = Arquivo();
    if (!QFileInfo::exists(caminho)) {
        // First run: the file gets the first-run values, this run goes on with
        // the start values (it does not connect by itself). A failed write is
        // left for the next save.
        ArquivoConfiguracao::Salvar(caminho,
            ArquivoConfiguracao::GerarPrimeiraExecucao(
                cfg, inicio.tela, inicio.janelaImprimir, m_relogio.agora()));
        cfg.tipo_atendimento = QStringList { QStringLiteral("PREFERENCIAL"), QStringLiteral("GERAL") };
        m_atendimentos.Definir(cfg.tipo_atendimento, -1);
    } else {
        m_ilegivel = !ArquivoConfiguracao::Carregar(caminho, cfg,
            [this](int8_t comportamento) { m_atendimentos.AplicarComportamento(comportamento, true); });
        if (m_ilegivel)
            m_mensagens.ExibirMensagem(
                QStringLiteral(": Não foi possível ler QuorvelCli.ini: as configurações desta execução "
                               "não serão salvas nele."));
        m_atendimentos.Definir(cfg.tipo_atendimento, cfg.indice_atendimento);
    }
    m_valores = cfg;
    derivarNomeOperador();
    emit geometriaCarregada();
    emit configuracaoMudou();
}

bool EstadoConfiguracao::Salvar()
{
    m_valores.tipo_atendimento = m_atendimentos.Nomes();
    m_valores.indice_atendimento = static_cast<int16_t>(m_atendimentos.LinhaSelecionada());
    // Never over a file whose settings could not be read (said at start).
    if (m_excluida)
        return false; // deleted on purpose: the next start is a first run
    const bool salvo = !m_ilegivel
        && ArquivoConfiguracao::Salvar(Arquivo(), ArquivoConfiguracao::Gerar(m_valores, m_relogio.agora()));
    m_atendimentos.AplicarComportamento(m_valores.comportamento, false);
    if (!salvo && !m_ilegivel)
        m_dialogos.avisar(QStringLiteral("Erro ao salvar configuração!"));
    return salvo;
}

void EstadoConfiguracao::ExcluirArquivo()
{
    QFile::remove(Arquivo());
    m_excluida = true;
}

void EstadoConfiguracao::GuardarGeometriaJanela(const QRect &g)
{
    if (g.x() == m_valores.form_left && g.y() == m_valores.form_top && g.width() == m_valores.form_width
        && g.height() == m_valores.form_height)
        return;
    alterar([&g](TConfiguracao &c) {
        c.form_left = g.x();
        c.form_top = g.y();
        c.form_width = g.width();
        c.form_height = g.height();
    });
}

void EstadoConfiguracao::GuardarPosicaoImprimir(const QPoint &p)
{
    if (p.x() == m_valores.form_imprimir_left && p.y() == m_valores.form_imprimir_top)
        return;
    alterar([&p](TConfiguracao &c) {
        c.form_imprimir_left = p.x();
        c.form_imprimir_top = p.y();
    });
}

void EstadoConfiguracao::DefinirGuiche(const QString &guiche)
{
    if (guiche == m_valores.guiche_id)
        return;
    alterar([&guiche](TConfiguracao &c) { c.guiche_id = guiche; });
}

void EstadoConfiguracao::GuardarEscolhasImpressaoServidor(
    bool multiplasFilas, bool autoIncrementar, int impressoraServidor)
{
    alterar([&](TConfiguracao &c) {
        c.multiplas_filas = multiplasFilas;
        c.auto_incrementar_senha_impressa = autoIncrementar;
        c.impressora_servidor = static_cast<int16_t>(impressoraServidor);
    });
}

void EstadoConfiguracao::GuardarEncaminharMultiplasFilas(bool multiplasFilas)
{
    alterar([multiplasFilas](TConfiguracao &c) { c.encaminhar_multiplas_filas = multiplasFilas; });
}

void EstadoConfiguracao::GuardarAvisosClassificacao(const AvisosClassificacao &avisos)
{
    alterar([&avisos](TConfiguracao &c) {
        c.classificar_aviso_inicio = avisos.inicio;
        c.classificar_aviso_fim = avisos.fim;
        c.classificar_som_aviso_inicio = avisos.somInicio;
        c.classificar_som_aviso_fim = avisos.somFim;
    });
    Salvar();
}

void EstadoConfiguracao::AplicarEdicao(const TConfiguracao &valores, bool manterImpressora)
{
    alterar([&](TConfiguracao &c) { copiarChavesDoDialogo(valores, c, manterImpressora); });
}

} // namespace quorvel
