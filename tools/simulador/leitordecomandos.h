#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvel::simulador {

// Splits what one client writes on its TCP connection into whole messages:
// tagged commands "<cmd>...</cmd>" and delimited frames "QV@CMD;CODE;...",
// which end with "%FDM%" except "CST", which ends with the separator after
// the desk. A message split over several reads is kept until it is whole;
// several messages in one read all come out, in order. Text outside any
// message is handed back as discarded. The pending text is bounded: past
// `limite` bytes without an end it is dropped and reported.
class LeitorDeComandos {
public:
    enum class Tipo { Comando, Quadro, Descartado };
    struct Item {
        Tipo tipo;
        QString texto;
    };

    explicit LeitorDeComandos(qsizetype limite = 256 * 1024);

    QList<Item> acrescentar(const QByteArray &dados);
    qsizetype pendente() const { return m_buffer.size(); }

private:
    void descartar(qsizetype n, QList<Item> &itens);

    QByteArray m_buffer;
    qsizetype m_limite;
};

} // namespace quorvel::simulador
