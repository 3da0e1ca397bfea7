#pragma once

#include "ports/linhanomeassociado.h"

#include <QString>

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
    // False when nobody can be asked: every question is declined unasked.
    virtual bool disponivel() const { return true; }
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
    bool disponivel() const override { return false; }
};

} // namespace quorvel
