#include "buttonbox/botoeirausb.h"

#include "link/clientehttp.h"
#include "ports/dialogos.h"
#include "ports/relogio.h"
#include "state/configuracao.h"
#include "state/janelasabertas.h"
#include "state/listamensagens.h"

#include <QScopedValueRollback>

#include <utility>

namespace quorvel {

namespace {

// Axes 0 and 1: the code endings below and above the rest value.
const char *const CodigosEixo[2][2] = { { "11", "12" }, { "13", "14" } };

QString doisDigitos(int n)
{
    // 3 becomes "03"; a number with more digits is not cut.
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

} // namespace

BotoeiraUsb::BotoeiraUsb(const TConfiguracao &configuracao, const OcupacaoCliente &ocupacao,
    Dialogos &dialogos, const Relogio &relogio, ListaMensagens &mensagens, QObject *parent)
    : QObject(parent)
    , m_cfg(configuracao)
    , m_ocupacao(ocupacao)
    , m_dialogos(dialogos)
    , m_relogio(relogio)
    , m_mensagens(mensagens)
{
    m_leitores[0].prefixo = QStringLiteral("botao_a-");
    m_leitores[1].prefixo = QStringLiteral("botao_b-");
    TimerReceptorComFio.setObjectName(QStringLiteral("TimerReceptorComFio"));
    connect(&TimerReceptorComFio, &QTimer::timeout, this, &BotoeiraUsb::TimerReceptorComFioTimer);
}

int BotoeiraUsb::Temporizacao() const
{
    // 0 would poll in a busy loop.
    return qBound(1, m_cfg.receptor_usb_temporizacao, 99999);
}

int BotoeiraUsb::IntervaloAposPressionar() const
{
    return qBound(1, m_cfg.receptor_usb_intervalo_apos_pressionar, 999999);
}

bool BotoeiraUsb::LeitorAberto(int leitor) const
{
    return leitor >= 0 && leitor < 2 && m_leitores[leitor].dispositivo.Aberto();
}

bool BotoeiraUsb::abrir(Leitor &l)
{
    // An open reader is left alone, which lets each tick call this for both readers.
    if (l.dispositivo.Aberto())
        return true;
    if (l.dispositivo.Abrir(Dispositivo))
        return true;
    fechar(l);
    return false;
}

// A reader that closes forgets what it was about to do: a box pulled out
// while a button is held never acts, now or when it comes back.
void BotoeiraUsb::fechar(Leitor &l)
{
    l.dispositivo.Fechar();
    l.pressionado = false;
    l.pendente.clear();
}

void BotoeiraUsb::detectarBotoes(Leitor &l)
{
    // A device that no longer answers is closed first, so that abrir() makes a new attempt instead
    // of accepting the old handle.
    if (l.dispositivo.Aberto() && !l.dispositivo.Ler())
        fechar(l);
    if (!abrir(l)) {
        l.ultimoBotao = -1;
        return;
    }
    // Index of the last button, not a count: 8 buttons give 7, and none gives -1, which makes the
    // loops over buttons run zero times.
    l.ultimoBotao = qMin(l.dispositivo.Botoes(), MaximoBotoes) - 1;
}

void BotoeiraUsb::lerRepouso(Leitor &l)
{
    for (int eixo = 0; eixo < 2; ++eixo)
        l.repouso[eixo]
            = l.dispositivo.Aberto() ? l.dispositivo.ValorEixo(eixo).value_or(ValorAusente) : ValorAusente;
}

QStringList BotoeiraUsb::codigos(const Leitor &l) const
{
    QStringList lista;
    // Two buttons and only axis 0 on the first reader give botao_a-01, botao_a-02, botao_a-11 and
    // botao_a-12.
    for (int i = 0; i <= l.ultimoBotao; ++i)
        lista << l.prefixo + doisDigitos(i + 1);
    for (int eixo = 0; eixo < 2; ++eixo)
        if (l.repouso[eixo] != ValorAusente)
            for (const char *fim : CodigosEixo[eixo])
                lista << l.prefixo + QLatin1String(fim);
    return lista;
}

void BotoeiraUsb::IniciarNaAbertura()
{
    for (Leitor &l : m_leitores) {
        detectarBotoes(l);
        lerRepouso(l);
    }
    // The axes are read again after half a second, when there is a device to wait for.
    const bool algum = LeitorAberto(0) || LeitorAberto(1);
    // Even with a delay of 0 the inventory runs from the event loop, so inventarioConcluido is
    // emitted after this method has returned.
    QTimer::singleShot(algum ? 500 : 0, this, &BotoeiraUsb::concluirInventario);
}

void BotoeiraUsb::concluirInventario()
{
    BotoesDetectados.clear();
    for (Leitor &l : m_leitores) {
        if (l.dispositivo.Aberto() && !l.dispositivo.Ler())
            fechar(l);
        lerRepouso(l);
        BotoesDetectados += codigos(l);
    }
    // With the setting off this closes the readers that were opened just for the inventory.
    const EstadoLeitores estado = Ativar(m_cfg.receptor_usb_com_fio_ativar);
    // One working box is enough; the warning is for when neither opened.
    if (m_cfg.receptor_usb_com_fio_ativar && !estado.algumAberto())
        m_dialogos.avisar(QStringLiteral("Erro ao ativar receptor USB com fio!"));
    emit inventarioConcluido();
}

QStringList BotoeiraUsb::DetectarBotoes()
{
    QStringList lista;
    for (Leitor &l : m_leitores) {
        detectarBotoes(l);
        lerRepouso(l);
        lista += codigos(l);
    }
    // Detection may have opened a reader and so start the timer, but while m_ligado is false its
    // ticks return at once.
    ajustarTimer();
    return lista;
}

BotoeiraUsb::EstadoLeitores BotoeiraUsb::Ativar(bool ligar)
{
    m_ligado = ligar;
    if (!ligar)
        descartarRetidos(QStringLiteral("botoeira desligada"));
    EstadoLeitores estado;
    for (int i = 0; i < 2; ++i) {
        Leitor &l = m_leitores[i];
        if (ligar)
            estado.falhou[i] = !abrir(l);
        else
            fechar(l);
        estado.aberto[i] = l.dispositivo.Aberto();
    }
    ajustarTimer();
    return estado;
}

BotoeiraUsb::EstadoLeitores BotoeiraUsb::TestarLeitores(bool ligar)
{
    EstadoLeitores estado;
    // Both readers are opened even when they are to stay off, because only an attempt tells
    // whether they work; the second loop then closes them again.
    for (int i = 0; i < 2; ++i)
        estado.falhou[i] = !abrir(m_leitores[i]);
    m_ligado = ligar;
    for (int i = 0; i < 2; ++i) {
        if (!ligar)
            fechar(m_leitores[i]);
        estado.aberto[i] = m_leitores[i].dispositivo.Aberto();
    }
    ajustarTimer();
    return estado;
}

void BotoeiraUsb::AplicarConfiguracao()
{
    Ativar(m_cfg.receptor_usb_com_fio_ativar);
}

void BotoeiraUsb::ajustarTimer()
{
    TimerReceptorComFio.setInterval(Temporizacao());
    if (LeitorAberto(0) || LeitorAberto(1)) {
        if (!TimerReceptorComFio.isActive())
            TimerReceptorComFio.start();
    } else {
        // Once stopped, no tick is left to reopen a reader: that takes another call, such as
        // Ativar().
        TimerReceptorComFio.stop();
    }
}

void BotoeiraUsb::TimerReceptorComFioTimer()
{
    // An action waiting for its HTTP reply lets the event loop run: the
    // presses meanwhile stay in the device and are read afterwards.
    if (m_noTimer || !m_ligado)
        return;
    const QScopedValueRollback<bool> dentro(m_noTimer, true);

    executarRetidos();
    for (Leitor &l : m_leitores)
        abrir(l);
    const bool lidoA = varrer(m_leitores[0]);
    const bool lidoB = varrer(m_leitores[1]);
    if (!lidoA && !lidoB) {
        TimerReceptorComFio.stop();
        // No tick runs the held presses any more.
        descartarRetidos(QStringLiteral("botoeira desconectada"));
        m_dialogos.avisar(QStringLiteral("Erro ao ativar botoeira/receptor USB com fio."));
        return;
    }
    for (Leitor &l : m_leitores)
        concluir(l);
}

bool BotoeiraUsb::varrer(Leitor &l)
{
    if (!l.dispositivo.Aberto() || !l.dispositivo.Ler()) {
        fechar(l);
        return false;
    }
    // Both axes have the dead band around their rest value, so a noisy axis
    // does not act by itself. In 64 bits: a hand-edited band as large as the
    // setting holds must not wrap around the rest value.
    const qint64 banda = qMax(0, m_cfg.receptor_usb_com_fio_diferenca_eixo);
    for (int eixo = 0; eixo < 2; ++eixo) {
        const qint64 repouso = l.repouso[eixo];
        if (repouso == ValorAusente)
            continue;
        const std::optional<std::pair<int, int>> faixa = l.dispositivo.FaixaEixo(eixo);
        if (!faixa)
            continue;
        if (faixa->first < repouso - banda)
            l.pendente = l.prefixo + QLatin1String(CodigosEixo[eixo][0]);
        else if (faixa->second > repouso + banda)
            l.pendente = l.prefixo + QLatin1String(CodigosEixo[eixo][1]);
    }
    // The lowest pressed button wins over everything else.
    l.pressionado = false;
    for (int i = 0; i <= l.ultimoBotao; ++i) {
        if (l.dispositivo.Pressionado(i)) {
            l.pendente = l.prefixo + doisDigitos(i + 1);
            l.pressionado = true;
            break;
        }
    }
    return true;
}

void BotoeiraUsb::concluir(Leitor &l)
{
    if (l.pressionado || l.pendente.isEmpty())
        return;
    bool numero = false;
    const int n = l.pendente.mid(l.prefixo.size()).toInt(&numero);
    if (!numero || n <= 0)
        return;
    const QString codigo = l.pendente;
    l.pendente.clear();
    const QString eco = QStringLiteral("Botão pressionado = ") + codigo;
    if (m_ocupacao.janelas.ConfiguracaoAberta()) {
        emit botaoNaConfiguracao(codigo);
        if (m_cfg.receptor_usb_capturar_comandos)
            m_mensagens.ExibirMensagemBotao(eco);
        return;
    }
    const QDateTime agora = m_relogio.agora();
    const bool aceito = codigo != l.ultimo || !l.ultimoMomento.isValid() || !agora.isValid()
        || qAbs(l.ultimoMomento.msecsTo(agora)) >= IntervaloAposPressionar();
    l.ultimo = codigo;
    l.ultimoMomento = agora;
    if (!aceito)
        return;
    executar(codigo);
    if (m_cfg.receptor_usb_capturar_comandos)
        m_mensagens.ExibirMensagemBotao(eco);
}

bool BotoeiraUsb::ocupado() const
{
    const OcupacaoCliente &o = m_ocupacao;
    return o.janelas.ConfiguracaoAberta() || !o.janelas.JanelaLivre() || o.janelas.EncaminhamentoAberto()
        || o.dialogos.modalAberto() || o.http.ocupado();
}

void BotoeiraUsb::executar(const QString &codigo)
{
    // The action is taken at the press: a held press runs it even when the
    // code's entry changes meanwhile.
    TAcaoBotao acao;
    const bool nenhuma = !TAcaoBotao::Encontrar(m_cfg.receptor_usb_acao, codigo, acao) || acao.acao < 0
        || acao.acao > AcaoClassificarOtimo;
    // A classification answers the window that waits for it, which is itself
    // a modal window: it never waits. A code with nothing to run is not held.
    const bool classificacao = acao.acao >= AcaoClassificarIgnorar && acao.acao <= AcaoClassificarOtimo;
    if (nenhuma || classificacao || (m_retidos.isEmpty() && !ocupado())) {
        emit botaoAceito(codigo, acao);
        return;
    }
    const Retido retido { codigo, acao, m_relogio.agora() };
    if (m_retidos.size() >= MaximoRetidos) {
        descartar(retido,
            QStringLiteral("já há %1 pressionamentos aguardando o programa ficar livre").arg(MaximoRetidos));
        return;
    }
    m_retidos.append(retido);
}

// Held presses run in order once the program is free; one that waited too
// long is dropped first, also while the program is still busy.
void BotoeiraUsb::executarRetidos()
{
    const QDateTime agora = m_relogio.agora();
    for (qsizetype i = 0; i < m_retidos.size();) {
        const Retido &r = m_retidos.at(i);
        if (r.momento.isValid() && agora.isValid() && qAbs(r.momento.msecsTo(agora)) > EsperaMaximaRetido) {
            const Retido antigo = m_retidos.takeAt(i);
            descartar(antigo,
                QStringLiteral("pressionado há mais de %1 segundos, enquanto o programa estava ocupado")
                    .arg(EsperaMaximaRetido / 1000));
        } else {
            ++i;
        }
    }
    while (!m_retidos.isEmpty() && !ocupado()) {
        const Retido r = m_retidos.takeFirst();
        emit botaoAceito(r.codigo, r.acao);
    }
}

void BotoeiraUsb::descartar(const Retido &retido, const QString &motivo)
{
    m_mensagens.ExibirMensagem(QStringLiteral(": Botão ") + retido.codigo + QStringLiteral(" (")
        + NomesAcoesBotao().value(retido.acao.acao) + QStringLiteral(") descartado: ") + motivo
        + QLatin1Char('.'));
}

void BotoeiraUsb::descartarRetidos(const QString &motivo)
{
    const QList<Retido> retidos = std::exchange(m_retidos, {});
    for (const Retido &r : retidos)
        descartar(r, motivo);
}

} // namespace quorvel
