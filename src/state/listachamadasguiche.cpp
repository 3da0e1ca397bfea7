/*
 * Holds the rows as two parallel lists, entry and caption, with new rows at the top, and shows
 * them through Qt's list model interface. Inserting, removing, clearing and loading treat both
 * lists alike, so one row number fits both. SalvarSeMudou compares m_versao with the version last
 * written to skip needless writes, and Carregar marks the rows it read as already stored.
 */
#include "state/listachamadasguiche.h"

#include "link/codec.h"
#include "link/textoexibicao.h"
#include "records/gravacaoarquivo.h"
#include "records/gravacoespendentes.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringBuilder>

namespace quorvel {

int ListaChamadasGuiche::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : count();
}

QVariant ListaChamadasGuiche::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= count())
        return {};
    // Only the display role passes through TextoParaExibir; the edit role gives the caption as
    // stored.
    if (papel == Qt::DisplayRole)
        return TextoParaExibir(m_legendas.at(indice.row()));
    if (papel == Qt::EditRole)
        return m_legendas.at(indice.row());
    if (papel == PapelEntrada)
        return m_entradas.at(indice.row());
    return {};
}

QHash<int, QByteArray> ListaChamadasGuiche::roleNames() const
{
    auto nomes = QAbstractListModel::roleNames();
    nomes.insert(PapelEntrada, "entrada");
    return nomes;
}

void ListaChamadasGuiche::inserirNoTopo(const QString &entrada, const QString &legenda)
{
    beginInsertRows({}, 0, 0);
    m_entradas.prepend(entrada);
    m_legendas.prepend(legenda);
    mudou();
    endInsertRows();
    // The selection follows its row: with row 2 selected, an insert at the top pushes that row to
    // 3. This waits until the insert is announced, so listeners find the new row in place.
    if (m_indiceAtual >= 0)
        setIndiceAtual(m_indiceAtual + 1);
}

void ListaChamadasGuiche::substituirEntrada(int linha, const QString &entrada)
{
    if (linha < 0 || linha >= count())
        return;
    m_entradas[linha] = entrada;
    mudou();
    // The caption is untouched, so only the entry role is reported as changed.
    emit dataChanged(index(linha), index(linha), { PapelEntrada });
}

void ListaChamadasGuiche::remover(int linha)
{
    if (linha < 0 || linha >= count())
        return;
    beginRemoveRows({}, linha, linha);
    m_entradas.removeAt(linha);
    m_legendas.removeAt(linha);
    mudou();
    endRemoveRows();
    // Done after the removal, because setIndiceAtual checks against the new count. With row 3
    // selected, removing row 1 gives 2, removing row 3 gives -1 and removing row 4 leaves 3.
    if (m_indiceAtual == linha)
        setIndiceAtual(-1);
    else if (m_indiceAtual > linha)
        setIndiceAtual(m_indiceAtual - 1);
}

void ListaChamadasGuiche::limpar()
{
    beginResetModel();
    m_entradas.clear();
    m_legendas.clear();
    mudou();
    endResetModel();
    setIndiceAtual(-1);
}

void ListaChamadasGuiche::setIndiceAtual(int linha)
{
    // A row out of range clears the selection instead of being ignored: with three rows, 3 becomes
    // -1.
    if (linha < -1 || linha >= count())
        linha = -1;
    if (m_indiceAtual == linha)
        return;
    m_indiceAtual = linha;
    emit indiceAtualMudou(linha);
}

QString ListaChamadasGuiche::MontarEntrada(
    const QString &sen, const QString &atd, const QString &cod_atd, const QString &id, const QString &nme)
{
    return QLatin1String("<sen>") % sen % QLatin1String("</sen><atd>") % atd
        % QLatin1String("</atd><cod_atd>") % cod_atd % QLatin1String("</cod_atd><id>") % id
        % QLatin1String("</id><nme>") % nme % QLatin1String("</nme>");
}

bool ListaChamadasGuiche::Confirmada(const QString &entrada)
{
    return entrada.contains(QLatin1String("<con>")) || entrada.contains(QLatin1String("</con>"));
}

namespace {

QByteArray conteudo(const QStringList &entradas, const QStringList &legendas)
{
    QString texto;
    // One line per row, which is how Carregar splits the text again. value(i) gives an empty
    // caption where at(i) would need the index to exist.
    for (qsizetype i = 0; i < entradas.size(); ++i)
        texto += QLatin1String("<sng>") % entradas.at(i) % QLatin1String("</sng><cng>") % legendas.value(i)
            % QLatin1String("</cng>\n");
    return texto.toUtf8();
}

} // namespace

bool ListaChamadasGuiche::Salvar(const QString &arquivo) const
{
    return GravacaoArquivo::Substituir(arquivo, conteudo(m_entradas, m_legendas)).ok();
}

bool ListaChamadasGuiche::SalvarSeMudou(const QString &arquivo)
{
    // Skipped only when this version went to this very path and the file is still there; a deleted
    // file or another path is written again.
    if (m_versaoGravada == m_versao && m_arquivoGravado == arquivo && QFileInfo::exists(arquivo))
        return true;
    const ResultadoGravacao r = GravacaoArquivo::Substituir(arquivo, conteudo(m_entradas, m_legendas));
    // The deferred retry calls this method again, so it writes the rows as they are then, not
    // those of the failed attempt.
    if (!r.ok()) {
        // The rows stay in memory; the pending writes save them later.
        if (m_pendencias)
            m_pendencias->Adiar(arquivo, r, [this, arquivo] { return SalvarSeMudou(arquivo); });
        return false;
    }
    // Recorded only after a successful write, so a failed one is not mistaken for a stored
    // version.
    m_versaoGravada = m_versao;
    m_arquivoGravado = arquivo;
    if (m_pendencias)
        m_pendencias->Concluir(arquivo);
    return true;
}

void ListaChamadasGuiche::Carregar(const QString &arquivo)
{
    QStringList entradas, legendas;
    QFile entrada(arquivo);
    // A file that cannot be opened leaves both new lists empty, and the model is reset to no rows.
    if (entrada.open(QIODevice::ReadOnly)) {
        const QString texto = QString::fromUtf8(entrada.readAll());
        static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
        QStringList linhas = texto.split(quebra);
        // Two lines with their line ends split into three pieces, the last one empty, which would
        // become a blank row. An empty file gives a single empty piece and so no rows.
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast(); // the line end of the last line
        for (const QString &linha : std::as_const(linhas)) {
            entradas << ExtrairTag(QStringLiteral("sng"), linha);
            legendas << ExtrairTag(QStringLiteral("cng"), linha);
        }
    }
    beginResetModel();
    m_entradas = entradas;
    m_legendas = legendas;
    mudou();
    // The rows are what the file holds.
    m_versaoGravada = m_versao;
    m_arquivoGravado = arquivo;
    endResetModel();
    m_indiceAtual = -2; // force the signal: the rows were replaced
    setIndiceAtual(count() > 0 ? 0 : -1);
}

} // namespace quorvel
