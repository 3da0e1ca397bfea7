#pragma once

#include "link/identificacaoguiche.h"
#include "operations/contextooperacao.h"
#include "operations/transporte.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringListModel>

namespace quorvel {

// The request of one print at the server: the "imp" command (ope, gch, sen,
// nme, the service fields as given, prn) and its HTTP form (acao=imp: one atd
// per service field that is not blank, guiche, txtgch, ope, sen, prn, nme;
// "mul" does not travel over HTTP). `id.gch` as stored, not marked.
PedidoServidor PedidoImprimirSenha(const IdentificacaoGuiche &id, const QString &camposServico,
    const QString &nome, const QString &numero, int impressora);

// The values of the atd elements of a service-fields text, in order.
QStringList CodigosDosCamposServico(const QString &camposServico);

// Printing tickets at the server (TForm8, F7 and the popup item) and
// importing a name list (TForm9) as one write of back-to-back "imp" commands.
class ImpressaoServidor : public QObject {
    Q_OBJECT
public:
    // The service fields of a print are limited to this many characters.
    static constexpr int MaximoCamposServico = 255;

    ImpressaoServidor(
        const ContextoOperacao &contexto, const QString &diretorioDados, QObject *parent = nullptr);

    // ImprimirSenhaServidor: `servicos` the service fields (or a bare service
    // code), `numero` decimal ("0" lets the server number the ticket),
    // `impressora` the index of the server printer. True when the request
    // left; whatever the outcome of the sending, one "impressao" record.
    bool ImprimirSenhaServidor(
        const QString &servicos, const QString &nome, const QString &numero, int impressora);

    // MenuItemImportarListaNomesAssociadosClick.
    void ImportarListaNomesAssociados();

    // ---- TForm8 ----------------------------------------------------------------
    // The names offered in the name box (ComboBoxNomeAssociado's list).
    QStringListModel NomesAssociados;
    QString ArquivoNomes() const;
    QString ArquivoSenhaImpressa() const;

    // On showing: the names from "nomes.ini"; returns the number from
    // "senhaimpressa.ini" (0 when there is none).
    qint64 CarregarArquivos();

    struct ResultadoJanela {
        // The request left.
        bool enviada = false;
        // What SpinEditSenhaImpressa shows next.
        qint64 numero = 0;
        // The name box is emptied (the name was used).
        bool limparNome = false;
    };
    // BitBtnImprimirSenhaServidorClick: `codigos` the codes of the selected
    // services in list order (nothing happens without one), one atd each and
    // "mul" 1 under `multiplas`; `numero` the value of SpinEditSenhaImpressa.
    // Only a print that left moves the number on and stores the name; a
    // refused or failed one keeps what the operator typed.
    ResultadoJanela ImprimirDaJanela(const QStringList &codigos, bool multiplas, const QString &nome,
        qint64 numero, int impressora, bool autoIncrementar);

    // "Limpar nomes": the list and "nomes.ini" emptied, without a question.
    void LimparNomes();

    // The number after a print: up by one (1 after the maximum) with
    // auto-increment, else 0.
    static qint64 ProximaSenha(qint64 numero, bool autoIncrementar);

private:
    IdentificacaoGuiche identificacao() const;
    // A refusal the operator sees in the message list and in a box.
    void recusar(const QString &linha) const;

    ContextoOperacao m_ctx;
    const QString &m_diretorioDados;
};

} // namespace quorvel
