#include "records/gravacaoarquivo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

int abrirReal(const char *caminho, int opcoes, mode_t modo)
{
    return ::open(caminho, opcoes, modo);
}

int abrir(const QByteArray &caminho, int opcoes, mode_t modo = 0666)
{
    int fd;
    do
        fd = GravacaoArquivo::sistema().abrir(caminho.constData(), opcoes | O_CLOEXEC, modo);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Writes every byte, going on after a short write; the error of the call that
// stopped it otherwise (a write that takes nothing without saying why counts
// as a full disk).
int escreverTudo(int fd, const QByteArray &dados)
{
    const char *p = dados.constData();
    qsizetype restante = dados.size();
    while (restante > 0) {
        const ssize_t escritos = GravacaoArquivo::sistema().escrever(fd, p, size_t(restante));
        if (escritos < 0) {
            if (errno == EINTR)
                continue;
            return errno != 0 ? errno : EIO;
        }
        if (escritos == 0)
            return ENOSPC;
        p += escritos;
        restante -= escritos;
    }
    return 0;
}

int sincronizar(int fd)
{
    int r;
    do
        r = GravacaoArquivo::sistema().sincronizar(fd);
    while (r < 0 && errno == EINTR);
    return r < 0 ? (errno != 0 ? errno : EIO) : 0;
}

int sincronizarReal(int fd)
{
    return ::fdatasync(fd);
}

// The file the write must replace: a symbolic link is followed, so the link
// stays and its target gets the new content.
QString alvo(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (info.isSymLink()) {
        const QString destino = info.symLinkTarget();
        if (!destino.isEmpty())
            return destino;
    }
    return caminho;
}

// A name beside `alvo` that no other write uses: hidden, so that no list of
// the folder's files (the log's journals) takes it for one of them.
QByteArray nomeTemporario(const QString &alvo)
{
    static std::atomic<unsigned> contador { 0 };
    const QFileInfo info(alvo);
    return QFile::encodeName(info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.')
        + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') + QString::number(++contador)
        + QLatin1String(".gravando"));
}

// The folder holding `destino` takes a new file (for root too: an immutable
// folder or a read-only mount refuses it).
bool pastaGravavel(const QString &destino)
{
    return ::access(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), W_OK | X_OK) == 0;
}

// Replacing the file failed because its folder takes no new file or rename.
bool pastaRecusou(int erro)
{
    return erro == EACCES || erro == EPERM || erro == EROFS;
}

// Writes every byte into `fd`, opened without blocking: a pipe or device that
// takes nothing waits at most `espera` ms in all. A reader that goes away
// is an error (EPIPE), never a signal that ends the program.
int escreverNoAlvo(int fd, const QByteArray &dados, int espera)
{
    sigset_t sinalPipe, anterior;
    sigemptyset(&sinalPipe);
    sigaddset(&sinalPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &sinalPipe, &anterior);

    QDeadlineTimer prazo(espera);
    const char *p = dados.constData();
    qsizetype restante = dados.size();
    int erro = 0;
    while (restante > 0 && erro == 0) {
        const ssize_t escritos = GravacaoArquivo::sistema().escrever(fd, p, size_t(restante));
        if (escritos > 0) {
            p += escritos;
            restante -= escritos;
        } else if (escritos == 0) {
            erro = ENOSPC;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd pronto { fd, POLLOUT, 0 };
            const qint64 resta = prazo.remainingTime();
            if (resta <= 0 || ::poll(&pronto, 1, int(resta)) == 0)
                erro = ETIMEDOUT;
        } else if (errno != EINTR) {
            erro = errno != 0 ? errno : EIO;
        }
    }

    if (erro == EPIPE && !sigismember(&anterior, SIGPIPE)) {
        // The signal that write raised is taken here, before it is unblocked.
        const timespec agora { 0, 0 };
        while (sigtimedwait(&sinalPipe, nullptr, &agora) == SIGPIPE) { }
    }
    pthread_sigmask(SIG_SETMASK, &anterior, nullptr);
    return erro;
}

} // namespace

bool ResultadoGravacao::semEspaco() const
{
    return erro == ENOSPC || erro == EDQUOT;
}

QString ResultadoGravacao::motivo() const
{
    switch (erro) {
    case 0:
        return {};
    case ENOSPC:
        return QStringLiteral("disco cheio");
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
    default:
        return qt_error_string(erro);
    }
}

const GravacaoArquivo::Sistema &GravacaoArquivo::real()
{
    static const Sistema chamadas { ::write, sincronizarReal, ::close, ::rename, ::ftruncate, abrirReal };
    return chamadas;
}

GravacaoArquivo::Sistema &GravacaoArquivo::sistema()
{
    static Sistema chamadas = real();
    return chamadas;
}

ResultadoGravacao GravacaoArquivo::Substituir(const QString &caminho, const QByteArray &dados)
{
    const QString destino = alvo(caminho);
    const QByteArray nomeDestino = QFile::encodeName(destino);
    struct stat existente { };
    const bool existe = ::stat(nomeDestino.constData(), &existente) == 0;

    QByteArray temporario;
    int fd = -1;
    for (int tentativa = 0; tentativa < 100 && fd < 0; ++tentativa) {
        temporario = nomeTemporario(destino);
        fd = abrir(temporario, O_WRONLY | O_CREAT | O_EXCL);
        if (fd < 0 && errno != EEXIST)
            return { errno };
    }
    if (fd < 0)
        return { EEXIST };

    int erro = 0;
    if (existe && ::fchmod(fd, existente.st_mode & 07777) != 0)
        erro = errno;
    if (erro == 0)
        erro = escreverTudo(fd, dados);
    if (erro == 0)
        erro = sincronizar(fd);
    // Some filesystems (NFS, quotas) only report a full disk when the file is closed.
    if (sistema().fechar(fd) != 0 && erro == 0)
        erro = errno != 0 ? errno : EIO;
    if (erro == 0 && sistema().renomear(temporario.constData(), nomeDestino.constData()) != 0)
        erro = errno != 0 ? errno : EIO;
    if (erro != 0) {
        ::unlink(temporario.constData());
        return { erro };
    }
    SincronizarPasta(destino);
    return {};
}

ResultadoGravacao GravacaoArquivo::Gravar(const QString &caminho, const QByteArray &dados)
{
    const QString destino = alvo(caminho);
    const QByteArray nome = QFile::encodeName(destino);
    struct stat info { };
    if (::stat(nome.constData(), &info) != 0)
        return Substituir(caminho, dados); // a new file (or the reason there can be none)
    const bool regular = S_ISREG(info.st_mode);
    if (regular && pastaGravavel(destino)) {
        const ResultadoGravacao r = Substituir(caminho, dados);
        if (!pastaRecusou(r.erro))
            return r;
    }

    // Written into as it is: a device node or a pipe is never replaced by a
    // regular file. Without blocking, so a pipe nobody reads fails at once.
    const int fd = abrir(nome, O_WRONLY | O_NONBLOCK | O_NOCTTY | (regular ? O_TRUNC : 0));
    if (fd < 0)
        return { errno };
    int erro = escreverNoAlvo(fd, dados, EsperaDispositivo);
    if (erro == 0 && regular)
        erro = sincronizar(fd);
    if (sistema().fechar(fd) != 0 && erro == 0)
        erro = errno != 0 ? errno : EIO;
    return { erro };
}

ResultadoGravacao GravacaoArquivo::Anexar(int fd, const QByteArray &dados)
{
    if (fd < 0)
        return { EBADF };
    struct stat antes { };
    if (::fstat(fd, &antes) != 0)
        return { errno };
    int erro = escreverTudo(fd, dados);
    if (erro == 0)
        erro = sincronizar(fd);
    if (erro != 0) {
        // What did get in is taken out again: a later append starts on a
        // line boundary.
        int r;
        do
            r = sistema().truncar(fd, antes.st_size);
        while (r < 0 && errno == EINTR);
        if (r == 0)
            ::fdatasync(fd);
        return { erro };
    }
    return {};
}

void GravacaoArquivo::SincronizarPasta(const QString &arquivo)
{
    const int fd = abrir(QFile::encodeName(QFileInfo(arquivo).absolutePath()), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace quorvel
