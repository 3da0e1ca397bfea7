/*
 * Runs the simulator as a child process and lets a test query it over HTTP. iniciar has to succeed
 * first: it reads the TCP and HTTP ports from the child's output, and get and emitir then use that
 * HTTP port. Each request opens its own connection, and a ticket is picked out of the tagged text
 * that comes back. The log stays readable after the process stops, since its folder lives as long
 * as the object.
 */
#pragma once

#include "link/codec.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace quorvel {

// One quorvel-simulador process with its event log in a throw-away folder.
class Simulador {
public:
    ~Simulador() { parar(); }

    // Starts on `porta` (0: free ports) and waits for the line naming the ports.
    bool iniciar(quint16 porta = 0)
    {
        // A second start ends the previous process first, since it may hold the port asked for
        // again.
        parar();
        const QString exe = qEnvironmentVariable("QUORVEL_SIMULADOR");
        m_processo = std::make_unique<QProcess>();
        m_processo->setProcessChannelMode(QProcess::SeparateChannels);
        m_processo->start(exe,
            { "--porta", QString::number(porta), "--servico", "1=GERAL", "--servico", "2=PREFERENCIAL",
                "--servico", "3=CAIXA", "--log", m_pasta.filePath(QStringLiteral("simulador.log")) });
        if (!m_processo->waitForStarted(5000))
            return false;
        static const QRegularExpression linha(
            QStringLiteral("quorvel-simulador: tcp=127\\.0\\.0\\.1:(\\d+) http=127\\.0\\.0\\.1:(\\d+)"));
        QByteArray saida;
        QRegularExpressionMatch m;
        const bool pronto = QTest::qWaitFor(
            [&] {
                // Output can arrive in pieces, so it is gathered and matched from its beginning
                // each time. A process that exits also ends the wait, which is why the match is
                // checked again below.
                saida += m_processo->readAllStandardOutput();
                m = linha.match(QString::fromUtf8(saida));
                return m.hasMatch() || m_processo->state() == QProcess::NotRunning;
            },
            5000);
        if (!pronto || !m.hasMatch())
            return false;
        tcp = quint16(m.captured(1).toUInt());
        http = quint16(m.captured(2).toUInt());
        // With porta 7000, a start reported on 7001 counts as a failure; with 0, the reported port
        // just has to be nonzero.
        return tcp != 0 && (porta == 0 || tcp == porta);
    }

    void matar()
    {
        if (m_processo && m_processo->state() != QProcess::NotRunning) {
            m_processo->kill();
            m_processo->waitForFinished(5000);
        }
    }
    void parar() { matar(); }

    // One GET on the HTTP side; the body of the answer.
    QString get(const QString &caminho) const
    {
        QTcpSocket s;
        s.connectToHost(QStringLiteral("127.0.0.1"), http);
        if (!s.waitForConnected(3000))
            return {};
        s.write("GET " + caminho.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray resposta;
        // Ends when the server closes the connection, or after 3 seconds without data.
        while (s.waitForReadyRead(3000))
            resposta += s.readAll();
        resposta += s.readAll();
        const qsizetype corpo = resposta.indexOf("\r\n\r\n");
        return QString::fromUtf8(corpo < 0 ? resposta : resposta.mid(corpo + 4));
    }

    struct Emitida {
        QString sen;
        QString id;
    };
    // Issues a ticket of service `codigo` through the trainer's path.
    Emitida emitir(const QString &codigo, const QString &nome = {}) const
    {
        const QString r = get(QStringLiteral("/simulador?acao=emitir&atd=") + codigo + QStringLiteral("&nme=")
            + QString::fromUtf8(QUrl::toPercentEncoding(nome)));
        // When err is not 0 both strings come back empty, so callers can test sen or id.
        if (ExtrairTag(QStringLiteral("err"), r) != QLatin1String("0"))
            return {};
        return { ExtrairTag(QStringLiteral("sen"), r), ExtrairTag(QStringLiteral("id"), r) };
    }

    QString log() const
    {
        QFile f(m_pasta.filePath(QStringLiteral("simulador.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    quint16 tcp = 0;
    quint16 http = 0;

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<QProcess> m_processo;
};

} // namespace quorvel
