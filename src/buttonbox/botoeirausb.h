#pragma once

#include "buttonbox/estadoleitores.h"
#include "ports/leitorjoystick.h"
#include "state/acaobotao.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace quorvel {

class ClienteHttp;
class Dialogos;
class JanelasAbertas;
class ListaMensagens;
class Relogio;
struct TConfiguracao;

// What is open while a press arrives.
struct OcupacaoCliente {
    // ConfiguracaoAberta (a press only selects its code in the dialog),
    // JanelaLivre and EncaminhamentoAberto.
    const JanelasAbertas &janelas;
    // A modal question or window of the dialog port.
    const Dialogos &dialogos;
    // An HTTP request waiting for its reply.
    const ClienteHttp &http;
};

// The wired USB button box: two joystick readers, A and B, on the same device
// node, the detection of their buttons and axes, and the polling timer that
// turns presses into button codes ("botao_a-03", "botao_b-13"). An accepted
// press is handed on by botaoAceito() with the action its code had when it
// was pressed; what it does is ExecutarAcaoBotao's. A press that comes while
// the program is busy (a modal window, a request waiting for its reply) is
// held, in order, and runs once the program is free; one held too long, one
// beyond the few that are held, or one held when the box is switched off or
// pulled out, is dropped with a line that names it.
class BotoeiraUsb : public QObject {
    Q_OBJECT
public:
    // An axis read that failed, or an axis that is not used.
    static constexpr int ValorAusente = -999999;
    // Buttons beyond this many are never detected.
    static constexpr int MaximoBotoes = 10;
    // Presses held while the program is busy, at most, and how long one may
    // wait (ms) before it is dropped rather than run late.
    static constexpr int MaximoRetidos = 8;
    static constexpr int EsperaMaximaRetido = 5000;

    BotoeiraUsb(const TConfiguracao &configuracao, const OcupacaoCliente &ocupacao, Dialogos &dialogos,
        const Relogio &relogio, ListaMensagens &mensagens, QObject *parent = nullptr);

    // The device node both readers open (deployment setting).
    QString Dispositivo = QStringLiteral("/dev/input/js0");
    // The codes found by the last detection, in detection order.
    QStringList BotoesDetectados;
    // Polls the readers every receptor_usb_temporizacao ms while one is open.
    QTimer TimerReceptorComFio;

    using EstadoLeitores = quorvel::EstadoLeitores;

    // First showing of the main window: detects both readers (their axes are
    // read again 500 ms later when one opened), then switches the box per
    // receptor_usb_com_fio_ativar: "Erro ao ativar receptor USB com fio!" when
    // it is on and neither reader opens. Emits inventarioConcluido() at the end.
    void IniciarNaAbertura();
    // "Detectar botões": detects both readers (one axis reading each) and
    // returns the codes found; BotoesDetectados is left to the caller.
    QStringList DetectarBotoes();
    // Switches both readers on or off; the timer runs while one is open.
    EstadoLeitores Ativar(bool ligar);
    // Showing the "Receptor USB" tab: opens each reader to test it, then
    // leaves the ones that opened as `ligar` says.
    EstadoLeitores TestarLeitores(bool ligar);
    // After the configuration dialog: the period and the switch from the
    // settings, failures ignored.
    void AplicarConfiguracao();
    bool LeitorAberto(int leitor) const;

    // One tick of TimerReceptorComFio.
    void TimerReceptorComFioTimer();

    // The settings' period and repeat interval, brought into their ranges.
    int Temporizacao() const;
    int IntervaloAposPressionar() const;

signals:
    // A press was accepted: ExecutarAcaoBotao(codigo) with `acao`, the entry
    // the code had when pressed (no action when it had none). Presses of
    // actions other than classifications wait while a request or a modal
    // window is pending, and come once it ends.
    void botaoAceito(const QString &codigo, const TAcaoBotao &acao);
    // A press while the configuration dialog is open.
    void botaoNaConfiguracao(const QString &codigo);
    // The start-up inventory and switch are done.
    void inventarioConcluido();

private:
    struct Leitor {
        LeitorJoystick dispositivo;
        QString prefixo;
        int ultimoBotao = -1; // N: the highest button index detected, -1 for none
        int repouso[2] = { ValorAusente, ValorAusente };
        bool pressionado = false;
        QString pendente;
        QString ultimo;
        QDateTime ultimoMomento;
    };
    // A press accepted while the program was busy.
    struct Retido {
        QString codigo;
        TAcaoBotao acao;
        QDateTime momento;
    };

    bool abrir(Leitor &l);
    void fechar(Leitor &l);
    void detectarBotoes(Leitor &l);
    void lerRepouso(Leitor &l);
    QStringList codigos(const Leitor &l) const;
    bool varrer(Leitor &l);
    void concluir(Leitor &l);
    void executar(const QString &codigo);
    void executarRetidos();
    void descartar(const Retido &retido, const QString &motivo);
    void descartarRetidos(const QString &motivo);
    bool ocupado() const;
    void ajustarTimer();
    void concluirInventario();

    const TConfiguracao &m_cfg;
    OcupacaoCliente m_ocupacao;
    Dialogos &m_dialogos;
    const Relogio &m_relogio;
    ListaMensagens &m_mensagens;
    Leitor m_leitores[2];
    QList<Retido> m_retidos;
    bool m_ligado = false;
    bool m_noTimer = false;
};

} // namespace quorvel
