#pragma once

#include "app/cliente.h"
#include "dialogosroteirizados.h"
#include "link/conexaotcp.h"
#include "processosgravados.h"
#include "relogioajustavel.h"
#include "servidorroteirizado.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace quorvel {

// A client for desk 3 (operator ANA) with its data in a throw-away folder and
// a scripted server on a loopback port.
struct BancadaLigacao {
    RelogioAjustavel relogio;
    DialogosRoteirizados dialogos;
    ProcessosGravados processos;
    Portas portas { &dialogos, &relogio, &processos };
    QTemporaryDir pasta;
    std::unique_ptr<ServidorRoteirizado> servidor = std::make_unique<ServidorRoteirizado>();
    std::unique_ptr<Cliente> cliente = std::make_unique<Cliente>(portas);

    BancadaLigacao()
    {
        Cliente &c = *cliente;
        c.DiretorioDados = pasta.path() + QLatin1Char('/');
        c.DiretorioPrograma = c.DiretorioDados;
        c.NomeOperador = QStringLiteral("ANA");
        c.Configuracao.guiche_id = QStringLiteral("3");
        c.Configuracao.host_ip = QStringLiteral("127.0.0.1");
        c.Configuracao.porta_tcp = servidor->porta();
    }

    // The time-stamped line as the message list shows it.
    QString linha(const QString &texto) const
    {
        return relogio.agora().toString(QStringLiteral("hh:mm:ss")) + texto;
    }
    bool mostrou(const QString &texto) const
    {
        return cliente->Mensagens.stringList().contains(linha(texto));
    }
    int vezes(const QString &texto) const { return int(cliente->Mensagens.stringList().count(linha(texto))); }

    // Log records written since marcarLog().
    qsizetype inicioLog = 0;
    void marcarLog() { inicioLog = cliente->LogPendente.size(); }
    QStringList logNovo() const { return cliente->LogPendente.mid(inicioLog); }

    void setAtendimentosGuiche(const QStringList &nomes) { cliente->AtendimentosGuiche.setStringList(nomes); }

    // Connects by the toggle and waits for the service-list request.
    bool conectar()
    {
        cliente->conexao().ConectarDesconectar();
        return QTest::qWaitFor([this] { return servidor->recebido.endsWith("%FDM%"); }, 5000);
    }

    // Connects and answers with a service list for this desk (matching version).
    bool conectarPronto(const QString &servicos = QStringLiteral("2|1=GERAL|2=PREFERENCIAL|"))
    {
        if (!conectar())
            return false;
        servidor->recebido.clear();
        servidor->enviar(
            QStringLiteral("QV@ATO;<>;|3|") + servicos + QStringLiteral("<ver>3.9.1.0</ver>%FDM%"));
        return QTest::qWaitFor(
            [this] { return mostrou(QStringLiteral(": Lista de atendimentos OK.")); }, 5000);
    }

    // Waits until the server received `n` bytes or more.
    bool esperarRecebido(qsizetype n)
    {
        return QTest::qWaitFor([this, n] { return servidor->recebido.size() >= n; }, 5000);
    }
};

} // namespace quorvel
