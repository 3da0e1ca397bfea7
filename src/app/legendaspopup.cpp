#include "app/legendaspopup.h"

#include "link/senhaespera.h"
#include "link/textoexibicao.h"

#include <QStringList>

namespace quorvel {

QString LegendasPopup::RotuloSenha(const QString &senhaEspera, bool exibirNomeAssociado,
    const std::function<QString(const QString &)> &descricaoAtendimento)
{
    // Fields are counted from 1. For "12|3|x|Ana" and a service described as "Caixa" the label is
    // "Ana - Caixa", or "12 - Caixa" when names are off or the name is blank.
    const QString nome = CampoSenhaEspera(senhaEspera, 4);
    const QString quem
        = exibirNomeAssociado && !nome.trimmed().isEmpty() ? nome : CampoSenhaEspera(senhaEspera, 1);
    // Calling an empty std::function would throw, so without a lookup the description is simply
    // empty.
    const QString descricao
        = descricaoAtendimento ? descricaoAtendimento(CampoSenhaEspera(senhaEspera, 2)) : QString();
    return quem + QStringLiteral(" - ") + descricao;
}

LegendasPopup LegendasPopup::Calcular(const std::optional<QString> &senhaEspera, bool exibirNomeAssociado,
    const std::function<QString(const QString &)> &descricaoAtendimento, int numeroAtendimentos,
    const std::optional<QString> &atendimentoSelecionado)
{
    LegendasPopup l;
    if (senhaEspera) {
        // A caption laid out for the menu: a name or number of a megabyte is cut.
        const QString r
            = TextoParaExibir(RotuloSenha(*senhaEspera, exibirNomeAssociado, descricaoAtendimento));
        const QString aspa = QStringLiteral("\"");
        l.AssocNomeSenha = QStringLiteral("Associar nome à senha \"") + r + aspa;
        l.ChamarSenha = QStringLiteral("Chamar senha \"") + r + aspa;
        l.ChamarSenhaSemRetirarFila
            = QStringLiteral("Chamar senha  \"") + r + QStringLiteral("\" sem retirar da fila");
        l.ChamarSenhaRetirarFila
            = QStringLiteral("Chamar senha  \"") + r + QStringLiteral("\" e retirar das outras filas");
        l.ChamarSenhaEspecial = l.ChamarSenhaRetirarFila;
        l.AlterarAtendimento = QStringLiteral("Alterar atendimento da senha  \"") + r + aspa;
        l.ExcluirSenha = QStringLiteral("Excluir senha  \"") + r + aspa;
        l.itensSenhaHabilitados = true;
    } else {
        l.AssocNomeSenha = QStringLiteral("Associar nome à senha");
        l.ChamarSenha = QStringLiteral("Chamar senha");
        l.ChamarSenhaSemRetirarFila = QStringLiteral("Chamar senha sem retirar da fila");
        l.ChamarSenhaRetirarFila = QStringLiteral("Chamar senha e retirar das outras filas");
        l.ChamarSenhaEspecial = l.ChamarSenhaRetirarFila;
        l.AlterarAtendimento = QStringLiteral("Alterar atendimento");
        l.ExcluirSenha = QStringLiteral("Excluir senha");
    }
    if (numeroAtendimentos > 0) {
        l.impressaoHabilitada = true;
        l.ReiniciaAtual
            = atendimentoSelecionado ? TextoParaExibir(*atendimentoSelecionado) : QStringLiteral("-");
    } else {
        l.ReiniciaAtual = QStringLiteral("-");
    }
    return l;
}

} // namespace quorvel
