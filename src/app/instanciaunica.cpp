#include "app/instanciaunica.h"

#include "link/textolista.h"
#include "state/arquivoconfiguracao.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvel {

InstanciaUnica::InstanciaUnica(const QString &caminho)
    : m_trava(caminho)
{
    // A lock whose holder is alive is never taken over, however old it is.
    m_trava.setStaleLockTime(0);
}

bool InstanciaUnica::adquirir()
{
    if (m_trava.isLocked())
        return true;
    return m_trava.tryLock(0);
}

QString InstanciaUnica::caminhoPadrao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    return pasta + QStringLiteral("/quorvel-cliente.lock");
}

bool InstanciaUnica::OpcaoAtivaNoTexto(const QString &textoIni)
{
    // The settings reader itself, so both always agree.
    TConfiguracao cfg;
    ArquivoConfiguracao::Ler(DividirLinhas(textoIni), cfg);
    return cfg.permitir_uma_instancia;
}

bool InstanciaUnica::OpcaoAtiva(const QString &caminhoIni)
{
    TConfiguracao cfg;
    return ArquivoConfiguracao::Carregar(caminhoIni, cfg) && cfg.permitir_uma_instancia;
}

} // namespace quorvel
