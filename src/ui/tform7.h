#pragma once

#include "ports/dialogos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorvel {

// Forwarding dialog, also used to associate a name with a waiting ticket
// (ModoEncaminhamento false); its caption is set each time it is shown.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    // True for forwarding, false for name association; set before showing.
    bool ModoEncaminhamento = true;
    // The service shown, selected, in association mode.
    QString AtendimentoAssociacao;
    // encaminhar_multiplas-filas: the check box's state on showing.
    bool MultiplasFilas = false;
    // Forwarding mode: the services offered and the servers with the row
    // preselected when it is one of them.
    QStringList Atendimentos;
    QStringList Servidores;
    int IndiceServidor = 0;

    // Association mode: LabeledEditNome starts as `nome`, the list holds only
    // `atendimento`; OK and the name as typed.
    RespostaNomeAssociado associar(const QString &nome, const QString &atendimento);
    // Forwarding mode: OK or not, and the name, server, check box and the
    // services selected as the operator left them.
    EscolhaEncaminhamento encaminhar(const PedidoEncaminhamento &pedido);

    QLabel *LabelNome = nullptr;
    QLineEdit *LabeledEditNome = nullptr;
    QLabel *LabelAtendimento1 = nullptr;
    QComboBox *ComboBoxServidor = nullptr;
    QLabel *LabelAtendimento = nullptr;
    QListWidget *ListBoxAtendimento = nullptr;
    QCheckBox *CheckBoxEncaminharMultiplasFilas = nullptr;
    QLineEdit *EditAtendimentosSelecionados = nullptr;
    QPushButton *ButtonAtendimentosLimpar = nullptr;
    QLabel *LabelPosicao = nullptr;
    QComboBox *ComboBoxPosicao = nullptr;
    QLabel *LabelHorario = nullptr;
    QLineEdit *MaskEditHorario = nullptr;
    QPushButton *BitBtnOk = nullptr;
    QPushButton *BitBtnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void FormShow();
    void ComboBoxPosicaoChange();
    void ListBoxAtendimentoClick();
    void EditAtendimentosSelecionadosChange();
    void CheckBoxEncaminharMultiplasFilasChange();
    void ButtonAtendimentosLimparClick();
    // Multiple selection and "Limpar" follow the check box when it is enabled.
    void AplicarMultiplasFilas();
};

} // namespace quorvel
