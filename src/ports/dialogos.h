#pragma once

#include "ports/linhanomeassociado.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel {

// What the operator typed in the password dialog and how it was closed.
struct RespostaSenha {
    QString texto;
    bool confirmada = false; // Enter or the close box; false for Escape
};

// What the operator typed in an input box; `confirmada` false when cancelled.
struct RespostaTexto {
    QString texto;
    bool confirmada = false;
};

// The name list the operator confirmed with OK in TForm9.
struct RespostaListaNomes {
    ListaNomesAssociados linhas;
    bool confirmada = false;
};

// --- Dialogs that return a choice (calls, change of service, association) ---
// TForm10, "Chamar senha especial": Yes or No, and the rows of its list of
// other queues selected, in list order.
struct EscolhaChamadaEspecial {
    bool sim = false;
    QList<int> selecionados;
};
// TForm12, the change of service: Yes or not, and the row of its list of
// services selected then (-1 for none).
struct EscolhaAtendimento {
    bool sim = false;
    int indice = -1;
};
// TForm7 in association mode: OK or not, and the name as typed.
struct RespostaNomeAssociado {
    bool ok = false;
    QString nome;
};

// Every question the core asks the operator goes through here. The windows
// implement it with real dialogs; tests answer from a script.
class Dialogos {
public:
    virtual ~Dialogos() = default;
    // Yes/No question; true for Yes.
    virtual bool perguntar(const QString &titulo, const QString &texto) = 0;
    // Modal message box with one OK button.
    virtual void avisar(const QString &texto) = 0;
    // The password dialog.
    virtual RespostaSenha pedirSenha() = 0;
    // A save-file dialog that asks before overwriting. `extensao` ("csv") is
    // added to a name typed without one; `filtro` in Qt's form
    // ("Arquivo CSV (*.csv);;Todos os arquivo (*.*)"). Empty when cancelled.
    virtual QString pedirArquivoParaSalvar(
        const QString &titulo, const QString &extensao, const QString &filtro)
        = 0;
    // An input box, its field initially empty and not masked.
    virtual RespostaTexto pedirTexto(const QString &titulo, const QString &rotulo) = 0;
    // TForm9, the name list to import: the rows of its grid after the header.
    virtual RespostaListaNomes pedirListaNomes() = 0;
    // TForm10 for the ticket shown as `senha`, offering `codigos` (its other
    // queues), none selected.
    virtual EscolhaChamadaEspecial escolherChamadaEspecial(const QString &senha, const QStringList &codigos)
        = 0;
    // TForm12 for ticket `senha` with associated name `nome` (either may be
    // empty), offering `atendimentos` with row `indiceAtual` selected when it
    // is one of them.
    virtual EscolhaAtendimento escolherAtendimento(
        const QString &senha, const QString &nome, const QStringList &atendimentos, int indiceAtual)
        = 0;
    // TForm7 in association mode: the name starts as `nome`, the one service
    // shown is `atendimento`.
    virtual RespostaNomeAssociado pedirNomeAssociado(const QString &nome, const QString &atendimento) = 0;
    // False when nobody can be asked: every question is declined unasked.
    virtual bool disponivel() const { return true; }
    // True while a modal dialog or question is up before the operator.
    virtual bool dialogoAberto() const { return false; }
};

// Where no operator can be asked (a client built without windows): No to
// every question, Escape on the password, no file.
class DialogosAusentes final : public Dialogos {
public:
    bool perguntar(const QString &, const QString &) override { return false; }
    void avisar(const QString &) override { }
    RespostaSenha pedirSenha() override { return {}; }
    QString pedirArquivoParaSalvar(const QString &, const QString &, const QString &) override { return {}; }
    RespostaTexto pedirTexto(const QString &, const QString &) override { return {}; }
    RespostaListaNomes pedirListaNomes() override { return {}; }
    EscolhaChamadaEspecial escolherChamadaEspecial(const QString &, const QStringList &) override
    {
        return {};
    }
    EscolhaAtendimento escolherAtendimento(
        const QString &, const QString &, const QStringList &, int) override
    {
        return {};
    }
    RespostaNomeAssociado pedirNomeAssociado(const QString &, const QString &) override { return {}; }
    bool disponivel() const override { return false; }
};

} // namespace quorvel
