#pragma once

#include <QList>
#include <QString>

namespace quorvel::simulador {

// The queue of one service: its ticket counter and the tickets waiting in
// it, oldest first (by the order in which they entered the server).
class FilaDeAtendimento {
public:
    struct Entrada {
        QString id; // identity of the waiting ticket
        quint64 ordem; // arrival order; smaller waits longer
    };

    FilaDeAtendimento(const QString &codigo, const QString &nome, const QString &prefixo);

    const QString &codigo() const { return m_codigo; }
    const QString &nome() const { return m_nome; }
    const QString &prefixo() const { return m_prefixo; }

    bool bloqueada() const { return m_bloqueada; }
    void definirBloqueada(bool bloqueada) { m_bloqueada = bloqueada; }

    // The next ticket number of the service ("G001", "G002", ...).
    QString proximoNumero();
    // The ticket number for a counter value: prefix and at least 3 digits.
    QString formatarNumero(qint64 valor) const;
    // The counter value of a typed number: "15", "015" and "G015" all give 15;
    // -1 when the text is not a number of this service.
    qint64 valorDoNumero(const QString &numero) const;
    qint64 contador() const { return m_contador; }
    // The next number issued will be `proximo` (1 when below 1).
    void reiniciarContador(qint64 proximo);

    // Puts a ticket in its place by arrival order; nothing when already in.
    void inserir(const QString &id, quint64 ordem);
    bool remover(const QString &id);
    bool contem(const QString &id) const;
    const QList<Entrada> &entradas() const { return m_entradas; }
    qsizetype tamanho() const { return m_entradas.size(); }

private:
    QString m_codigo;
    QString m_nome;
    QString m_prefixo;
    qint64 m_contador = 0;
    bool m_bloqueada = false;
    QList<Entrada> m_entradas;
};

} // namespace quorvel::simulador
