#pragma once

#include "app/cliente.h"
#include "clienteteste.h"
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
    std::unique_ptr<Cliente> cliente = std::make_unique<Cliente>(portas, ExecucaoTeste(pasta.path()));

    BancadaLigacao()
    {
        Ajustar(*cliente, [this](TConfiguracao &v) {
            v.operador_nome = QStringLiteral("ANA");
            v.guiche_id = QStringLiteral("3");
            v.host_ip = QStringLiteral("127.0.0.1");
            v.porta_tcp = servidor->porta();
        });
    }

    // The time-stamped line as the message list shows it.
    QString linha(const QString &texto) const
    {
        return relogio.agora().toString(QStringLiteral("hh:mm:ss")) + texto;
    }
    bool mostrou(const QString &texto) const
    {
        return cliente->mensagens().stringList().contains(linha(texto));
    }
    int vezes(const QString &texto) const
    {
        return int(cliente->mensagens().stringList().count(linha(texto)));
    }

    // Log records written since marcarLog().
    qsizetype inicioLog = 0;
    void marcarLog() { inicioLog = cliente->registro().LogPendente().size(); }
    QStringList logNovo() const { return cliente->registro().LogPendente().mid(inicioLog); }

    void setAtendimentosGuiche(const QStringList &nomes) { cliente->atendimentosGuiche().Definir(nomes, -1); }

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

    // Returns once everything the event loop had been handed so far (a box
    // asked for after a batch, say) has run: a later posted call has.
    static bool esperarEventosPostados()
    {
        bool passou = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&passou] { passou = true; }, Qt::QueuedConnection);
        return QTest::qWaitFor([&passou] { return passou; }, 5000);
    }

    // Waits until the server received `n` bytes or more.
    bool esperarRecebido(qsizetype n)
    {
        return QTest::qWaitFor([this, n] { return servidor->recebido.size() >= n; }, 5000);
    }
};

// A command written on the link after an operation: once the server has it,
// whatever the operation wrote arrived before it.
inline const QByteArray Marcador("<cmd><des>marcador</des></cmd>");

// Writes the marker and waits until the server has it.
inline bool enviarMarcador(BancadaLigacao &b)
{
    if (!b.cliente->transporte().EnviarComando(QString::fromLatin1(Marcador), false))
        return false;
    return QTest::qWaitFor([&b] { return b.servidor->recebido.endsWith(Marcador); }, 5000);
}

// What the server got before a marker written now ("sem marcador" when the
// marker did not arrive).
inline QByteArray recebidoAteMarcador(BancadaLigacao &b)
{
    if (!enviarMarcador(b))
        return "sem marcador";
    return b.servidor->recebido.chopped(Marcador.size());
}

} // namespace quorvel
