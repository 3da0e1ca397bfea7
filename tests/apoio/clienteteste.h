#pragma once

#include "app/alertaespera.h"
#include "app/cliente.h"
#include "app/conexaohttp.h"
#include "app/conexaoservidor.h"
#include "app/tratadormensagens.h"
#include "buttonbox/botoeirausb.h"
#include "link/clientehttp.h"
#include "link/conexaotcp.h"
#include "link/receptormensagens.h"
#include "operations/administracaoservidor.h"
#include "operations/chamadasenhaescolhida.h"
#include "operations/chamador.h"
#include "operations/confirmacaoatendimento.h"
#include "operations/contextooperacao.h"
#include "operations/encaminhamentosenha.h"
#include "operations/execucaobotao.h"
#include "operations/impressaoconfirmacao.h"
#include "operations/impressaoservidor.h"
#include "operations/operacoeschamada.h"
#include "operations/operacoessenhaespera.h"
#include "operations/servidorsecundario.h"
#include "operations/transporte.h"

#include <functional>
#include <optional>

// The tests reach the client's link and operations directly (the windows
// never do), so every test sees their declarations through this header.
namespace quorvel {

// A run of the client for a test: its data (and program) folder, and the
// login name that "%USERNAME%" stands for (none when null). The environment
// is otherwise empty, so nothing of the machine running the test leaks in.
inline Execucao ExecucaoTeste(const QString &pasta = QString(), const QString &usuario = QString())
{
    Execucao e;
    const QString dir = pasta.isEmpty() ? QString() : Diretorios::ComBarra(pasta);
    e.diretorios.DiretorioDados = dir;
    e.diretorios.DiretorioPrograma = dir;
    e.ambiente = QProcessEnvironment();
    if (!usuario.isNull())
        e.ambiente.insert(QStringLiteral("USERNAME"), usuario);
    return e;
}

// Settings changed as a loaded file would give them.
inline void Ajustar(Cliente &c, const std::function<void(TConfiguracao &)> &mudanca)
{
    TConfiguracao v = c.configuracao().Valores();
    mudanca(v);
    c.configuracao().DefinirValores(v);
}

// A flag of what is open, raised for the rest of the scope when `aberta`.
inline std::optional<JanelasAbertas::Marca> AbrirSe(Cliente &c, JanelasAbertas::Aberta qual, bool aberta)
{
    if (!aberta)
        return std::nullopt;
    return c.janelas().Abrir(qual);
}

} // namespace quorvel
