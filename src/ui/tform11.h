#pragma once

#include "ports/dialogos.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quorvel {

class Cliente;

// "Aguardando classificação do atendido": up while a confirmation waits for
// the served person's rating on the button box. A classification, "Confirmar
// sem classificar" (0), "Cancelar" (-1) or the close box (-1) closes it.
class TForm11 : public QDialog {
    Q_OBJECT
public:
    // Closes when the client's EsperaClassificacao ends; plays the sounds of
    // the "Emitir" buttons with the client's player.
    explicit TForm11(Cliente &cliente, QWidget *parent = nullptr);

    // Shows `avisos` and waits, modally; the sound settings as left.
    AvisosClassificacao aguardar(const AvisosClassificacao &avisos);

    void ButtonConfirmarSemClassificarClick();
    void ButtonConfirmacaoCancelarClick();
    void ButtonEmitirClassificarSomAvisoInicioClick();
    void ButtonEmitirClassificarSomAvisoFimClick();

    QCheckBox *CheckBoxClassificarAvisoInicio = nullptr;
    QLineEdit *EditClassificarSomAvisoInicio = nullptr;
    QPushButton *ButtonEmitirClassificarSomAvisoInicio = nullptr;
    QPushButton *ButtonArquivoSomClassificarSomAvisoInicio = nullptr;
    QCheckBox *CheckBoxClassificarAvisoFim = nullptr;
    QLineEdit *EditClassificarSomAvisoFim = nullptr;
    QPushButton *ButtonEmitirClassificarSomAvisoFim = nullptr;
    QPushButton *ButtonArquivoSomClassificarSomAvisoFim = nullptr;
    QPushButton *ButtonConfirmarSemClassificar = nullptr;
    QPushButton *ButtonConfirmacaoCancelar = nullptr;

private:
    Cliente &m_cliente;
};

} // namespace quorvel
