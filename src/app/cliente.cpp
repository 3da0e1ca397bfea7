#include "app/cliente.h"

#include "app/relogio.h"

namespace quorvel {

Cliente::Cliente(const Portas &portas, QObject *parent)
    : QObject(parent), Mensagens(*portas.relogio), m_portas(portas)
{
}

Cliente::~Cliente() = default;

// An entry without "=" has an empty code and is all name.
static void separarAtendimento(const QString &entrada, QString &codigo, QString &nome)
{
    const qsizetype igual = entrada.indexOf(QLatin1Char('='));
    codigo = igual < 0 ? QString() : entrada.left(igual);
    nome = igual < 0 ? entrada : entrada.mid(igual + 1);
}

QString Cliente::CodigoAtendimento(const QString &nome) const
{
    QString codigo, descricao;
    for (const QString &entrada : AtendimentosServidor) {
        separarAtendimento(entrada, codigo, descricao);
        if (descricao == nome)
            return codigo;
    }
    return {};
}

QString Cliente::DescricaoAtendimento(const QString &codigo) const
{
    QString cod, descricao;
    for (const QString &entrada : AtendimentosServidor) {
        separarAtendimento(entrada, cod, descricao);
        if (cod == codigo)
            return descricao;
    }
    return {};
}

} // namespace quorvel
