#pragma once

#include "app/cliente.h"
#include "app/diretorios.h"
#include "clienteteste.h"
#include "dialogosroteirizados.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace quorvel {

// A desk set up the way the program sets itself up, on the system clock and
// with scripted dialogs: the directories decided from the command line and
// QuorvelCli.xml (written into a throw-away program folder), the settings
// given, the log opened. Desk 3, operator ENS, the one service GERAL,
// behaviour 0. Every line the message list shows is kept in `linhas`.
//
// The one place these tests set the client's settings.
class GuicheEnsaio {
public:
    // `dados`: the data folder (the program folder when empty); `xml`: the
    // deployment file's text.
    explicit GuicheEnsaio(const QString &dados = {}, const QByteArray &xml = {})
    {
        if (!xml.isEmpty()) {
            QFile arquivo(m_programa.filePath(QStringLiteral("QuorvelCli.xml")));
            if (arquivo.open(QIODevice::WriteOnly))
                arquivo.write(xml);
        }
        QStringList argumentos;
        if (dados.isEmpty())
            argumentos << QStringLiteral("portavel");
        QProcessEnvironment ambiente;
        ambiente.insert(QStringLiteral("HOME"), dados);
        Execucao execucao;
        execucao.diretorios = Diretorios::Decidir(m_programa.path(), argumentos, ambiente);
        execucao.ambiente = ambiente;
        cliente = std::make_unique<Cliente>(Portas { &dialogos, nullptr, nullptr }, execucao);
        Cliente &c = *cliente;
        Ajustar(c, [&c](TConfiguracao &v) {
            v.operador_nome = QStringLiteral("ENS");
            v.guiche_id = QStringLiteral("3");
            v.host_ip = QStringLiteral("127.0.0.1");
            v.imprimir_arquivo_nome = c.DiretorioDados() + QStringLiteral("impressao_cliente.txt");
        });
        c.atendimentosGuiche().Definir({ QStringLiteral("GERAL") }, -1);
        QObject::connect(&c.mensagens(), &ListaMensagens::mensagemExibida, &c.mensagens(),
            [this](const QString &linha) { linhas << linha.mid(8); });
        c.RecuperarLog();
    }

    void configurar(const QString &host, quint16 porta, bool autoConectar, int tempoAutoConexaoS)
    {
        Ajustar(*cliente, [&](TConfiguracao &cfg) {
            cfg.host_ip = host;
            cfg.porta_tcp = porta;
            cfg.auto_conectar = autoConectar;
            cfg.tempo_auto_conexao = tempoAutoConexaoS;
        });
        cliente->conexao().AplicarConfiguracao();
    }
    // The operator name of the next commands and records.
    void setOperador(const QString &nome)
    {
        Ajustar(*cliente, [&nome](TConfiguracao &v) { v.operador_nome = nome; });
    }
    void setImprimirEmArquivo(const QString &arquivo)
    {
        Ajustar(*cliente, [&](TConfiguracao &v) {
            v.imprimir_confirmacao = true;
            v.imprimir_arquivo_ativar = true;
            v.imprimir_arquivo_nome = arquivo;
        });
        cliente->DefinirModeloImpressao(cliente->ModeloImpressaoPadrao());
    }

    void executar(AcaoOperador acao) { cliente->acoes().Executar(acao); }
    QString dados() const { return cliente->DiretorioDados(); }
    QString arquivo(const QString &nome) const { return cliente->DiretorioDados() + nome; }

    // Lines shown since line `desde` (an index into `linhas`) that read `texto`.
    int vezes(const QString &texto, qsizetype desde = 0) const { return int(linhas.mid(desde).count(texto)); }
    bool esperarLinha(const QString &texto, qsizetype desde, int ms)
    {
        return QTest::qWaitFor([&] { return vezes(texto, desde) > 0; }, ms);
    }
    bool esperarServicos(qsizetype desde, int ms = 10000)
    {
        return esperarLinha(QStringLiteral(": Lista de atendimentos OK."), desde, ms);
    }

    // The records not yet saved and those of the log file, oldest first.
    QStringList registros() const
    {
        QStringList todos;
        QFile log(arquivo(QStringLiteral("QuorvelCli.log")));
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray &l : log.readAll().split('\n'))
                if (!l.isEmpty())
                    todos << QString::fromUtf8(l);
        return todos + cliente->registro().LogPendente();
    }

    QByteArray ler(const QString &nome) const
    {
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before the client, which may still show lines while it is destroyed.
    DialogosRoteirizados dialogos;
    QStringList linhas;
    std::unique_ptr<Cliente> cliente;

private:
    QTemporaryDir m_programa;
};

} // namespace quorvel
