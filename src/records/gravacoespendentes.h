#pragma once

#include "records/gravacaoarquivo.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace quorvel {

// The files of the data folder that could not be written (a full disk, a full
// quota, ...) while what they should hold waits in memory or in the log's
// journal. Each is tried again every IntervaloMs until it is on disk.
//
// The operator is told once, when the first write fails, not at every save
// that fails after it; and once more when everything has been written again.
class GravacoesPendentes : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervaloMs = 5000;

    explicit GravacoesPendentes(QObject *parent = nullptr);

    // `arquivo` could not be written (`resultado`). `novaTentativa` writes
    // what it still lacks and returns true once that is on disk; it replaces
    // any earlier one for the same file.
    void Adiar(
        const QString &arquivo, const ResultadoGravacao &resultado, std::function<bool()> novaTentativa);
    // `arquivo` was written: nothing waits for it any more.
    void Concluir(const QString &arquivo);
    // Runs every waiting write now (the timer does it every IntervaloMs).
    void TentarDeNovo();

    bool Pendente() const { return !m_tentativas.isEmpty(); }
    QStringList Arquivos() const { return m_tentativas.keys(); }
    // Runs while something waits.
    QTimer TimerNovaTentativa;

    // The lines the operator sees.
    static QString TextoAdiada(const QString &arquivo, const ResultadoGravacao &resultado);
    static QString TextoEmDia();

signals:
    // One line for the message list.
    void avisoGravacao(const QString &texto);

private:
    QMap<QString, std::function<bool()>> m_tentativas;
    bool m_avisado = false;
};

} // namespace quorvel
