#pragma once

#include "ports/dialogos.h"

#include <QQueue>
#include <QStringList>

#include <functional>

namespace quorvel {

// Answers the core's questions from queues and records what was asked.
class DialogosRoteirizados : public Dialogos {
public:
    QQueue<bool> respostasSimNao; // empty queue answers No
    QQueue<RespostaSenha> senhas; // empty queue answers Escape
    QStringList perguntas; // "titulo|texto" per question
    QStringList avisos;
    QQueue<QString> arquivos; // empty queue answers Cancel
    QStringList arquivosPedidos; // "titulo|extensao|filtro" per save dialog
    int senhasPedidas = 0;
    QQueue<RespostaTexto> textos; // empty queue answers Cancel
    QStringList textosPedidos; // "titulo|rotulo" per input box
    QQueue<RespostaListaNomes> listasNomes; // empty queue answers Cancel
    int listasNomesPedidas = 0;
    // TForm10, TForm12 and TForm7 (association): scripted answers (empty
    // queue: No / Cancel) and what each was shown.
    QQueue<EscolhaChamadaEspecial> escolhasEspeciais;
    QStringList chamadasEspeciais; // "senha|code,code,..."
    QQueue<EscolhaAtendimento> escolhasAtendimento;
    QStringList alteracoesAtendimento; // "senha|nome|indiceAtual|name,name,..."
    QQueue<RespostaNomeAssociado> nomesAssociados;
    QStringList associacoes; // "nome|atendimento"
    QQueue<EscolhaEncaminhamento> encaminhamentos; // empty queue answers Cancel
    QList<PedidoEncaminhamento> encaminhamentosPedidos; // what TForm7 was shown with
    // TForm11: the sound settings it was shown with, and what it returns
    // (empty queue: what it was shown). A classification during the wait is
    // scripted in duranteDialogo (EsperaClassificacao::Classificar).
    QList<AvisosClassificacao> classificacoesPedidas;
    QQueue<AvisosClassificacao> avisosClassificacao;
    // Runs while a dialog is open, before it answers (a server event arriving meanwhile).
    std::function<void()> duranteDialogo;
    // Runs while an OK box is up, with its text, before it is closed.
    std::function<void(const QString &)> duranteAviso;
    // A modal window is up (the button box holds its presses meanwhile); a
    // scripted dialog counts as one while duranteDialogo runs.
    bool modal = false;
    bool modalAberto() const override { return modal || m_aberto; }

    bool perguntar(const QString &titulo, const QString &texto) override
    {
        perguntas << titulo + QLatin1Char('|') + texto;
        aberto();
        return respostasSimNao.isEmpty() ? false : respostasSimNao.dequeue();
    }
    void avisar(const QString &texto) override
    {
        avisos << texto;
        if (!duranteAviso)
            return;
        m_aberto = true;
        duranteAviso(texto);
        m_aberto = false;
    }
    RespostaSenha pedirSenha() override
    {
        ++senhasPedidas;
        return senhas.isEmpty() ? RespostaSenha {} : senhas.dequeue();
    }
    QString pedirArquivoParaSalvar(
        const QString &titulo, const QString &extensao, const QString &filtro) override
    {
        arquivosPedidos << titulo + QLatin1Char('|') + extensao + QLatin1Char('|') + filtro;
        return arquivos.isEmpty() ? QString() : arquivos.dequeue();
    }
    RespostaTexto pedirTexto(const QString &titulo, const QString &rotulo) override
    {
        textosPedidos << titulo + QLatin1Char('|') + rotulo;
        return textos.isEmpty() ? RespostaTexto {} : textos.dequeue();
    }
    RespostaListaNomes pedirListaNomes() override
    {
        ++listasNomesPedidas;
        return listasNomes.isEmpty() ? RespostaListaNomes {} : listasNomes.dequeue();
    }
    EscolhaChamadaEspecial escolherChamadaEspecial(const QString &senha, const QStringList &codigos) override
    {
        chamadasEspeciais << senha + QLatin1Char('|') + codigos.join(QLatin1Char(','));
        aberto();
        return escolhasEspeciais.isEmpty() ? EscolhaChamadaEspecial {} : escolhasEspeciais.dequeue();
    }
    EscolhaAtendimento escolherAtendimento(
        const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual) override
    {
        alteracoesAtendimento << senha + QLatin1Char('|') + nome + QLatin1Char('|')
                + QString::number(indiceAtual) + QLatin1Char('|') + atendimentos.join(QLatin1Char(','));
        aberto();
        return escolhasAtendimento.isEmpty() ? EscolhaAtendimento {} : escolhasAtendimento.dequeue();
    }
    RespostaNomeAssociado pedirNomeAssociado(const QString &nome, const QString &atendimento) override
    {
        associacoes << nome + QLatin1Char('|') + atendimento;
        aberto();
        return nomesAssociados.isEmpty() ? RespostaNomeAssociado {} : nomesAssociados.dequeue();
    }
    EscolhaEncaminhamento escolherEncaminhamento(const PedidoEncaminhamento &pedido) override
    {
        encaminhamentosPedidos << pedido;
        aberto();
        return encaminhamentos.isEmpty() ? EscolhaEncaminhamento {} : encaminhamentos.dequeue();
    }

    AvisosClassificacao aguardarClassificacao(const AvisosClassificacao &avisos) override
    {
        classificacoesPedidas << avisos;
        aberto();
        return avisosClassificacao.isEmpty() ? avisos : avisosClassificacao.dequeue();
    }

private:
    void aberto()
    {
        if (!duranteDialogo)
            return;
        m_aberto = true;
        duranteDialogo();
        m_aberto = false;
    }
    bool m_aberto = false;
};

} // namespace quorvel
