/*
 * Keeps what the server announced and translates between service names and codes. The announced
 * texts are stored as they came and parsed by TAtendimento::Ler at each lookup, while the names to
 * offer form a second list built once per announcement, so that list can be emptied without losing
 * the codes.
 */
#include "state/estadoservidor.h"

#include "link/tatendimento.h"

namespace quorvel {

QString EstadoServidor::CodigoAtendimento(const QString &nome) const
{
    for (const QString &entrada : m_atendimentos) {
        const TAtendimento atendimento = TAtendimento::Ler(entrada);
        // The first match wins when two entries share a name. With "7=Caixa" listed, "Caixa" gives
        // "7".
        if (atendimento.nome == nome)
            return atendimento.codigo;
    }
    return {};
}

// Needed beside CodigoAtendimento, whose empty result cannot tell an unknown name from a service
// with an empty code.
bool EstadoServidor::AtendimentoListado(const QString &nome) const
{
    for (const QString &entrada : m_atendimentos) {
        if (TAtendimento::Ler(entrada).nome == nome)
            return true;
    }
    return false;
}

QString EstadoServidor::DescricaoAtendimento(const QString &codigo) const
{
    for (const QString &entrada : m_atendimentos) {
        const TAtendimento atendimento = TAtendimento::Ler(entrada);
        if (atendimento.codigo == codigo)
            return atendimento.nome;
    }
    return {};
}

void EstadoServidor::setAtendimentosServidor(const QStringList &atendimentos)
{
    m_atendimentos = atendimentos;
    m_oferecidos.clear();
    for (const QString &entrada : atendimentos)
        m_oferecidos << TAtendimento::Ler(entrada).nome;
    // Unlike the other setters, this one does not skip an equal list: it must still refill
    // m_oferecidos after esquecerAtendimentosOferecidos emptied it.
    emit atendimentosMudaram();
}

void EstadoServidor::esquecerAtendimentosOferecidos()
{
    m_oferecidos.clear();
}

void EstadoServidor::setImpressorasServidor(const QStringList &impressoras)
{
    if (impressoras == m_impressoras)
        return;
    m_impressoras = impressoras;
    emit impressorasMudaram();
}

void EstadoServidor::setVersaoServidor(const QString &versao)
{
    if (versao == m_versao)
        return;
    m_versao = versao;
    emit versaoMudou(m_versao);
}

void EstadoServidor::setHashSenhaAcesso(const QString &hash)
{
    if (hash == m_hashSenha)
        return;
    m_hashSenha = hash;
    emit hashSenhaMudou();
}

void EstadoServidor::setModoHttp(bool http)
{
    if (http == m_modoHttp)
        return;
    m_modoHttp = http;
    emit modoHttpMudou(m_modoHttp);
}

} // namespace quorvel
