/*
 * Loads, changes and saves the settings record of one run. Carregar builds the start values, reads
 * the file or the first-run text over them and only then publishes the record; the later edits go
 * through DefinirValores, which derives the operator name before it emits configuracaoMudou. While
 * the program runs, the services and the selected row live in AtendimentosGuiche: Carregar hands
 * them over and Salvar copies them back into the record. Two flags, m_ilegivel and m_excluida,
 * keep Salvar from writing the file.
 */
#include "state/estadoconfiguracao.h"

#include "ports/diagnostico.h"
#include "ports/dialogos.h"
#include "ports/relogio.h"
#include "state/arquivoconfiguracao.h"
#include "state/atendimentosguiche.h"
#include "state/chavesconfiguracao.h"
#include "state/listamensagens.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel {

EstadoConfiguracao::EstadoConfiguracao(const QString &diretorioDados, const QString &diretorioConfiguracao,
    const QString &usuario, AtendimentosGuiche &atendimentos, ListaMensagens &mensagens, Dialogos &dialogos,
    const Relogio &relogio, QObject *parent)
    : QObject(parent)
    , m_diretorioDados(diretorioDados)
    , m_primeiraExecucaoAdministrador(diretorioConfiguracao.isEmpty()
              ? QString()
              : diretorioConfiguracao + QStringLiteral("QuorvelCli.ini"))
    , m_usuario(usuario)
    , m_atendimentos(atendimentos)
    , m_mensagens(mensagens)
    , m_dialogos(dialogos)
    , m_relogio(relogio)
{
    // The record already holds the table's start values here, so NomeOperador is derived from
    // those until Carregar runs.
    derivarNomeOperador();
}

QString EstadoConfiguracao::Arquivo() const
{
    return m_diretorioDados + QStringLiteral("QuorvelCli.ini");
}

QString EstadoConfiguracao::ArquivoALer() const
{
    const QString arquivo = Arquivo();
    // The run's own file wins whenever it exists, even if it later proves unreadable. A directory
    // that bears the administrator file's name does not count as one.
    if (QFileInfo::exists(arquivo) || m_primeiraExecucaoAdministrador.isEmpty()
        || !QFileInfo(m_primeiraExecucaoAdministrador).isFile())
        return arquivo;
    return m_primeiraExecucaoAdministrador;
}

QByteArray EstadoConfiguracao::primeiraExecucao(
    const TConfiguracao &inicio, const InicioConfiguracao &janelas) const
{
    // The administrator's file, as it is: host, port and services are right
    // from the first start. One that cannot be read leaves the built-in one.
    if (!m_primeiraExecucaoAdministrador.isEmpty() && QFileInfo::exists(m_primeiraExecucaoAdministrador)) {
        QFile arquivo(m_primeiraExecucaoAdministrador);
        if (arquivo.open(QIODevice::ReadOnly)) {
            const QByteArray conteudo = arquivo.readAll();
            // readAll gives back whatever it got before an error, so the text is used only when no
            // error was recorded; half a file would otherwise pass for the whole settings.
            if (arquivo.error() == QFileDevice::NoError)
                return conteudo;
        }
        qCWarning(categoriaConfiguracao).noquote() << UmaLinha(
            QStringLiteral("Não foi possível ler %1 (%2): a primeira execução usa as configurações "
                           "do programa.")
                .arg(m_primeiraExecucaoAdministrador, arquivo.errorString()));
    }
    return ArquivoConfiguracao::GerarPrimeiraExecucao(
        inicio, janelas.tela, janelas.janelaImprimir, m_relogio.agora());
}

void EstadoConfiguracao::derivarNomeOperador()
{
    m_nomeOperador = ArquivoConfiguracao::ResolverNomeOperador(m_valores.operador_nome, m_usuario);
}

void EstadoConfiguracao::alterar(const std::function<void(TConfiguracao &)> &mudanca)
{
    // The change is made on a copy and published whole, so m_valores still holds the old record
    // while `mudanca` runs.
    TConfiguracao novos = m_valores;
    mudanca(novos);
    DefinirValores(novos);
}

void EstadoConfiguracao::DefinirValores(const TConfiguracao &valores)
{
    m_valores = valores;
    // The name depends on operador_nome, so it is renewed before the signal sends readers to the
    // new record.
    derivarNomeOperador();
    emit configuracaoMudou();
}

void EstadoConfiguracao::Carregar(const InicioConfiguracao &inicio)
{
    // Start values; those of the main window's geometry, TForm8's place and
    // the paths are this run's own.
    TConfiguracao cfg;
    // This has to come before the file is looked at, because the first-run text is generated from
    // cfg.
    ChavesConfiguracao::AplicarValoresDaExecucao(cfg,
        { m_diretorioDados, inicio.janela,
            ArquivoConfiguracao::Centralizar(inicio.tela, inicio.janelaImprimir) });

    const QString caminho = Arquivo();
    // Handed to the reader, so the calls it makes come before Definir fills the services below.
    // The `true` sets them apart from the call in Salvar, which passes false.
    const auto aoLerComportamento
        = [this](int8_t comportamento) { m_atendimentos.AplicarComportamento(comportamento, true); };
    if (!QFileInfo::exists(caminho)) {
        // First run: the first-run file is written and this run goes on with
        // its values, as every later start will (a new desk connects at start
        // and reconnects by itself). A failed write is left for the next save.
        const QByteArray primeiro = primeiraExecucao(cfg, inicio);
        ArquivoConfiguracao::Salvar(caminho, primeiro);
        // Parsed from the text in memory, not read back from disk, so the values apply even when
        // the write above failed.
        ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(primeiro), cfg, aoLerComportamento);
    } else {
        m_ilegivel = !ArquivoConfiguracao::Carregar(caminho, cfg, aoLerComportamento);
        if (m_ilegivel) {
            m_mensagens.ExibirMensagem(
                QStringLiteral(": Não foi possível ler QuorvelCli.ini: as configurações desta execução "
                               "não serão salvas nele."));
            qCWarning(categoriaConfiguracao).noquote() << UmaLinha(
                QStringLiteral("Não foi possível ler %1: as configurações desta execução não serão "
                               "salvas nele.")
                    .arg(caminho));
        }
    }
    m_atendimentos.Definir(cfg.tipo_atendimento, cfg.indice_atendimento);
    // Record and name are both complete before either signal. The geometry signal goes first: a
    // window that moves exactly to the stored place and reports it meets equal values in
    // GuardarGeometriaJanela, which then changes nothing.
    m_valores = cfg;
    derivarNomeOperador();
    emit geometriaCarregada();
    emit configuracaoMudou();
}

bool EstadoConfiguracao::Salvar()
{
    // The services may differ from what was loaded, so the record takes their names and row anew,
    // even when nothing is written below.
    m_valores.tipo_atendimento = m_atendimentos.Nomes();
    m_valores.indice_atendimento = static_cast<int16_t>(m_atendimentos.LinhaSelecionada());
    // Never over a file whose settings could not be read (said at start).
    if (m_excluida)
        return false; // deleted on purpose: the next start is a first run
    const bool salvo = !m_ilegivel
        && ArquivoConfiguracao::Salvar(Arquivo(), ArquivoConfiguracao::Gerar(m_valores, m_relogio.agora()));
    // Applied whether or not the file was written, since the values in memory are in force either
    // way.
    m_atendimentos.AplicarComportamento(m_valores.comportamento, false);
    // With an unreadable file `salvo` is false as well, but no dialog appears: Carregar has
    // already told the operator.
    if (!salvo && !m_ilegivel)
        m_dialogos.avisar(QStringLiteral("Erro ao salvar configuração!"));
    return salvo;
}

void EstadoConfiguracao::ExcluirArquivo()
{
    QFile::remove(Arquivo());
    // Salvar tests this flag before it writes, so a later save on the way out does not bring the
    // file back.
    m_excluida = true;
}

void EstadoConfiguracao::GuardarGeometriaJanela(const QRect &g)
{
    // An unchanged geometry returns early, so repeated reports do not emit configuracaoMudou. With
    // 100, 50, 800, 600 stored, the same rectangle stops here, while an x of 101 goes on to store
    // all four fields.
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
    // There is no comparison with the old values here, so each call emits configuracaoMudou even
    // when the choices are the same.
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
    // Comes after alterar because Salvar writes m_valores; the new sounds stay in force in memory
    // if the write fails.
    Salvar();
}

void EstadoConfiguracao::AplicarEdicao(const TConfiguracao &valores, bool manterImpressora)
{
    alterar([&](TConfiguracao &c) {
        // `valores` is const, so the printer is replaced in a copy. If c.impressora is 2 and the
        // dialog holds -1, manterImpressora puts 2 into `editados`, and c ends with 2 after the
        // edited keys are copied.
        TConfiguracao editados = valores;
        if (manterImpressora)
            editados.impressora = c.impressora;
        ChavesConfiguracao::CopiarChavesEditadasNoDialogo(editados, c);
    });
}

} // namespace quorvel
