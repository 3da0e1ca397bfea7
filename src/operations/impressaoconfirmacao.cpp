/*
 * Builds the receipt of a confirmation and delivers it to the print file or to a printer.
 * ImprimirConfirmacao fills in the template and, when the print file is on, ends there: a failed
 * write does not fall back to a printer. Otherwise DestinoRecibo picks the queue from the
 * configured row, the queue remembered in m_arquivoEscolha and the one last used in this run,
 * m_escolhida. DestinoRecibo changes nothing itself; the caller acts on its result, both to
 * remember a queue and to stop when the chosen one is gone.
 */
#include "operations/impressaoconfirmacao.h"

#include "ports/diagnostico.h"
#include "ports/impressaobruta.h"
#include "ports/impressoras.h"
#include "records/gravacaoarquivo.h"
#include "records/impressoraescolhida.h"
#include "state/configuracao.h"
#include "state/listamensagens.h"

namespace quorvel {

ImpressaoConfirmacao::ImpressaoConfirmacao(const TConfiguracao &configuracao, const QStringList &modelo,
    ListaMensagens &mensagens, const Impressoras &impressoras, ImpressaoBruta &impressao,
    const QString &arquivoEscolha)
    : m_cfg(configuracao)
    , m_modelo(modelo)
    , m_mensagens(mensagens)
    , m_impressoras(impressoras)
    , m_impressao(impressao)
    , m_arquivoEscolha(arquivoEscolha)
{
}

ImpressaoConfirmacao::Destino ImpressaoConfirmacao::DestinoRecibo(const QStringList &nomes) const
{
    const int linha = m_cfg.impressora;
    const bool naLista = linha >= 0 && linha < nomes.size();
    // Without a file name there is no memory, and the row alone decides.
    const std::optional<ImpressoraEscolhida> lembrada
        = m_arquivoEscolha.isEmpty() ? std::nullopt : ImpressoraEscolhida::Ler(m_arquivoEscolha);
    // The memory counts only for the row it was saved with, so a row changed in the settings
    // overrides it. Example: row 1 was saved as "B" in the list A, B; once the list is A, N, B,
    // row 1 is "N", but the receipt still goes to "B".
    if (lembrada && lembrada->linha == linha) {
        // A queue added or removed before it moves the row: the queue it
        // was stays the one used, while it exists.
        if (nomes.contains(lembrada->fila))
            return { lembrada->fila, {}, true, false };
        return { {}, lembrada->fila, false, false };
    }
    if (naLista) // set by hand, or from before queues were remembered
        return { nomes.at(linha), {}, true, !m_arquivoEscolha.isEmpty() };
    // The row points outside the list, such as row 3 of two printers, and nothing is remembered
    // for it.
    return { m_escolhida, {}, false, false };
}

void ImpressaoConfirmacao::EscolherImpressora(int linha, const QString &fila)
{
    if (!m_arquivoEscolha.isEmpty())
        ImpressoraEscolhida::Gravar(m_arquivoEscolha, { linha, fila });
}

bool ImpressaoConfirmacao::ImprimirConfirmacao(const DadosRecibo &dados)
{
    if (m_modelo.isEmpty()) {
        m_mensagens.ExibirMensagem(
            QStringLiteral(": É necessário criar um modelo de impressão para imprimir a confirmação."));
        return false;
    }
    // The lines come without line ends: the print file gets "\n" after each, the printer "\r\n".
    const QList<QByteArray> linhas
        = ReciboConfirmacao::Montar(m_modelo, dados, m_cfg.imprimir_substituir_acentos);

    if (m_cfg.imprimir_arquivo_ativar) {
        QByteArray conteudo;
        for (const QByteArray &linha : linhas)
            conteudo += linha + '\n';
        // A file is written whole or not at all (a full disk leaves the last
        // receipt as it was); a printer's device node or a spooler's pipe is
        // written into, never replaced.
        const ResultadoGravacao gravacao = GravacaoArquivo::Gravar(m_cfg.imprimir_arquivo_nome, conteudo);
        if (gravacao.ok())
            return true;
        // The reason for the failure goes to the diagnostic log; the operator's line names just
        // the file.
        qCWarning(categoriaImpressao).noquote() << UmaLinha(
            QStringLiteral("Não foi possível gravar a impressão da confirmação da senha %1 em %2: %3")
                .arg(dados.senha, m_cfg.imprimir_arquivo_nome, gravacao.motivo()));
        m_mensagens.ExibirMensagem(QStringLiteral(": Não foi possível gravar a impressão da confirmação em ")
            + m_cfg.imprimir_arquivo_nome + QLatin1Char('.'));
        return false;
    }

    QByteArray trabalho;
    for (const QByteArray &linha : linhas)
        trabalho += linha + "\r\n";
    const QString titulo = QStringLiteral("Impressao da confirmação ") + dados.confirmacao
        + QStringLiteral(" da senha ") + dados.senha;
    // The printer list is read anew for each receipt, so queues added or removed while the program
    // runs are taken into account.
    const Destino destino = DestinoRecibo(m_impressoras.nomes());
    // Must come before the printing: fila is empty in this case, and an empty queue means the
    // default printer, so the receipt would come out on a printer nobody chose.
    if (!destino.perdida.isEmpty()) {
        qCWarning(categoriaImpressao).noquote() << UmaLinha(
            QStringLiteral("A confirmação da senha %1 não foi impressa: a impressora \"%2\" não existe mais")
                .arg(dados.senha, destino.perdida));
        m_mensagens.ExibirMensagem(QStringLiteral(": A impressora ") + destino.perdida
            + QStringLiteral(" escolhida na configuração não existe mais: a confirmação ") + dados.confirmacao
            + QStringLiteral(" não foi impressa."));
        return false;
    }
    // Ties the row to its present queue at first use, before the job is sent and whether or not it
    // succeeds. Later changes in the list are then measured against this queue.
    if (destino.lembrar)
        EscolherImpressora(m_cfg.impressora, destino.fila);
    // An empty name is not kept, so a job for the default printer does not erase the queue used
    // earlier in this run.
    if (!destino.fila.isEmpty())
        m_escolhida = destino.fila;
    const QString impressora = destino.fila;
    // An empty text means the job was taken; otherwise it is the reason, shown to the operator as
    // well.
    const QString erro = m_impressao.imprimir(impressora, titulo, trabalho);
    if (erro.isEmpty())
        return true;
    // The confirmation code stays in the window: the ticket names the receipt here.
    qCWarning(categoriaImpressao).noquote()
        << UmaLinha(QStringLiteral("Não foi possível imprimir a confirmação da senha %1 na impressora %2: %3")
                        .arg(dados.senha,
                            impressora.isEmpty() ? QStringLiteral("padrão")
                                                 : QLatin1Char('"') + impressora + QLatin1Char('"'),
                            erro));
    m_mensagens.ExibirMensagem(QStringLiteral(": Não foi possível imprimir a confirmação ")
        + dados.confirmacao + QStringLiteral(": ") + erro);
    return false;
}

} // namespace quorvel
