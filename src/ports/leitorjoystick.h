#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>
#include <utility>

namespace quorvel {

// One reader of a joystick device node on the Linux joystick API: the node is
// opened without blocking and read as `struct js_event` records. Right after
// opening, the driver sends one initial-state event per button and axis;
// they give the counts and the rest state, never a press. The same code reads
// a FIFO fed with such records (which has no counts to ask for by ioctl).
class LeitorJoystick {
public:
    LeitorJoystick() = default;
    ~LeitorJoystick();
    LeitorJoystick(const LeitorJoystick &) = delete;
    LeitorJoystick &operator=(const LeitorJoystick &) = delete;

    // Opens `caminho` and reads the events already waiting. False when the
    // node cannot be opened or read (the reader stays closed).
    bool Abrir(const QString &caminho);
    void Fechar();
    bool Aberto() const { return m_fd >= 0; }

    // Reads every event waiting since the last call. False when the device
    // is gone or a read fails: the reader is then closed.
    bool Ler();

    // Buttons and axes the device has (0 when closed).
    int Botoes() const { return int(m_botoes.size()); }
    int Eixos() const { return int(m_eixos.size()); }

    // Button `i` was pressed since the previous Ler(), or is held down after
    // a press seen since the node was opened. A button already down when the
    // node was opened does not count until it is pressed again.
    bool Pressionado(int i) const;

    // The present value of axis `i`; nothing when the device has no such axis.
    std::optional<int> ValorEixo(int i) const;
    // The lowest and highest values axis `i` took during the last Ler()
    // (and its present value), counting only movements seen since opening;
    // nothing when the axis has not moved since then or does not exist.
    std::optional<std::pair<int, int>> FaixaEixo(int i) const;

private:
    struct Botao {
        bool abaixo = false; // present state
        bool armado = false; // pressed since opening and not released yet
        bool pressionadoNaLeitura = false; // a press arrived during the last Ler()
    };
    struct Eixo {
        int valor = 0;
        bool movido = false; // a movement arrived since opening
        int minimo = 0;
        int maximo = 0;
        bool movidoNaLeitura = false;
    };
    void registrar(unsigned char tipo, unsigned char numero, short valor);
    bool drenar();

    int m_fd = -1;
    QVector<Botao> m_botoes;
    QVector<Eixo> m_eixos;
    QByteArray m_resto; // part of a record, completed by the next read
};

} // namespace quorvel
