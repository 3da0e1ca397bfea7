#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace quorvel {

class GravacoesPendentes;

// ChamadasNesteGuiche: the calls announced for this desk, newest first; row 0
// is the current call. Each row holds the call's tagged text
// ("<sen>…</sen><atd>…</atd><cod_atd>…</cod_atd><id>…</id><nme>…</nme>", plus
// "<con>"/"<dtcon>" once confirmed) and its caption. The display role is the
// caption, so ComboBoxNesteGuiche shows this model directly; PapelEntrada
// gives the tagged text. `indiceAtual` is the combo box's selected row.
class ListaChamadasGuiche : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int indiceAtual READ indiceAtual WRITE setIndiceAtual NOTIFY indiceAtualMudou)
public:
    enum Papel { PapelEntrada = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &pai = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_entradas.size()); }
    QString entrada(int linha) const { return m_entradas.value(linha); }
    QString legenda(int linha) const { return m_legendas.value(linha); }
    const QStringList &entradas() const { return m_entradas; }
    const QStringList &legendas() const { return m_legendas; }

    void inserirNoTopo(const QString &entrada, const QString &legenda);
    // Replaces the tagged text of a row (the confirmation adds its code).
    void substituirEntrada(int linha, const QString &entrada);
    // Removes a row and its caption together.
    void remover(int linha);
    void limpar();

    int indiceAtual() const { return m_indiceAtual; }
    void setIndiceAtual(int linha);

    // The tagged text of one call.
    static QString MontarEntrada(const QString &sen, const QString &atd, const QString &cod_atd,
        const QString &id, const QString &nme);
    // A call counts as confirmed once its text holds "<con>" or "</con>".
    static bool Confirmada(const QString &entrada);

    // QuorvelCli.sto: one line "<sng>entry</sng><cng>caption</cng>" per row,
    // newest first, written whole and atomically: on a write error (a full
    // disk) the file keeps what it held. Returns false then.
    bool Salvar(const QString &arquivo) const;
    // Salvar, unless the rows are those this object last wrote to the same
    // file and the file is still there: the file would not change. A save
    // that fails is handed to the pending writes (UsarPendencias), which do
    // it again until it is on disk.
    bool SalvarSeMudou(const QString &arquivo);
    // Replaces the rows by the file's lines and selects row 0 when there is
    // one. A missing or unreadable file leaves the list empty.
    void Carregar(const QString &arquivo);
    // The rows changed since they were last read from or written to the file.
    bool AlteracoesNaoGravadas() const { return m_versao != m_versaoGravada; }

    void UsarPendencias(GravacoesPendentes *pendencias) { m_pendencias = pendencias; }

signals:
    void indiceAtualMudou(int linha);

private:
    void mudou() { ++m_versao; }

    QStringList m_entradas;
    QStringList m_legendas;
    int m_indiceAtual = -1;
    quint64 m_versao = 0; // counts the changes of the rows
    quint64 m_versaoGravada = 0;
    QString m_arquivoGravado; // where m_versaoGravada was written; empty: not yet
    GravacoesPendentes *m_pendencias = nullptr;
};

} // namespace quorvel
