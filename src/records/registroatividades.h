#pragma once

#include "records/gravacaoarquivo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quorvel {

class DiarioLog;
class GravacoesPendentes;
class Relogio;

// The fields of one activity-log record, in the order they are written.
// The date and time are stamped when the record is written.
struct TRegistroLog {
    QString host; // server address host_ip
    QString guiche; // desk guiche_id
    QString senha; // ticket number, or empty
    QString identidade; // ticket identity, or empty (the marquee text for "letreiro")
    QString operacao; // operation word: "chamar", "chamado", "conectado", ...
    QString atendimento; // service description, or empty
    QString confirmacao; // confirmation code, or empty
    QString operador; // effective operator name
};

// What an operation puts in its record besides the operation word (host,
// desk, operator and time are filled in): aggregate, so a call reads
// GravarLog("chamar", {senha, atendimento, identidade}).
struct CamposLog {
    QString senha {};
    QString atendimento {};
    QString identidade {};
    QString confirmacao {};
};

// The activity log: records collected in memory (LogPendente) and appended to
// ArquivoLog (QuorvelCli.log, one "<reg>...</reg>" line per record, UTF-8,
// LF) by SalvarLog.
//
// Nothing is lost when the program ends abnormally: every record is also
// appended to this client's journal (see DiarioLog) and synced to disk
// before Gravar returns, and the next start replays the journals of clients
// that ended without saving. Every rewrite of the log replaces it atomically,
// under a lock shared by the clients that use the same data folder.
//
// A full disk loses nothing either: records the journal could not take stay
// in memory and go into it, in order, as soon as it takes them again; a save
// that could not be written is done again later. Both are handed to the
// pending writes (UsarPendencias), which retry them and tell the operator.
class RegistroAtividades {
public:
    explicit RegistroAtividades(const Relogio &relogio);
    ~RegistroAtividades();
    RegistroAtividades(const RegistroAtividades &) = delete;
    RegistroAtividades &operator=(const RegistroAtividades &) = delete;

    // Names the log file (data folder + "QuorvelCli.log"). Replays into it the
    // records that clients which ended without saving left in their journals,
    // then starts this client's journal (records already pending go into it).
    // Returns the number of records recovered.
    int AbrirArquivoLog(const QString &arquivo);
    const QString &ArquivoLog() const { return m_arquivo; }

    // Builds the record (stamped with the clock's "yyyy-mm-dd hh:nn") and adds
    // it to LogPendente and the journal. Never touches the log file.
    void Gravar(const TRegistroLog &registro);

    // Appends LogPendente to ArquivoLog and empties it. When the log cannot be
    // read or written, the records stay pending (and in the journal) for the
    // next save instead of being dropped; the result is then false.
    bool SalvarLog();

    // "Limpar tudo": the log rewritten empty. Pending records are kept.
    bool LimparArquivoLog();

    // Records written since the last save, oldest first.
    const QStringList &LogPendente() const { return m_pendente; }

    // Where writes that failed wait to be done again (none: they wait for the
    // next record or the next save).
    void UsarPendencias(GravacoesPendentes *pendencias) { m_pendencias = pendencias; }
    // Every record is in the journal (or in the log) and no save is owed.
    bool EmDia() const;

    // Set by the writers that must not interleave (see TravaLog).
    bool LogOcupado = false;

    // One log line: "<reg><host>...</host>...<data_hora>yyyy-mm-dd hh:nn</data_hora></reg>".
    // Values are written unchanged, except that a line break inside a value
    // becomes a space, so one record is always one line.
    static QString MontarRegistro(const TRegistroLog &registro, const QDateTime &momento);

    // The records of a journal (`diario`) that are not yet in the log
    // (`log`, its content as it is on disk), one per line.
    static QByteArray RegistrosNaoSalvos(const QByteArray &diario, const QByteArray &log);

private:
    // Under the log lock: reads the log, asks `bloco` for the lines to add
    // (given the log as it is on disk), marks the journal, and replaces the
    // log with its lines plus the block.
    ResultadoGravacao anexarAoLog(
        const std::function<QByteArray(const QByteArray &)> &bloco, DiarioLog *diario);
    // Puts the pending records that are not yet in the journal into it.
    ResultadoGravacao atualizarDiario();
    // What a failed write still owes: the journal brought up to date, the save done.
    bool retomar();
    void relatar(const ResultadoGravacao &resultado);

    const Relogio &m_relogio;
    QString m_arquivo;
    QStringList m_pendente;
    std::unique_ptr<DiarioLog> m_diario;
    // How many of the pending records (the first ones) are in the journal.
    qsizetype m_diarizados = 0;
    // A save failed and is owed.
    bool m_salvamentoDevido = false;
    GravacoesPendentes *m_pendencias = nullptr;
};

} // namespace quorvel
