#pragma once

#include <QFile>
#include <QObject>
#include <QString>

namespace quorvel::simulador {

// The simulator's event log: one line per event, fields separated by a tab:
// the time (yyyy-MM-dd hh:mm:ss.zzz), the peer (address:port, or "-" for the
// server itself), the direction ("<-" received, "->" sent, "==" done by the
// server, "!!" not understood or refused) and the text, with line breaks
// written as \n and \r and texts past 4000 characters cut.
class RegistroEventos : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype TamanhoMaximoTexto = 4000;

    explicit RegistroEventos(QObject *parent = nullptr);

    // "-": standard output; empty: no output (the signal still fires).
    bool abrir(const QString &destino, QString *erro);
    void registrar(const QString &par, const QString &direcao, const QString &texto);

signals:
    void linhaRegistrada(const QString &linha);

private:
    QFile m_arquivo;
};

} // namespace quorvel::simulador
