#pragma once

#include <QObject>
#include <QString>

namespace quorvel {

// What the main window shows on its controls that the core decides:
// captions, enabled states, hints and the texts of the small edit fields.
// The window copies each property onto its widget when it changes, and writes
// the operator's edits back through the setters.
class EstadoPainel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString legendaConectar READ legendaConectar NOTIFY legendaConectarMudou)
    Q_PROPERTY(QString legendaMenuConectar READ legendaMenuConectar NOTIFY legendaMenuConectarMudou)
    Q_PROPERTY(QString imagemConectar READ imagemConectar NOTIFY imagemConectarMudou)
    Q_PROPERTY(bool botoesOperacao READ botoesOperacao NOTIFY botoesOperacaoMudou)
    Q_PROPERTY(bool confirmarAtendimentoHabilitado READ confirmarAtendimentoHabilitado NOTIFY
            confirmarAtendimentoHabilitadoMudou)
    Q_PROPERTY(QString editChamar READ editChamar WRITE setEditChamar NOTIFY editChamarMudou)
    Q_PROPERTY(
        QString editConfirmacao READ editConfirmacao WRITE setEditConfirmacao NOTIFY editConfirmacaoMudou)
    Q_PROPERTY(
        QString dicaNesteGuiche READ dicaNesteGuiche WRITE setDicaNesteGuiche NOTIFY dicaNesteGuicheMudou)
    Q_PROPERTY(QString dicaConfirmarAtendimento READ dicaConfirmarAtendimento WRITE
            setDicaConfirmarAtendimento NOTIFY dicaConfirmarAtendimentoMudou)
    Q_PROPERTY(int indiceConfirmarAtendimento READ indiceConfirmarAtendimento WRITE
            setIndiceConfirmarAtendimento NOTIFY indiceConfirmarAtendimentoMudou)

public:
    static inline const QString ImagemLiga = QStringLiteral("BotaoLiga.bmp");
    static inline const QString ImagemDesliga = QStringLiteral("BotaoDesliga.bmp");
    static constexpr int TamanhoEditChamar = 20;

    using QObject::QObject;

    // Caption of ConectarDesconectarBitBtn: "Conectar   " (three blanks) at
    // start and after the server closed the link, "Conectar", "Desconectar".
    QString legendaConectar() const { return m_legendaConectar; }
    // Caption of MenuItemConectarDesconectar.
    QString legendaMenuConectar() const { return m_legendaMenuConectar; }
    // File name of the picture of ConectarDesconectarBitBtn (ImagemLiga or
    // ImagemDesliga); CaminhoImagem() says where to load it from.
    QString imagemConectar() const { return m_imagemConectar; }
    // Enabled state of ChamarBitBtn, ButtonRepetir, ButtonEncaminharSenha and
    // ButtonNesteGuicheRepetir.
    bool botoesOperacao() const { return m_botoesOperacao; }
    // Enabled state of ButtonConfirmarAtendimento: follows botoesOperacao and
    // also the text of EditChamar while confirmar_desconectado is set.
    bool confirmarAtendimentoHabilitado() const { return m_confirmarHabilitado; }
    // Text of EditChamar (at most 20 characters).
    QString editChamar() const { return m_editChamar; }
    // Text of EditConfirmacao.
    QString editConfirmacao() const { return m_editConfirmacao; }
    // Hint of ComboBoxNesteGuiche.
    QString dicaNesteGuiche() const { return m_dicaNesteGuiche; }
    // Hint of ButtonConfirmarAtendimento.
    QString dicaConfirmarAtendimento() const { return m_dicaConfirmar; }
    // Selected row of ComboBoxConfirmarAtendimento (a row of AtendimentosGuiche), -1 for none.
    int indiceConfirmarAtendimento() const { return m_indiceConfirmar; }

    void setLegendas(const QString &botao, const QString &menu);
    void setImagemConectar(const QString &nome);
    // BotoesOperacao: the five operation buttons at once.
    void setBotoesOperacao(bool habilitados);
    void setConfirmarAtendimentoHabilitado(bool habilitado);
    void setEditChamar(const QString &texto);
    void setEditConfirmacao(const QString &texto);
    void setDicaNesteGuiche(const QString &dica);
    void setDicaConfirmarAtendimento(const QString &dica);
    void setIndiceConfirmarAtendimento(int indice);

    // Asks the window to select the newest line of MsgListBox.
    void selecionarMensagem() { emit mensagemSelecionada(); }

    // Where to load a button picture from: the file in `diretorioPrograma`
    // when it exists, otherwise the copy built into the program.
    static QString CaminhoImagem(const QString &diretorioPrograma, const QString &nome);

signals:
    void legendaConectarMudou(const QString &legenda);
    void legendaMenuConectarMudou(const QString &legenda);
    void imagemConectarMudou(const QString &nome);
    void botoesOperacaoMudou(bool habilitados);
    void confirmarAtendimentoHabilitadoMudou(bool habilitado);
    void editChamarMudou(const QString &texto);
    void editConfirmacaoMudou(const QString &texto);
    void dicaNesteGuicheMudou(const QString &dica);
    void dicaConfirmarAtendimentoMudou(const QString &dica);
    void indiceConfirmarAtendimentoMudou(int indice);
    void mensagemSelecionada();

private:
    QString m_legendaConectar = QStringLiteral("Conectar   ");
    QString m_legendaMenuConectar = QStringLiteral("Conectar");
    QString m_imagemConectar = ImagemLiga;
    bool m_botoesOperacao = false;
    bool m_confirmarHabilitado = false;
    QString m_editChamar;
    QString m_editConfirmacao;
    QString m_dicaNesteGuiche;
    QString m_dicaConfirmar;
    int m_indiceConfirmar = -1;
};

} // namespace quorvel
