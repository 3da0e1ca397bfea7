#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace quorvel {

class Cliente;

// True when the desk value `valor` names this desk: equal to `guicheId` as
// text, or equal as integers (-1 and -2 stand for texts that are not numbers).
bool EhEsteGuiche(const QString &valor, const QString &guicheId);
// Integer value of `texto` (optional leading blanks and sign, then digits), or
// `padrao` when it is not a number.
int InteiroOuPadrao(const QString &texto, int padrao);
// A flag as the server writes it: a number other than 0, or the word "true".
bool Verdadeiro(const QString &texto);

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
// past `limite()` bytes without ending is dropped with one line in the message
// list.
class ReceptorMensagens : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype LimitePadrao = 4 * 1024 * 1024;
    static constexpr int EsperaQuadroMs = 150;
    // A service count beyond the rotation pointer's 16-bit range is cut there.
    static constexpr int MaximoAtendimentos = 32767;

    explicit ReceptorMensagens(Cliente &cliente, QObject *parent = nullptr);

    // Adds the bytes of one read and handles every message they complete.
    // Safe to call again from inside a handler (the running batch picks the
    // bytes up).
    void receber(const QByteArray &dados);
    // Takes a delimited frame still waiting for its end as complete (the
    // quiet timer, and the end of the stream).
    void concluirQuadro();
    // A new connection: forgets pending bytes and gathered chunks.
    void reiniciar();

    bool ocupado() const { return m_ocupado; }
    qsizetype pendentes() const { return m_buffer.size() - m_inicio; }
    QString FragmentosMensagem() const { return m_fragmentos; }

    qsizetype limite() const { return m_limite; }
    void setLimite(qsizetype bytes) { m_limite = bytes; }

    // One complete message text, handled as the server's messages are read:
    // its tagged commands; or, when it holds none, the delimited frames and
    // the waiting list.
    void processarTexto(const QString &texto);

signals:
    // The value of an "<espera>" element, for the waiting list.
    void esperaRecebida(const QString &valor);
    // A batch ended and the receiver takes bytes again.
    void loteConcluido();

private:
    enum class Modo { Livre, Elemento, Quadro };
    enum class Tipo { Nenhum, Fragmento, Comando, Espera, Quadro };
    struct Unidade {
        Tipo tipo = Tipo::Nenhum;
        QByteArray bytes;
    };

    void processar();
    Unidade proximaUnidade();
    bool tratarFragmento(const QString &texto);
    void tratarComando(const QString &corpo);
    void tratarListaAtendimentos(QString texto);
    void avisarExcesso();
    void compactar();

    Cliente &m_cliente;
    QByteArray m_buffer;
    qsizetype m_inicio = 0; // start of the message (or loose text) being gathered
    qsizetype m_retomada = 0; // where the search goes on with the next bytes
    Modo m_modo = Modo::Livre;
    Tipo m_tipoElemento = Tipo::Nenhum;
    QByteArray m_fechamento;
    bool m_concluir = false;
    bool m_ocupado = false;
    bool m_processou = false;
    bool m_excessoAvisado = false;
    bool m_descartandoFragmentos = false;
    QString m_fragmentos;
    qsizetype m_limite = LimitePadrao;
    QTimer m_esperaQuadro;
};

} // namespace quorvel
