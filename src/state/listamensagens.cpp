/*
 * Keeps time-stamped messages in the base string list, newest at row 0. The two message methods
 * first make room at the end and then insert through inserirNoTopo, while data gives the view a
 * display form of the stored text.
 */
#include "state/listamensagens.h"

#include "link/textoexibicao.h"
#include "ports/relogio.h"

#include <QRegularExpression>

namespace quorvel {

ListaMensagens::ListaMensagens(const Relogio &relogio, QObject *parent)
    : QStringListModel(parent)
    , m_relogio(relogio)
{
}

QString ListaMensagens::hora() const
{
    return m_relogio.agora().toString(QStringLiteral("hh:mm:ss"));
}

void ListaMensagens::ExibirMensagem(const QString &texto)
{
    // With 51 rows the last one, row 50, goes first, so the insertion brings the list back to 51.
    if (rowCount() > MaximoLinhas - 1)
        removeRows(MaximoLinhas - 1, 1);
    inserirNoTopo(hora() + texto);
}

void ListaMensagens::ExibirErroLigacao(const QString &mensagem)
{
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    MsgMemo = mensagem.split(quebra);
    QString linha;
    // Each piece brings its own blank, so "a\nb" is shown as ":  a b".
    for (const QString &l : std::as_const(MsgMemo))
        linha += QLatin1Char(' ') + l;
    ExibirMensagem(QLatin1String(": ") + linha);
}

void ListaMensagens::ExibirMensagemBotao(const QString &texto)
{
    if (rowCount() >= MaximoLinhas - 1)
        removeRows(rowCount() - 1, 1);
    inserirNoTopo(hora() + QStringLiteral(": ") + texto.trimmed());
}

void ListaMensagens::inserirNoTopo(const QString &linha)
{
    insertRows(0, 1);
    setData(index(0), linha);
    // Sent last, so a slot finds the text already in row 0.
    emit mensagemExibida(linha);
}

QString ListaMensagens::linha(int indice) const
{
    return QStringListModel::data(index(indice), Qt::EditRole).toString();
}

QVariant ListaMensagens::data(const QModelIndex &indice, int papel) const
{
    if (papel == Qt::DisplayRole || papel == Qt::ToolTipRole)
        return TextoParaExibir(QStringListModel::data(indice, Qt::EditRole).toString());
    return QStringListModel::data(indice, papel);
}

void ListaMensagens::Limpar()
{
    removeRows(0, rowCount());
}

} // namespace quorvel
