#pragma once

class QWidget;

namespace quorvel {

// Gives every named control inside `janela` its object name (the name the
// operator's documentation uses) as accessible name, unless it has one, so
// screen readers and desktop automation find each control by that name.
void NomearParaAcessibilidade(QWidget *janela);

} // namespace quorvel
