#pragma once

#include <QObject>

class QSocketNotifier;

namespace quorvel {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so a
// logout, a shutdown or Ctrl+C closes the client the same orderly way as
// "Sair". The handler only writes the signal number into a socket pair; the
// event loop reads it and emits encerramentoPedido. One object per process.
class SinaisEncerramento : public QObject {
    Q_OBJECT
public:
    explicit SinaisEncerramento(QObject *parent = nullptr);
    ~SinaisEncerramento() override;

    // False when the socket pair or the handlers could not be set up (the
    // signals then keep their default action).
    bool ativo() const { return m_ativo; }

signals:
    void encerramentoPedido(int sinal);

private:
    void ler();
    static void tratador(int sinal);

    int m_par[2] = { -1, -1 };
    bool m_ativo = false;
    QSocketNotifier *m_notificador = nullptr;
};

} // namespace quorvel
