#pragma once

#include "ports/dialogos.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace quorvel {

class EstadoServidor;

// Import of associated names: a grid of rows (name, service) the operator
// edits, loads from and saves to a text file; OK hands the rows to the import.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(const EstadoServidor &servidor, QWidget *parent = nullptr);

    // Shows the window modally: the rows after the header, and whether OK closed it.
    RespostaListaNomes pedirLista();

    // The data rows of the grid, as shown.
    ListaNomesAssociados Linhas() const;
    // Reads a name-list file into the grid. The grid is replaced only when
    // the whole file was read; otherwise a box says why and the rows stay.
    // False when the file was refused.
    bool CarregarArquivo(const QString &caminho);

    QTableWidget *StringGridListaNomesAssociados = nullptr;
    QLineEdit *LabeledEditNomeAssociado = nullptr;
    QComboBox *ComboBoxAtendimento = nullptr;
    QPushButton *ButtonAlterar = nullptr;
    QPushButton *ButtonAdicionar = nullptr;
    QPushButton *ButtonExcluir = nullptr;
    QPushButton *ButtonCarregar = nullptr;
    QPushButton *BitBtnOk = nullptr;
    QPushButton *BitBtnCancel = nullptr;
    QMenu *PopupMenuListaNomes = nullptr;

    void StringGridListaNomesAssociadosClick();
    void ButtonAlterarClick();
    void ButtonAdicionarClick();
    void ButtonExcluirClick();
    void ButtonCarregarClick();
    void MenuItemSalvarListaNomesAssociadosClick();
    void MenuItemLimparListaNomesAssociadosClick();

protected:
    void showEvent(QShowEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool FormKeyUp(int tecla);
    void definirLinhas(const ListaNomesAssociados &linhas);
    void definirLinha(int linha, const QString &nome, const QString &atendimento);
    QString nomeNaLinha(int linha) const;

    const EstadoServidor &m_servidor;
};

} // namespace quorvel
