#include "operations/servidorsecundario.h"

#include "link/codec.h"
#include "ports/diagnostico.h"
#include "state/estadopainel.h"
#include "state/listamensagens.h"

namespace quorvel {

QString ComandoSecundario::servidor() const
{
    return host + QLatin1Char(':') + QString::number(porta);
}

ServidorSecundario::ServidorSecundario(
    const ContextoOperacao &contexto, EstadoPainel &painel, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_painel(painel)
{
    connect(&m_ltcpSec, &ConexaoSecundaria::conectado, this, &ServidorSecundario::LTCPSecConnect);
    connect(&m_ltcpSec, &ConexaoSecundaria::escrito, this, &ServidorSecundario::aoEscrito);
    connect(&m_ltcpSec, &ConexaoSecundaria::erro, this, &ServidorSecundario::LTCPSecError);
    connect(&m_ltcpSec, &ConexaoSecundaria::encerrada, this, &ServidorSecundario::conectarProximo);
}

void ServidorSecundario::Enfileirar(const ComandoSecundario &comando)
{
    m_fila.append(comando);
    // While the link is busy the command just waits: escreverProximo() finds it if it is for the
    // connected server, otherwise conectarProximo() does later.
    if (!m_ltcpSec.Ocupada())
        conectarProximo();
}

void ServidorSecundario::Encerrar()
{
    QList<ComandoSecundario> pendentes;
    if (m_emEnvio)
        pendentes << *std::exchange(m_emEnvio, std::nullopt);
    pendentes += std::exchange(m_fila, {});
    for (const ComandoSecundario &c : std::as_const(pendentes)) {
        if (ExtrairTag(QStringLiteral("des"), c.comando) != QLatin1String("enc"))
            continue;
        const QString sen = ExtrairTag(QStringLiteral("sen"), c.comando);
        m_ctx.ExibirMensagem(QLatin1String(": Encaminhamento da senha ") + sen
            + QLatin1String(" para o servidor ") + c.servidor()
            + QStringLiteral(" não concluído: o programa foi fechado."));
        m_ctx.GravarLog(QStringLiteral("encaminhamento nao concluido"),
            { sen, c.atendimento, ExtrairTag(QStringLiteral("id"), c.comando) });
    }
    m_ltcpSec.Abortar();
}

bool ServidorSecundario::doAlvo(const ComandoSecundario &comando) const
{
    return comando.host == m_ltcpSec.Host() && comando.porta == m_ltcpSec.Porta();
}

void ServidorSecundario::conectarProximo()
{
    // The connection ended before the bytes in flight were seen to leave.
    if (m_emEnvio && !m_ltcpSec.Ocupada())
        descartar(*std::exchange(m_emEnvio, std::nullopt));
    if (m_fila.isEmpty() || m_ltcpSec.Ocupada())
        return;
    m_ltcpSec.Conectar(m_fila.first().host, m_fila.first().porta);
}

void ServidorSecundario::LTCPSecConnect()
{
    escreverProximo();
}

void ServidorSecundario::escreverProximo()
{
    // One command in flight at a time, so that each written signal can be matched to the command
    // in m_emEnvio.
    if (m_emEnvio || !m_ltcpSec.Conectado())
        return;
    // With A connected and A1, B1, A2 queued, A1 goes first; the next pass skips B1 and writes A2;
    // the third finds nothing for A and closes, leaving B1 for the next connection.
    for (qsizetype i = 0; i < m_fila.size();) {
        if (!doAlvo(m_fila.at(i))) {
            ++i;
            continue;
        }
        const ComandoSecundario c = m_fila.takeAt(i);
        // Removed with no log line and no signal; index i already holds the following command.
        if (c.comando.isEmpty())
            continue;
        const QByteArray bytes = c.comando.toUtf8();
        const qint64 aceitos = m_ltcpSec.Escrever(bytes);
        if (aceitos != bytes.size()) {
            m_ctx.ExibirMensagem(QStringLiteral(": Erro ao enviar comando p/ servidor secundário."));
            m_ctx.mensagens.MsgMemo = QStringList {
                QStringLiteral("Erro enviando [%1] p/ servidor secundário").arg(qMax<qint64>(aceitos, 0))
            };
            // This command never reached m_emEnvio, so the handlers that run after the abort
            // cannot report it a second time.
            descartar(c);
            // Some of its bytes may have left: nothing more on this stream.
            m_ltcpSec.Abortar();
            return;
        }
        m_emEnvio = c;
        return; // the next one once these bytes have left
    }
    m_ltcpSec.Encerrar();
}

void ServidorSecundario::aoEscrito()
{
    if (!m_emEnvio)
        return;
    // Emptied before the signal, so Pendente() no longer counts this command in a slot, and
    // escreverProximo() below does not stop at its guard.
    const ComandoSecundario c = *std::exchange(m_emEnvio, std::nullopt);
    m_ctx.ExibirMensagem(QStringLiteral(": Comando enviado com sucesso p/ servidor secundário."));
    emit comandoEnviado(c);
    escreverProximo();
}

void ServidorSecundario::LTCPSecError(const QString &mensagem)
{
    qCWarning(categoriaLigacao).noquote()
        << UmaLinha(QStringLiteral("Erro na conexão com o servidor secundário %1:%2: %3")
                        .arg(m_ltcpSec.Host(), QString::number(m_ltcpSec.Porta()), mensagem));
    m_ctx.mensagens.ExibirErroLigacao(mensagem);
    m_ctx.ExibirMensagem(QLatin1String(": Erro em ") + m_ltcpSec.Host() + QLatin1Char(':')
        + QString::number(m_ltcpSec.Porta()));
    m_painel.selecionarMensagem();
    // This server's commands are dropped; the other servers' wait their turn.
    if (m_emEnvio)
        descartar(*std::exchange(m_emEnvio, std::nullopt));
    for (qsizetype i = 0; i < m_fila.size();) {
        if (doAlvo(m_fila.at(i)))
            descartar(m_fila.takeAt(i));
        else
            ++i;
    }
}

void ServidorSecundario::descartar(const ComandoSecundario &comando)
{
    // A command queued without a desk call has no ticket here, so the log line takes it from the
    // command's own tag.
    QString sen = comando.chamada.sen;
    if (sen.isEmpty())
        sen = ExtrairTag(QStringLiteral("sen"), comando.comando);
    m_ctx.ExibirMensagem(QLatin1String(": Erro ao encaminhar senha ") + sen
        + QLatin1String(" para o servidor ") + comando.servidor() + QLatin1Char('.'));
    emit comandoDescartado(comando);
}

} // namespace quorvel
