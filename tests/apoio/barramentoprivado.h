/*
 * Writes a bus configuration into a temporary folder, runs dbus-daemon on it as a child process
 * and keeps the address the daemon prints. A test calls iniciar() and uses endereco only after it
 * returned true. parar() ends the process, and the destructor calls it too; endereco keeps its
 * last text afterwards.
 */
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace quorvel {

// A session bus of the test's own: a dbus-daemon listening in a throw-away
// folder, with no service folders (nothing on it starts by itself), stopped
// with the object. Its address is what DBUS_SESSION_BUS_ADDRESS would say.
class BarramentoPrivado {
public:
    ~BarramentoPrivado() { parar(); }

    // Starts the daemon and waits for its address; `erro` says why not.
    bool iniciar(QString *erro = nullptr)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return falhar(erro, QStringLiteral("dbus-daemon não encontrado (pacote dbus-daemon)"));
        const QString configuracao = m_pasta.filePath(QStringLiteral("sessao.conf"));
        QFile arquivo(configuracao);
        if (!arquivo.open(QIODevice::WriteOnly))
            return falhar(erro, QStringLiteral("configuração do barramento não gravada"));
        // With unix:dir= the daemon picks the socket's name inside the folder itself, so the real
        // address is known only from its output.
        arquivo.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                      " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                      "<busconfig><type>session</type><listen>unix:dir="
            + QFile::encodeName(m_pasta.path())
            + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
              "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        arquivo.close();
        // --nofork keeps the daemon as the direct child, so m_daemon's state and parar() act on
        // the bus itself.
        m_daemon.start(daemon,
            { QStringLiteral("--config-file=") + configuracao, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1") });
        if (!m_daemon.waitForStarted(10000))
            return falhar(erro, m_daemon.errorString());
        QByteArray saida;
        const bool informou = QTest::qWaitFor(
            [&] {
                // Output may arrive in pieces, so it is gathered until a newline marks the address
                // as whole.
                saida += m_daemon.readAllStandardOutput();
                return saida.contains('\n') || m_daemon.state() == QProcess::NotRunning;
            },
            10000);
        endereco = QString::fromUtf8(saida).trimmed();
        // A daemon that exits early also ends the wait with true; with nothing printed, the empty
        // address is what reveals the failure.
        if (!informou || endereco.isEmpty())
            return falhar(erro,
                QStringLiteral("dbus-daemon não informou o endereço: ")
                    + QString::fromLocal8Bit(m_daemon.readAllStandardError()));
        return true;
    }

    void parar()
    {
        // Makes a second call harmless, such as the destructor's after an explicit parar().
        if (m_daemon.state() == QProcess::NotRunning)
            return;
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }

    QString endereco;

private:
    static bool falhar(QString *erro, const QString &texto)
    {
        if (erro)
            *erro = texto;
        return false;
    }

    // Declared before m_daemon, so it is destroyed after it and the folder outlives the process
    // object.
    QTemporaryDir m_pasta;
    QProcess m_daemon;
};

} // namespace quorvel
