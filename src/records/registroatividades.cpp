#include "records/registroatividades.h"

#include "ports/relogio.h"
#include "records/diariolog.h"
#include "records/gravacoespendentes.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLockFile>
#include <QStringBuilder>

#include <cerrno>
#include <sys/statvfs.h>

namespace quorvel {

namespace {

// Mark written in a journal just before the log is replaced: where the new
// records start in the new log, how many bytes they take and their SHA-1.
const QByteArray AberturaSalvo = QByteArrayLiteral("<salvo>");
const QByteArray FechamentoSalvo = QByteArrayLiteral("</salvo>");

// How long a save waits for another client sharing the data folder.
constexpr int EsperaTravaMs = 2000;

QByteArray resumo(QByteArrayView dados)
{
    return QCryptographicHash::hash(dados, QCryptographicHash::Sha1).toHex();
}

// A block of 120 bytes that starts at offset 500 gives "500;120;" and 40 hex digits between the
// two tags.
QByteArray marca(qsizetype inicio, const QByteArray &bloco)
{
    return AberturaSalvo + QByteArray::number(inicio) + ';' + QByteArray::number(bloco.size()) + ';'
        + resumo(bloco) + FechamentoSalvo + '\n';
}

// True when the log holds, at the marked offset, bytes with the marked digest, so the save did
// reach the file. The caller must have checked the opening tag, which is cut off here by length
// alone.
bool marcaConfere(QByteArrayView linha, const QByteArray &log)
{
    if (!linha.endsWith(FechamentoSalvo))
        return false;
    const QList<QByteArray> partes
        = linha.sliced(AberturaSalvo.size(), linha.size() - AberturaSalvo.size() - FechamentoSalvo.size())
              .toByteArray()
              .split(';');
    if (partes.size() != 3)
        return false;
    bool ok1 = false, ok2 = false;
    const qsizetype inicio = partes[0].toLongLong(&ok1);
    const qsizetype tamanho = partes[1].toLongLong(&ok2);
    // The size is compared with what remains after the offset, not added to it, so huge numbers
    // cannot overflow. Passing this check is what makes the slice below valid.
    if (!ok1 || !ok2 || inicio < 0 || tamanho < 0 || inicio > log.size() || tamanho > log.size() - inicio)
        return false;
    return resumo(QByteArrayView(log).sliced(inicio, tamanho)) == partes[2];
}

// The log's lines ended by LF, as they are written back.
QByteArray normalizar(QByteArray conteudo)
{
    if (conteudo.contains('\r')) {
        // Pairs go first; otherwise each CR LF would become two line ends.
        conteudo.replace("\r\n", "\n");
        conteudo.replace('\r', '\n');
    }
    // Without a final LF the first new record would run on into the last old line.
    if (!conteudo.isEmpty() && !conteudo.endsWith('\n'))
        conteudo.append('\n');
    return conteudo;
}

// False only when the file exists and cannot be read: a missing file is empty.
bool lerLog(const QString &caminho, QByteArray &conteudo)
{
    conteudo.clear();
    QFile arquivo(caminho);
    if (!arquivo.exists())
        return true;
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    conteudo = arquivo.readAll();
    // readAll can return part of the file when a read fails, so the error state decides.
    return arquivo.error() == QFileDevice::NoError;
}

ResultadoGravacao gravarLog(const QString &caminho, const QByteArray &conteudo)
{
    return GravacaoArquivo::Substituir(caminho, conteudo);
}

// Why the log's lock could not be taken: another client holds it, or its
// small file could not be written (on a full disk, for one).
ResultadoGravacao falhaTrava(const QLockFile &trava, const QString &arquivo)
{
    switch (trava.error()) {
    case QLockFile::LockFailedError:
        return { EBUSY };
    case QLockFile::PermissionError:
        return { EACCES };
    default:
        break;
    }
    struct statvfs pasta { };
    const QByteArray nome = QFile::encodeName(arquivo);
    if (::statvfs(nome.constData(), &pasta) == 0 && pasta.f_bavail == 0)
        return { ENOSPC };
    return { EIO };
}

QByteArray linhas(const QStringList &registros)
{
    QByteArray bloco;
    for (const QString &registro : registros)
        bloco += registro.toUtf8() + '\n';
    return bloco;
}

QString umaLinha(QString valor)
{
    if (valor.contains(QLatin1Char('\n')) || valor.contains(QLatin1Char('\r'))) {
        valor.replace(QLatin1String("\r\n"), QLatin1String(" "));
        valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
        valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    return valor;
}

QString elemento(QLatin1String tag, const QString &valor)
{
    return QLatin1Char('<') % tag % QLatin1Char('>') % umaLinha(valor) % QLatin1String("</") % tag
        % QLatin1Char('>');
}

} // namespace

// The clock is kept by reference and must outlive this object.
RegistroAtividades::RegistroAtividades(const Relogio &relogio)
    : m_relogio(relogio)
{
}

RegistroAtividades::~RegistroAtividades()
{
    // With nothing pending the journal has served its purpose; otherwise it
    // stays for the next start to replay, with whatever a full disk kept out
    // of it until now if there is room for it at last.
    m_pendencias = nullptr;
    if (m_diario && m_pendente.isEmpty())
        m_diario->remover();
    else
        atualizarDiario();
}

QString RegistroAtividades::MontarRegistro(const TRegistroLog &r, const QDateTime &momento)
{
    return QLatin1String("<reg>") % elemento(QLatin1String("host"), r.host)
        % elemento(QLatin1String("guiche"), r.guiche) % elemento(QLatin1String("senha"), r.senha)
        % elemento(QLatin1String("identidade"), r.identidade)
        % elemento(QLatin1String("operacao"), r.operacao)
        % elemento(QLatin1String("atendimento"), r.atendimento)
        % elemento(QLatin1String("confirmacao"), r.confirmacao)
        % elemento(QLatin1String("operador"), r.operador)
        % elemento(QLatin1String("data_hora"), momento.toString(QStringLiteral("yyyy-MM-dd hh:mm")))
        % QLatin1String("</reg>");
}

QByteArray RegistroAtividades::RegistrosNaoSalvos(const QByteArray &diario, const QByteArray &log)
{
    QByteArray pendentes;
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype fim = diario.indexOf('\n', inicio);
        if (fim < 0)
            break; // a line cut short by the crash was never reported written
        const QByteArrayView linha = QByteArrayView(diario).sliced(inicio, fim - inicio);
        if (linha.startsWith(AberturaSalvo)) {
            // A match clears everything gathered so far, because a save writes the entire pending
            // list. Records A and B, a matching mark, then C give only C; if the mark does not
            // match, all three are returned.
            if (marcaConfere(linha, log))
                pendentes.clear(); // that save went through: those records are in the log
        } else if (linha.startsWith("<reg>")) {
            pendentes += linha.toByteArray() + '\n';
        }
        inicio = fim + 1;
    }
    return pendentes;
}

int RegistroAtividades::AbrirArquivoLog(const QString &arquivo)
{
    if (m_diario) {
        m_diario->remover(); // its records are still pending and go to the new journal
        m_diario.reset();
    }
    m_diarizados = 0;
    m_arquivo = arquivo;
    int recuperados = 0;
    for (const std::unique_ptr<DiarioLog> &abandonado : DiarioLog::abandonados(arquivo)) {
        int registros = 0;
        const auto bloco = [&](const QByteArray &log) {
            const QByteArray naoSalvos = RegistrosNaoSalvos(abandonado->ler(), log);
            registros = int(naoSalvos.count('\n'));
            return naoSalvos;
        };
        // One that cannot be written now stays for the next start.
        if (anexarAoLog(bloco, abandonado.get()).ok()) {
            recuperados += registros;
            abandonado->remover();
        }
    }
    m_diario = DiarioLog::criar(arquivo);
    relatar(atualizarDiario());
    return recuperados;
}

void RegistroAtividades::Gravar(const TRegistroLog &registro)
{
    m_pendente << MontarRegistro(registro, m_relogio.agora());
    relatar(atualizarDiario());
}

ResultadoGravacao RegistroAtividades::atualizarDiario()
{
    if (m_arquivo.isEmpty() || m_diarizados >= m_pendente.size())
        return {};
    if (!m_diario) {
        m_diario = DiarioLog::criar(m_arquivo);
        if (!m_diario)
            return { errno != 0 ? errno : EIO };
    }
    const ResultadoGravacao r = m_diario->anexar(linhas(m_pendente.mid(m_diarizados)));
    if (r.ok())
        m_diarizados = m_pendente.size();
    return r;
}

bool RegistroAtividades::EmDia() const
{
    return !m_salvamentoDevido && (m_arquivo.isEmpty() || m_diarizados >= m_pendente.size());
}

bool RegistroAtividades::retomar()
{
    const ResultadoGravacao diario = atualizarDiario();
    if (m_salvamentoDevido)
        return SalvarLog();
    relatar(diario);
    return diario.ok();
}

void RegistroAtividades::relatar(const ResultadoGravacao &resultado)
{
    if (!m_pendencias || m_arquivo.isEmpty())
        return;
    if (!resultado.ok())
        m_pendencias->Adiar(m_arquivo, resultado, [this] { return retomar(); });
    else if (EmDia())
        m_pendencias->Concluir(m_arquivo);
}

bool RegistroAtividades::SalvarLog()
{
    if (m_pendente.isEmpty()) {
        m_salvamentoDevido = false;
        relatar({});
        return true;
    }
    if (m_arquivo.isEmpty())
        return false;
    const QByteArray bloco = linhas(m_pendente);
    const ResultadoGravacao r = anexarAoLog([&](const QByteArray &) { return bloco; }, m_diario.get());
    if (!r.ok()) {
        // The records stay pending (and in the journal) for a later save.
        m_salvamentoDevido = true;
        relatar(r);
        return false;
    }
    m_pendente.clear();
    m_diarizados = 0;
    m_salvamentoDevido = false;
    if (m_diario)
        m_diario->esvaziar();
    relatar({});
    return true;
}

bool RegistroAtividades::LimparArquivoLog()
{
    if (m_arquivo.isEmpty())
        return false;
    QLockFile trava(m_arquivo + QLatin1String(".trava"));
    trava.setStaleLockTime(0); // only a holder that is no longer running is stale
    return trava.tryLock(EsperaTravaMs) && gravarLog(m_arquivo, {}).ok();
}

ResultadoGravacao RegistroAtividades::anexarAoLog(
    const std::function<QByteArray(const QByteArray &)> &bloco, DiarioLog *diario)
{
    QLockFile trava(m_arquivo + QLatin1String(".trava"));
    trava.setStaleLockTime(0);
    if (!trava.tryLock(EsperaTravaMs))
        return falhaTrava(trava, m_arquivo);
    QByteArray atual;
    if (!lerLog(m_arquivo, atual))
        return { EIO }; // rewriting it now would throw its records away
    const QByteArray novos = bloco(atual);
    if (novos.isEmpty())
        return {};
    QByteArray conteudo = normalizar(std::move(atual));
    const qsizetype inicio = conteudo.size();
    conteudo += novos;
    // The mark must be in the journal before the log changes, or a crash
    // right after the change would replay these records a second time.
    if (diario) {
        const ResultadoGravacao marcado = diario->anexar(marca(inicio, novos));
        if (!marcado.ok())
            return marcado;
    }
    return gravarLog(m_arquivo, conteudo);
}

} // namespace quorvel
