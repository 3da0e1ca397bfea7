#include "state/calculoespera.h"

#include "link/codec.h"
#include "link/senhaespera.h"
#include "link/tatendimento.h"

#include <QSet>
#include <QStringBuilder>

#include <vector>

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

// The first five "|" fields of an entry, read once as views. As ExtrairCampo
// gives them, a field past the last separator is the last field.
struct Campos {
    QStringView f[5];
    QStringView operator[](int n) const { return f[n - 1]; } // n from 1
};

Campos dividir(QStringView texto)
{
    Campos c;
    if (texto.isEmpty())
        return c;
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    int k = 0;
    while (k < 5) {
        qsizetype fim = inicio;
        while (fim < n && texto[fim] != QLatin1Char('|'))
            ++fim;
        c.f[k++] = texto.mid(inicio, fim - inicio);
        if (fim >= n)
            break;
        inicio = fim + 1;
    }
    for (int r = k; r < 5; ++r)
        c.f[r] = c.f[k - 1];
    return c;
}

// What a service code means for this desk, worked out once per code.
struct Servico {
    QString nome; // DescricaoAtendimento; empty for an unknown code
    int indice = -1; // first desk service with that name regardless of case
    bool doGuiche = false; // one of the desk's names, exactly
    qint32 nomeLinha = 0; // its place in ResultadoEspera::nomes
};

// A small number written plainly ("0" to "9999", no sign, no leading zero),
// or -1: how service codes and states usually come, read without the
// locale-aware conversion.
int numeroSimples(QStringView texto)
{
    if (texto.isEmpty() || texto.size() > 4 || (texto.size() > 1 && texto.front() == QLatin1Char('0')))
        return -1;
    int n = 0;
    for (const QChar c : texto) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

// Field 5 read as an integer: 0 being attended, 1 free; 2 when not a number.
int estadoDoCampo(QStringView campo)
{
    int estado = numeroSimples(campo);
    if (estado < 0) {
        bool lido = false;
        estado = campo.trimmed().toInt(&lido);
        if (!lido)
            estado = 2;
    }
    return estado;
}

QStringView textoSituacao(int estado)
{
    return estado == 0 ? QStringView(u", em atendimento")
        : estado == 1  ? QStringView(u", livre")
                       : QStringView();
}

// Characters 9 to 14 of the identity as "hh:nn:ss" (missing ones: empty
// pieces), written into `texto`.
QStringView horaDaIdentidade(QStringView id, QChar (&texto)[8])
{
    qsizetype tamanho = 0;
    for (const qsizetype de : { 8, 10, 12 }) {
        for (const QChar c : id.mid(de, 2))
            texto[tamanho++] = c;
        if (de < 12)
            texto[tamanho++] = QLatin1Char(':');
    }
    return QStringView(texto, tamanho);
}

} // namespace

QString MontarLinhaEspera(
    QStringView entrada, const QString &nome, int minutos, const FormaLinhaEspera &forma)
{
    const QStringView separador = u", ";
    const Campos campos = dividir(entrada);
    const QStringView senha = campos[1];
    const QStringView associado = campos[4];
    const QStringView situacao = textoSituacao(estadoDoCampo(campos[5]));
    QChar horaTexto[8];
    const QStringView hora = horaDaIdentidade(campos[3], horaTexto);

    QString linha;
    linha.reserve(8 + 16 + 2 + nome.size() + 2 + senha.size() + 2 + associado.size() + situacao.size());
    linha.append(hora);
    if (forma.variante == VarianteEspera::Http)
        linha.append(u" (").append(QString::number(minutos)).append(u" min)");
    linha.append(separador).append(nome).append(separador);
    if (!forma.ocultarSenha) {
        linha.append(senha);
        if (!associado.isEmpty())
            linha.append(separador);
    }
    linha.append(associado).append(situacao);
    return linha;
}

QString ResultadoEspera::linha(qsizetype i) const
{
    const LinhaEspera &l = linhas.at(i);
    return MontarLinhaEspera(entradas.at(i), nomes.value(l.nome), l.minutos, forma);
}

QStringList ResultadoEspera::todasAsLinhas() const
{
    QStringList todas;
    todas.reserve(entradas.size());
    for (qsizetype i = 0; i < entradas.size(); ++i)
        todas << linha(i);
    return todas;
}

// Each entry is read through views of its fields, and nothing of it is
// copied but the entry itself (shared): its line is written only when shown.
ResultadoEspera CalcularListaEspera(const QStringList &recebidas, const ParametrosEspera &p)
{
    const bool http = p.variante == VarianteEspera::Http;

    ResultadoEspera r;
    r.forma = { p.variante, p.ocultarSenha };
    r.contagens.fill(0, p.atendimentosGuiche.size());
    r.linhas.reserve(recebidas.size());
    r.emissoes.reserve(recebidas.size());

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
    r.nomes.reserve(p.descricoes.size() + 1);
    r.nomes << QString(); // an unknown code's name
    const auto servico = [&](const QString &nome) {
        return Servico { nome, indicePorNome.value(nome.toCaseFolded(), -1), nomesGuiche.contains(nome), 0 };
    };
    QHash<QStringView, Servico> porCodigo;
    porCodigo.reserve(p.descricoes.size());
    for (auto i = p.descricoes.constBegin(); i != p.descricoes.constEnd(); ++i) {
        Servico s = servico(i.value());
        s.nomeLinha = qint32(r.nomes.size());
        r.nomes << s.nome;
        porCodigo.insert(QStringView(i.key()), s);
    }
    const Servico desconhecido = servico(QString());
    // Codes written as small plain numbers are found by their value.
    std::vector<const Servico *> porNumero;
    for (auto i = porCodigo.constBegin(); i != porCodigo.constEnd(); ++i) {
        const int numero = numeroSimples(i.key());
        if (numero < 0)
            continue;
        if (size_t(numero) >= porNumero.size())
            porNumero.resize(size_t(numero) + 1, nullptr);
        porNumero[size_t(numero)] = &i.value();
    }
    const auto servicoDoCodigo = [&](QStringView codigo) -> const Servico & {
        const int numero = numeroSimples(codigo);
        if (numero >= 0)
            return size_t(numero) < porNumero.size() && porNumero[size_t(numero)] ? *porNumero[size_t(numero)]
                                                                                  : desconhecido;
        const auto achado = porCodigo.constFind(codigo);
        return achado == porCodigo.constEnd() ? desconhecido : *achado;
    };

    const bool selecaoValida
        = p.atendimentoSelecionado >= 0 && p.atendimentoSelecionado < p.atendimentosGuiche.size();
    const QString selecionado = selecaoValida ? p.atendimentosGuiche.at(p.atendimentoSelecionado) : QString();

    // Read once: each reading of a date-time's time converts the clock.
    const bool relogioValido = p.agora.isValid();
    const QTime agora = relogioValido ? p.agora.time() : QTime();

    // While every entry is shown, the shown entries are the list received
    // itself (shared at the end, not copied one by one).
    bool todasExibidas = true;
    int minutosMaisAntigo = -1;
    for (qsizetype k = 0; k < recebidas.size(); ++k) {
        const QString &entrada = recebidas.at(k);
        const Campos campos = dividir(entrada);
        const Servico &s = servicoDoCodigo(campos[2]);
        const QString &nome = s.nome;
        if (s.indice >= 0)
            ++r.contagens[s.indice];

        const QStringView associado = campos[4];
        const bool exibida = !(p.somenteAtendimentosGuiche && !s.doGuiche)
            && !(http && p.filtrarAtendimentoSelecionado && (!selecaoValida || nome != selecionado));

        QChar horaTexto[8];
        const QTime emissao = HoraEmissao(horaDaIdentidade(campos[3], horaTexto));
        r.emissoes << emissao;
        const int minutos = relogioValido ? MinutosEspera(emissao, agora) : 0;
        if (minutos > p.tempoAlerta)
            ++r.excedidas;
        if (minutos > minutosMaisAntigo) {
            minutosMaisAntigo = minutos;
            r.atendimentoMaisAntigo = nome.isEmpty() ? campos[2].toString() : nome;
        }

        if (!associado.isEmpty())
            r.emAtendimento << entrada;
        if (!exibida) {
            if (todasExibidas) {
                r.entradas = recebidas.first(k);
                todasExibidas = false;
            }
            continue;
        }
        if (!todasExibidas)
            r.entradas << entrada;
        r.linhas << LinhaEspera { s.nomeLinha, http ? minutos : 0 };
    }
    if (todasExibidas)
        r.entradas = recebidas;
    return r;
}

int ContarExcedidas(const QList<QTime> &emissoes, const QDateTime &agora, int tempoAlerta)
{
    if (!agora.isValid())
        return 0 > tempoAlerta ? int(emissoes.size()) : 0;
    const QTime hora = agora.time(); // read once: each reading converts the clock
    int excedidas = 0;
    for (const QTime emissao : emissoes)
        if (MinutosEspera(emissao, hora) > tempoAlerta)
            ++excedidas;
    return excedidas;
}

int MinutosMaisAntigo(const QList<QTime> &emissoes, const QDateTime &agora)
{
    if (!agora.isValid())
        return 0;
    const QTime hora = agora.time();
    int maior = 0;
    for (const QTime emissao : emissoes)
        maior = qMax(maior, MinutosEspera(emissao, hora));
    return maior;
}

QString LegendaAtendimento(const QString &nome, int contagem)
{
    if (contagem <= 0)
        return nome;
    return nome % QLatin1String(" (") % QString::number(contagem) % QLatin1String(" senha")
        % Pluralizar(contagem, QString(), QStringLiteral("s")) % QLatin1Char(')');
}

} // namespace quorvel
