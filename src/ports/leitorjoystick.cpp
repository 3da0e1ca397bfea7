/*
 * Reads Linux joystick events from a device node or a FIFO and keeps the state of buttons and axes
 * between reads. Abrir() takes in the events already waiting; each Ler() clears the marks of the
 * previous read, drains the descriptor and passes whole records to registrar(). The queries then
 * combine the state held now with what happened during the last read. End of file or a read error
 * closes the device and forgets its state.
 */
#include "ports/leitorjoystick.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quorvel {

namespace {
// A device that never stops sending is read in slices: the rest waits for
// the next call.
constexpr int MaximoEventosPorLeitura = 4096;
} // namespace

LeitorJoystick::~LeitorJoystick()
{
    Fechar();
}

bool LeitorJoystick::Abrir(const QString &caminho)
{
    // The previous device is given up first, even if the new one then fails to open.
    Fechar();
    const QByteArray nome = QFile::encodeName(caminho);
    if (nome.isEmpty())
        return false;
    // drenar() reads until nothing is waiting, so without O_NONBLOCK it would hang on an idle
    // device.
    m_fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // A joystick node tells its counts; a FIFO does not, and its initial-state
    // events give them instead.
    unsigned char botoes = 0;
    unsigned char eixos = 0;
    if (::ioctl(m_fd, JSIOCGBUTTONS, &botoes) == 0)
        m_botoes.resize(botoes);
    if (::ioctl(m_fd, JSIOCGAXES, &eixos) == 0)
        m_eixos.resize(eixos);
    // A FIFO with no writer reads as end of file, so opening it fails here.
    if (!drenar()) {
        Fechar();
        return false;
    }
    return true;
}

void LeitorJoystick::Fechar()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_botoes.clear();
    m_eixos.clear();
    m_resto.clear();
}

bool LeitorJoystick::Ler()
{
    if (m_fd < 0)
        return false;
    for (Botao &b : m_botoes)
        b.pressionadoNaLeitura = false;
    for (Eixo &e : m_eixos)
        e.movidoNaLeitura = false;
    if (!drenar()) {
        // Closing empties both lists, so a button held when the device vanished does not stay
        // pressed.
        Fechar();
        return false;
    }
    return true;
}

bool LeitorJoystick::drenar()
{
    js_event eventos[64];
    int lidos = 0;
    while (lidos < MaximoEventosPorLeitura) {
        const ssize_t n = ::read(m_fd, reinterpret_cast<char *>(eventos), sizeof eventos);
        if (n == 0)
            return false; // end of file: the writer is gone
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK; // nothing more waiting, or the device is gone
        }
        // A FIFO may hand over part of a record: it is completed by the next read.
        m_resto.append(reinterpret_cast<const char *>(eventos), qsizetype(n));
        // A js_event takes 8 bytes: with 20 bytes held, two records are handled and the last 4
        // stay in m_resto.
        const qsizetype inteiros = m_resto.size() / qsizetype(sizeof(js_event));
        for (qsizetype i = 0; i < inteiros; ++i) {
            js_event e;
            // Copied out because the byte buffer does not promise the alignment of a js_event.
            memcpy(&e, m_resto.constData() + i * qsizetype(sizeof e), sizeof e);
            registrar(e.type, e.number, e.value);
        }
        m_resto.remove(0, inteiros * qsizetype(sizeof(js_event)));
        lidos += int(inteiros);
    }
    return true;
}

void LeitorJoystick::registrar(unsigned char tipo, unsigned char numero, short valor)
{
    const bool inicial = tipo & JS_EVENT_INIT;
    switch (tipo & ~JS_EVENT_INIT) {
    case JS_EVENT_BUTTON: {
        if (numero >= m_botoes.size())
            m_botoes.resize(numero + 1);
        Botao &b = m_botoes[numero];
        b.abaixo = valor != 0;
        if (inicial)
            break; // the state at opening, not a press
        // Only a real event arms the button, so one held down since opening does not count until
        // it is released and pressed again.
        b.armado = b.abaixo;
        // Kept until the next Ler(), so a press and release within one read is still seen.
        if (b.abaixo)
            b.pressionadoNaLeitura = true;
        break;
    }
    case JS_EVENT_AXIS: {
        if (numero >= m_eixos.size())
            m_eixos.resize(numero + 1);
        Eixo &e = m_eixos[numero];
        e.valor = valor;
        if (inicial)
            break;
        e.movido = true;
        if (!e.movidoNaLeitura) {
            // The range starts at the first movement of this read, not at the earlier position:
            // 100, -300, 50 gives -300 to 100.
            e.minimo = e.maximo = valor;
            e.movidoNaLeitura = true;
        } else {
            e.minimo = qMin(e.minimo, int(valor));
            e.maximo = qMax(e.maximo, int(valor));
        }
        break;
    }
    default:
        break;
    }
}

bool LeitorJoystick::Pressionado(int i) const
{
    if (i < 0 || i >= m_botoes.size())
        return false;
    const Botao &b = m_botoes[i];
    return b.pressionadoNaLeitura || b.armado;
}

std::optional<int> LeitorJoystick::ValorEixo(int i) const
{
    if (i < 0 || i >= m_eixos.size())
        return std::nullopt;
    return m_eixos[i].valor;
}

std::optional<std::pair<int, int>> LeitorJoystick::FaixaEixo(int i) const
{
    if (i < 0 || i >= m_eixos.size() || !m_eixos[i].movido)
        return std::nullopt;
    const Eixo &e = m_eixos[i];
    // An axis that moved before but not in this read yields a range of one point, its held value.
    if (!e.movidoNaLeitura)
        return std::pair { e.valor, e.valor };
    // An initial-state event changes valor without touching the limits, so valor is folded in
    // here.
    return std::pair { qMin(e.minimo, e.valor), qMax(e.maximo, e.valor) };
}

} // namespace quorvel
