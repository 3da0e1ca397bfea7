/*
 * Stores the state shown by the main window's controls and announces real changes only. A setter
 * compares first, then stores, then emits, so a slot that reads the getter finds the new value,
 * and a widget writing the same text back ends the exchange instead of looping.
 */
#include "state/estadopainel.h"

#include <QFileInfo>

namespace quorvel {

// The captions are compared separately: if only the menu text differs, only
// legendaMenuConectarMudou is emitted.
void EstadoPainel::setLegendas(const QString &botao, const QString &menu)
{
    if (m_legendaConectar != botao) {
        m_legendaConectar = botao;
        emit legendaConectarMudou(botao);
    }
    if (m_legendaMenuConectar != menu) {
        m_legendaMenuConectar = menu;
        emit legendaMenuConectarMudou(menu);
    }
}

void EstadoPainel::setImagemConectar(const QString &nome)
{
    if (m_imagemConectar == nome)
        return;
    m_imagemConectar = nome;
    emit imagemConectarMudou(nome);
}

void EstadoPainel::setBotoesOperacao(bool habilitados)
{
    if (m_botoesOperacao != habilitados) {
        m_botoesOperacao = habilitados;
        emit botoesOperacaoMudou(habilitados);
    }
    // Stands outside the test because the confirm button can also be switched alone. If the group
    // is already off but confirm is on, setBotoesOperacao(false) must still turn confirm off.
    setConfirmarAtendimentoHabilitado(habilitados);
}

void EstadoPainel::setConfirmarAtendimentoHabilitado(bool habilitado)
{
    if (m_confirmarHabilitado == habilitado)
        return;
    m_confirmarHabilitado = habilitado;
    emit confirmarAtendimentoHabilitadoMudou(habilitado);
}

void EstadoPainel::setEditChamar(const QString &texto)
{
    // Cut before comparing, so a 25-character text is stored as its first 20, and a change beyond
    // the 20th emits nothing.
    const QString limitado = texto.left(TamanhoEditChamar);
    if (m_editChamar == limitado)
        return;
    m_editChamar = limitado;
    emit editChamarMudou(limitado);
}

void EstadoPainel::setEditConfirmacao(const QString &texto)
{
    if (m_editConfirmacao == texto)
        return;
    m_editConfirmacao = texto;
    emit editConfirmacaoMudou(texto);
}

void EstadoPainel::setDicaNesteGuiche(const QString &dica)
{
    if (m_dicaNesteGuiche == dica)
        return;
    m_dicaNesteGuiche = dica;
    emit dicaNesteGuicheMudou(dica);
}

void EstadoPainel::setDicaConfirmarAtendimento(const QString &dica)
{
    if (m_dicaConfirmar == dica)
        return;
    m_dicaConfirmar = dica;
    emit dicaConfirmarAtendimentoMudou(dica);
}

void EstadoPainel::setIndiceConfirmarAtendimento(int indice)
{
    if (m_indiceConfirmar == indice)
        return;
    m_indiceConfirmar = indice;
    emit indiceConfirmarAtendimentoMudou(indice);
}

QString EstadoPainel::CaminhoImagem(const QString &diretorioPrograma, const QString &nome)
{
    const QString arquivo = diretorioPrograma + nome;
    // Without the test for an empty directory, the bare name would be looked up in the working
    // directory. The two parts are joined as they are, so diretorioPrograma must end with a
    // separator.
    if (!diretorioPrograma.isEmpty() && QFileInfo(arquivo).isFile())
        return arquivo;
    return QStringLiteral(":/quorvel/imagens/") + nome;
}

} // namespace quorvel
