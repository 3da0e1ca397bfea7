#include "app/cliente.h"

#include "app/relogio.h"
#include "link/conexaotcp.h"
#include "link/receptormensagens.h"
#include "operations/chamador.h"

#include <QStringBuilder>

namespace quorvel {

Cliente::Cliente(const Portas &portas, QObject *parent)
    : QObject(parent), Mensagens(*portas.relogio), m_portas(portas)
{
    m_chamador = std::make_unique<Chamador>(*this);
    m_receptor = std::make_unique<ReceptorMensagens>(*this);
    m_conexao = std::make_unique<ConexaoTcp>(*this, *m_receptor);
}

Cliente::~Cliente()
{
    // The connection goes first: it may still hand bytes to the others.
    m_conexao.reset();
    m_receptor.reset();
    m_chamador.reset();
}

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

namespace quorvel {

void Cliente::GravarLog(const QString &host, const QString &guiche, const QString &senha,
                        const QString &operacao, const QString &atendimento, const QString &confirmacao,
                        const QString &identidade, const QString & /*operador: the record takes NomeOperador*/)
{
    const auto campo = [](const char *tag, const QString &valor) -> QString {
        const QString nome = QLatin1String(tag);
        return QLatin1Char('<') % nome % QLatin1Char('>') % valor % QLatin1String("</") % nome % QLatin1Char('>');
    };
    LogPendente << QLatin1String("<reg>") % campo("host", host) % campo("guiche", guiche) % campo("senha", senha)
            % campo("identidade", identidade) % campo("operacao", operacao) % campo("atendimento", atendimento)
            % campo("confirmacao", confirmacao) % campo("operador", NomeOperador)
            % campo("data_hora", relogio().agora().toString(QStringLiteral("yyyy-MM-dd hh:mm")))
            % QLatin1String("</reg>");
}

} // namespace quorvel
