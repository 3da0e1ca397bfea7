/*
 * Sends ticket prints to the server, singly from the print window or as a batch from an imported
 * name list. Both paths require the TCP link, check the texts that go into the frames, build a
 * PedidoServidor and hand it to the transport. ImprimirDaJanela wraps the single print and, after
 * a successful send, moves the ticket number on and remembers the name. The name list is held in a
 * model that CarregarArquivos fills from disk, and additions or a clearing are written back to the
 * same file.
 */
#include "operations/impressaoservidor.h"

#include "link/comandos.h"
#include "link/conferenciatexto.h"
#include "ports/dialogos.h"
#include "records/arquivosimpressao.h"
#include "state/configuracao.h"

namespace quorvel {

namespace {

const QString PrecisaConectar = QStringLiteral("É necessário conectar-se ao servidor primeiro.");
const DestinosTexto AmbosDestinos = DestinoTexto::ComandoTag | DestinoTexto::QuadroDelimitado;

} // namespace

// Scans for pairs of tags from left to right. In "<atd>3</atd><atd>12</atd>" the first pair opens
// at 0 and closes at 6, giving "3"; the search resumes at 12 and gives "12". An opening tag
// without a closing one ends the scan and keeps the codes found so far. An empty element yields an
// empty string, which PedidoImprimirSenha leaves out.
QStringList CodigosDosCamposServico(const QString &camposServico)
{
    static const QString abre = QStringLiteral("<atd>");
    static const QString fecha = QStringLiteral("</atd>");
    QStringList codigos;
    qsizetype de = 0;
    for (;;) {
        const qsizetype inicio = camposServico.indexOf(abre, de);
        if (inicio < 0)
            break;
        const qsizetype fim = camposServico.indexOf(fecha, inicio + abre.size());
        if (fim < 0)
            break;
        codigos << camposServico.mid(inicio + abre.size(), fim - inicio - abre.size());
        de = fim + fecha.size();
    }
    return codigos;
}

// The TCP command takes the service fields as one text, while the HTTP form needs them split, so
// the codes are read back out of that text and added as repeated "atd" fields ahead of the others.
PedidoServidor PedidoImprimirSenha(const IdentificacaoGuiche &id, const QString &camposServico,
    const QString &nome, const QString &numero, int impressora)
{
    PedidoServidor p;
    p.comando = ComandoImprimirSenha(id, numero, nome, camposServico, impressora);
    p.mostrarAtendimento = true;
    p.acaoHttp = QStringLiteral("imp");
    for (const QString &codigo : CodigosDosCamposServico(camposServico)) {
        if (!codigo.trimmed().isEmpty())
            p.http(QStringLiteral("atd"), codigo);
    }
    p.http(QStringLiteral("guiche"), id.gch)
        .http(QStringLiteral("txtgch"), id.txt_gch)
        .http(QStringLiteral("ope"), id.ope)
        .http(QStringLiteral("sen"), numero)
        .http(QStringLiteral("prn"), QString::number(impressora))
        .http(QStringLiteral("nme"), nome);
    return p;
}

// The data directory is kept as a reference, so the caller's string must outlive this object, and
// a later change to it takes effect at the next file access.
ImpressaoServidor::ImpressaoServidor(
    const ContextoOperacao &contexto, const QString &diretorioDados, QObject *parent)
    : QObject(parent)
    , m_ctx(contexto)
    , m_diretorioDados(diretorioDados)
{
}

// Built at each call instead of being cached. The values are positional: operator, desk, desk
// text.
IdentificacaoGuiche ImpressaoServidor::identificacao() const
{
    return { m_ctx.nomeOperador, m_ctx.configuracao.guiche_id, m_ctx.configuracao.txt_guiche };
}

// Expects a line that starts with ": ", the form used in the message list; the box shows the same
// text from the third character on.
void ImpressaoServidor::recusar(const QString &linha) const
{
    m_ctx.ExibirMensagem(linha);
    m_ctx.dialogos.avisar(linha.mid(2)); // without the leading ": "
}

bool ImpressaoServidor::ImprimirSenhaServidor(
    const QString &servicos, const QString &nome, const QString &numero, int impressora)
{
    const ContextoOperacao &c = m_ctx;
    if (!c.transporte.ConectadoTcp()) {
        c.ExibirMensagem(QStringLiteral(": ") + PrecisaConectar);
        c.dialogos.avisar(PrecisaConectar);
        return false;
    }
    if (servicos.trimmed().isEmpty()) {
        c.dialogos.avisar(QStringLiteral("Selecione um atendimento."));
        return false;
    }
    const QString campos = CamposServicoDeTexto(servicos);
    // Cutting would leave a tag open; the operator chooses fewer services.
    if (campos.size() > MaximoCamposServico) {
        recusar(QStringLiteral(": Atendimentos demais para uma senha: o texto dos atendimentos passa de %1 "
                               "caracteres.")
                    .arg(MaximoCamposServico));
        return false;
    }
    // Nothing in a frame is escaped: what would end a value early is refused.
    ConferenciaTexto conferencia = ConferirIdentificacao(identificacao());
    // Each check runs only while the earlier ones passed, so `conferencia` ends up holding the
    // first failure and the operator sees one message, not several.
    if (conferencia)
        conferencia = ConferirTextoDigitado(nome, QStringLiteral("Nome associado"), AmbosDestinos);
    if (conferencia)
        conferencia = ConferirTextoDigitado(numero, QStringLiteral("Número da senha"), AmbosDestinos);
    // Applies to a bare service code only; a text with either tag in it is already in field form.
    if (conferencia && !servicos.contains(QLatin1String("<atd>"))
        && !servicos.contains(QLatin1String("</atd>")))
        conferencia = ConferirTextoDigitado(servicos, QStringLiteral("Atendimento"), AmbosDestinos);
    if (!conferencia) {
        recusar(conferencia.mensagem);
        return false;
    }
    const bool enviada
        = c.transporte.Enviar(PedidoImprimirSenha(identificacao(), campos, nome, numero, impressora));
    c.GravarLog(QStringLiteral("impressao"), { {}, campos });
    return enviada;
}

void ImpressaoServidor::ImportarListaNomesAssociados()
{
    const ContextoOperacao &c = m_ctx;
    if (!c.transporte.ConectadoTcp()) {
        c.ExibirMensagem(QStringLiteral(": ") + PrecisaConectar);
        c.dialogos.avisar(PrecisaConectar);
        return;
    }
    const RespostaListaNomes resposta = c.dialogos.pedirListaNomes();
    if (!resposta.confirmada) {
        c.ExibirMensagem(QStringLiteral(": Importação de lista de nomes associados cancelada."));
        return;
    }
    const IdentificacaoGuiche id = identificacao();
    const ConferenciaTexto identidade = ConferirIdentificacao(id);
    if (!identidade) {
        c.ExibirMensagem(identidade.mensagem);
        return;
    }
    QList<std::pair<QString, QString>> enviar;
    for (qsizetype i = 0; i < resposta.linhas.size(); ++i) {
        const LinhaNomeAssociado &l = resposta.linhas.at(i);
        // Rows lacking a name or a service are skipped without a message.
        if (l.nome.trimmed().isEmpty() || l.atendimento.trimmed().isEmpty())
            continue;
        // A row that would break the frame is left out and named; the rest goes.
        ConferenciaTexto conferencia = ConferirTextoDigitado(l.nome, QStringLiteral("Nome"), AmbosDestinos);
        if (conferencia)
            conferencia = ConferirTextoDigitado(l.atendimento, QStringLiteral("Atendimento"), AmbosDestinos);
        if (!conferencia) {
            c.ExibirMensagem(
                QStringLiteral(": Linha %1 da lista de nomes não enviada").arg(i + 1) + conferencia.mensagem);
            continue;
        }
        // The service comes first in the pair, the reverse of the usual reading order; both are
        // strings, so a swap would still compile.
        enviar.append({ l.atendimento, l.nome });
    }
    if (enviar.isEmpty()) {
        c.ExibirMensagem(QStringLiteral(": Nenhum nome a importar na lista de nomes associados."));
        return;
    }
    PedidoServidor pedido; // no HTTP form: one TCP write in both modes
    pedido.comando = ComandosImportarNomes(id, enviar);
    pedido.mostrarAtendimento = true;
    if (c.transporte.Enviar(pedido))
        c.ExibirMensagem(QStringLiteral(": Importação de lista de nomes associados efetuada com sucesso."));
}

// The file name is appended directly, so the directory must end with its separator: "dados/" gives
// "dados/nomes.ini".
QString ImpressaoServidor::ArquivoNomes() const
{
    return m_diretorioDados + QStringLiteral("nomes.ini");
}

QString ImpressaoServidor::ArquivoSenhaImpressa() const
{
    return m_diretorioDados + QStringLiteral("senhaimpressa.ini");
}

qint64 ImpressaoServidor::CarregarArquivos()
{
    NomesAssociados.setStringList(LerNomesAssociados(ArquivoNomes()));
    return LerSenhaImpressa(ArquivoSenhaImpressa());
}

qint64 ImpressaoServidor::ProximaSenha(qint64 numero, bool autoIncrementar)
{
    if (!autoIncrementar)
        return 0;
    // For example, 41 becomes 42, and MaximoSenhaImpressa goes back to 1, not to 0, because 0 asks
    // the server to number the ticket.
    return numero >= MaximoSenhaImpressa ? 1 : numero + 1;
}

ImpressaoServidor::ResultadoJanela ImpressaoServidor::ImprimirDaJanela(const QStringList &codigos,
    bool multiplas, const QString &nome, qint64 numero, int impressora, bool autoIncrementar)
{
    ResultadoJanela r;
    // Set before the first return, so that a print that did not leave hands back the number it was
    // given.
    r.numero = numero;
    if (codigos.isEmpty())
        return r;
    // Without `multiplas` only the first selected code is used: "3" and "7" selected print a
    // ticket for "3".
    const QString campos = CamposServicoImpressao(multiplas ? codigos : codigos.mid(0, 1), multiplas);
    r.enviada = ImprimirSenhaServidor(campos, nome, QString::number(numero), impressora);
    if (!r.enviada)
        return r;
    r.numero = ProximaSenha(numero, autoIncrementar);
    SalvarSenhaImpressa(ArquivoSenhaImpressa(), r.numero); // only when it exists; errors ignored
    if (!nome.trimmed().isEmpty()) {
        r.limparNome = true;
        // Cut to the storage limit before the comparison. Comparing the full text instead would
        // never match the stored, shortened form of a long name, and each print would add it
        // again. The print itself was sent with the full name.
        const QString guardado = LimitarBytesUtf8(nome, MaximoBytesNome);
        QStringList nomes = NomesAssociados.stringList();
        // "Ana" and "ANA" count as the same name, and the spelling stored first is kept.
        const bool conhecido = std::any_of(nomes.cbegin(), nomes.cend(),
            [&](const QString &n) { return n.compare(guardado, Qt::CaseInsensitive) == 0; });
        if (!conhecido) {
            nomes << guardado;
            NomesAssociados.setStringList(nomes);
            SalvarNomesAssociados(ArquivoNomes(), nomes); // errors ignored
        }
    }
    return r;
}

void ImpressaoServidor::LimparNomes()
{
    // Model and file are emptied together; clearing the model alone would let the next
    // CarregarArquivos bring the old names back.
    NomesAssociados.setStringList({});
    SalvarNomesAssociados(ArquivoNomes(), {});
}

} // namespace quorvel
