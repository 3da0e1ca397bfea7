// The waiting-list row reader: the inline comma text of a TCP "<espera>", the
// lines of a list file or URL, the "<sen>" elements of an HTTP "see" reply,
// and what each row shows (line, count, over-time count, state, hint), also
// when it follows another list.
#include "comum.h"
#include "link/elementos.h"
#include "link/senhaespera.h"
#include "link/textolista.h"
#include "state/calculoespera.h"
#include "state/modelolistasenha.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray b = quorvel_fuzz::bytes(dados, tamanho);
    const QString texto = QString::fromUtf8(b);
    static const QHash<QString, QString> descricoes = DescricoesAtendimento(
        { QStringLiteral("1=GERAL"), QStringLiteral("2=PREFERENCIAL"), QStringLiteral("3=geral") });
    ParametrosEspera p;
    p.atendimentosGuiche = { QStringLiteral("GERAL"), QStringLiteral("Preferencial") };
    p.descricoes = descricoes;
    p.agora = QDateTime(QDate(2026, 12, 15), QTime(10, 30));
    p.somenteAtendimentosGuiche = tamanho % 2;
    p.ocultarSenha = tamanho % 3 == 0;
    p.filtrarAtendimentoSelecionado = tamanho % 5 == 0;
    p.atendimentoSelecionado = int(tamanho % 3) - 1;

    // Reading a list against the one before (here: the text from its third
    // on) must give exactly what reading it afresh gives.
    const QStringList antes = LerTextoVirgulas(QStringView(texto).mid(texto.size() / 3));
    if (LerTextoVirgulas(texto, antes) != LerTextoVirgulas(texto))
        __builtin_trap();

    const QStringList fontes[] = { LerTextoVirgulas(texto), LinhasDeArquivo(b),
        ExtrairElementosRemovendo(QStringLiteral("sen"), texto) };
    for (const QStringList &linhas : fontes) {
        for (const VarianteEspera v : { VarianteEspera::Tcp, VarianteEspera::Http }) {
            p.variante = v;
            const ResultadoEspera r = CalcularListaEspera(linhas, p);
            if (r.linhas.size() != r.entradas.size() || r.emissoes.size() != linhas.size()
                || r.excedidas != ContarExcedidas(r.emissoes, p.agora, p.tempoAlerta))
                __builtin_trap();
            // A list shown after another (one it goes on from: tickets gone
            // from the front, new ones at the end; one with rows put in
            // front) must show what it shows after none.
            const qsizetype terco = linhas.size() / 3;
            const std::pair<QStringList, QStringList> pares[] = { { linhas.mid(0, 2 * terco), linhas },
                { linhas.mid(0, 2 * terco), linhas.mid(terco) }, { linhas.mid(terco), linhas } };
            for (const auto &[anterior, seguinte] : pares) {
                const ResultadoEspera depois = CalcularListaEspera(seguinte, p);
                ModeloListaSenha seguido, doZero;
                seguido.aplicar(CalcularListaEspera(anterior, p));
                seguido.aplicar(depois);
                doZero.aplicar(depois);
                if (seguido.entradas() != doZero.entradas() || seguido.linhas() != doZero.linhas()
                    || doZero.linhas() != depois.todasAsLinhas())
                    __builtin_trap();
            }
        }
        for (const QString &linha : linhas)
            (void)DicaListBoxSenha(linha).size();
    }
    return 0;
}
