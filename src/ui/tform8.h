#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;

namespace quorvel {

class Cliente;

// Printing tickets at the server; not modal, it stays beside the main window.
class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(Cliente &cliente, QWidget *parent = nullptr);

    // Its size as built (the start values centre it on the screen by it).
    static constexpr QSize TamanhoInicial { 420, 360 };

    QListWidget *ListBoxAtendimento = nullptr;
    QCheckBox *CheckBoxMultiplasFilas = nullptr;
    QCheckBox *CheckBoxAutoIncrementarSenhaImpressa = nullptr;
    QComboBox *ComboBoxNomeAssociado = nullptr;
    QSpinBox *SpinEditSenhaImpressa = nullptr;
    QComboBox *ComboBoxImpressoraServidor = nullptr;
    QPushButton *BitBtnPrimeiroReg = nullptr;
    QPushButton *BitBtnVoltaReg = nullptr;
    QPushButton *BitBtnAvancaReg = nullptr;
    QPushButton *BitBtnUltimoReg = nullptr;
    QPushButton *BitBtnImprimirSenhaServidor = nullptr;
    QPushButton *BitBtnFechar = nullptr;
    QMenu *PopupMenuNomes = nullptr;

    // The codes behind the rows of ListBoxAtendimento, while shown.
    const QStringList &CodigosAtendimento() const { return m_codigos; }

    void FormShow();
    void BitBtnImprimirSenhaServidorClick();
    void BitBtnPrimeiroRegClick();
    void BitBtnVoltaRegClick();
    void BitBtnAvancaRegClick();
    void BitBtnUltimoRegClick();
    void CheckBoxMultiplasFilasChange();
    void CheckBoxAutoIncrementarSenhaImpressaChange();
    void ComboBoxImpressoraServidorChange();
    void MenuItemLimparNomesClick();
    // F4..F10; true when the key was one of them.
    bool FormKeyUp(int tecla);

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void selecionar(int linha);
    void guardarEscolhas();

    Cliente &m_cliente;
    // Private copy of the server's service codes while the window is shown.
    QStringList m_codigos;
    bool m_preenchendo = false;
};

} // namespace quorvel
