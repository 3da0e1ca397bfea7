/*
 * Simulates the server side of a ticket-calling system in memory. executar picks a handler from
 * the request's des text; the handler changes queues, tickets and desks and returns a Resultado
 * carrying outgoing messages and event lines, without sending anything itself. Ticket data lives
 * in m_senhas while the queues hold only identity and order entries, so porNaFila and the tirar
 * methods must keep both sides matched. A ticket is meant to last while it waits in a queue or is
 * some desk's current one. Desk records are found through the normalised key of ChaveGuiche.
 */
#include "centraldesenhas.h"

#include "codigoacesso.h"
#include "mensagensservidor.h"

#include <algorithm>

namespace quorvel::simulador {

namespace {

// Used when a desk has no label of its own. chamar and repetir differ in how they treat a label
// sent empty.
const QString RotuloPadrao = QStringLiteral("GUICHÊ");

// The value goes in as it is, which is what lets respostaConexao nest codigo and nome_principal
// inside atend.
QString Elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor + QLatin1String("</") + nome + QLatin1Char('>');
}

// The desk as the client sent it, without the "do not show" mark.
QString GuicheSemMarca(const QString &guiche, bool *oculto = nullptr)
{
    // Trimming happens before and after the mark is cut, so " - 05 " gives "05" with oculto set to
    // true. Only one leading dash is taken off.
    const QString t = guiche.trimmed();
    const bool marcado = t.startsWith(QLatin1Char('-'));
    if (oculto)
        *oculto = marcado;
    return marcado ? t.mid(1).trimmed() : t;
}

} // namespace

// Falls back to ServicosPadrao() when the configuration lists no services. The order of services
// here is the order used later for name lookup, desk lists and sort ties.
CentralDeSenhas::CentralDeSenhas(const ConfiguracaoSimulador &cfg)
    : m_cfg(cfg)
    , m_relogio([] { return QDateTime::currentDateTime(); })
{
    const QList<ServicoSimulado> servicos = cfg.servicos.isEmpty() ? ServicosPadrao() : cfg.servicos;
    // Other methods hold pointers and references to these queues while they work, and none of them
    // adds or removes a queue. Adding queues after construction could leave those pointers
    // dangling.
    m_filas.reserve(size_t(servicos.size()));
    for (const ServicoSimulado &s : servicos)
        m_filas.emplace_back(s.codigo, s.nome, s.prefixo);
    // The configured desk names pass through the same normalisation as the desks in requests, so a
    // restriction written for "05" also applies to a client that sends "5" or "-5".
    for (auto it = cfg.servicosPorGuiche.cbegin(); it != cfg.servicosPorGuiche.cend(); ++it)
        m_servicosPorGuiche.insert(ChaveGuiche(it.key()), it.value());
    // The expected code is worked out only when raut is on; operador does not compare codes
    // otherwise.
    if (cfg.raut)
        m_codigoAcesso = CodigoAcessoEsperado(cfg.segredo, cfg.tabela);
}

// Gives the key under which a desk is stored: the mark is dropped and numbers lose leading zeros,
// so "-05", "05" and "5" all become "5". Text that is not an integer, such as "A1", is kept as
// typed, and empty input stays empty, which callers test as "no desk".
QString CentralDeSenhas::ChaveGuiche(const QString &guiche)
{
    const QString t = GuicheSemMarca(guiche);
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QString::number(n) : t;
}

// Cleans client text before it is stored in a ticket or desk. The bar matters because linhasEspera
// uses it as field separator, and the angle brackets because Elemento does not escape: "ANA|<B>"
// becomes "ANAB".
QString CentralDeSenhas::LimparTexto(const QString &texto)
{
    QString t;
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char('|') || c == QLatin1Char(';'))
            continue;
        t += c;
    }
    // Runs after the character filter so that a marker broken up by dropped characters is caught
    // too: "%F|DM%" has become "%FDM%" by now and is removed.
    t.remove(QLatin1String("%FDM%"));
    return t.trimmed().left(120);
}

// Builds a refusal with no messages or events. When guiche is left out, executar fills it in from
// the request's gch field.
Resultado CentralDeSenhas::Falha(int err, const QString &motivo, const QString &guiche)
{
    Resultado r;
    r.err = err;
    r.motivo = motivo;
    r.guiche = guiche;
    return r;
}

// Finds a service by code, then by exact name, then by name ignoring case. Each pass covers all
// queues before the next starts, so a code wins over another service's identical name. Blank text
// gives null, which makes a missing field count as "no service"; with duplicates the first
// configured one wins.
FilaDeAtendimento *CentralDeSenhas::resolver(const QString &codigoOuNome)
{
    const QString v = codigoOuNome.trimmed();
    if (v.isEmpty())
        return nullptr;
    for (FilaDeAtendimento &f : m_filas) {
        if (f.codigo() == v)
            return &f;
    }
    for (FilaDeAtendimento &f : m_filas) {
        if (f.nome() == v)
            return &f;
    }
    for (FilaDeAtendimento &f : m_filas) {
        if (f.nome().compare(v, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

// The cast only reuses the lookup above, which reads the queues and changes nothing.
const FilaDeAtendimento *CentralDeSenhas::fila(const QString &codigoOuNome) const
{
    return const_cast<CentralDeSenhas *>(this)->resolver(codigoOuNome);
}

// A desk with no entry in the map may call every service; a desk with an entry may call only the
// listed ones, so an empty list allows none. The list is compared with service codes, not names.
bool CentralDeSenhas::liberado(const QString &guiche, const FilaDeAtendimento &fila) const
{
    const auto it = m_servicosPorGuiche.constFind(ChaveGuiche(guiche));
    return it == m_servicosPorGuiche.cend() || it->contains(fila.codigo());
}

QList<const FilaDeAtendimento *> CentralDeSenhas::filasDoGuiche(const QString &guiche) const
{
    QList<const FilaDeAtendimento *> filas;
    for (const FilaDeAtendimento &f : m_filas) {
        if (liberado(guiche, f))
            filas << &f;
    }
    return filas;
}

// Finds a desk record or creates it on first use. Once MaximoGuiches is reached, unknown desks
// share one scratch record that is wiped on each such call, so nothing is remembered for them and
// an earlier reference to it loses its contents. Copy what you need before calling this again.
CentralDeSenhas::Guiche &CentralDeSenhas::guiche(const QString &chave)
{
    auto it = m_guiches.find(chave);
    if (it != m_guiches.end())
        return *it;
    if (m_guiches.size() >= MaximoGuiches) {
        m_guicheAvulso = Guiche();
        return m_guicheAvulso;
    }
    return *m_guiches.insert(chave, Guiche());
}

QString CentralDeSenhas::novaIdentidade()
{
    // Characters 1-8 the date, 9-14 the issue time hhnnss, 15-18 a serial.
    const QString base = m_relogio().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString id;
    do {
        // The serial wraps at 10000 and is padded to four digits: 7 gives "0007" and 10003 gives
        // "0003". The loop skips identities already in use, which can come from the wrap or from a
        // client-supplied identity accepted by encaminhar.
        id = base + QStringLiteral("%1").arg(m_serial++ % 10000, 4, 10, QLatin1Char('0'));
    } while (m_senhas.contains(id));
    return id;
}

// State field of a waiting line: empty for a ticket not yet called, "0" while it is being
// attended, "1" once called but not being attended, as after encaminhar.
QString CentralDeSenhas::estado(const Senha &s) const
{
    if (!s.chamada)
        return {};
    return s.emAtendimento ? QStringLiteral("0") : QStringLiteral("1");
}

// Records the membership on both sides, in the queue and in s.filas. A ticket already in that
// queue is left alone and keeps its old place, even if a new ordem is passed.
void CentralDeSenhas::porNaFila(Senha &s, FilaDeAtendimento &fila, quint64 ordem)
{
    if (s.filas.contains(fila.codigo()))
        return;
    fila.inserir(s.id, ordem);
    s.filas << fila.codigo();
}

void CentralDeSenhas::tirarDaFila(Senha &s, FilaDeAtendimento &fila)
{
    fila.remover(s.id);
    s.filas.removeAll(fila.codigo());
}

// The codes are cleared in one go after the loop. Calling tirarDaFila here instead would change
// s.filas while it is being walked.
void CentralDeSenhas::tirarDeTodas(Senha &s)
{
    for (const QString &codigo : std::as_const(s.filas)) {
        if (FilaDeAtendimento *f = resolver(codigo))
            f->remover(s.id);
    }
    s.filas.clear();
}

// Erases a ticket that waits in no queue and is not the current one of a stored desk. Callers must
// update s.filas and idAtual first, or the ticket is kept; afterwards, references and iterators to
// it must not be used.
void CentralDeSenhas::talvezDescartar(const QString &id)
{
    const auto it = m_senhas.constFind(id);
    if (it == m_senhas.cend() || !it->filas.isEmpty())
        return;
    for (const Guiche &g : std::as_const(m_guiches)) {
        if (g.idAtual == id)
            return;
    }
    m_senhas.erase(it);
}

// Counts queue entries rather than tickets: one ticket waiting for two services adds 2. The limits
// in encaminhar, emitir and emitirDemonstracao are compared with this figure.
qsizetype CentralDeSenhas::senhasEmEspera() const
{
    qsizetype n = 0;
    for (const FilaDeAtendimento &f : m_filas)
        n += f.tamanho();
    return n;
}

// Produces one line per queue entry, so a ticket waiting for two services appears twice. Entries
// whose ticket is not in m_senhas are left out.
QStringList CentralDeSenhas::linhasEspera() const
{
    struct Linha {
        quint64 ordem;
        size_t fila;
        const Senha *senha;
    };
    std::vector<Linha> linhas;
    for (size_t i = 0; i < m_filas.size(); ++i) {
        for (const FilaDeAtendimento::Entrada &e : m_filas[i].entradas()) {
            const auto it = m_senhas.constFind(e.id);
            if (it != m_senhas.cend())
                linhas.push_back({ e.ordem, i, &*it });
        }
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        // Order numbers come from one counter shared by all services, so they compare across
        // queues. Entries with equal order, such as one ticket issued for several services, follow
        // the configured service order.
        return a.ordem != b.ordem ? a.ordem < b.ordem : a.fila < b.fila;
    });
    QStringList saida;
    saida.reserve(qsizetype(linhas.size()));
    for (const Linha &l : linhas) {
        const Senha &s = *l.senha;
        const FilaDeAtendimento &f = m_filas[l.fila];
        // Seven fields joined by six bars: number, service code, identity, name, state, service
        // name and the name again. Empty fields keep their bars, so an unnamed, uncalled ticket
        // still has seven positions.
        saida << QStringList { s.numero, f.codigo(), s.id, s.nome, estado(s), f.nome(), s.nome }.join(
            QLatin1Char('|'));
    }
    return saida;
}

QString CentralDeSenhas::respostaEspera() const
{
    QString t = Elemento(QStringLiteral("err"), QStringLiteral("0"));
    for (const QString &linha : linhasEspera())
        t += Elemento(QStringLiteral("sen"), linha);
    return t;
}

QString CentralDeSenhas::quadroAto(const QString &guiche) const
{
    QStringList servicos;
    for (const FilaDeAtendimento *f : filasDoGuiche(guiche))
        servicos << f->codigo() + QLatin1Char('=') + f->nome();
    // The desk is echoed back as the client sent it, mark included and only trimmed, while the
    // service list above was chosen by its normalised key.
    return MontarQuadroAto(QLatin1Char('<') + m_cfg.hashSenha + QLatin1Char('>'), guiche.trimmed(), servicos,
        m_cfg.impressoras, m_cfg.versao);
}

QString CentralDeSenhas::respostaConexao(const QString &guiche) const
{
    QString t = Elemento(QStringLiteral("err"), QStringLiteral("0"))
        + Elemento(QStringLiteral("hash"), m_cfg.hashSenha)
        + Elemento(QStringLiteral("taviso"), QString::number(m_cfg.taviso))
        + Elemento(QStringLiteral("raut"), m_cfg.raut ? QStringLiteral("1") : QStringLiteral("0"));
    // Lists just the services this desk may call, in configured order, the same selection that
    // quadroAto makes.
    for (const FilaDeAtendimento *f : filasDoGuiche(guiche)) {
        t += Elemento(QStringLiteral("atend"),
            Elemento(QStringLiteral("codigo"), f->codigo())
                + Elemento(QStringLiteral("nome_principal"), f->nome()));
    }
    for (const QString &p : m_cfg.impressoras)
        t += Elemento(QStringLiteral("prn"), p);
    t += Elemento(QStringLiteral("ver"), m_cfg.versao);
    return t;
}

// Matching on des is case-sensitive: "prx" is known, "PRX" is not. Handlers report refusals
// through err, and the steps after the chain apply to whichever branch ran, except an unknown
// command, which returns at once.
Resultado CentralDeSenhas::executar(const Pedido &p)
{
    const QString &d = p.des;
    Resultado r;
    if (d == QLatin1String("prx"))
        r = chamar(p);
    else if (d == QLatin1String("rep"))
        r = repetir(p);
    else if (d == QLatin1String("rst"))
        r = reiniciarContador(p);
    else if (d == QLatin1String("aus"))
        r = ausente(p);
    else if (d == QLatin1String("alt"))
        r = alterar(p);
    else if (d == QLatin1String("con"))
        r = confirmar(p);
    else if (d == QLatin1String("enc"))
        r = encaminhar(p);
    else if (d == QLatin1String("imp"))
        r = imprimir(p);
    else if (d == QLatin1String("blq") || d == QLatin1String("dbq"))
        r = bloquear(p, d == QLatin1String("blq"));
    else if (d == QLatin1String("ATD"))
        r = pedirAto(p);
    else if (d == QLatin1String("CST"))
        r = ultimoNumero(p);
    else if (d == QLatin1String("DEL"))
        r = excluir(p);
    else if (d == QLatin1String("ASC"))
        r = associar(p);
    else if (d == QLatin1String("let")) {
        m_letreiro = p.valor(QStringLiteral("let_txt"));
        r.eventos << QStringLiteral("letreiro: \"%1\"").arg(m_letreiro);
    } else {
        // These commands only produce an event line; the table supplies its wording and also
        // decides whether a command is known at all.
        static const QHash<QString, QString> administracao = {
            { QStringLiteral("res"), QStringLiteral("reiniciar o computador do servidor") },
            { QStringLiteral("off"), QStringLiteral("desligar o computador do servidor") },
            { QStringLiteral("vlce"), QStringLiteral("executar o reprodutor de mídia") },
            { QStringLiteral("vlcp"), QStringLiteral("parar o reprodutor de mídia") },
            { QStringLiteral("vid"), QStringLiteral("pausar/continuar o vídeo") },
            { QStringLiteral("prg"), QStringLiteral("parar/iniciar o programa") },
        };
        const auto it = administracao.constFind(d);
        if (it == administracao.cend())
            return Falha(AcaoDesconhecida, QStringLiteral("Comando desconhecido: \"%1\".").arg(d.left(40)),
                ChaveGuiche(p.valor(QStringLiteral("gch"))));
        r.eventos << QStringLiteral("administração: %1 (simulado, nada foi feito)").arg(*it);
    }
    if (r.guiche.isEmpty())
        r.guiche = ChaveGuiche(p.valor(QStringLiteral("gch")));
    // The operator name is stored only after the command was accepted, so a refused one leaves the
    // desk's previous operator in place.
    const QString ope = p.valor(QStringLiteral("ope"));
    if (!ope.isEmpty() && !r.guiche.isEmpty() && r.err == Aceito)
        guiche(r.guiche).operador = LimparTexto(ope);
    return r;
}

// Makes s the desk's current ticket and announces it to everybody. The caller must already have
// taken the ticket out of the queues it should leave, because nothing here touches s.filas. oculto
// only adds a note to the event line.
void CentralDeSenhas::anunciar(Resultado &r, Senha &s, const FilaDeAtendimento &fila, const QString &gch,
    const QString &rotulo, bool oculto)
{
    Guiche &g = guiche(ChaveGuiche(gch));
    // Calling a new ticket ends attendance of the desk's previous one. If that ticket still waits
    // somewhere it stays, now in state "1", and can be called again. Calling the same ticket again
    // skips this block.
    if (!g.idAtual.isEmpty() && g.idAtual != s.id) {
        const QString anterior = g.idAtual;
        // Must be cleared before talvezDescartar runs, since that method keeps any ticket that is
        // still some desk's current one.
        g.idAtual.clear();
        const auto it = m_senhas.find(anterior);
        if (it != m_senhas.end())
            it->emAtendimento = false;
        talvezDescartar(anterior);
    }
    s.chamada = true;
    s.emAtendimento = true;
    g.idAtual = s.id;
    g.temChamada = true;
    // These are copies of the call details, so repetir and ultimoNumero still work after the
    // ticket itself has been erased.
    g.ultima = Chamada { s.numero, s.id, fila.codigo(), s.nome };
    g.ultimaPorServico.insert(fila.codigo(), g.ultima);
    r.envios << Envio { Envio::Destino::Todos,
        MontarChamada(s.numero, gch, fila.nome(), fila.codigo(), s.id, s.nome, rotulo) };
    r.eventos << QStringLiteral("painel: senha %1 (%2) %3 %4%5")
                     .arg(s.numero, fila.nome(), rotulo, gch,
                         oculto ? QStringLiteral(" (número do guichê oculto)") : QString());
    r.complemento = Elemento(QStringLiteral("sen"), s.numero) + Elemento(QStringLiteral("id"), s.id);
    r.filasMudaram = true;
}

// Calls a ticket in one of three ways, tried in this order: by identity (id), by typed number
// (sen), or the longest-waiting one. The services are checked before any queue changes, so a
// refusal takes no ticket out, though a new desk label is already stored by then.
Resultado CentralDeSenhas::chamar(const Pedido &p)
{
    bool oculto = false;
    const QString gch = GuicheSemMarca(p.valor(QStringLiteral("gch")), &oculto);
    const QString chave = ChaveGuiche(gch);
    if (gch.isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Guichê não informado."));
    Guiche &g = guiche(chave);
    if (p.tem(QStringLiteral("txt_gch")))
        g.rotulo = p.valor(QStringLiteral("txt_gch"));
    // A label sent empty is honoured for this call, leaving the panel text without one. It is also
    // stored, but a later call without txt_gch finds it empty and uses RotuloPadrao. The copy is
    // taken now because anunciar fetches the desk again, which can wipe the scratch record.
    const QString rotulo
        = p.tem(QStringLiteral("txt_gch")) ? g.rotulo : (g.rotulo.isEmpty() ? RotuloPadrao : g.rotulo);

    QList<FilaDeAtendimento *> filas;
    for (const QString &atd : p.valores(QStringLiteral("atd"))) {
        if (atd.trimmed().isEmpty())
            continue;
        FilaDeAtendimento *f = resolver(atd);
        if (!f)
            return Falha(
                PedidoInvalido, QStringLiteral("Atendimento desconhecido: \"%1\".").arg(atd.left(60)), chave);
        if (!liberado(gch, *f))
            return Falha(AtendimentoNaoLiberado,
                QStringLiteral("O atendimento %1 não é chamado pelo guichê %2.").arg(f->nome(), gch), chave);
        // The same service may be named twice, for instance by code and by name; it counts once.
        // The order given by the client is kept, and matters below for typed numbers and ties.
        if (!filas.contains(f))
            filas << f;
    }
    if (filas.isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Nenhum atendimento informado para chamar."), chave);

    Resultado r;
    r.guiche = chave;
    const QString id = p.valor(QStringLiteral("id")).trimmed();
    const QString rem = p.valor(QStringLiteral("rem")).trimmed();
    const QString sen = p.valor(QStringLiteral("sen")).trimmed();

    if (!id.isEmpty()) {
        // A chosen ticket, named by its identity.
        const auto it = m_senhas.find(id);
        // Being known is not enough: a ticket that was called and left all queues stays in
        // m_senhas while it is current at a desk, but cannot be chosen here.
        if (it == m_senhas.end() || it->filas.isEmpty())
            return Falha(
                SenhaNaoEncontrada, QStringLiteral("A senha escolhida não está mais em espera."), chave);
        Senha &s = *it;
        // The service announced is the first requested one in which the ticket waits, or else the
        // first queue it is in. This has to be settled before the removals below, which may empty
        // s.filas.
        FilaDeAtendimento *origem = nullptr;
        for (FilaDeAtendimento *f : std::as_const(filas)) {
            if (s.filas.contains(f->codigo())) {
                origem = f;
                break;
            }
        }
        if (!origem)
            origem = resolver(s.filas.first());
        // rem decides what the ticket leaves: "0" nothing, "2" all queues, anything else the
        // services in atd plus those in the comma-separated rtd. A ticket waiting for 1, 2 and 3,
        // called with atd 1 and rtd 2, stays in 3. Unknown names in rtd are ignored.
        if (rem == QLatin1String("0")) {
            // called, and left waiting where it is
        } else if (rem == QLatin1String("2")) {
            tirarDeTodas(s);
        } else {
            for (FilaDeAtendimento *f : std::as_const(filas))
                tirarDaFila(s, *f);
            for (const QString &outro :
                p.valor(QStringLiteral("rtd")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (FilaDeAtendimento *f = resolver(outro))
                    tirarDaFila(s, *f);
            }
        }
        anunciar(r, s, *origem, gch, rotulo, oculto);
        return r;
    }

    if (!sen.isEmpty()) {
        // A typed number of the first service.
        FilaDeAtendimento &f = *filas.first();
        const qint64 valor = f.valorDoNumero(sen);
        for (const FilaDeAtendimento::Entrada &e : f.entradas()) {
            Senha &s = m_senhas[e.id];
            // Matches the text ignoring case, or the numeric value, so a number typed in a
            // different format can still find its ticket. A negative value means no usable number
            // and switches the second test off.
            if (s.numero.compare(sen, Qt::CaseInsensitive) == 0
                || (valor >= 0 && f.valorDoNumero(s.numero) == valor)) {
                // Removal changes the list this loop is walking, so the method must return right
                // after the announcement and not go on to another entry.
                tirarDaFila(s, f);
                anunciar(r, s, f, gch, rotulo, oculto);
                return r;
            }
        }
        // Only numbers from 1 up to the service's counter can be called by hand. With the counter
        // at 12, "12" passes, while "13" and "0" bring a notice to the sender alone, returned as a
        // normal result rather than through Falha.
        if (valor < 1 || valor > f.contador()) {
            r.envios << Envio { Envio::Destino::Remetente,
                MontarAvisoFila(QStringLiteral("FORA DE FAIXA"), f.nome(), gch) };
            r.eventos
                << QStringLiteral("número %1 fora da faixa do atendimento %2").arg(sen.left(20), f.nome());
            r.complemento = Elemento(QStringLiteral("msg"), QStringLiteral("FORA DE FAIXA"));
            return r;
        }
        // Issued before and no longer waiting: called again by hand.
        Senha avulsa;
        // The number gets a fresh identity and joins no queue. It exists only as this desk's
        // current ticket and is discarded when the desk calls another one.
        avulsa.numero = f.formatarNumero(valor);
        avulsa.id = novaIdentidade();
        avulsa.ordem = m_proximaOrdem++;
        Senha &s = *m_senhas.insert(avulsa.id, avulsa);
        anunciar(r, s, f, gch, rotulo, oculto);
        return r;
    }

    // The next ticket: the one that has waited longest among the services
    // named, leaving out tickets being attended at another desk.
    FilaDeAtendimento *melhorFila = nullptr;
    const FilaDeAtendimento::Entrada *melhor = nullptr;
    // Takes the first free entry of each named queue and keeps the one with the lowest order. If
    // service 1 holds order 4 (being attended) and 9, and service 2 holds 6, then 6 is called. The
    // break relies on entradas() being sorted by order. The strict comparison gives ties to the
    // service named first.
    for (FilaDeAtendimento *f : std::as_const(filas)) {
        for (const FilaDeAtendimento::Entrada &e : f->entradas()) {
            const auto it = m_senhas.constFind(e.id);
            if (it == m_senhas.cend() || it->emAtendimento)
                continue;
            if (!melhor || e.ordem < melhor->ordem) {
                melhor = &e;
                melhorFila = f;
            }
            break;
        }
    }
    if (!melhor) {
        QStringList nomes;
        for (const FilaDeAtendimento *f : std::as_const(filas))
            nomes << f->nome();
        const QString atd = nomes.join(QLatin1Char(','));
        r.envios << Envio { Envio::Destino::Remetente,
            MontarAvisoFila(QStringLiteral("FILA LIMPA"), atd, gch) };
        r.eventos << QStringLiteral("fila limpa: %1 (guichê %2)").arg(atd, gch);
        r.complemento = Elemento(QStringLiteral("msg"), QStringLiteral("FILA LIMPA"));
        return r;
    }
    // The ticket is fetched before the removal because melhor points into the queue's entries and
    // must not be read afterwards. Only the winning queue is left, so a ticket for several
    // services goes on waiting in the others.
    Senha &s = m_senhas[melhor->id];
    tirarDaFila(s, *melhorFila);
    anunciar(r, s, *melhorFila, gch, rotulo, oculto);
    return r;
}

// Repeats a call from the copies kept in the desk record. No queue or ticket changes, and the
// outcome is an event line only.
Resultado CentralDeSenhas::repetir(const Pedido &p)
{
    bool oculto = false;
    const QString gch = GuicheSemMarca(p.valor(QStringLiteral("gch")), &oculto);
    const QString chave = ChaveGuiche(gch);
    if (gch.isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Guichê não informado."));
    Guiche &g = guiche(chave);
    if (p.tem(QStringLiteral("txt_gch")))
        g.rotulo = p.valor(QStringLiteral("txt_gch"));
    // Unlike in chamar, a label sent empty falls back to RotuloPadrao at once.
    const QString rotulo = g.rotulo.isEmpty() ? RotuloPadrao : g.rotulo;
    const QString id = p.valor(QStringLiteral("id")).trimmed();
    const FilaDeAtendimento *f = resolver(p.valor(QStringLiteral("atd")));
    const Chamada *c = nullptr;
    // An identity must match one of this desk's remembered calls, with no fallback if it does not.
    // Without one, a recognised service selects the last call for that service, and a missing or
    // unknown service selects the desk's latest call.
    if (!id.isEmpty()) {
        if (g.temChamada && g.ultima.id == id)
            c = &g.ultima;
        for (auto it = g.ultimaPorServico.cbegin(); !c && it != g.ultimaPorServico.cend(); ++it) {
            if (it->id == id)
                c = &*it;
        }
    } else if (f) {
        const auto it = g.ultimaPorServico.constFind(f->codigo());
        if (it != g.ultimaPorServico.cend())
            c = &*it;
    } else if (g.temChamada) {
        c = &g.ultima;
    }
    if (!c)
        return Falha(SenhaNaoEncontrada, QStringLiteral("Nenhuma chamada deste guichê para repetir."), chave);
    const FilaDeAtendimento *servico = resolver(c->codigo);
    Resultado r;
    r.guiche = chave;
    r.eventos << QStringLiteral("painel (repetição): senha %1 (%2) %3 %4%5")
                     .arg(c->numero, servico ? servico->nome() : c->codigo, rotulo, gch,
                         oculto ? QStringLiteral(" (número do guichê oculto)") : QString());
    return r;
}

// sen is the next number to be issued; if it is missing or not an integer, 1 is used. Unknown
// services do not stop the others: those recognised are restarted even though the result then
// carries PedidoInvalido.
Resultado CentralDeSenhas::reiniciarContador(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    bool ok = false;
    const qint64 proximo = p.valor(QStringLiteral("sen")).trimmed().toLongLong(&ok);
    Resultado r;
    r.guiche = chave;
    QStringList desconhecidos;
    for (const QString &atd : p.valores(QStringLiteral("atd"))) {
        if (atd.trimmed().isEmpty())
            continue;
        FilaDeAtendimento *f = resolver(atd);
        if (!f) {
            desconhecidos << atd.left(60);
            continue;
        }
        f->reiniciarContador(ok ? proximo : 1);
        // The counter holds the last number used, so the next ticket is contador() + 1.
        r.eventos << QStringLiteral("contador reiniciado: %1, próxima senha %2")
                         .arg(f->nome(), f->formatarNumero(f->contador() + 1));
    }
    if (!desconhecidos.isEmpty()) {
        r.err = PedidoInvalido;
        r.motivo = QStringLiteral("Atendimento desconhecido: %1.").arg(desconhecidos.join(QLatin1Char(',')));
    }
    return r;
}

// Withdraws a ticket completely, whether it is waiting or already at a desk.
Resultado CentralDeSenhas::ausente(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    const QString id = p.valor(QStringLiteral("id")).trimmed();
    const auto it = m_senhas.find(id);
    if (id.isEmpty() || it == m_senhas.end())
        return Falha(SenhaNaoEncontrada,
            QStringLiteral("Senha %1 não encontrada.").arg(p.valor(QStringLiteral("sen")).left(20)), chave);
    Resultado r;
    r.guiche = chave;
    // Read before tirarDeTodas, which empties the list this depends on.
    r.filasMudaram = !it->filas.isEmpty();
    tirarDeTodas(*it);
    it->emAtendimento = false;
    r.eventos << QStringLiteral("ausente: senha %1 (guichê %2)").arg(it->numero, chave);
    Guiche &g = guiche(chave);
    // Letting go of the desk's current ticket comes before talvezDescartar, which would otherwise
    // keep it.
    if (g.idAtual == id)
        g.idAtual.clear();
    talvezDescartar(id);
    return r;
}

// Moves a waiting ticket to a single service, given in cod_atd or, if that is not recognised, in
// atd. Whatever queues it was in before, it ends up in the destination only.
Resultado CentralDeSenhas::alterar(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    FilaDeAtendimento *destino = resolver(p.valor(QStringLiteral("cod_atd")));
    if (!destino)
        destino = resolver(p.valor(QStringLiteral("atd")));
    if (!destino)
        return Falha(PedidoInvalido, QStringLiteral("Atendimento de destino desconhecido."), chave);
    const auto it = m_senhas.find(p.valor(QStringLiteral("id")).trimmed());
    if (it == m_senhas.end() || it->filas.isEmpty())
        return Falha(SenhaNaoEncontrada,
            QStringLiteral("A senha %1 não está em espera.").arg(p.valor(QStringLiteral("sen")).left(20)),
            chave);
    Resultado r;
    r.guiche = chave;
    // Removal has to come first; the other way round it would take the ticket out of the
    // destination as well. The original order is reused so the customer does not lose their turn:
    // a ticket with order 5 enters ahead of one with order 8.
    tirarDeTodas(*it);
    porNaFila(*it, *destino, it->ordem);
    r.eventos << QStringLiteral("atendimento alterado: senha %1 para %2").arg(it->numero, destino->nome());
    r.filasMudaram = true;
    return r;
}

// Ends the attendance and logs the details. An unknown identity is still accepted and logged. The
// ticket stays the desk's current one, so it is not discarded here but when the desk moves on.
Resultado CentralDeSenhas::confirmar(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    const QString id = p.valor(QStringLiteral("id")).trimmed();
    Resultado r;
    r.guiche = chave;
    const auto it = m_senhas.find(id);
    if (it != m_senhas.end() && it->emAtendimento) {
        it->emAtendimento = false;
        // Attendance affects the state field of the waiting list, so the list has changed only if
        // the ticket is still in a queue.
        r.filasMudaram = !it->filas.isEmpty();
    }
    r.eventos << QStringLiteral(
        "atendimento confirmado: senha %1, atendimento %2, guichê %3, código %4, classificação %5")
                     .arg(p.valor(QStringLiteral("sen")), p.valor(QStringLiteral("atd")), chave,
                         p.valor(QStringLiteral("con")), p.valor(QStringLiteral("clas")));
    return r;
}

// Sends a ticket on to one or more services, creating it when the identity is missing or unknown.
// All targets are checked before anything changes.
Resultado CentralDeSenhas::encaminhar(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    QStringList alvos = p.valores(QStringLiteral("cod_atd"));
    if (alvos.isEmpty())
        alvos = p.valores(QStringLiteral("atd"));
    QList<FilaDeAtendimento *> filas;
    for (const QString &a : std::as_const(alvos)) {
        if (a.trimmed().isEmpty())
            continue;
        FilaDeAtendimento *f = resolver(a);
        if (!f)
            return Falha(
                PedidoInvalido, QStringLiteral("Atendimento desconhecido: \"%1\".").arg(a.left(60)), chave);
        if (!filas.contains(f))
            filas << f;
    }
    if (filas.isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Nenhum atendimento de destino informado."), chave);
    QString id = LimparTexto(p.valor(QStringLiteral("id")));
    // The identity may come from the client and become a new ticket's key and a field in the
    // waiting list, so it is cleaned first. If nothing is left, a new one is generated.
    id.remove(QLatin1Char(',')).remove(QLatin1Char('"'));
    auto it = id.isEmpty() ? m_senhas.end() : m_senhas.find(id);
    if (it == m_senhas.end()) {
        // The limit applies only when a ticket is created; a known ticket can be sent on even when
        // the queues are full.
        if (senhasEmEspera() >= MaximoSenhasEmEspera)
            return Falha(LimiteAtingido, QStringLiteral("Limite de senhas em espera atingido."), chave);
        Senha nova;
        nova.numero = LimparTexto(p.valor(QStringLiteral("sen")));
        nova.id = id.isEmpty() ? novaIdentidade() : id;
        nova.ordem = m_proximaOrdem++;
        it = m_senhas.insert(nova.id, nova);
    }
    Senha &s = *it;
    const QString nome = LimparTexto(p.valor(QStringLiteral("nme")));
    // A missing name keeps the stored one; associar, in contrast, can clear it.
    if (!nome.isEmpty())
        s.nome = nome;
    // Puts the ticket in state "1": it has been called before and is waiting again.
    s.chamada = true;
    s.emAtendimento = false;
    QStringList nomes;
    for (FilaDeAtendimento *f : std::as_const(filas)) {
        // A new order number places the ticket behind those already waiting, unlike alterar, which
        // keeps the original turn. Where it is already in the target queue, porNaFila leaves its
        // old place unchanged.
        porNaFila(s, *f, m_proximaOrdem++);
        nomes << f->nome();
    }
    Guiche &g = guiche(chave);
    // The desk is free again. No discard check is needed, because the ticket now waits in at least
    // one queue.
    if (g.idAtual == s.id)
        g.idAtual.clear();
    Resultado r;
    r.guiche = chave;
    r.filasMudaram = true;
    r.eventos << QStringLiteral("encaminhada: senha %1 para %2").arg(s.numero, nomes.join(QLatin1Char(',')));
    return r;
}

Resultado CentralDeSenhas::imprimir(const Pedido &p)
{
    // A request without prn is given printer "0", since emitir takes a null printer to mean
    // issuing without printing.
    Resultado r = emitir(p.valores(QStringLiteral("atd")), p.valor(QStringLiteral("nme")),
        p.valor(QStringLiteral("sen")),
        p.tem(QStringLiteral("prn")) ? p.valor(QStringLiteral("prn")) : QStringLiteral("0"),
        QStringLiteral("guichê %1").arg(ChaveGuiche(p.valor(QStringLiteral("gch")))));
    r.guiche = ChaveGuiche(p.valor(QStringLiteral("gch")));
    return r;
}

// Issues one ticket for one or more services. All checks come before the number is drawn, so a
// refused request uses up no number. The number belongs to the first service named, even when the
// ticket waits in several.
Resultado CentralDeSenhas::emitir(const QStringList &servicos, const QString &nome, const QString &numero,
    const QString &impressora, const QString &origem)
{
    QList<FilaDeAtendimento *> filas;
    for (const QString &atd : servicos) {
        if (atd.trimmed().isEmpty())
            continue;
        FilaDeAtendimento *f = resolver(atd);
        if (!f)
            return Falha(
                PedidoInvalido, QStringLiteral("Atendimento desconhecido: \"%1\".").arg(atd.left(60)));
        // One blocked service refuses the whole ticket. encaminhar makes no such check, so
        // existing tickets can still be sent to a blocked service.
        if (f->bloqueada())
            return Falha(ImpressaoBloqueada,
                QStringLiteral("Impressão de senhas bloqueada para o atendimento %1.").arg(f->nome()));
        if (!filas.contains(f))
            filas << f;
    }
    if (filas.isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Nenhum atendimento informado para a senha."));
    if (senhasEmEspera() >= MaximoSenhasEmEspera)
        return Falha(LimiteAtingido, QStringLiteral("Limite de senhas em espera atingido."));

    FilaDeAtendimento &primeira = *filas.first();
    const QString escolhido = LimparTexto(numero);
    const qint64 valor = primeira.valorDoNumero(escolhido);
    Senha s;
    // An empty number or one worth 0 draws the next from the counter. A positive value is
    // formatted in the service's style without calling proximoNumero, and text with a negative
    // value is kept as typed.
    if (escolhido.isEmpty() || valor == 0)
        s.numero = primeira.proximoNumero();
    else if (valor > 0)
        s.numero = primeira.formatarNumero(valor);
    else
        s.numero = escolhido;
    s.id = novaIdentidade();
    s.nome = LimparTexto(nome);
    s.ordem = m_proximaOrdem++;
    // insert stores a copy, so queue membership must be recorded on guardada; s keeps an empty
    // filas and serves only for the texts below.
    Senha &guardada = *m_senhas.insert(s.id, s);
    QStringList nomes;
    for (FilaDeAtendimento *f : std::as_const(filas)) {
        // The same order goes to every service, so the ticket has equal seniority in each and its
        // lines stay together in the waiting list.
        porNaFila(guardada, *f, guardada.ordem);
        nomes << f->nome();
    }

    Resultado r;
    r.filasMudaram = true;
    r.complemento = Elemento(QStringLiteral("sen"), s.numero) + Elemento(QStringLiteral("id"), s.id);
    QString descricao = QStringLiteral("senha %1 (%2)").arg(s.numero, nomes.join(QLatin1Char(',')));
    if (!s.nome.isEmpty())
        descricao += QStringLiteral(" para %1").arg(s.nome);
    // Null and empty differ here: null means no printing. Otherwise a valid index picks the
    // printer, and anything else falls back to the first. With two printers "1" gives the second,
    // while "7", "x" or an empty text gives the first; with none configured the dispenser is
    // named.
    if (impressora.isNull()) {
        r.eventos << QStringLiteral("emitida: %1, id %2, por %3").arg(descricao, s.id, origem);
    } else {
        bool ok = false;
        const int indice = impressora.trimmed().toInt(&ok);
        QString destino = QStringLiteral("impressora do dispensador");
        if (ok && indice >= 0 && indice < m_cfg.impressoras.size())
            destino = m_cfg.impressoras.at(indice);
        else if (!m_cfg.impressoras.isEmpty())
            destino = m_cfg.impressoras.first();
        r.eventos
            << QStringLiteral("impressão em \"%1\": %2, id %3, por %4").arg(destino, descricao, s.id, origem);
    }
    return r;
}

// Issues one demonstration ticket, taking services in turn. The position survives between calls,
// and the loop makes at most one full round past blocked services, so an empty result comes back
// when all are blocked or the limit is reached.
Resultado CentralDeSenhas::emitirDemonstracao()
{
    if (m_filas.empty() || senhasEmEspera() >= m_cfg.limiteDemonstracao)
        return {};
    for (size_t tentativa = 0; tentativa < m_filas.size(); ++tentativa) {
        FilaDeAtendimento &f = m_filas[size_t(m_proximoDemonstracao++) % m_filas.size()];
        if (f.bloqueada())
            continue;
        static const QStringList nomes = { QStringLiteral("MARIA SILVA"), QStringLiteral("JOSÉ SANTOS"),
            QStringLiteral("ANA SOUZA"), QStringLiteral("JOÃO OLIVEIRA"), QStringLiteral("LUCIA PEREIRA") };
        const quint64 n = m_emitidasDemonstracao++;
        // Every third ticket gets a name, going round the list: n = 2 takes the first, n = 5 the
        // second, and n = 17 the first again, since 17 / 3 is 5 and 5 % 5 is 0.
        const QString nome = n % 3 == 2 ? nomes.at(qsizetype((n / 3) % quint64(nomes.size()))) : QString();
        return emitir({ f.codigo() }, nome, QString(), QString(), QStringLiteral("demonstração"));
    }
    return {};
}

// Blocks or unblocks the issuing of tickets; those already waiting can still be called. As in
// reiniciarContador, recognised services are changed even when others are unknown and the result
// reports PedidoInvalido.
Resultado CentralDeSenhas::bloquear(const Pedido &p, bool bloquear)
{
    Resultado r;
    r.guiche = ChaveGuiche(p.valor(QStringLiteral("gch")));
    QStringList desconhecidos;
    for (const QString &atd : p.valores(QStringLiteral("atd"))) {
        if (atd.trimmed().isEmpty())
            continue;
        FilaDeAtendimento *f = resolver(atd);
        if (!f) {
            desconhecidos << atd.left(60);
            continue;
        }
        f->definirBloqueada(bloquear);
        r.eventos << QStringLiteral("impressão %1: %2")
                         .arg(bloquear ? QStringLiteral("bloqueada") : QStringLiteral("desbloqueada"),
                             f->nome());
    }
    if (!desconhecidos.isEmpty()) {
        r.err = PedidoInvalido;
        r.motivo = QStringLiteral("Atendimento desconhecido: %1.").arg(desconhecidos.join(QLatin1Char(',')));
    }
    return r;
}

Resultado CentralDeSenhas::pedirAto(const Pedido &p)
{
    const QString gch = p.valor(QStringLiteral("gch"));
    if (gch.trimmed().isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Guichê não informado."));
    Resultado r;
    r.guiche = ChaveGuiche(gch);
    r.envios << Envio { Envio::Destino::Remetente, quadroAto(gch) };
    r.listaAoRemetente = true;
    return r;
}

Resultado CentralDeSenhas::ultimoNumero(const Pedido &p)
{
    const QString gch = p.valor(QStringLiteral("gch")).trimmed();
    Resultado r;
    r.guiche = ChaveGuiche(gch);
    // A plain lookup instead of guiche(), so asking about a desk that has called nothing does not
    // create a record for it.
    const auto it = m_guiches.constFind(r.guiche);
    QString texto = QStringLiteral("Nenhuma senha chamada neste guichê.");
    if (it != m_guiches.cend() && it->temChamada) {
        const FilaDeAtendimento *f = resolver(it->ultima.codigo);
        texto = QStringLiteral("Última senha chamada: %1 (%2).")
                    .arg(it->ultima.numero, f ? f->nome() : it->ultima.codigo);
    }
    r.envios << Envio { Envio::Destino::Remetente, MontarMensagem(gch, texto) };
    return r;
}

// Removes a waiting ticket found by identity or, failing that, by its number in the cod_atd queue.
Resultado CentralDeSenhas::excluir(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    const QString id = p.valor(QStringLiteral("id")).trimmed();
    FilaDeAtendimento *f = resolver(p.valor(QStringLiteral("cod_atd")));
    auto it = id.isEmpty() ? m_senhas.end() : m_senhas.find(id);
    // Also reached when an identity was sent but is not known. The number must match exactly here,
    // without the case folding or numeric comparison used by chamar, and an empty number matches
    // nothing.
    if (it == m_senhas.end() && f) {
        // Without an identity: the number in that service's queue.
        const QString sen = p.valor(QStringLiteral("sen")).trimmed();
        for (const FilaDeAtendimento::Entrada &e : f->entradas()) {
            const auto s = m_senhas.find(e.id);
            if (s != m_senhas.end() && !sen.isEmpty() && s->numero == sen) {
                it = s;
                break;
            }
        }
    }
    if (it == m_senhas.end() || it->filas.isEmpty())
        return Falha(SenhaNaoEncontrada,
            QStringLiteral("A senha %1 não está em espera.").arg(p.valor(QStringLiteral("sen")).left(20)),
            chave);
    Resultado r;
    r.guiche = chave;
    // A ticket waiting for 1 and 2 stays in 2 when cod_atd is 1; without a cod_atd it leaves both.
    if (f && it->filas.contains(f->codigo()))
        tirarDaFila(*it, *f);
    else
        tirarDeTodas(*it);
    r.eventos << QStringLiteral("excluída: senha %1").arg(it->numero);
    r.filasMudaram = true;
    // Last use of the iterator: the ticket may be erased here, which is why the event line was
    // built earlier.
    talvezDescartar(it.key());
    return r;
}

// Sets the name of a known ticket, waiting or not. An empty nme clears the name, and the waiting
// list counts as changed only if the ticket is in a queue.
Resultado CentralDeSenhas::associar(const Pedido &p)
{
    const QString chave = ChaveGuiche(p.valor(QStringLiteral("gch")));
    const auto it = m_senhas.find(p.valor(QStringLiteral("id")).trimmed());
    if (it == m_senhas.end())
        return Falha(SenhaNaoEncontrada,
            QStringLiteral("A senha %1 não está em espera.").arg(p.valor(QStringLiteral("sen")).left(20)),
            chave);
    it->nome = LimparTexto(p.valor(QStringLiteral("nme")));
    Resultado r;
    r.guiche = chave;
    r.eventos << QStringLiteral("nome associado: senha %1, \"%2\"").arg(it->numero, it->nome);
    r.filasMudaram = !it->filas.isEmpty();
    return r;
}

// Handles both logon and logoff, and with raut on both need the exact access code. The code is
// checked before guiche() is called, so a refused attempt neither creates nor alters a desk
// record.
Resultado CentralDeSenhas::operador(
    bool entrada, const QString &guicheTexto, const QString &nome, const QString &codigoAcesso)
{
    const QString chave = ChaveGuiche(guicheTexto);
    if (chave.isEmpty())
        return Falha(PedidoInvalido, QStringLiteral("Guichê não informado."));
    if (m_cfg.raut && codigoAcesso != m_codigoAcesso)
        return Falha(CodigoAcessoInvalido, QStringLiteral("Código de acesso inválido."), chave);
    Guiche &g = guiche(chave);
    g.logado = entrada;
    g.operador = LimparTexto(nome);
    Resultado r;
    r.guiche = chave;
    r.eventos << QStringLiteral("%1: guichê %2, operador \"%3\"")
                     .arg(entrada ? QStringLiteral("logon") : QStringLiteral("logoff"), chave, g.operador);
    return r;
}

} // namespace quorvel::simulador
