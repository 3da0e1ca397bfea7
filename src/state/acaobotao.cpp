/*
 * Turns button entries into tagged text and back. Texto nests the six fields in an element named
 * after descricao; Ler cuts that element out by name and then looks for each field inside it.
 * DeTexto and Encontrar both end in Ler and differ in how they come by the name.
 */
#include "state/acaobotao.h"

#include "link/codec.h"

namespace quorvel {

namespace {

QString elemento(const QString &nome, const QString &valor)
{
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor + QLatin1String("</") + nome + QLatin1Char('>');
}

// Text that is no number, the empty text included, becomes -1; " 7 " gives 7 because of the trim.
int inteiro(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

const QStringList &NomesAcoesBotao()
{
    // Built once, on first use. The position is the action index, so the order must match
    // IndiceAcaoBotao: "Repetir última senha chamada" is 2.
    static const QStringList nomes { QStringLiteral("Imprimir senha"),
        QStringLiteral("Chamar a próxima senha"), QStringLiteral("Repetir última senha chamada"),
        QStringLiteral("Reiniciar contador do atendimento"), QStringLiteral("Reiniciar computador"),
        QStringLiteral("Desligar computador"), QStringLiteral("Pausar/continuar vídeo"),
        QStringLiteral("Parar/iniciar programa"), QStringLiteral("Classificar ignorar"),
        QStringLiteral("Classificar ruim"), QStringLiteral("Classificar regular"),
        QStringLiteral("Classificar bom"), QStringLiteral("Classificar ótimo") };
    return nomes;
}

QString TAcaoBotao::Texto() const
{
    const QString campos = elemento(QStringLiteral("codigo"), codigo)
        + elemento(QStringLiteral("descricao"), descricao)
        + elemento(QStringLiteral("acao"), QString::number(acao))
        + elemento(QStringLiteral("atendimento"), atendimento) + elemento(QStringLiteral("guiche"), guiche)
        + elemento(QStringLiteral("impressora"), QString::number(impressora));
    return elemento(descricao, campos);
}

TAcaoBotao TAcaoBotao::Ler(const QString &botao, const QString &texto)
{
    const QString corpo = ExtrairTag(botao, texto);
    TAcaoBotao a;
    a.codigo = ExtrairTag(QStringLiteral("codigo"), corpo);
    a.descricao = ExtrairTag(QStringLiteral("descricao"), corpo);
    a.acao = inteiro(ExtrairTag(QStringLiteral("acao"), corpo));
    a.atendimento = ExtrairTag(QStringLiteral("atendimento"), corpo);
    a.guiche = ExtrairTag(QStringLiteral("guiche"), corpo);
    a.impressora = inteiro(ExtrairTag(QStringLiteral("impressora"), corpo));
    return a;
}

TAcaoBotao TAcaoBotao::DeTexto(const QString &texto)
{
    return Ler(ExtrairTag(QStringLiteral("descricao"), texto), texto);
}

bool TAcaoBotao::Encontrar(const QStringList &acoes, const QString &botao, TAcaoBotao &acao)
{
    // An empty code names no element, so the search is skipped and acao keeps what the caller had
    // in it.
    if (botao.isEmpty())
        return false;
    const QString abertura = QLatin1Char('<') + botao + QLatin1Char('>');
    for (const QString &texto : acoes) {
        if (texto.contains(abertura)) {
            acao = Ler(botao, texto);
            return true;
        }
    }
    return false;
}

bool ExisteAcaoBotao(const QStringList &acoes, const QString &botao)
{
    // Looks for the descricao element, whereas Encontrar looks for the enclosing tag; Texto writes
    // the same code in both places.
    const QString procurado = elemento(QStringLiteral("descricao"), botao);
    for (const QString &texto : acoes)
        if (texto.contains(procurado))
            return true;
    return false;
}

} // namespace quorvel
