#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

// A FIFO standing in for a joystick node: the test writes `struct js_event`
// records into it. It is held open for reading and writing, so a client can
// open it and the records wait; closing it (fecharEscritor) is a device that
// disappears.
class JoystickFifo {
public:
    JoystickFifo()
        : caminho(m_pasta.filePath(QStringLiteral("js0")))
    {
        ::mkfifo(caminho.toLocal8Bit().constData(), 0600);
        abrirEscritor();
    }
    ~JoystickFifo() { fecharEscritor(); }
    JoystickFifo(const JoystickFifo &) = delete;
    JoystickFifo &operator=(const JoystickFifo &) = delete;

    bool valido() const { return m_fd >= 0; }

    void evento(unsigned char tipo, unsigned char numero, short valor)
    {
        js_event e {};
        e.time = ++m_tempo;
        e.value = valor;
        e.type = tipo;
        e.number = numero;
        [[maybe_unused]] const ssize_t n = ::write(m_fd, &e, sizeof e);
    }
    // What the driver sends right after opening: every button's and every
    // axis's state, marked initial.
    void estadoInicial(int botoes, const QList<int> &eixos, const QList<int> &abaixo = {})
    {
        for (int i = 0; i < botoes; ++i)
            evento(
                JS_EVENT_BUTTON | JS_EVENT_INIT, static_cast<unsigned char>(i), abaixo.contains(i) ? 1 : 0);
        for (int i = 0; i < eixos.size(); ++i)
            evento(JS_EVENT_AXIS | JS_EVENT_INIT, static_cast<unsigned char>(i),
                static_cast<short>(eixos.at(i)));
    }
    // Bytes as they are (part of a record).
    void bruto(const QByteArray &bytes)
    {
        [[maybe_unused]] const ssize_t n = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
    }
    static QByteArray registro(unsigned char tipo, unsigned char numero, short valor)
    {
        js_event e {};
        e.value = valor;
        e.type = tipo;
        e.number = numero;
        return QByteArray(reinterpret_cast<const char *>(&e), sizeof e);
    }
    void botao(int i, bool abaixo) { evento(JS_EVENT_BUTTON, static_cast<unsigned char>(i), abaixo ? 1 : 0); }
    void eixo(int i, int valor)
    {
        evento(JS_EVENT_AXIS, static_cast<unsigned char>(i), static_cast<short>(valor));
    }

    void abrirEscritor()
    {
        if (m_fd < 0)
            m_fd = ::open(caminho.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    void fecharEscritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    QTemporaryDir m_pasta;

public:
    const QString caminho;

private:
    int m_fd = -1;
    unsigned int m_tempo = 0;
};

} // namespace quorvel
