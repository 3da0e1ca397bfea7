/*
 * Turns the server's waiting entries, fields split by "|", into the lines the desk shows and the
 * figures beside them. Service codes are resolved to names through the table DescricoesAtendimento
 * builds, and CalcularListaEspera then makes one pass over the entries. Counts, issue times,
 * overdue total and oldest ticket cover every entry received; the desk filters act only on the
 * lines and their matching entries. ContarExcedidas can later redo the overdue total from the kept
 * issue times, without reading the entries again.
 */
#include "link/calculoespera.h"

#include "link/codec.h"
#include "link/senhaespera.h"
#include "link/tatendimento.h"

#include <QSet>
#include <QStringBuilder>

namespace quorvel {

QHash<QString, QString> DescricoesAtendimento(const QStringList &atendimentosServidor)
{
    QHash<QString, QString> descricoes;
    descricoes.reserve(atendimentosServidor.size());
    for (const QString &texto : atendimentosServidor) {
        const TAtendimento atendimento = TAtendimento::Ler(texto);
        if (!descricoes.contains(atendimento.codigo)) // the first service with a code wins
            descricoes.insert(atendimento.codigo, atendimento.nome);
    }
    return descricoes;
}

namespace {

// ExtrairCampo with "|" on a view: no copy of the field.
QStringView campo(QStringView texto, int n)
{
    // An empty text gives a null view for every field.
    if (texto.isEmpty())
        return {};
    qsizetype inicio = 0;
    for (int c = 1; c < n; ++c) {
        const qsizetype proximo = texto.indexOf(QLatin1Char('|'), inicio);
        // Past the last separator the last field is returned: for "A12|7", field 5 gives "7", just
        // as field 2 does.
        if (proximo < 0)
            return texto.mid(inicio);
        inicio = proximo + 1;
    }
    const qsizetype fim = texto.indexOf(QLatin1Char('|'), inicio);
    return fim < 0 ? texto.mid(inicio) : texto.mid(inicio, fim - inicio);
}

// What a service code means for this desk, worked out once per code.
struct Servico {
    QString nome; // DescricaoAtendimento; empty for an unknown code
    int indice = -1; // first desk service with that name regardless of case
    bool doGuiche = false; // one of the desk's names, exactly
};

} // namespace

// Each entry is read through views of its fields; only its time text and its
// line are new strings.
ResultadoEspera CalcularListaEspera(const QStringList &recebidas, const ParametrosEspera &p)
{
    const QLatin1String separador(", ");
    const bool http = p.variante == VarianteEspera::Http;

    ResultadoEspera r;
    // One counter per desk service, at the same index as in atendimentosGuiche.
    r.contagens.fill(0, p.atendimentosGuiche.size());
    r.linhas.reserve(recebidas.size());
    r.entradas.reserve(recebidas.size());
    r.emissoes.reserve(recebidas.size());

    // The desk's services: the first index of each name regardless of letter
    // case (for the counts), and the exact names (for the desk filter).
    QHash<QString, int> indicePorNome;
    QSet<QString> nomesGuiche;
    for (int i = 0; i < p.atendimentosGuiche.size(); ++i) {
        const QString &nome = p.atendimentosGuiche.at(i);
        nomesGuiche.insert(nome);
        // With desk services "Caixa" and "CAIXA", both fold to one key that keeps index 0, so
        // tickets of either name are counted at index 0 and the second counter stays at 0.
        const QString chave = nome.toCaseFolded();
        if (!indicePorNome.contains(chave))
            indicePorNome.insert(chave, i);
    }
    const auto servico = [&](const QString &nome) {
        return Servico { nome, indicePorNome.value(nome.toCaseFolded(), -1), nomesGuiche.contains(nome) };
    };
    // The keys are views into the strings of p.descricoes, which must stay unchanged while this
    // table is in use. They let a field of an entry be looked up without building a QString.
    QHash<QStringView, Servico> porCodigo;
    porCodigo.reserve(p.descricoes.size());
    for (auto i = p.descricoes.constBegin(); i != p.descricoes.constEnd(); ++i)
        porCodigo.insert(QStringView(i.key()), servico(i.value()));
    const Servico desconhecido = servico(QString());

    // An index outside the list, such as -1, means no selection. If the filter by selected service
    // is on in the HTTP variant, no line is then listed.
    const bool selecaoValida
        = p.atendimentoSelecionado >= 0 && p.atendimentoSelecionado < p.atendimentosGuiche.size();
    const QString selecionado = selecaoValida ? p.atendimentosGuiche.at(p.atendimentoSelecionado) : QString();

    // Starts below zero so that a wait of 0 minutes can still be the oldest. The comparison is
    // strict, so among equal waits the first received stays: for 4, 9 and 9 minutes it is the
    // second entry.
    int minutosMaisAntigo = -1;
    for (const QString &entrada : recebidas) {
        const QStringView senha = campo(entrada, 1);
        const auto achado = porCodigo.constFind(campo(entrada, 2));
        const Servico &s = achado == porCodigo.constEnd() ? desconhecido : *achado;
        const QString &nome = s.nome;
        if (s.indice >= 0)
            ++r.contagens[s.indice];

        // Characters 9 to 14 of field 3 as "hh:nn:ss" (missing ones: empty pieces).
        const QStringView id = campo(entrada, 3);
        // An id with "094507" in those places gives "09:45:07"; one that ends before them gives
        // "::".
        QString hora;
        hora.reserve(8);
        hora.append(id.mid(8, 2)).append(QLatin1Char(':')).append(id.mid(10, 2)).append(QLatin1Char(':'));
        hora.append(id.mid(12, 2));
        const QTime emissao = HoraEmissao(hora);
        // Added for every entry before any filter, so that ContarExcedidas later counts over the
        // same set as excedidas here.
        r.emissoes << emissao;
        const int minutos = MinutosEspera(emissao, p.agora);
        if (minutos > p.tempoAlerta)
            ++r.excedidas;
        if (minutos > minutosMaisAntigo) {
            minutosMaisAntigo = minutos;
            // A code without a description is shown as the code itself, so the oldest ticket's
            // service can still be named.
            r.atendimentoMaisAntigo = nome.isEmpty() ? campo(entrada, 2).toString() : nome;
        }

        bool estadoLido = false;
        // A state that is not a number becomes 2, which like any number other than 0 and 1 adds
        // nothing to the line.
        int estado = campo(entrada, 5).trimmed().toInt(&estadoLido);
        if (!estadoLido)
            estado = 2;
        const QLatin1String situacao = estado == 0 ? QLatin1String(", em atendimento")
            : estado == 1                          ? QLatin1String(", livre")
                                                   : QLatin1String();

        const QStringView associado = campo(entrada, 4);
        if (!associado.isEmpty())
            r.emAtendimento << entrada;

        // This filter compares exact names while the count above ignores case: with "Caixa" at the
        // desk and "CAIXA" from the server, the ticket is counted but not listed.
        if (p.somenteAtendimentosGuiche && !s.doGuiche)
            continue;
        if (http && p.filtrarAtendimentoSelecionado && (!selecaoValida || nome != selecionado))
            continue;

        const QString minutosTexto = http ? QString::number(minutos) : QString();
        QString linha;
        linha.reserve(hora.size() + minutosTexto.size() + 8 + nome.size() + 4 + senha.size()
            + associado.size() + situacao.size());
        // A full HTTP line reads "09:45:07 (12 min), Caixa, A12, livre" when field 4 is empty and
        // the state is 1. Other variants leave out the minutes.
        linha.append(hora);
        if (http)
            linha.append(QLatin1String(" (")).append(minutosTexto).append(QLatin1String(" min)"));
        linha.append(separador).append(nome).append(separador);
        if (!p.ocultarSenha) {
            linha.append(senha);
            if (!associado.isEmpty())
                linha.append(separador);
        }
        linha.append(associado).append(situacao);
        // Both lists grow together and only here, so a line's index also finds its original entry.
        r.linhas << linha;
        r.entradas << entrada;
    }
    return r;
}

int ContarExcedidas(const QList<QTime> &emissoes, const QDateTime &agora, int tempoAlerta)
{
    // Without a valid clock every wait is taken as 0 minutes, so either all tickets exceed the
    // limit (a negative one) or none does.
    if (!agora.isValid())
        return 0 > tempoAlerta ? int(emissoes.size()) : 0;
    const QTime hora = agora.time(); // read once: each reading converts the clock
    int excedidas = 0;
    for (const QTime emissao : emissoes)
        if (MinutosEspera(emissao, hora) > tempoAlerta)
            ++excedidas;
    return excedidas;
}

QString LegendaAtendimento(const QString &nome, int contagem)
{
    // No count is shown for zero: "Caixa" stays bare, while 1 gives "Caixa (1 senha)" and 3 gives
    // "Caixa (3 senhas)".
    if (contagem <= 0)
        return nome;
    return nome % QLatin1String(" (") % QString::number(contagem) % QLatin1String(" senha")
        % Pluralizar(contagem, QString(), QStringLiteral("s")) % QLatin1Char(')');
}

} // namespace quorvel
