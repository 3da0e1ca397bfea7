#pragma once

#include "app/edicaoconfiguracao.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace quorvel {

class AbasReceptorUsb;
class Cliente;
class Impressoras;

// The configuration dialog "Quorvel Cliente - Configuração": every control
// shows its key each time the dialog is shown, and OK hands the values back
// as an EdicaoConfiguracao (the core applies it). Values that would break a
// frame keep the dialog open with a message.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(Cliente &cliente, const Impressoras &impressoras, QWidget *parent = nullptr);

    // Shows the dialog modally; the values when closed with OK.
    std::optional<EdicaoConfiguracao> Executar();
    // The values the controls hold now.
    EdicaoConfiguracao Edicao() const;

    // Refills every control from the settings (run at each showing).
    void FormShow();
    void MenuItemExcluirSairClick();

    QTabWidget *PageControl = nullptr;
    // Geral.
    QLineEdit *HostEdit = nullptr;
    QSpinBox *PortaTcpSpinEdit = nullptr;
    QComboBox *ComboBoxGuiche = nullptr;
    QComboBox *ComboBoxComportamento = nullptr;
    QCheckBox *CheckBoxRestaurarJanela = nullptr;
    QCheckBox *CheckBoxConectarIniciar = nullptr;
    QCheckBox *CheckBoxAutoConectar = nullptr;
    QSpinBox *SpinEditTempoAutoConectar = nullptr;
    QLabel *LabelSegundos = nullptr;
    QCheckBox *CheckBoxOcultarJanela = nullptr;
    QComboBox *ComboBoxOperador = nullptr;
    QCheckBox *CheckBoxClassificarConfirmacao = nullptr;
    QCheckBox *CheckBoxNaoExibirNumGuiche = nullptr;
    QLineEdit *EditTxtGuiche = nullptr;
    QSpinBox *SpinEditTempoAlerta = nullptr;
    QCheckBox *CheckBoxEmitirAlertaSonoro = nullptr;
    QLineEdit *EditArquivoConfiguracao = nullptr;
    QLabel *LabelSenhasEmEsperaLista = nullptr;
    // Atendimentos.
    QListWidget *ListBoxAtendimento = nullptr;
    // Permissões.
    QCheckBox *CheckBoxChamarNumeroEspecifico = nullptr;
    QCheckBox *CheckBoxChamarSenhaForaOrdem = nullptr;
    QCheckBox *CheckBoxAssociarNomeSenha = nullptr;
    QCheckBox *CheckBoxExibirSenhasEmEsperaAtendimentos = nullptr;
    QCheckBox *CheckBoxPermitirExcluirSenha = nullptr;
    QCheckBox *CheckBoxPermitirReiniciarDesligarServidor = nullptr;
    QCheckBox *CheckBoxPermitirAlterarLetreiroServidor = nullptr;
    QCheckBox *CheckBoxPermitirUmaInstancia = nullptr;
    QCheckBox *CheckBoxExibirNomeAssociadoNesteGuiche = nullptr;
    QCheckBox *CheckBoxNaoExibirSenhaListaEspera = nullptr;
    QCheckBox *CheckBoxConfirmarDesconectado = nullptr;
    QCheckBox *CheckBoxPermitirDesBloquearImpressao = nullptr;
    QCheckBox *CheckBoxConfirmarSenhaEncaminhar = nullptr;
    QCheckBox *CheckBoxChamarProximoAposConfirmar = nullptr;
    // Receptor USB and Ações do receptor USB: filled by the button box.
    QWidget *TabReceptorUsb = nullptr;
    QWidget *TabAcoesReceptorUsb = nullptr;
    AbasReceptorUsb *AbasReceptor = nullptr;
    // Impressão.
    QCheckBox *CheckBoxImprimirConfirmacao = nullptr;
    QCheckBox *CheckBoxImprimirConfirmacaoSolicitar = nullptr;
    QCheckBox *CheckBoxImprimirArquivo = nullptr;
    QLineEdit *EditImprimirArquivo = nullptr;
    QComboBox *ComboBoxImpressora = nullptr;
    QCheckBox *CheckBoxSubstituirAcentos = nullptr;
    QLineEdit *EditModeloImpressao = nullptr;
    QPlainTextEdit *MemoModeloImpressao = nullptr;
    // The template tools: the variables and markers menu of the memo, and the
    // buttons beside the template's path and the print file's.
    QMenu *PopupModeloImpressao = nullptr;
    QPushButton *ButtonModeloImpressao = nullptr;
    QPushButton *ButtonModeloImpressaoInicial = nullptr;
    QPushButton *ButtonImprimirArquivo = nullptr;
    // Puts " texto " into the memo at the caret.
    void InserirNoModelo(const QString &texto);
    // "Modelo de Impressão": a file chosen to be the template.
    void ButtonModeloImpressaoClick();
    // The memo takes the lines of `caminho`, EditModeloImpressao the path;
    // false (nothing changed) when it cannot be read.
    bool CarregarModelo(const QString &caminho);
    // "Modelo Inicial": the built-in template, after a question.
    void ButtonModeloImpressaoInicialClick();
    // "...": the path of the print file (nothing is written then).
    void ButtonImprimirArquivoClick();
    // Why OK was refused; hidden otherwise.
    QLabel *LabelErro = nullptr;
    QDialogButtonBox *Botoes = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    void criarGeral(QWidget *aba);
    void criarPermissoes(QWidget *aba);
    void criarImpressao(QWidget *aba);
    void confirmar();
    void atualizarDicaOperador();

    Cliente &m_cliente;
    const Impressoras &m_impressoras;
    bool m_semImpressoras = true;
    // The row ComboBoxImpressora showed when the dialog was filled.
    int m_linhaImpressora = -1;
};

} // namespace quorvel
