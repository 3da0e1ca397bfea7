/*
 * Each journal is a file whose owner is whoever holds an flock on its open descriptor: criar makes
 * a file and keeps it locked, and abandonados takes over those whose lock is free. Reading,
 * appending and truncating all go through that descriptor, while remover also needs the stored
 * path to delete the name. Destroying the object closes the descriptor and so gives up the lock,
 * but leaves the file and its records on disk for a later abandonados to find.
 */
#include "records/diariolog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

const QLatin1String SufixoDiario(".pendente");
const QLatin1String SufixoNovo(".novo");

// O_CLOEXEC matters for the lock: an flock lasts until every copy of the descriptor is closed, so
// a program started by this client that inherited one could keep the journal locked after the
// client ended.
int abrirDescritor(const QString &caminho, int opcoes)
{
    int fd;
    do
        fd = ::open(QFile::encodeName(caminho).constData(), opcoes | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Never waits: a lock held elsewhere gives false at once. The lock belongs to one open() of the
// file, so a second open in the same process is refused too, and abandonados passes over this
// client's own journal.
bool travar(int fd)
{
    int r;
    do
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    while (r < 0 && errno == EINTR);
    return r == 0;
}

// True when `fd` is still the file named `caminho` (not removed or replaced
// by another client between listing and locking).
bool mesmoArquivo(int fd, const QString &caminho)
{
    struct stat aberto { };
    struct stat nomeado { };
    if (::fstat(fd, &aberto) != 0 || ::stat(QFile::encodeName(caminho).constData(), &nomeado) != 0)
        return false;
    // Inode numbers are unique only within one device, so both are compared.
    return aberto.st_dev == nomeado.st_dev && aberto.st_ino == nomeado.st_ino;
}

} // namespace

DiarioLog::DiarioLog(const QString &caminho, int descritor)
    : m_caminho(caminho)
    , m_descritor(descritor)
{
}

DiarioLog::~DiarioLog()
{
    if (m_descritor >= 0)
        ::close(m_descritor);
}

std::unique_ptr<DiarioLog> DiarioLog::criar(const QString &arquivoLog)
{
    const QString base = arquivoLog + QLatin1Char('.') + QString::number(QDateTime::currentMSecsSinceEpoch())
        + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
    // Created under a name the replay does not look at, locked, and only then
    // given its journal name, so no other client can take it for abandoned.
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome = tentativa == 0 ? base : base + QLatin1Char('_') + QString::number(tentativa);
        const QString novo = nome + SufixoNovo;
        // O_EXCL turns a name already taken into EEXIST, which moves on to the next suffix ("_1",
        // "_2", ...). O_APPEND sends each write to the current end, so after esvaziar the next
        // record starts at offset 0.
        const int fd = abrirDescritor(novo, O_RDWR | O_CREAT | O_EXCL | O_APPEND);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        const QString caminho = nome + SufixoDiario;
        if (!travar(fd)
            || ::rename(QFile::encodeName(novo).constData(), QFile::encodeName(caminho).constData()) != 0) {
            ::unlink(QFile::encodeName(novo).constData());
            ::close(fd);
            return nullptr;
        }
        // Without this a power cut could lose the new name, and with it records already synced
        // into the file.
        sincronizarPasta(caminho);
        return std::unique_ptr<DiarioLog>(new DiarioLog(caminho, fd));
    }
    return nullptr;
}

std::vector<std::unique_ptr<DiarioLog>> DiarioLog::abandonados(const QString &arquivoLog)
{
    std::vector<std::unique_ptr<DiarioLog>> diarios;
    const QFileInfo log(arquivoLog);
    const QDir pasta = log.absoluteDir();
    const QString prefixo = log.fileName() + QLatin1String(".*");
    // The creation time in the name orders them.
    const QStringList nomes = pasta.entryList({ prefixo + SufixoDiario, prefixo + SufixoNovo },
        QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &nome : nomes) {
        const QString caminho = pasta.filePath(nome);
        const int fd = abrirDescritor(caminho, O_RDWR | O_APPEND);
        if (fd < 0)
            continue;
        // The name is checked after locking: its owner may remove the journal between the open and
        // the lock, which would leave a lock on a file no longer in the folder.
        if (!travar(fd) || !mesmoArquivo(fd, caminho)) {
            ::close(fd); // a running client holds it, or it is gone
            continue;
        }
        if (nome.endsWith(SufixoNovo)) {
            // A journal that never got its name holds no record.
            ::unlink(QFile::encodeName(caminho).constData());
            ::close(fd);
            continue;
        }
        diarios.push_back(std::unique_ptr<DiarioLog>(new DiarioLog(caminho, fd)));
    }
    return diarios;
}

void DiarioLog::sincronizarPasta(const QString &arquivo)
{
    GravacaoArquivo::SincronizarPasta(arquivo);
}

QByteArray DiarioLog::ler() const
{
    QByteArray conteudo;
    if (m_descritor < 0)
        return conteudo;
    char bloco[65536];
    off_t posicao = 0;
    for (;;) {
        // An explicit offset leaves the descriptor's own position alone, so each call reads from
        // the start.
        const ssize_t lidos = ::pread(m_descritor, bloco, sizeof bloco, posicao);
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos <= 0)
            break;
        conteudo.append(bloco, lidos);
        posicao += lidos;
    }
    return conteudo;
}

ResultadoGravacao DiarioLog::anexar(const QByteArray &linhas)
{
    return GravacaoArquivo::Anexar(m_descritor, linhas);
}

bool DiarioLog::esvaziar()
{
    // Synced so that a power cut does not bring back records the log already holds, to be replayed
    // again.
    return m_descritor >= 0 && ::ftruncate(m_descritor, 0) == 0 && ::fdatasync(m_descritor) == 0;
}

void DiarioLog::remover()
{
    // A second call does nothing. The name goes while the lock is still held, so no other client
    // can claim the journal in between.
    if (m_descritor < 0)
        return;
    ::unlink(QFile::encodeName(m_caminho).constData());
    ::close(m_descritor);
    // Keeps the destructor from closing a number the system may have given to another file.
    m_descritor = -1;
}

} // namespace quorvel
