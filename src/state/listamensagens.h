#pragma once

#include <QStringListModel>

namespace quorvel {

class Relogio;

// The message list of the main window: newest line first, at most 51 lines,
// each prefixed with the time "hh:nn:ss".
class ListaMensagens : public QStringListModel {
    Q_OBJECT
public:
    static constexpr int MaximoLinhas = 51;

    ListaMensagens(const Relogio &relogio, QObject *parent = nullptr);

    // `texto` normally starts with ": " so the line reads "09:05:33: Conexão OK.".
    void ExibirMensagem(const QString &texto);
    // The button-box echo: keeps 50 lines and trims the text.
    void ExibirMensagemBotao(const QString &texto);
    // A link error: its lines go to MsgMemo, and are shown joined by blanks
    // as one line.
    void ExibirErroLigacao(const QString &mensagem);
    // A line inserted as is (the start-up hint).
    void inserirNoTopo(const QString &linha);
    // Every line removed (the first showing starts from an empty list).
    void Limpar();

    // The whole text of a line, as it was put in.
    QString linha(int indice) const;
    // The view reads a line as TextoParaExibir gives it: a message may carry
    // a whole text of the server.
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;

    // The hidden diagnostic memo MsgMemo: the lines of the last link error.
    QStringList MsgMemo;

signals:
    void mensagemExibida(const QString &linha);

private:
    QString hora() const;
    const Relogio &m_relogio;
};

} // namespace quorvel
