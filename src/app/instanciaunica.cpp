#include "app/instanciaunica.h"

#include "link/textolista.h"
#include "state/arquivoconfiguracao.h"

#include <QDir>
#include <QFile>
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
    QFile arquivo(caminhoIni);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    TConfiguracao cfg;
    ArquivoConfiguracao::Ler(ArquivoConfiguracao::Linhas(arquivo.readAll()), cfg);
    return cfg.permitir_uma_instancia;
}

} // namespace quorvel
