/*
 * Converts between the text of the settings file and a TConfiguracao, driven both ways by the rows
 * of ChavesConfiguracao::Tabela(). On reading, Carregar takes the whole file, Linhas splits it,
 * and Ler finds the row for each line's key and has lerValor store the value by the type of the
 * row's field. On writing, Gerar and GerarPrimeiraExecucao walk the rows, Escrita turns the fields
 * back into lines, and Salvar puts the finished bytes on disk. The only shared state is two lookup
 * structures built from the table on first use.
 */
#include "state/arquivoconfiguracao.h"

#include "state/chavesconfiguracao.h"

#include "link/textolista.h"

#include "ports/versao.h"
#include "records/gravacaoarquivo.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <limits>
#include <variant>

namespace quorvel {

namespace {

// Keys are ASCII; comparing them through ASCII lower case keeps letters such as
// the long s or the Kelvin sign from folding onto a key.
QString minusculasAscii(QString texto)
{
    for (QChar &c : texto)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return texto;
}

int valorDigito(QChar c, bool hexadecimal)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (hexadecimal && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (hexadecimal && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Optional sign, optional "$", then at least one digit. `limite` stops the
// accumulation early (the value is then out of range); `zero` tells whether
// every digit was 0.
struct Numero {
    bool valido = false;
    bool negativo = false;
    bool zero = true;
    // The digits passed the limit: LerInteiro then rejects the number, while LerBooleano still
    // takes it as true.
    bool excedeu = false;
    qint64 magnitude = 0;
};

Numero analisarNumero(const QString &texto, qint64 limite)
{
    Numero n;
    qsizetype i = 0;
    const qsizetype tamanho = texto.size();
    if (i < tamanho && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-'))) {
        n.negativo = texto.at(i) == QLatin1Char('-');
        ++i;
    }
    bool hexadecimal = false;
    if (i < tamanho && texto.at(i) == QLatin1Char('$')) {
        hexadecimal = true;
        ++i;
    }
    if (i == tamanho)
        return n;
    const int base = hexadecimal ? 16 : 10;
    for (; i < tamanho; ++i) {
        const int d = valorDigito(texto.at(i), hexadecimal);
        if (d < 0)
            return n;
        if (d != 0)
            n.zero = false;
        // Past the limit the remaining digits are still checked, so a long number with a stray
        // letter at its end is invalid and not merely too large. The limit must leave room for one
        // more step of magnitude * base + d in 64 bits.
        if (!n.excedeu) {
            n.magnitude = n.magnitude * base + d;
            if (n.magnitude > limite)
                n.excedeu = true;
        }
    }
    n.valido = true;
    return n;
}

// Text values never hold a line break: one would split the line and could
// smuggle another key into the file.
QString umaLinha(QString valor)
{
    valor.replace(QLatin1Char('\r'), QLatin1Char(' '));
    valor.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return valor;
}

// Joins several lambdas into one overload set, so that std::visit picks the one matching the
// member pointer held in chave.campo. A new field type in that variant needs its own lambda in
// lerValor, or the code does not compile.
template <class... F> struct PorTipo : F... {
    using F::operator()...;
};
template <class... F> PorTipo(F...) -> PorTipo<F...>;

// The rows by key name in ASCII lower case, for reading without regard to
// letter case.
const QHash<QString, const ChaveConfiguracao *> &chavesPorNome()
{
    // Built once. The pointers go straight to the rows, so Tabela() must keep them in place for as
    // long as the program runs.
    static const QHash<QString, const ChaveConfiguracao *> porNome = [] {
        QHash<QString, const ChaveConfiguracao *> h;
        for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela())
            h.insert(minusculasAscii(QString::fromUtf8(chave.nome)), &chave);
        return h;
    }();
    return porNome;
}

// Stores one line's value; texts are never unreadable, lists take the values
// their row accepts.
void lerValor(const ChaveConfiguracao &chave, const QString &valor, TConfiguracao &c)
{
    // The row's fallback for a boolean or integer that cannot be read. It replaces what the field
    // held before, so a broken line does not keep the start value.
    const int32_t ilegivel = chave.ilegivel.numero;
    std::visit(PorTipo {
                   [&](QString TConfiguracao::*campo) { c.*campo = valor; },
                   [&](QStringList TConfiguracao::*campo) {
                       if (!chave.aceitar || chave.aceitar(valor))
                           (c.*campo).append(valor);
                   },
                   [&](bool TConfiguracao::*campo) {
                       c.*campo = ArquivoConfiguracao::LerBooleano(valor).value_or(ilegivel != 0);
                   },
                   [&](int32_t TConfiguracao::*campo) {
                       c.*campo = ArquivoConfiguracao::LerInteiro(valor).value_or(ilegivel);
                   },
                   // Small integers keep the low 16 bits, `comportamento` the low 8.
                   [&](int16_t TConfiguracao::*campo) {
                       // Only a number that fits in 32 bits reaches the mask: 70000 becomes 4464,
                       // while 3000000000 is unreadable and gives the fallback.
                       const auto lido = ArquivoConfiguracao::LerInteiro(valor);
                       c.*campo
                           = static_cast<int16_t>(static_cast<uint16_t>(lido.value_or(ilegivel) & 0xFFFF));
                   },
                   [&](int8_t TConfiguracao::*campo) {
                       const auto lido = ArquivoConfiguracao::LerInteiro(valor);
                       c.*campo = static_cast<int8_t>(static_cast<uint8_t>(lido.value_or(ilegivel) & 0xFF));
                   },
               },
        chave.campo);
}

// The text a field takes in the file: one entry per line for a list.
QStringList textos(const ChaveConfiguracao &chave, const TConfiguracao &c)
{
    // The lambda with the auto parameter serves the integer fields. QString::number promotes an
    // int8_t to int, so it is written as a number and not as a character.
    return std::visit(PorTipo {
                          [&](QString TConfiguracao::*campo) { return QStringList { c.*campo }; },
                          [&](QStringList TConfiguracao::*campo) { return c.*campo; },
                          [&](bool TConfiguracao::*campo) {
                              return QStringList { c.*campo ? QStringLiteral("1") : QStringLiteral("0") };
                          },
                          [&](auto campo) { return QStringList { QString::number(c.*campo) }; },
                      },
        chave.campo);
}

// Builds the file's text line by line.
class Escrita {
public:
    void vazia() { m_texto += QLatin1Char('\n'); }
    void linha(const QString &texto)
    {
        m_texto += texto;
        m_texto += QLatin1Char('\n');
    }
    // The key's lines: "key = value" (`semBranco`: "key =value"), one per
    // list entry; an empty list writes one line with an empty value when its
    // row says so, else nothing.
    void chave(const ChaveConfiguracao &chave, const TConfiguracao &c, bool semBranco)
    {
        QStringList valores = textos(chave, c);
        if (valores.isEmpty() && (chave.formato & ChaveConfiguracao::LinhaQuandoVazia))
            valores << QString();
        const QString inicio
            = QString::fromUtf8(chave.nome) + (semBranco ? QStringLiteral(" =") : QStringLiteral(" = "));
        for (const QString &valor : valores)
            linha(inicio + umaLinha(valor));
    }
    QByteArray utf8() const { return m_texto.toUtf8(); }

private:
    QString m_texto;
};

// The rows in the order of the first-run file.
const std::vector<const ChaveConfiguracao *> &ordemPrimeiraExecucao()
{
    static const std::vector<const ChaveConfiguracao *> ordem = [] {
        std::vector<const ChaveConfiguracao *> o;
        for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela())
            o.push_back(&chave);
        // Stable, so rows that share a position keep their table order.
        std::stable_sort(o.begin(), o.end(), [](const ChaveConfiguracao *a, const ChaveConfiguracao *b) {
            return a->posicaoPrimeiraExecucao < b->posicaoPrimeiraExecucao;
        });
        return o;
    }();
    return ordem;
}

} // namespace

QStringList ArquivoConfiguracao::Linhas(const QByteArray &conteudo)
{
    return LinhasDeArquivo(conteudo);
}

// List keys append to what cfg already holds, so applying the same lines twice to one record
// doubles their entries. aoLer runs inside the loop, when the keys on later lines have not been
// stored yet.
void ArquivoConfiguracao::Ler(const QStringList &linhas, TConfiguracao &cfg, const ComportamentoLido &aoLer)
{
    const QHash<QString, const ChaveConfiguracao *> &porNome = chavesPorNome();
    const CampoConfiguracao comportamento = &TConfiguracao::comportamento;
    for (const QString &linha : linhas) {
        // Only the first equals sign splits the line, so a value may contain others. A line
        // without one serves whole as both key and value: a bare integer key reads its own name
        // and takes the fallback.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const auto chave
            = porNome.constFind(minusculasAscii(SemBrancosNasPontas(igual < 0 ? linha : linha.left(igual))));
        if (chave == porNome.cend())
            continue;
        lerValor(**chave, SemBrancosNasPontas(igual < 0 ? linha : linha.mid(igual + 1)), cfg);
        if (aoLer && (*chave)->campo == comportamento)
            aoLer(cfg.comportamento);
    }
}

bool ArquivoConfiguracao::Carregar(const QString &caminho, TConfiguracao &cfg, const ComportamentoLido &aoLer)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    const QByteArray conteudo = arquivo.readAll();
    // readAll returns what it got even when reading broke off, so the error state is tested before
    // cfg is touched. An empty file is no error and succeeds with cfg unchanged.
    if (arquivo.error() != QFileDevice::NoError)
        return false;
    Ler(Linhas(conteudo), cfg, aoLer);
    return true;
}

QString ArquivoConfiguracao::Cabecalho(bool primeiraExecucao, const QDateTime &momento)
{
    return QStringLiteral("# Quorvel Cliente v") + VersaoPrograma
        + (primeiraExecucao ? QStringLiteral(" / Arquivo de configuração criado em ")
                            : QStringLiteral(" / Arquivo de configuração atualizado em "))
        + momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QByteArray ArquivoConfiguracao::Gerar(const TConfiguracao &c, const QDateTime &momento)
{
    Escrita e;
    e.linha(Cabecalho(false, momento));
    e.vazia();
    for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela()) {
        e.chave(chave, c, chave.formato & ChaveConfiguracao::SemBrancoAposIgual);
        if (chave.formato & ChaveConfiguracao::LinhaVaziaDepois)
            e.vazia();
    }
    return e.utf8();
}

QByteArray ArquivoConfiguracao::GerarPrimeiraExecucao(
    const TConfiguracao &inicio, QSize tela, QSize janelaImprimir, const QDateTime &momento)
{
    ValoresDaExecucao execucao;
    execucao.imprimirCentrado = Centralizar(tela, janelaImprimir);
    TConfiguracao primeira = inicio;
    for (const ChaveConfiguracao &chave : ChavesConfiguracao::Tabela())
        ChavesConfiguracao::Atribuir(primeira, chave, chave.primeiraExecucao, execucao);

    Escrita e;
    e.linha(Cabecalho(true, momento));
    e.vazia();
    // The first-run text has its own row order and uses neither the blank lines between groups nor
    // the tight equals sign that Gerar takes from chave.formato.
    for (const ChaveConfiguracao *chave : ordemPrimeiraExecucao())
        e.chave(*chave, primeira, false);
    return e.utf8();
}

QPoint ArquivoConfiguracao::Centralizar(QSize tela, QSize janela)
{
    // Each half is rounded down on its own: a screen 1366 wide and a window 301 wide give 683 -
    // 150 = 533, where halving the difference would give 532. A negative size counts as 0, and a
    // window larger than the screen gets a negative corner.
    return QPoint(std::max(0, tela.width()) / 2 - std::max(0, janela.width()) / 2,
        std::max(0, tela.height()) / 2 - std::max(0, janela.height()) / 2);
}

bool ArquivoConfiguracao::Salvar(const QString &caminho, const QByteArray &conteudo)
{
    return GravacaoArquivo::Substituir(caminho, conteudo).ok();
}

std::optional<int32_t> ArquivoConfiguracao::LerInteiro(const QString &valor)
{
    // One more than the largest positive value, because -2147483648 is valid and its magnitude has
    // to pass the first check. The same magnitude without a minus sign is turned away by the
    // second.
    constexpr qint64 maximoNegativo = qint64(std::numeric_limits<int32_t>::max()) + 1;
    const Numero n = analisarNumero(valor, maximoNegativo);
    if (!n.valido || n.excedeu)
        return std::nullopt;
    const qint64 lido = n.negativo ? -n.magnitude : n.magnitude;
    if (lido > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(lido);
}

std::optional<bool> ArquivoConfiguracao::LerBooleano(const QString &valor)
{
    const QString palavra = minusculasAscii(valor);
    if (palavra == QLatin1String("true"))
        return true;
    if (palavra == QLatin1String("false"))
        return false;
    // The limit keeps magnitude * 16 + 15 within 64 bits. Exceeding it does not matter here, as
    // only valido and zero are used: "$0" and "-00" give false, "2" gives true.
    const Numero n = analisarNumero(valor, std::numeric_limits<qint64>::max() / 16 - 16);
    if (!n.valido)
        return std::nullopt;
    return !n.zero;
}

QString ArquivoConfiguracao::ResolverNomeOperador(const QString &operadorNome, const QString &usuario)
{
    if (minusculasAscii(operadorNome) == QLatin1String("%username%"))
        return usuario;
    return operadorNome;
}

std::optional<bool> ArquivoConfiguracao::SelecaoMultiplaPara(int comportamento)
{
    // AtendimentosGuiche::AplicarComportamento holds the same mapping in its own switch, so a
    // change to one belongs in the other too.
    switch (comportamento) {
    case 1:
        return true;
    case 0:
    case 2:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace quorvel
