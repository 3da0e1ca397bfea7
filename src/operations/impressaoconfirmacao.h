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
    ImpressaoConfirmacao(const TConfiguracao &configuracao, const QStringList &modelo,
        ListaMensagens &mensagens, const Impressoras &impressoras, ImpressaoBruta &impressao);

    // True when the print file was written or the printer took the job. An
    // empty template, or a failure, is one line in the message list.
    bool ImprimirConfirmacao(const DadosRecibo &dados);

    // The queue a job goes to: row `impressora` of the printer list, else the
    // queue chosen before in this run (the system's default until one was).
    QString ImpressoraEscolhida();

private:
    const TConfiguracao &m_cfg;
    const QStringList &m_modelo;
    ListaMensagens &m_mensagens;
    const Impressoras &m_impressoras;
    ImpressaoBruta &m_impressao;
    QString m_escolhida;
};

} // namespace quorvel
