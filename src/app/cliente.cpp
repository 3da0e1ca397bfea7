#include "app/cliente.h"

#include "app/relogio.h"
#include "app/senhaacesso.h"

namespace quorvel {

Cliente::Cliente(const Portas &portas, QObject *parent)
    : QObject(parent), Registro(*portas.relogio), Mensagens(*portas.relogio), m_portas(portas)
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

bool Cliente::ConferirSenhaAcesso()
{
    if (HashSenhaAcesso == QLatin1String("<>"))
        return true;
    return m_portas.dialogos && quorvel::ConferirSenhaAcesso(HashSenhaAcesso, *m_portas.dialogos);
}

void Cliente::GravarLog(const QString &host, const QString &guiche, const QString &senha,
                        const QString &operacao, const QString &atendimento, const QString &confirmacao,
                        const QString &identidade, const QString & /*operador: the record takes NomeOperador*/)
{
    Registro.Gravar({host, guiche, senha, identidade, operacao, atendimento, confirmacao, NomeOperador});
}

void Cliente::GravarLog(const QString &operacao, const CamposLog &campos)
{
    Registro.Gravar({Configuracao.host_ip, Configuracao.guiche_id, campos.senha, campos.identidade, operacao,
                     campos.atendimento, campos.confirmacao, NomeOperador});
}

int Cliente::AbrirArquivoLog()
{
    return Registro.AbrirArquivoLog(DiretorioDados + QLatin1String("QuorvelCli.log"));
}

bool Cliente::AbrirVisualizadorLog(const std::function<void()> &exibir)
{
    JanelaLivre = false;
    const bool liberado = ConferirSenhaAcesso();
    if (liberado) {
        SalvarLog();
        exibir();
    }
    JanelaLivre = true;
    return liberado;
}

} // namespace quorvel
