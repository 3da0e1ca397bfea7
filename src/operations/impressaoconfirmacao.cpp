#include "operations/impressaoconfirmacao.h"

#include "ports/impressaobruta.h"
#include "ports/impressoras.h"
#include "records/gravacaoarquivo.h"
#include "state/configuracao.h"
#include "state/listamensagens.h"

namespace quorvel {

ImpressaoConfirmacao::ImpressaoConfirmacao(const TConfiguracao &configuracao, const QStringList &modelo,
    ListaMensagens &mensagens, const Impressoras &impressoras, ImpressaoBruta &impressao)
    : m_cfg(configuracao)
    , m_modelo(modelo)
    , m_mensagens(mensagens)
    , m_impressoras(impressoras)
    , m_impressao(impressao)
{
}

QString ImpressaoConfirmacao::ImpressoraEscolhida()
{
    const QStringList nomes = m_impressoras.nomes();
    if (m_cfg.impressora >= 0 && m_cfg.impressora < nomes.size())
        m_escolhida = nomes.at(m_cfg.impressora);
    return m_escolhida;
}

bool ImpressaoConfirmacao::ImprimirConfirmacao(const DadosRecibo &dados)
{
    if (m_modelo.isEmpty()) {
        m_mensagens.ExibirMensagem(
            QStringLiteral(": É necessário criar um modelo de impressão para imprimir a confirmação."));
        return false;
    }
    const QList<QByteArray> linhas
        = ReciboConfirmacao::Montar(m_modelo, dados, m_cfg.imprimir_substituir_acentos);

    if (m_cfg.imprimir_arquivo_ativar) {
        QByteArray conteudo;
        for (const QByteArray &linha : linhas)
            conteudo += linha + '\n';
        // A file is written whole or not at all (a full disk leaves the last
        // receipt as it was); a printer's device node or a spooler's pipe is
        // written into, never replaced.
        if (GravacaoArquivo::Gravar(m_cfg.imprimir_arquivo_nome, conteudo).ok())
            return true;
        m_mensagens.ExibirMensagem(QStringLiteral(": Não foi possível gravar a impressão da confirmação em ")
            + m_cfg.imprimir_arquivo_nome + QLatin1Char('.'));
        return false;
    }

    QByteArray trabalho;
    for (const QByteArray &linha : linhas)
        trabalho += linha + "\r\n";
    const QString titulo = QStringLiteral("Impressao da confirmação ") + dados.confirmacao
        + QStringLiteral(" da senha ") + dados.senha;
    const QString erro = m_impressao.imprimir(ImpressoraEscolhida(), titulo, trabalho);
    if (erro.isEmpty())
        return true;
    m_mensagens.ExibirMensagem(QStringLiteral(": Não foi possível imprimir a confirmação ")
        + dados.confirmacao + QStringLiteral(": ") + erro);
    return false;
}

} // namespace quorvel
