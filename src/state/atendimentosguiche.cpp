/*
 * Keeps the desk's service names in m_nomes, the selection over that same model in m_selecao, and
 * the place of the rotation in m_indiceRodizio. Views share the model and the selection, so a
 * click can change the selection without passing through a method here. The rotation pointer is a
 * plain row number kept apart from the selection, with -1 before it starts.
 */
#include "state/atendimentosguiche.h"

#include "state/selecao.h"

namespace quorvel {

AtendimentosGuiche::AtendimentosGuiche(QObject *parent)
    : QObject(parent)
{
}

QString AtendimentosGuiche::Nome(int linha) const
{
    return m_nomes.index(linha).data().toString();
}

int AtendimentosGuiche::LinhaSelecionada() const
{
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    return quorvel::LinhaSelecionada(m_selecao);
}

QString AtendimentosGuiche::NomeSelecionado() const
{
    const int linha = LinhaSelecionada();
    return linha < 0 ? QString() : Nome(linha);
}

int AtendimentosGuiche::LinhaAtual() const
{
    const QModelIndex atual = m_selecao.currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

bool AtendimentosGuiche::Selecionada(int linha) const
{
    return m_selecao.isRowSelected(linha);
}

void AtendimentosGuiche::Definir(const QStringList &nomes, int linhaSelecionada)
{
    m_nomes.setStringList(nomes);
    if (!Selecionar(linhaSelecionada))
        m_selecao.clear();
}

bool AtendimentosGuiche::Selecionar(int linha)
{
    const QModelIndex indice = m_nomes.index(linha);
    if (!indice.isValid())
        return false;
    m_selecao.setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
    return true;
}

void AtendimentosGuiche::MarcarAtual(int linha)
{
    m_selecao.setCurrentIndex(m_nomes.index(linha), QItemSelectionModel::NoUpdate);
}

bool AtendimentosGuiche::Mover(int deslocamento)
{
    const int linha = LinhaSelecionada();
    if (linha < 0 || (deslocamento != -1 && deslocamento != 1))
        return false;
    const int destino = linha + deslocamento;
    if (destino < 0 || destino >= m_nomes.rowCount())
        return false;
    // moveRows takes the row before which the moved one lands.
    const int antesDe = deslocamento < 0 ? destino : destino + 1;
    // Row 1 moved down has destino 2 and antesDe 3; moved up, both are 0. Passing 2 for the
    // downward move would name the place the row already holds, which moveRows refuses.
    if (!m_nomes.moveRows(QModelIndex(), linha, 1, QModelIndex(), antesDe))
        return false;
    // The persistent selection already follows the moved row; make sure it is
    // also the current one, as a single-selection list shows it.
    const QModelIndex movida = m_nomes.index(destino);
    if (!m_selecao.isSelected(movida))
        m_selecao.select(movida, QItemSelectionModel::ClearAndSelect);
    m_selecao.setCurrentIndex(movida, QItemSelectionModel::NoUpdate);
    return true;
}

void AtendimentosGuiche::ManterOferecidos(const QSet<QString> &oferecidos)
{
    const QStringList nomes = m_nomes.stringList();
    // Runs from the end so that a removal does not shift the rows still to be checked. Removing
    // single rows, instead of setting a new list, keeps the selection on the names that stay.
    for (qsizetype i = nomes.size() - 1; i >= 0; --i)
        if (!oferecidos.contains(nomes.at(i)))
            m_nomes.removeRows(int(i), 1);
}

void AtendimentosGuiche::Substituir(const QStringList &nomes)
{
    // Setting the list resets the model and with it the selection, so an unchanged result is not
    // written.
    if (nomes != m_nomes.stringList())
        m_nomes.setStringList(nomes);
    // A rotation pointer past a shortened list would call no service.
    if (m_indiceRodizio >= m_nomes.rowCount())
        m_indiceRodizio = -1;
}

void AtendimentosGuiche::AplicarComportamento(int comportamento, bool reiniciarRodizio)
{
    bool multipla = m_selecaoMultipla;
    switch (comportamento) {
    case 1:
        multipla = true;
        break;
    case 0:
    case 2:
        multipla = false;
        if (reiniciarRodizio)
            m_indiceRodizio = -1;
        // A single-selection list keeps one selected row at most.
        if (m_selecao.selectedRows().size() > 1)
            Selecionar(LinhaSelecionada());
        break;
    default:
        return;
    }
    // Any surplus selection is already cut and the new mode stored before the signal goes out, so
    // a receiver sees the final state.
    if (m_selecaoMultipla != multipla) {
        m_selecaoMultipla = multipla;
        emit selecaoMultiplaMudou(m_selecaoMultipla);
    }
}

void AtendimentosGuiche::EscolhidoPeloOperador(int linha, int comportamento)
{
    if (linha >= 0 && linha < m_nomes.rowCount() && (comportamento == 0 || comportamento == 2))
        m_indiceRodizio = linha;
}

void AtendimentosGuiche::IniciarRodizioNaLista(int comportamento)
{
    if (m_nomes.rowCount() == 0 || (comportamento != 0 && comportamento != 2))
        return;
    Selecionar(0);
    m_indiceRodizio = 0;
}

int AtendimentosGuiche::LinhaDoRodizio()
{
    // The start is stored, not just returned, so a following AvancarRodizio goes to row 1.
    // Advancing from -1 without this call gives row 0.
    if (m_indiceRodizio < 0)
        m_indiceRodizio = 0;
    return m_indiceRodizio;
}

void AtendimentosGuiche::AvancarRodizio()
{
    if (++m_indiceRodizio >= m_nomes.rowCount())
        m_indiceRodizio = 0;
}

} // namespace quorvel
