#pragma once

#include "link/eventosservidor.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QIODevice;

namespace quorvel {

// Everything the primary server sends over TCP (LTCPReceive).
//
// TCP is a byte stream, so the bytes of each read are added to a buffer and
// cut into whole messages; a message whose end has not arrived yet waits for
// the next read. The messages are:
//   - a chunk "<m>…</m>", a command "<cmd>…</cmd>", a waiting list
//     "<espera>…</espera>": from the opening text to the first closing text;
//   - a delimited frame marked "QV@CLI", "QV@RPT" or "QV@ATO" (with any text
//     that came before it since the previous message, such as "<prn>"
//     elements): up to "%FDM%", up to the start of the next message, or, when
//     neither has come, until the stream stays quiet for EsperaQuadroMs.
// Text outside these is ignored. The buffer is bounded: a message that grows
// past `limite()` bytes without ending is dropped (mensagemDescartada).
//
// Each message is parsed here and reported as a typed event; what the client
// does with it is decided above the link.
//
// A batch never runs the event loop itself: when its messages take longer
// than IntervaloEventosMs it stops between two of them and goes on from the
// event loop, so windows, timers and the operator's input are handled between
// its messages, and whatever they do (a modal window, a question) never holds
// a batch up. Until the batch has ended, ocupado() is true and the socket is
// not read further.
class ReceptorMensagens : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype LimitePadrao = 4 * 1024 * 1024;
    static constexpr int EsperaQuadroMs = 150;
    // The most one read from the socket takes at a time.
    static constexpr qsizetype TamanhoLeitura = 64 * 1024;
    // A batch gives the event loop a turn once it has run this long.
    static constexpr int IntervaloEventosMs = 10;
    // A service count beyond the rotation pointer's 16-bit range is cut there.
    static constexpr int MaximoAtendimentos = 32767;

    explicit ReceptorMensagens(QObject *parent = nullptr);

    // Adds the bytes of one read and handles every message they complete.
    // Safe to call again from inside a handler (the running batch picks the
    // bytes up).
    void receber(const QByteArray &dados);
    // Reads up to `maximo` bytes of `origem` straight into the buffer (no
    // copy of its own), then as receber. The count read, or -1.
    qint64 lerDe(QIODevice &origem, qint64 maximo = TamanhoLeitura);
    // Takes a delimited frame still waiting for its end as complete (the
    // quiet timer, and the end of the stream), and handles everything still
    // pending before returning.
    void concluirQuadro();
    // A new connection: forgets pending bytes and gathered chunks.
    void reiniciar();

    // A batch is being handled, or has stopped to give the event loop a turn
    // and goes on from it.
    bool ocupado() const { return m_ocupado || m_continuacao.isActive(); }
    qsizetype pendentes() const { return m_buffer.size() - m_inicio; }
    QString FragmentosMensagem() const { return QString::fromUtf8(m_fragmentos); }

    qsizetype limite() const { return m_limite; }
    void setLimite(qsizetype bytes) { m_limite = bytes; }

signals:
    // A command answering a call with "FILA LIMPA", "FORA DE FAIXA" (any
    // letter case) or a true "<fil>": its des, atd and gch.
    void avisoFilaRecebido(const QString &des, const QString &atd, const QString &gch);
    // A "QV@CLI" frame whose field 2 holds "FORA DE FAIXA" or "FILA LIMPA":
    // field 2 and field 4.
    void avisoQuadroRecebido(const QString &aviso, const QString &atendimento);
    // A "msg" command: a text for desk `gch` (blank: every desk).
    void textoServidorRecebido(const QString &gch, const QString &texto);
    // A "rep" command: ticket `sen` called again at desk `gch`.
    void repeticaoAnunciada(const QString &sen, const QString &gch);
    // A "chm" command.
    void chamadaAnunciada(const ChamadaAnunciada &chamada);
    // A "QV@ATO" frame.
    void listaAtendimentosRecebida(const ListaAtendimentosServidor &lista);
    // The value of an "<espera>" element, for the waiting list.
    void esperaRecebida(const QString &valor);
    // A message passed `limite()` bytes without ending and was dropped.
    void mensagemDescartada(qsizetype limiteKiB);
    // A batch ended and the receiver takes bytes again; `tratouMensagens`
    // when at least one whole message was handled in it.
    void loteConcluido(bool tratouMensagens);

private:
    enum class Modo { Livre, Elemento, Quadro };
    enum class Tipo { Nenhum, Fragmento, Comando, Espera, Quadro };
    struct Unidade {
        Tipo tipo = Tipo::Nenhum;
        QByteArray bytes;
    };

    // Handles what the buffer holds; with `pausar`, stops for the event loop
    // once IntervaloEventosMs have passed and goes on from it.
    void processar(bool pausar = true);
    Unidade proximaUnidade();
    // One complete message text, handled as the server's messages are read:
    // its tagged commands (queued, taken one by one); or, when it holds none,
    // the delimited frames and the waiting list.
    void processarTexto(const QString &texto);
    bool pausaDevida() const;
    bool tratarFragmento(const QByteArray &bytes);
    void tratarComando(const QString &corpo);
    void tratarEspera(const QByteArray &bytes);
    void avisarExcesso();
    void compactar();

    QByteArray m_buffer;
    qsizetype m_inicio = 0; // start of the message (or loose text) being gathered
    qsizetype m_retomada = 0; // where the search goes on with the next bytes
    Modo m_modo = Modo::Livre;
    Tipo m_tipoElemento = Tipo::Nenhum;
    QByteArray m_fechamento;
    bool m_concluir = false;
    bool m_ocupado = false;
    bool m_excessoAvisado = false;
    bool m_descartandoFragmentos = false;
    QByteArray m_fragmentos; // gathered undecoded: a character may be cut between chunks
    qsizetype m_limite = LimitePadrao;
    QTimer m_esperaQuadro;
    // The rest of the batch, after the event loop's turn.
    QTimer m_continuacao;
    QElapsedTimer m_fatia;
    bool m_salvar = false; // the running batch handled whole messages
    // Commands of one message text still to be handled, from m_proximoComando.
    QStringList m_comandos;
    qsizetype m_proximoComando = 0;
    QByteArray m_ultimaEspera; // the last waiting-list message read, and its value
    QString m_valorUltimaEspera;
};

} // namespace quorvel
