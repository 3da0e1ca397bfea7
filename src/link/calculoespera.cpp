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

ResultadoEspera CalcularListaEspera(const QStringList &recebidas, const ParametrosEspera &p)
{
    const QChar barra = QLatin1Char('|');
    const QLatin1String separador(", ");
    const bool http = p.variante == VarianteEspera::Http;

    ResultadoEspera r;
    r.contagens.fill(0, p.atendimentosGuiche.size());
    r.linhas.reserve(recebidas.size());
    r.entradas.reserve(recebidas.size());

    // The desk's services: the first index of each name regardless of letter
    // case (for the counts), and the exact names (for the desk filter).
    QHash<QString, int> indicePorNome;
    QSet<QString> nomesGuiche;
    for (int i = 0; i < p.atendimentosGuiche.size(); ++i) {
        const QString &nome = p.atendimentosGuiche.at(i);
        nomesGuiche.insert(nome);
        const QString chave = nome.toCaseFolded();
        if (!indicePorNome.contains(chave))
            indicePorNome.insert(chave, i);
    }
    const bool selecaoValida
        = p.atendimentoSelecionado >= 0 && p.atendimentoSelecionado < p.atendimentosGuiche.size();
    const QString selecionado = selecaoValida ? p.atendimentosGuiche.at(p.atendimentoSelecionado) : QString();

    int minutosMaisAntigo = -1;
    for (const QString &entrada : recebidas) {
        const QString senha = ExtrairCampo(entrada, 1, barra);
        const QString nome = p.descricoes.value(ExtrairCampo(entrada, 2, barra));

        const auto indice = indicePorNome.constFind(nome.toCaseFolded());
        if (indice != indicePorNome.constEnd())
            ++r.contagens[*indice];

        const QString hora = HoraSenhaEspera(entrada);
        const int minutos = MinutosEspera(hora, p.agora);
        if (minutos > p.tempoAlerta) {
            ++r.excedidas;
            if (minutos > minutosMaisAntigo) {
                minutosMaisAntigo = minutos;
                r.atendimentoMaisAntigo = nome.isEmpty() ? ExtrairCampo(entrada, 2, barra) : nome;
            }
        }

        const QString prefixo = http ? QString(hora % QLatin1String(" (") % QString::number(minutos)
                                    % QLatin1String(" min)") % separador)
                                     : QString(hora % separador);

        const int estado = EstadoSenhaEspera(entrada);
        const QLatin1String situacao = estado == 0 ? QLatin1String(", em atendimento")
            : estado == 1                          ? QLatin1String(", livre")
                                                   : QLatin1String();

        const QString associado = ExtrairCampo(entrada, 4, barra);
        if (!associado.isEmpty())
            r.emAtendimento << entrada;

        if (p.somenteAtendimentosGuiche && !nomesGuiche.contains(nome))
            continue;
        if (http && p.filtrarAtendimentoSelecionado && (!selecaoValida || nome != selecionado))
            continue;

        QString linha;
        if (associado.isEmpty())
            linha = prefixo % nome % separador % (p.ocultarSenha ? QString() : senha) % situacao;
        else
            linha = prefixo % nome % separador % (p.ocultarSenha ? QString() : senha % separador) % associado
                % situacao;
        r.linhas << linha;
        r.entradas << entrada;
    }
    return r;
}

QString LegendaAtendimento(const QString &nome, int contagem)
{
    if (contagem <= 0)
        return nome;
    return nome % QLatin1String(" (") % QString::number(contagem) % QLatin1String(" senha")
        % Pluralizar(contagem, QString(), QStringLiteral("s")) % QLatin1Char(')');
}

} // namespace quorvel
