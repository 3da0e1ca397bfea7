#include "desktop/aplicacaodbus.h"

#include "app/acoesoperador.h"
#include "ports/versao.h"

#include <QDBusMessage>

namespace quorvel {

AplicacaoDBus::AplicacaoDBus(AcoesOperador &acoes, QObject *parent)
    : QObject(parent)
    , m_acoes(acoes)
    , m_conexao(QString())
{
}

AplicacaoDBus::~AplicacaoDBus()
{
    if (!m_publicado)
        return;
    m_conexao.unregisterService(IdAplicacao);
    m_conexao.unregisterObject(CaminhoObjeto(IdAplicacao));
}

QString AplicacaoDBus::CaminhoObjeto(const QString &id)
{
    QString caminho = QLatin1Char('/') + id;
    caminho.replace(QLatin1Char('.'), QLatin1Char('/'));
    caminho.replace(QLatin1Char('-'), QLatin1Char('_'));
    return caminho;
}

bool AplicacaoDBus::Publicar(const QDBusConnection &conexao)
{
    if (m_publicado || !conexao.isConnected())
        return m_publicado;
    QDBusConnection c = conexao;
    // The object first: whoever sees the name appear finds it there.
    const QString caminho = CaminhoObjeto(IdAplicacao);
    if (!c.registerObject(caminho, this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (!c.registerService(IdAplicacao)) {
        c.unregisterObject(caminho);
        return false;
    }
    m_conexao = c;
    m_publicado = true;
    return true;
}

void AplicacaoDBus::Activate(const QVariantMap &)
{
    responderDepois(QStringLiteral("exibir"), {});
}

// No files to open: the window is shown, as the launcher's click shows it.
void AplicacaoDBus::Open(const QStringList &, const QVariantMap &)
{
    responderDepois(QStringLiteral("exibir"), {});
}

void AplicacaoDBus::ActivateAction(
    const QString &action_name, const QVariantList &parameter, const QVariantMap &)
{
    responderDepois(action_name, parameter);
}

// An action may ask the operator something (a modal window with its own
// event loop): the call's message and connection are taken now, and the
// answer goes once the action has run.
void AplicacaoDBus::responderDepois(const QString &nome, const QVariantList &parametro)
{
    const QDBusMessage pedido = message();
    QDBusConnection conexao = connection();
    setDelayedReply(true);
    conexao.send(Executar(pedido, nome, parametro));
}

QDBusMessage AplicacaoDBus::Executar(
    const QDBusMessage &pedido, const QString &nome, const QVariantList &parametro)
{
    const std::optional<AcaoOperador> acao = AcoesOperador::AcaoExterna(nome);
    if (!acao)
        return pedido.createErrorReply(QDBusError::InvalidArgs,
            QStringLiteral("Ação desconhecida: \"%1\". As ações são: %2.")
                .arg(nome, AcoesOperador::NomesAcoesExternas().join(QStringLiteral(", "))));
    if (!parametro.isEmpty())
        return pedido.createErrorReply(
            QDBusError::InvalidArgs, QStringLiteral("A ação \"%1\" não recebe parâmetro.").arg(nome));
    const ResultadoAcaoExterna r = m_acoes.ExecutarDeFora(*acao);
    if (!r.executada)
        return pedido.createErrorReply(ErroRecusada, r.motivo);
    return pedido.createReply();
}

} // namespace quorvel
