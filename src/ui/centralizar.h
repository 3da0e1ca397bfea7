#pragma once

class QWidget;

namespace quorvel {

// Places a window in the middle of the screen: half the screen size minus
// half the window size, halves rounded toward zero.
void CentralizarNaTela(QWidget &janela);

} // namespace quorvel
