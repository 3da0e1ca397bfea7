#include "app/conexaohttp.h"

#include "app/tratadormensagens.h"
#include "link/clientehttp.h"
#include "link/conexaotcp.h"
#include "link/respostaconexaohttp.h"
#include "link/respostaesperahttp.h"
#include "link/urlhttp.h"
#include "state/configuracao.h"
#include "state/estadopainel.h"
#include "state/estadoservidor.h"
#include "state/listaespera.h"
#include "state/listamensagens.h"

#include <climits>

namespace quorvel {

ConexaoHttp::ConexaoHttp(const ContextoOperacao &contexto, ClienteHttp &http, ConexaoTcp &tcp,
    EstadoServidor &servidor, EstadoPainel &painel, TratadorMensagens &tratador, ListaEspera &espera,
    const EsquemaCodigoAcesso &esquema, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_http(http)
    , m_tcp(tcp)
    , m_servidor(servidor)
    , m_painel(painel)
    , m_tratador(tratador)
    , m_espera(espera)
    , m_esquema(esquema)
{
    // Ten seconds until a connect reply says otherwise; started by the logon.
    TimerGeral.setInterval(TempoAviso * 1000);
    connect(&TimerGeral, &QTimer::timeout, this, &ConexaoHttp::TimerGeralTimer);
}

bool ConexaoHttp::ConectarHttp()
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    const QUrl url = MontarUrlHttp(cfg.host_ip, cfg.porta_tcp, QStringLiteral("/quorvel"),
        { { QStringLiteral("acao"), QStringLiteral("cnx") }, { QStringLiteral("guiche"), cfg.guiche_id },
            { QStringLiteral("ope"), m_ctx.nomeOperador } });
    if (!m_http.Requisitar(url))
        return false;
    // Only a queue server's answer counts: an error page or another web
    // service on that port leaves the client working by TCP.
    const std::optional<RespostaConexaoHttp> lida
        = RespostaConexaoHttp::Ler(m_http.StatusResposta(), m_http.TextoResposta());
    if (!lida)
        return false;
    const RespostaConexaoHttp &r = *lida;

    m_ctx.ExibirMensagem(
        QStringLiteral(": Conexão estabelecida via HTTP no host ") + cfg.host_ip + QLatin1Char('.'));
    m_servidor.setHashSenhaAcesso(QLatin1Char('<') + r.hashSenha + QLatin1Char('>'));
    TempoAviso = r.tempoAviso;
    ExigeCodigoAcesso = r.exigeCodigoAcesso;
    const qint64 intervalo = qint64(TempoAviso) * 1000;
    if (intervalo > 0 && intervalo <= INT_MAX)
        TimerGeral.start(int(intervalo));
    else
        TimerGeral.stop(); // 0 or less: no polling (a zero interval would poll without pause)

    if (m_tratador.CarregarAtendimentos(r.atendimentos, QStringLiteral("conectado-http")))
        m_ctx.ExibirMensagem(QStringLiteral(": Lista de atendimentos carregada com sucesso via HTTP."));

    m_servidor.setImpressorasServidor(r.impressoras);
    if (!r.impressoras.isEmpty())
        m_ctx.ExibirMensagem(QStringLiteral(": Lista de impressoras do servidor carregada com sucesso."));

    m_servidor.setVersaoServidor(r.versao);
    m_tratador.ConferirVersaoServidor(false);

    m_servidor.setModoHttp(true);
    m_tcp.Conectar(cfg.host_ip, cfg.porta_tcp);
    if (ExigeCodigoAcesso)
        CodigoAcesso = quorvel::CodigoAcesso(m_esquema);
    enviarOperador(QStringLiteral("logon")); // its answer changes nothing
    return true;
}

void ConexaoHttp::EnviarLogoff()
{
    enviarOperador(QStringLiteral("logoff"));
}

bool ConexaoHttp::enviarOperador(const QString &acao)
{
    const TConfiguracao &cfg = m_ctx.configuracao;
    // The URL carries the access code: it is never written to a log or a line.
    const QUrl url = MontarUrlHttp(cfg.host_ip, cfg.porta_tcp, QStringLiteral("/operador"),
        { { QStringLiteral("acao"), acao }, { QStringLiteral("guiche"), cfg.guiche_id },
            { QStringLiteral("nome"), m_ctx.nomeOperador }, { QStringLiteral("aces"), CodigoAcesso } });
    // Its answer changes nothing; only a 2xx reply counts as one.
    return m_http.Requisitar(url) && m_http.RespostaSucesso();
}

void ConexaoHttp::TimerGeralTimer()
{
    if (!m_servidor.ModoHttp() || m_http.ocupado())
        return;
    const TConfiguracao &cfg = m_ctx.configuracao;
    const QUrl url = MontarUrlHttp(cfg.host_ip, cfg.porta_tcp, QStringLiteral("/quorvel"),
        { { QStringLiteral("acao"), QStringLiteral("see") }, { QStringLiteral("guiche"), cfg.guiche_id },
            { QStringLiteral("ope"), m_ctx.nomeOperador } });
    // An error page, or a body that is not a waiting list, is a failed poll:
    // the list shown stays as it was.
    if (m_http.Requisitar(url) && RespostaEsperaHttpValida(m_http.StatusResposta(), m_http.TextoResposta()))
        m_espera.ReceberRespostaSee(m_http.TextoResposta());
    else
        m_espera.ReceberFalhaSee();
}

} // namespace quorvel
