#pragma once

#include "operations/chamador.h"
#include "operations/contextooperacao.h"
#include "ports/dialogos.h"
#include "records/reciboconfirmacao.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace quorvel {

class EsperaClassificacao;
class ImpressaoConfirmacao;
class Processos;

// Confirmation of an attendance: the classification wait, the confirmation
// code, the "con" command (or acao=con), the desk call marked confirmed, the
// log records and the receipt; a confirmed call only reprints its receipt.
class ConfirmacaoAtendimento : public QObject {
    Q_OBJECT
public:
    ConfirmacaoAtendimento(const ContextoOperacao &contexto, const ListasGuiche &guiche, Chamador &chamador,
        EsperaClassificacao &espera, ImpressaoConfirmacao &impressao, Processos &processos,
        QObject *parent = nullptr);

    // ButtonConfirmarAtendimento: the desk call selected in ComboBoxNesteGuiche,
    // or with confirmar_desconectado the number typed in EditChamar (offline:
    // code, receipt and log, nothing sent).
    void ConfirmarAtendimento();
    // Confirms exactly the desk call whose tagged text is `chamada`. Whatever
    // arrives meanwhile, the entry replaced at the end is the one equal to that
    // text (none when it is gone).
    void ConfirmarChamada(const QString &chamada);

    // Where the classification sounds are found when the working directory has none.
    void DefinirPastaSons(const QString &pasta) { m_pastaSons = pasta; }

    // What a confirmed call's text gets: con, dtcon, the element that keeps
    // its classification and, when the code was computed with a service
    // other than the call's own, that service (atdcon) for a reprint.
    static QString SufixoConfirmada(const QString &codigo, const QDateTime &dataHora, int classificacao,
        const std::optional<QString> &outroAtendimento = std::nullopt);

signals:
    // The operator closed TForm11 with a classification: its sound settings
    // are to be kept (and the settings file written).
    void avisosClassificacaoEscolhidos(const AvisosClassificacao &avisos);

private:
    void confirmar(const QString &chamada, int linha, bool desconectado);
    // Asks TForm11 for a classification when the settings want one; false
    // when it was cancelled.
    bool classificar();
    // Prints when printing is on (asking first when the settings say so).
    void imprimir(const DadosRecibo &dados);
    // The row holding exactly `chamada`, nearest to `linha`; -1 when none.
    int localizar(const QString &chamada, int linha) const;

    ContextoOperacao m_ctx;
    ListasGuiche m_guiche;
    Chamador &m_chamador;
    EsperaClassificacao &m_espera;
    ImpressaoConfirmacao &m_impressao;
    Processos &m_processos;
    QString m_pastaSons;
    bool m_emAndamento = false;
};

} // namespace quorvel
