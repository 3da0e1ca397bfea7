#pragma once

#include "records/atendimentodia.h"
#include "records/modelolog.h"
#include "records/tabelalog.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace quorvel {

class Cliente;

// "Log": the activity-log viewer. Each showing loads QuorvelCli.log into the
// grid, newest record first; the operator inspects a record, clears the log
// or exports it as delimited text. Open it through
// Cliente::AbrirVisualizadorLog, which passes the password gate and saves the
// pending records first.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(Cliente &cliente, QWidget *parent = nullptr);

    const ModeloLog &modelo() const { return m_modelo; }

    void StringGridLogClick();
    void MenuItemLimparTudoClick();
    void ButtonExportarClick();
    // The "Gráficos" tab: the chosen day's buckets drawn again; its picture
    // saved as PNG.
    void AtualizarGraficos();
    void ButtonSalvarImagemClick();
    const AtendimentoDia &atendimentoDia() const { return m_atendimentoDia; }

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    void FormShow();
    void FormClose();
    void ajustarColunas();
    void exibirCampos(int linha);
    QWidget *criarAbaGraficos();

    Cliente &m_cliente;
    ModeloLog m_modelo;
    // The records as loaded, for the export; kept when the grid is cleared.
    TabelaLog m_exportacao;

    QTableView *m_grade;
    QLineEdit *m_arquivoLog;
    QLineEdit *m_campos[TabelaLog::NumeroColunas];
    QLineEdit *m_delimitadorCampo;
    QLineEdit *m_delimitadorTexto;
    QCheckBox *m_primeiraLinhaCabecalho;
    QMenu *m_popupLimpar;

    AtendimentoDia m_atendimentoDia;
    QTabWidget *m_abas;
    QDateEdit *m_dia;
    QWidget *m_graficos;
    // Chart views of the charts module (GraficosLog), or notes that it is missing.
    QWidget *m_chamadas;
    QWidget *m_ocorrencias;
};

} // namespace quorvel
