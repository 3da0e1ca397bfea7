/*
 * Turns each received waiting list into the rows, service counts and over-time figures that the
 * window shows. The receiving slots go through receber, which runs one reception at a time;
 * processarTcp or processarHttp then settles m_recebidas, calls ProcessarListaEspera and emits
 * listaProcessada last. ProcessarListaEspera gathers settings, services and clock, gets a result
 * from calcular and hands it to m_linhas. Repeated input is recognised twice: processarTcp keeps
 * the last inline list and file as read, and calcular keeps the last TCP result.
 */
#include "state/listaespera.h"

#include "link/codec.h"
#include "link/elementos.h"
#include "link/requisitarhttp.h"
#include "link/senhaespera.h"
#include "link/textoexibicao.h"
#include "link/textolista.h"
#include "ports/relogio.h"
#include "state/atendimentosguiche.h"
#include "state/configuracao.h"
#include "state/estadoservidor.h"
#include "state/listamensagens.h"
#include "state/selecao.h"

#include <QFile>
#include <QFileInfo>
#include <QStringBuilder>

#include <algorithm>

namespace quorvel {

namespace {

constexpr int TempoLimiteHttp = 5000;

// Blank lines or entries carry no ticket.
QStringList semVazias(const QStringList &entradas)
{
    const auto vazia = [](const QString &e) { return QStringView(e).trimmed().isEmpty(); };
    // Returning the argument itself keeps its shared data, so later comparisons of an unchanged
    // list stay cheap.
    if (std::none_of(entradas.cbegin(), entradas.cend(), vazia))
        return entradas;
    QStringList resultado;
    resultado.reserve(entradas.size());
    for (const QString &e : entradas)
        if (!vazia(e))
            resultado << e;
    return resultado;
}

// A list file named by the server: a regular file only (a FIFO or a device
// would hang or never end) and of bounded size.
bool lerArquivoLista(const QString &caminho, QByteArray &conteudo)
{
    const QFileInfo info(caminho);
    if (caminho.isEmpty() || !info.isFile() || info.size() > TamanhoMaximoLista)
        return false;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // One byte beyond the limit is asked for, so a file that grew after the size check above shows
    // up as too long and is refused instead of being cut short.
    conteudo = arquivo.read(TamanhoMaximoLista + 1);
    return conteudo.size() <= TamanhoMaximoLista && arquivo.error() == QFileDevice::NoError;
}

} // namespace

ListaEspera::ListaEspera(const FontesListaEspera &fontes, QObject *parent)
    : QObject(parent)
    , m_fontes(fontes)
{
}

int ListaEspera::SenhaSelecionada() const
{
    return LinhaSelecionada(m_selecaoSenha);
}

QString ListaEspera::DicaSenhaSelecionada() const
{
    const int linha = SenhaSelecionada();
    return linha < 0 ? QString() : TextoParaExibir(DicaListBoxSenha(SenhasExibidas().value(linha)));
}

int ListaEspera::ContagemAtendimento(int linha) const
{
    const QStringList nomes = m_fontes.atendimentosGuiche.Nomes();
    if (linha < 0 || linha >= nomes.size())
        return 0;
    const QString &nome = nomes.at(linha);
    // Counts are kept by name, so with the names GERAL, CAIXA, GERAL and a count of 3 for GERAL
    // both row 0 and row 2 find 3. indexOf gives 0 for both, so row 0 returns 3 and row 2 returns
    // 0.
    const int contagem = m_contagens.value(nome);
    // The count belongs to the first row with that name.
    return contagem > 0 && nomes.indexOf(nome) == linha ? contagem : 0;
}

QString ListaEspera::LegendaAtendimento(int linha) const
{
    const QString nome = m_fontes.atendimentosGuiche.Nomes().value(linha);
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it.
    return TextoParaExibir(quorvel::LegendaAtendimento(nome, ContagemAtendimento(linha)));
}

void ListaEspera::definirContagens(const QHash<QString, int> &contagens)
{
    // The signal goes out only on a real change, so a list that leaves the counts alone causes no
    // repaint of the services.
    if (contagens == m_contagens)
        return;
    m_contagens = contagens;
    emit legendasAtendimentoMudaram();
}

void ListaEspera::ProcessarListaEspera(VarianteEspera variante)
{
    const TConfiguracao &cfg = m_fontes.configuracao;
    // An empty list needs no calculation: the derived values are reset here, without a message.
    // m_memoria is left alone, so the same TCP list coming back later can still reuse its result.
    if (m_recebidas.isEmpty()) {
        m_linhas.limpar();
        m_emAtendimento.clear();
        m_excedidas = 0;
        m_atendimentoMaisAntigo.clear();
        m_minutosMaisAntigo = 0;
        definirContagens({});
        return;
    }

    ParametrosEspera p;
    p.variante = variante;
    p.atendimentosGuiche = m_fontes.atendimentosGuiche.Nomes();
    p.agora = m_fontes.relogio.agora();
    p.tempoAlerta = cfg.tempo_alerta;
    p.somenteAtendimentosGuiche = cfg.exibir_senhas_em_espera_atendimentos;
    p.ocultarSenha = cfg.nao_exibir_senha_lista_espera;
    p.filtrarAtendimentoSelecionado = m_filtrarSelecionado;
    p.atendimentoSelecionado = m_fontes.atendimentosGuiche.LinhaSelecionada();
    const ResultadoEspera r = calcular(p);

    m_excedidas = r.excedidas;
    // The service name and the minutes follow the fresh count: when nothing is over time they are
    // empty and 0, whatever the result carries.
    m_atendimentoMaisAntigo = r.excedidas > 0 ? r.atendimentoMaisAntigo : QString();
    m_minutosMaisAntigo = r.excedidas > 0 ? quorvel::MinutosMaisAntigo(r.emissoes, p.agora) : 0;
    m_emAtendimento = r.emAtendimento;

    // r.contagens runs parallel to the desk's services, row by row. Zeros are left out, since
    // ContagemAtendimento reads a missing name as 0.
    QHash<QString, int> contagens;
    for (int i = 0; i < r.contagens.size(); ++i)
        if (r.contagens.at(i) > 0)
            contagens.insert(p.atendimentosGuiche.at(i), r.contagens.at(i));

    // This is repeated at each processing while tickets are over time, even for an unchanged list.
    // With 3 tickets and a limit of 20 the line reads "09:05:33: Há 3 senhas com mais de 20 min de
    // espera."
    if (r.excedidas > 0)
        m_fontes.mensagens.ExibirMensagem(QStringLiteral(": Há ") % QString::number(r.excedidas)
            % QLatin1String(" senhas com mais de ") % QString::number(p.tempoAlerta)
            % QLatin1String(" min de espera."));

    // An unchanged list leaves the view alone, so its selected line stays; so
    // does a list that goes on from the one shown (tickets called from the
    // front, issued at the end) for the rows it keeps.
    m_linhas.aplicar(r);

    // Done after the rows and figures are stored, so a slot on legendasAtendimentoMudaram already
    // reads the new state.
    definirContagens(contagens);
}

ResultadoEspera ListaEspera::calcular(const ParametrosEspera &p)
{
    const QStringList &servidor = m_fontes.servidor.AtendimentosServidor();
    Memoria &m = m_memoria;
    // Whatever is compared here decides whether the kept result may be used again. The clock is
    // left out on purpose, as the branch below recounts for the new time.
    const bool mesmosParametros = p.variante == VarianteEspera::Tcp && m.valida
        && m.atendimentosGuiche == p.atendimentosGuiche && m.atendimentosServidor == servidor
        && m.tempoAlerta == p.tempoAlerta && m.somenteAtendimentosGuiche == p.somenteAtendimentosGuiche
        && m.ocultarSenha == p.ocultarSenha;
    if (mesmosParametros && m.recebidas == m_recebidas) {
        ResultadoEspera r = m.resultado;
        // With a limit of 20, a ticket 15 minutes old at one push and 25 at the next moves the
        // count from 0 to 1 although the rest of the result is reused.
        r.excedidas = ContarExcedidas(r.emissoes, p.agora, p.tempoAlerta);
        return r;
    }
    ParametrosEspera completos = p;
    // The descriptions are derived from the server's service list, which is why that list is part
    // of the comparison above.
    completos.descricoes = DescricoesAtendimento(servidor);
    ResultadoEspera r = CalcularListaEspera(m_recebidas, completos);
    m.valida = p.variante == VarianteEspera::Tcp;
    if (m.valida) {
        m.recebidas = m_recebidas;
        m.atendimentosGuiche = p.atendimentosGuiche;
        m.atendimentosServidor = servidor;
        m.tempoAlerta = p.tempoAlerta;
        m.somenteAtendimentosGuiche = p.somenteAtendimentosGuiche;
        m.ocultarSenha = p.ocultarSenha;
        m.resultado = r;
    } else {
        // An HTTP processing drops the kept result, so the next TCP list is calculated in full.
        m = Memoria {};
    }
    return r;
}

// Runs directly, without the waiting slot of receber, and emits no listaProcessada, so the alert
// step does not follow from here.
void ListaEspera::ProcessarSenhasRecebidas(const QStringList &senhas, VarianteEspera variante)
{
    m_recebidas = senhas;
    ProcessarListaEspera(variante);
}

void ListaEspera::LimparListaSenha()
{
    // Counts, over-time figures and kept results stay. The same list pushed again still fills the
    // rows, because aplicar compares it with the emptied model.
    m_linhas.limpar();
}

void ListaEspera::ReceberEsperaTcp(const QString &valor)
{
    if (m_fontes.servidor.ModoHttp() || m_fontes.servidor.AtendimentosServidor().isEmpty())
        return;
    receber(VarianteEspera::Tcp, valor);
}

void ListaEspera::ReceberRespostaSee(const QString &resposta)
{
    receber(VarianteEspera::Http, resposta);
}

void ListaEspera::ReceberFalhaSee()
{
    m_fontes.mensagens.ExibirMensagem(QLatin1String(": Erro ao carregar lista de senhas em espera de ")
        % m_fontes.configuracao.host_ip % QLatin1String(" via HTTP."));
}

// A list fetched over HTTP is awaited in a local event loop, during which
// another list may arrive; the newest of those is processed right after, in
// order, instead of nesting a second fetch.
void ListaEspera::receber(VarianteEspera variante, const QString &texto)
{
    if (m_ocupado) {
        // Each arrival overwrites the one before: of three lists that come in during a fetch, only
        // the third is processed.
        m_pendente = Recepcao { variante, texto };
        return;
    }
    // The flag also covers the signals sent while processing, so a list handed in from one of
    // their slots waits its turn instead of recursing.
    m_ocupado = true;
    Recepcao atual { variante, texto };
    for (;;) {
        if (atual.variante == VarianteEspera::Tcp)
            processarTcp(atual.texto);
        else
            processarHttp(atual.texto);
        if (!m_pendente)
            break;
        // The slot is emptied before the next run, so a list arriving during that run can be
        // stored and is taken in the following turn.
        atual = std::move(*m_pendente);
        m_pendente.reset();
    }
    m_ocupado = false;
}

void ListaEspera::processarTcp(const QString &valor)
{
    // The same inline list as last time (often the very same text, shared
    // with the receiver) is recognised before any search or reading.
    const bool mesmaLista = valor.size() == m_ultimaListaTcp.size()
        && (valor.constData() == m_ultimaListaTcp.constData() || valor == m_ultimaListaTcp);
    // "<l>" and, usually after it, "</l>", found in one pass over a long list.
    const qsizetype abre = mesmaLista ? -1 : IndiceMarca(valor, u"<l>");
    // The search starts 3 characters on, just past "<l>". In "<l>A,B</l>" abre is 0 and fecha is
    // 6, so the slice below starts at 3 and takes 3 characters, "A,B".
    const qsizetype fecha = abre < 0 ? -1 : IndiceMarca(valor, u"</l>", abre + 3);
    // A "</l>" standing only before "<l>" is accepted too, and the list then runs to the end:
    // "</l><l>A,B" gives "A,B". With no "</l>" at all the value is tried as "<a>" instead.
    if (mesmaLista || (abre >= 0 && (fecha >= 0 || ContemMarca(QStringView(valor).first(abre), u"</l>")))) {
        if (!mesmaLista) {
            const QStringView lista = fecha >= 0 ? QStringView(valor).sliced(abre + 3, fecha - abre - 3)
                                                 : QStringView(valor).sliced(abre + 3);
            // The previous list is passed in so that unchanged entries can share their strings,
            // which ModeloListaSenha then compares by address.
            m_listaTcp = semVazias(LerTextoVirgulas(lista, m_listaTcp));
            m_ultimaListaTcp = valor;
        }
        // Needed for a repeated list too, since a file or an HTTP reply may have replaced
        // m_recebidas in between.
        m_recebidas = m_listaTcp;
        m_origem = QStringLiteral("Lista de senhas em espera enviada via mensagem TCP.");
    } else if (valor.contains(QLatin1String("<a>")) && valor.contains(QLatin1String("</a>"))) {
        const QString lugar = ExtrairTag(QStringLiteral("a"), valor);
        const QString entreAspas = QLatin1Char('"') % lugar % QLatin1Char('"');
        const QString origem
            = QLatin1String("Lista de senhas em espera enviada via ") % entreAspas % QLatin1Char('.');
        const QString erro = QLatin1String(": Erro ao carregar lista de senhas em espera de ") % entreAspas;
        QStringList linhas;
        if (valor.contains(QLatin1String("http://"), Qt::CaseInsensitive)) {
            // On failure both m_recebidas and m_origem keep their previous values.
            if (RequisitarHttp(lugar, linhas, TempoLimiteHttp)) {
                m_recebidas = semVazias(linhas);
                m_origem = origem;
            } else {
                m_fontes.mensagens.ExibirMensagem(erro);
            }
        } else {
            // Set before the read, so the origin names this file even when reading fails and the
            // earlier list stays.
            m_origem = origem;
            QByteArray conteudo;
            if (lerArquivoLista(lugar, conteudo)) {
                // The raw bytes are compared, so an unchanged file is neither decoded nor split
                // again. Both members start empty, which also suits an empty file.
                if (conteudo != m_ultimoArquivo) {
                    m_listaArquivo = semVazias(DividirLinhas(QString::fromUtf8(conteudo)));
                    m_ultimoArquivo = conteudo;
                }
                m_recebidas = m_listaArquivo;
            } else
                m_fontes.mensagens.ExibirMensagem(erro);
        }
    }
    // Reached on each path, also after a failed load: the earlier list is then processed again,
    // which brings its over-time count up to the current time.
    ProcessarListaEspera(VarianteEspera::Tcp);
    emit listaProcessada(VarianteEspera::Tcp);
}

void ListaEspera::processarHttp(const QString &resposta)
{
    // If no entry is left, m_recebidas becomes empty and the processing clears rows, counts and
    // figures.
    m_recebidas = semVazias(ExtrairElementosRemovendo(QStringLiteral("sen"), resposta));
    ProcessarListaEspera(VarianteEspera::Http);
    emit listaProcessada(VarianteEspera::Http);
}

} // namespace quorvel
