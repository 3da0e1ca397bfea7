/*
 * Holds the waiting rows in one of two forms: entries with the parts from which each line is built
 * on demand, or lines handed in already written, marked by m_escritasDadas. aplicar compares a new
 * result with the rows held and announces the narrowest change it recognises, from nothing through
 * new entries or moved rows to a full reset, so that views keep their selection where rows
 * survive. Each of its paths stores the new list through guardar.
 */
#include "state/modelolistasenha.h"

#include "link/senhaespera.h"
#include "link/textoexibicao.h"

#include <QHash>

namespace quorvel {

namespace {

// Entries of a list that follows another are mostly the very same strings
// (the reader shares the unchanged ones), compared here without reading them.
bool mesmoTexto(const QString &a, const QString &b)
{
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

} // namespace

int ModeloListaSenha::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int(m_escritasDadas ? m_escritas.size() : m_entradas.size());
}

QModelIndex ModeloListaSenha::index(int row, int column, const QModelIndex &parent) const
{
    const qsizetype linhas = m_escritasDadas ? m_escritas.size() : m_entradas.size();
    return row >= 0 && row < linhas && column == 0 && !parent.isValid() ? createIndex(row, column)
                                                                        : QModelIndex();
}

QVariant ModeloListaSenha::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int linha = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return TextoParaExibir(this->linha(linha));
    case PapelEstado:
        // value() rather than at(): substituir takes lines and entries separately, so a written
        // line may have no entry and then reads as an empty one.
        return EstadoSenhaEspera(m_entradas.value(linha));
    case Qt::AccessibleDescriptionRole:
        return DescricaoEstadoSenhaEspera(EstadoSenhaEspera(m_entradas.value(linha)));
    case PapelEntrada:
        return m_entradas.value(linha);
    default:
        return {};
    }
}

QHash<int, QByteArray> ModeloListaSenha::roleNames() const
{
    auto nomes = QAbstractListModel::roleNames();
    nomes.insert(PapelEstado, "estado");
    nomes.insert(PapelEntrada, "entrada");
    return nomes;
}

QString ModeloListaSenha::linha(int linha) const
{
    if (linha < 0 || linha >= rowCount())
        return {};
    if (m_escritasDadas)
        return m_escritas.at(linha);
    // Outside the written form m_linhas and m_entradas must have the same length, as both are read
    // by row.
    const LinhaEspera &l = m_linhas.at(linha);
    return MontarLinhaEspera(m_entradas.at(linha), m_nomes.value(l.nome), l.minutos, m_forma);
}

QStringList ModeloListaSenha::linhas() const
{
    if (m_escritasDadas)
        return m_escritas;
    QStringList todas;
    todas.reserve(m_entradas.size());
    for (int i = 0; i < rowCount(); ++i)
        todas << linha(i);
    return todas;
}

// Valid only after aplicar has filled m_nomesNaNova and m_nomesDaNova for this very list.
bool ModeloListaSenha::mesmaLinha(qsizetype i, const ResultadoEspera &nova, qsizetype j) const
{
    const LinhaEspera &a = m_linhas.at(i);
    const LinhaEspera &b = nova.linhas.at(j);
    // The defaults -1 and -2 differ, so a name missing on either side never counts as equal.
    return a.minutos == b.minutos && m_nomesNaNova.value(a.nome, -1) == m_nomesDaNova.value(b.nome, -2)
        && mesmoTexto(m_entradas.at(i), nova.entradas.at(j));
}

// Announces nothing itself: the caller must wrap it in begin and end calls or emit dataChanged.
void ModeloListaSenha::guardar(const ResultadoEspera &lista)
{
    m_entradas = lista.entradas;
    m_linhas = lista.linhas;
    m_nomes = lista.nomes;
    m_forma = lista.forma;
    m_escritasDadas = false;
    m_escritas.clear();
}

ModeloListaSenha::Mudanca ModeloListaSenha::aplicar(const ResultadoEspera &lista)
{
    const qsizetype antes = rowCount();
    const qsizetype depois = lista.entradas.size();

    if (m_escritasDadas) {
        // Lines handed in as written: compared as text.
        const QStringList novas = lista.todasAsLinhas();
        if (novas != m_escritas) {
            beginResetModel();
            guardar(lista);
            endResetModel();
            return Mudanca::Tudo;
        }
        // Taken before guardar overwrites the entries. The texts are equal here, so only the roles
        // read from the entries can have changed.
        const QStringList anteriores = m_entradas;
        guardar(lista);
        for (qsizetype i = 0; i < depois; ++i)
            if (!mesmoTexto(anteriores.value(i), lista.entradas.at(i))) {
                emit dataChanged(index(0), index(int(depois) - 1), { PapelEstado, PapelEntrada });
                return Mudanca::Entradas;
            }
        return Mudanca::Nenhuma;
    }

    // Equal service names may sit at different places in each list's names:
    // both are read through the first place of each name in the new list.
    {
        // For new names A, B, A m_nomesDaNova becomes 0, 1, 0; for held names B, C m_nomesNaNova
        // becomes 1, -1. Rows can then be compared by number, without comparing names each time.
        QHash<QString, qint32> primeira;
        m_nomesDaNova.resize(lista.nomes.size());
        for (qint32 j = 0; j < lista.nomes.size(); ++j) {
            const auto achada = primeira.constFind(lista.nomes.at(j));
            m_nomesDaNova[j]
                = achada == primeira.constEnd() ? *primeira.insert(lista.nomes.at(j), j) : *achada;
        }
        m_nomesNaNova.resize(m_nomes.size());
        for (qint32 i = 0; i < m_nomes.size(); ++i)
            m_nomesNaNova[i] = primeira.value(m_nomes.at(i), -1);
    }
    const bool mesmaForma = m_forma == lista.forma;

    // The same number of rows: unchanged, or the same lines over other entries.
    if (mesmaForma && antes == depois) {
        qsizetype primeira = -1, ultima = -1;
        bool mesmasLinhas = true;
        for (qsizetype i = 0; i < depois && mesmasLinhas; ++i) {
            if (mesmaLinha(i, lista, i))
                continue;
            // Rows with different parts may still write the same text, and then only their entries
            // need announcing. The first differing text ends the loop. This must run before
            // guardar, while linha still reads the old rows.
            mesmasLinhas = linha(int(i)) == lista.linha(i);
            if (primeira < 0)
                primeira = i;
            ultima = i;
        }
        if (mesmasLinhas) {
            guardar(lista);
            if (primeira < 0)
                return Mudanca::Nenhuma;
            // One range from the first to the last differing row; equal rows in between are
            // announced too.
            emit dataChanged(index(int(primeira)), index(int(ultima)), { PapelEstado, PapelEntrada });
            return Mudanca::Entradas;
        }
    }

    // A list that goes on from this one: the rows from `saidas` on are its
    // first rows, and it has more after them.
    if (mesmaForma && antes > 0 && depois > 0) {
        // Held A, B, C and new B, C, D give saidas 1 and comuns 2: A is removed and D is inserted
        // at row 2. Only the first row that matches the new row 0 is tried.
        qsizetype saidas = 0;
        while (saidas < antes && !mesmaLinha(saidas, lista, 0))
            ++saidas;
        const qsizetype comuns = antes - saidas;
        // Something must follow the common rows: going from A, B, C to just B, C ends in the reset
        // below.
        bool continua = comuns > 0 && depois > comuns;
        for (qsizetype i = 1; continua && i < comuns; ++i)
            continua = mesmaLinha(saidas + i, lista, i);
        if (continua) {
            if (saidas > 0) {
                beginRemoveRows({}, 0, int(saidas) - 1);
                // Both lists shrink together between the begin and end calls, so rowCount is right
                // when the removal is announced.
                m_entradas.remove(0, saidas);
                m_linhas.remove(0, saidas);
                endRemoveRows();
            }
            beginInsertRows({}, int(comuns), int(depois) - 1);
            // This replaces the kept rows as well, but mesmaLinha found them equal, so announcing
            // the added ones is enough.
            guardar(lista);
            endInsertRows();
            return Mudanca::Linhas;
        }
    }

    // What remains is a changed form, no usable overlap, or a change in the middle; a reset makes
    // views drop their selection.
    beginResetModel();
    guardar(lista);
    endResetModel();
    return Mudanca::Tudo;
}

void ModeloListaSenha::substituir(const QStringList &linhas, const QStringList &entradas)
{
    // From here the row count follows linhas. The parts are cleared because the next aplicar
    // compares written text and does not read them.
    beginResetModel();
    m_entradas = entradas;
    m_linhas.clear();
    m_nomes.clear();
    m_escritasDadas = true;
    m_escritas = linhas;
    endResetModel();
}

void ModeloListaSenha::limpar()
{
    // The second test matters after substituir with entries but no lines: there are no rows, yet
    // entries remain to be dropped.
    if (rowCount() == 0 && m_entradas.isEmpty())
        return;
    beginResetModel();
    guardar({});
    endResetModel();
}

} // namespace quorvel
