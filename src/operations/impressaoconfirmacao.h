#pragma once

#include "records/reciboconfirmacao.h"

#include <QString>
#include <QStringList>

namespace quorvel {

class Impressoras;
class ImpressaoBruta;
class ListaMensagens;
struct TConfiguracao;

// ImprimirConfirmacao: the receipt of a confirmation from the current
// template, to the print file or as one raw job to a local printer.
class ImpressaoConfirmacao {
public:
    // `modelo` is ModeloImpressao, read at each print (never changed here).
    // `arquivoEscolha` keeps the queue the row `impressora` was when chosen
    // (ImpressoraEscolhida); without it the row alone decides.
    ImpressaoConfirmacao(const TConfiguracao &configuracao, const QStringList &modelo,
        ListaMensagens &mensagens, const Impressoras &impressoras, ImpressaoBruta &impressao,
        const QString &arquivoEscolha = QString());

    // True when the print file was written or the printer took the job. An
    // empty template, a chosen printer that is gone, or a failure, is one
    // line in the message list.
    bool ImprimirConfirmacao(const DadosRecibo &dados);

    // Where a job goes with the printer list `nomes`.
    struct Destino {
        // The queue; empty for the system's default.
        QString fila;
        // The queue the chosen row was, when it is no longer in the list:
        // nothing is printed.
        QString perdida;
        // The queue is the one chosen with `impressora` (its row, or the
        // queue remembered with it), not one chosen before in this run.
        bool escolhida = false;
        // No queue is remembered for the row yet: it is taken as it is now.
        bool lembrar = false;
    };
    // Row `impressora` of the list while it is the queue it was when chosen;
    // the queue it was when that has moved to another row; none when that
    // queue is gone. Without a row in the list, the queue chosen before in
    // this run (the system's default until one was).
    Destino DestinoRecibo(const QStringList &nomes) const;
    // The configuration dialog chose row `linha`, queue `fila` (-1: the
    // default printer): remembered with the row.
    void EscolherImpressora(int linha, const QString &fila);

private:
    const TConfiguracao &m_cfg;
    const QStringList &m_modelo;
    ListaMensagens &m_mensagens;
    const Impressoras &m_impressoras;
    ImpressaoBruta &m_impressao;
    QString m_arquivoEscolha;
    QString m_escolhida;
};

} // namespace quorvel
