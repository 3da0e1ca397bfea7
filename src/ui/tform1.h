#pragma once

#include "ui/formularios.h"

#include <QMainWindow>
#include <QSet>
#include <QSize>
#include <optional>

class QAction;
class QComboBox;
class QIcon;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;
class QSystemTrayIcon;
class QToolButton;

namespace quorvel {

class Cliente;

// The main window: the desk's buttons, the waiting list, the services list,
// the calls at this desk, the confirmation and the message list, all at
// absolute positions that follow the window's size; the popup menu and the
// tray icon. It shows the core's state and forwards the operator's gestures.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Cliente &cliente, QWidget *parent = nullptr);
    ~TForm1() override;

    // The other windows; set once they have all been created.
    void definirFormularios(const Formularios &formularios);

    // The laid-out size, the window's minimum and "Tamanho original da janela".
    QSize tamanhoOriginal() const { return m_tamanhoOriginal; }

    // Controls, named as the operator's documentation names them.
    QPushButton *ConectarDesconectarBitBtn = nullptr;
    QLineEdit *EditGuiche = nullptr;
    QPushButton *ButtonGuicheDecrementa = nullptr;
    QPushButton *ButtonGuicheIncrementa = nullptr;
    QPushButton *ChamarBitBtn = nullptr;
    QPushButton *ButtonRepetir = nullptr;
    QLabel *LabelSenhaEmEspera = nullptr;
    QListView *ListBoxSenha = nullptr;
    QLabel *LabelTipoAtendimento = nullptr;
    QListView *ListBoxAtendimento = nullptr;
    QToolButton *SpeedButtonSalvar = nullptr;
    QToolButton *SpeedButtonMoverAcima = nullptr;
    QToolButton *SpeedButtonMoverAbaixo = nullptr;
    QLabel *LabelNesteGuiche = nullptr;
    QComboBox *ComboBoxNesteGuiche = nullptr;
    QPushButton *ButtonNesteGuicheRepetir = nullptr;
    QPushButton *ButtonEncaminharSenha = nullptr;
    QLabel *ChamarNumeroLabel = nullptr;
    QLineEdit *EditChamar = nullptr;
    QPushButton *ButtonConfirmarAtendimento = nullptr;
    QLineEdit *EditConfirmacao = nullptr;
    QComboBox *ComboBoxConfirmarAtendimento = nullptr;
    QPushButton *ButtonAusente = nullptr;
    QListView *MsgListBox = nullptr;

    // QuorvelPopupMenu and its items.
    QMenu *QuorvelPopupMenu = nullptr;
    QAction *MenuItemTitulo = nullptr;
    QAction *MenuItemConectarDesconectar = nullptr;
    QAction *ConfiguracaoMenuItem = nullptr;
    QAction *MenuItemImprimirSenhaServidor = nullptr;
    QAction *MenuItemImportarListaNomesAssociados = nullptr;
    QAction *UltimoNumeroMenuItem = nullptr;
    QMenu *MenuItemReiniciaContador = nullptr;
    QAction *ReiniciaAtualMenuItem = nullptr;
    QAction *ReiniciaTodosMenuItem = nullptr;
    QMenu *MenuItemImpressaoSenha = nullptr;
    QAction *MenuItemBloquearImpressao = nullptr;
    QAction *MenuItemDesbloquearImpressao = nullptr;
    QMenu *MenuItemSenha = nullptr;
    QAction *MenuItemAssocNomeSenha = nullptr;
    QAction *MenuItemChamarSenha = nullptr;
    QAction *MenuItemChamarSenhaSemRetirarFila = nullptr;
    QAction *MenuItemChamarSenhaRetirarFila = nullptr;
    QAction *MenuItemChamarSenhaEspecial = nullptr;
    QAction *MenuItemAlterarAtendimento = nullptr;
    QAction *MenuItemExcluirSenha = nullptr;
    QAction *SobreMenuItem = nullptr;
    QAction *MenuItemLog = nullptr;
    QAction *MenuItemNovidades = nullptr;
    QMenu *MenuItemServidor = nullptr;
    QAction *MenuItemServidorLetreiro = nullptr;
    QAction *MenuItemVlcParar = nullptr;
    QAction *MenuItemVlcExecutar = nullptr;
    QAction *MenuItemAcessoRemoto = nullptr;
    QAction *MenuItemPing1 = nullptr;
    QAction *MenuItemServidorReiniciar = nullptr;
    QAction *MenuItemServidorDesligar = nullptr;
    QAction *MenuItemMsgComunicServidor = nullptr;
    QMenu *MenuItemJanela = nullptr;
    QAction *MenuItemRestaurarTamanhoOriginalJanela = nullptr;
    QAction *MenuItemExibirJanela2 = nullptr;
    QAction *MenuItemOcultarJanela2 = nullptr;
    QAction *SairMenuItem = nullptr;

    // Made once the first showing has shown the window.
    QSystemTrayIcon *IconeBandeja = nullptr;

    // The first showing: runs its sequence once per process and then shows
    // the window (or leaves only the tray icon with `ocultar_janela`).
    void FormShow();

    // Key released in the window or a routed control; true when it was one of
    // F8, F5, F7 or R, which run their operator action.
    bool FormKeyUp(int tecla);

    // "Quorvel Cliente 3.9.1 - <desk> - <operator>" from the desk field.
    void AtualizarTitulo();

    // Handlers.
    void SairMenuItemClick();
    void SobreMenuItemClick();
    void MenuItemNovidadesClick();
    void MenuItemOcultarJanela2Click();
    void MenuItemExibirJanelaClick();
    void MenuItemRestaurarTamanhoOriginalJanelaClick();
    void QuorvelPopupMenuPopup();
    void ListBoxSenhaClick();
    void ListBoxSenhaMouseDown(const QPoint &posicao);
    void ListBoxAtendimentoClick(const QModelIndex &indice);
    void ListBoxAtendimentoDblClick();
    void MsgListBoxClick(const QModelIndex &indice);
    void SpeedButtonMoverAcimaClick();
    void SpeedButtonMoverAbaixoClick();
    void SpeedButtonSalvarClick();
    void MenuItemLogClick();
    void ConfiguracaoMenuItemClick();
    void ButtonGuicheDecrementaClick();
    void ButtonGuicheIncrementaClick();
    void EditGuicheChange();
    void ComboBoxNesteGuicheChange(int linha);
    void MenuItemPingClick();
    void MenuItemAcessoRemotoClick();
    void MenuItemMsgComunicServidorClick();
    void MostrarImpressaoServidor();
    // FormStyle back to normal: the window is no longer kept above the others.
    void AplicarEstiloNormal();

    // Opens QuorvelPopupMenu at a point of the screen.
    void abrirPopup(const QPoint &posicaoGlobal);
    // The context-menu key or Shift+F10 in `controle`: the popup opens as a
    // right click there would, at the current row of a list (the waiting
    // list's current row becomes the selected ticket), with the keyboard in it.
    void abrirPopupPeloTeclado(QWidget *controle);
    // Tickets waiting too long while the window is out of sight.
    void MostrarAvisoBandeja(const QString &titulo, const QString &texto);
    // The program's icon on the window and the application, the connect
    // button's image and the tray icon: right after the first showing (once).
    void MostrarIcones();

    // Whether the desktop shows a system tray, where the icon brings a
    // hidden window back. Asked of the desktop each time unless set here.
    bool bandejaDisponivel() const;
    void definirBandejaDisponivel(bool disponivel) { m_bandejaDisponivel = disponivel; }

signals:
    // The close sequence has run; the process may end.
    void janelaFechada();
    // The tray notice, on a desktop without a tray: it goes another way.
    void avisoSemBandeja(const QString &titulo, const QString &texto);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void moveEvent(QMoveEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void AplicarGeometriaCarregada();
    void AplicarConfiguracaoNaJanela();
    void AplicarOcultarJanela();
    void AplicarExibicaoInicial(bool oculta);
    // Hides the window, which the tray icon brings back; without a tray the
    // window is only minimised, so it can always be found again.
    void OcultarJanela();
    void ligarPainel();
    void criarControles();
    void criarPopup();
    void criarBandeja(const QIcon &icone);
    void AplicarImagemConectar(const QString &nome);
    void rotearTeclas();
    void ordenarTabulacao();
    void nomearParaLeitores();
    void informarVisibilidade();
    QWidget *controleDe(QObject *objeto) const;
    void AplicarLayout();
    void FormClose();
    void guardarGeometria();
    void primeiraExibicao(bool dentroDeShowEvent);

    Cliente &m_cliente;
    Formularios m_formularios;
    QWidget *m_fundo = nullptr;
    QSize m_tamanhoOriginal;
    QSet<QObject *> m_controlesRoteados;
    QSet<QObject *> m_controlesComPopup;
    bool m_primeiraExibicaoPendente = true;
    bool m_dentroDeShowEvent = false;
    std::optional<bool> m_bandejaDisponivel;
    bool m_iconesMostrados = false;
    bool m_fechada = false;
};

} // namespace quorvel
