#pragma once

#include "app/edicaoconfiguracao.h"

#include <QObject>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace quorvel {

class Cliente;

// The configuration dialog's two tabs of the button box: "Receptor USB"
// (switch, detection, timings) and "Ações do receptor USB" (the grid of
// button actions and its editors). They work on copies of the detected codes
// and of the actions; OK hands them back with the other values.
class AbasReceptorUsb : public QObject {
    Q_OBJECT
public:
    AbasReceptorUsb(Cliente &cliente, QTabWidget *paginas, QWidget *abaReceptor, QWidget *abaAcoes,
        QObject *parent = nullptr);

    // Refills both tabs from the settings (each showing of the dialog).
    void FormShow();
    // The button-box keys and lists the tabs hold now.
    void Edicao(EdicaoConfiguracao &edicao) const;

    void TabSheet5Show();
    void CheckBoxReceptorUsbComFioChange();
    void ButtonDetectarBotoesClick();
    void StringGridReceptorUsbAcaoClick();
    void ComboBoxBotaoAcaoChange();
    void ButtonAcaoBotaoAdicionarClick();
    void ButtonAcaoBotaoAlterarClick();
    void ButtonAcaoBotaoExcluirClick();

    // Receptor USB.
    QCheckBox *CheckBoxReceptorUsbComFio = nullptr;
    QLineEdit *EditReceptorMensagem = nullptr;
    QListWidget *ListBoxReceptorComFio = nullptr;
    QAction *MenuItemReceptorUsbComFioBotoesExtras = nullptr;
    QPushButton *ButtonDetectarBotoes = nullptr;
    QSpinBox *SpinEditReceptorUsbTemporizacao = nullptr;
    QSpinBox *SpinEditReceptorUsbIntervaloAposPressionar = nullptr;
    QCheckBox *CheckBoxReceptorUsbCapturarComandos = nullptr;
    QCheckBox *CheckBoxReceptorUsbSemFio = nullptr;
    QComboBox *ComboBoxReceptorUsbSemFioPorta = nullptr;
    QListWidget *ListBoxReceptorSemFio = nullptr;
    // Ações do receptor USB.
    QTableWidget *StringGridReceptorUsbAcao = nullptr;
    QComboBox *ComboBoxBotaoDescricao = nullptr;
    QComboBox *ComboBoxBotaoAtendimento = nullptr;
    QComboBox *ComboBoxBotaoAcao = nullptr;
    QComboBox *ComboBoxBotaoGuiche = nullptr;
    QComboBox *ComboBoxImpressoraServidor = nullptr;
    QPushButton *ButtonAcaoBotaoAdicionar = nullptr;
    QPushButton *ButtonAcaoBotaoAlterar = nullptr;
    QPushButton *ButtonAcaoBotaoExcluir = nullptr;

private:
    void criarReceptor(QWidget *aba);
    void criarAcoes(QWidget *aba);
    void mostrarEstado(bool algumAberto, const QString &texto);
    void preencherDetectados();
    void preencherGrade();
    void escreverLinha(int linha, const QString &acao);
    void limparEditores();
    // The entry the editors describe, or an empty text (and maybe a message)
    // when they do not describe one.
    QString acaoDosEditores(const QString &codigoAntigo) const;
    void selecionarBotao(const QString &codigo);

    Cliente &m_cliente;
    QTabWidget *m_paginas;
    QWidget *m_abaReceptor;
    // The dialog's copies.
    QStringList m_detectados;
    QStringList m_acoes;
    // The service codes behind ComboBoxBotaoAtendimento's rows.
    QStringList m_codigosAtendimento;
};

} // namespace quorvel
