#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace quorvel {

// An X display of the test's own (Xvfb, no window manager), and what the X
// tools say about the windows on it.
class DisplayXvfb {
public:
    ~DisplayXvfb() { parar(); }

    // Starts the server on the first free display number and waits until it
    // answers; `erro` says why not.
    bool iniciar(QString *erro = nullptr)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        m_xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
        m_xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
        if (xvfb.isEmpty())
            return falhar(erro, QStringLiteral("Xvfb não encontrado (pacote xvfb)"));
        if (m_xprop.isEmpty() || m_xwininfo.isEmpty())
            return falhar(erro, QStringLiteral("xprop ou xwininfo não encontrado (pacote x11-utils)"));
        // The server takes the first free display number and writes it on
        // its standard output once it accepts connections.
        m_xvfb.start(xvfb,
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1024x768x24") });
        if (!m_xvfb.waitForStarted(10000))
            return falhar(erro, m_xvfb.errorString());
        QByteArray saida;
        const bool informou = QTest::qWaitFor(
            [&] {
                saida += m_xvfb.readAllStandardOutput();
                return saida.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
            },
            15000);
        bool ok = false;
        const int numero = saida.trimmed().toInt(&ok);
        if (!informou || !ok)
            return falhar(erro,
                QStringLiteral("Xvfb não informou o display: ")
                    + QString::fromLocal8Bit(saida + m_xvfb.readAllStandardError()));
        display = QLatin1Char(':') + QString::number(numero);
        if (!QTest::qWaitFor(
                [this] {
                    return executar(m_xwininfo, { QStringLiteral("-root") })
                        .contains(QStringLiteral("Window id"));
                },
                10000))
            return falhar(erro, QStringLiteral("o display %1 não responde: ").arg(display) + relato());
        return true;
    }

    // For a failure message: whether the server still runs, and what it has
    // written on its standard error since the last time.
    QString relato()
    {
        return QStringLiteral("Xvfb %1: ")
                   .arg(m_xvfb.state() == QProcess::Running ? QStringLiteral("rodando")
                                                            : QStringLiteral("encerrado"))
            + QString::fromLocal8Bit(m_xvfb.readAllStandardError());
    }

    void parar()
    {
        if (m_xvfb.state() == QProcess::NotRunning)
            return;
        m_xvfb.terminate();
        if (!m_xvfb.waitForFinished(5000)) {
            m_xvfb.kill();
            m_xvfb.waitForFinished(5000);
        }
    }

    // Runs `programa` against this display; its standard output.
    QString executar(const QString &programa, const QStringList &argumentos) const
    {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DISPLAY"), display);
        ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        ambiente.remove(QStringLiteral("XAUTHORITY"));
        p.setProcessEnvironment(ambiente);
        p.start(programa, argumentos);
        if (!p.waitForFinished(10000))
            p.kill();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The top-level windows of process `pid` that are mapped and viewable
    // and whose title begins with `titulo` (no window manager: they are the
    // root's children).
    QStringList janelasVisiveis(qint64 pid, const QString &titulo = {}) const
    {
        static const QRegularExpression filha(QStringLiteral("^\\s+(0x[0-9a-fA-F]+)\\s"));
        const QString pidTexto = QStringLiteral(" = %1").arg(pid);
        QStringList janelas;
        const QStringList linhas
            = executar(m_xwininfo, { QStringLiteral("-root"), QStringLiteral("-children") })
                  .split(QLatin1Char('\n'));
        for (const QString &linha : linhas) {
            const QRegularExpressionMatch m = filha.match(linha);
            if (!m.hasMatch())
                continue;
            const QString id = m.captured(1);
            if (propriedade(id, QStringLiteral("_NET_WM_PID")) != pidTexto)
                continue;
            if (!titulo.isEmpty() && !propriedade(id, QStringLiteral("_NET_WM_NAME")).startsWith(titulo))
                continue;
            if (executar(m_xwininfo, { QStringLiteral("-id"), id })
                    .contains(QStringLiteral("Map State: IsViewable")))
                janelas << id;
        }
        return janelas;
    }

    // Property `nome` of `janela` as xprop prints it after the name; a text
    // property without its quotes.
    QString propriedade(const QString &janela, const QString &nome) const
    {
        const QString linha
            = executar(m_xprop, { QStringLiteral("-notype"), QStringLiteral("-id"), janela, nome }).trimmed();
        if (!linha.startsWith(nome))
            return linha;
        const QString valor = linha.mid(nome.size());
        if (valor.startsWith(QLatin1String(" = \"")) && valor.endsWith(QLatin1Char('"')))
            return valor.mid(4, valor.size() - 5);
        return valor;
    }

    QString display;

private:
    static bool falhar(QString *erro, const QString &texto)
    {
        if (erro)
            *erro = texto;
        return false;
    }

    QProcess m_xvfb;
    QString m_xprop;
    QString m_xwininfo;
};

} // namespace quorvel
