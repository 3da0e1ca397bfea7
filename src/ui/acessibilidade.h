#pragma once

class QAbstractButton;
class QLabel;
class QString;
class QWidget;

namespace quorvel {

// What a screen reader reads for a control: its caption when it has one,
// otherwise the words of the label beside it. Object names are for the code
// and the tests, never for the operator.

// The words of a label as a name: without the mnemonic marks and without the
// colon that ends it ("&Neste guichê:" gives "Neste guichê").
QString TextoDoRotulo(const QString &texto);

// `rotulo` names `controle`: it becomes the label's buddy (the relation a
// screen reader follows) and the control's accessible name is the label's
// words, for the controls Qt does not name from their buddy (lists, tables,
// combo boxes while they are empty).
void NomearPeloRotulo(QLabel *rotulo, QWidget *controle);

// A button that shows only an image: named for what it does, and the same
// words as its tooltip.
void NomearBotaoImagem(QAbstractButton *botao, const QString &acao);

} // namespace quorvel
