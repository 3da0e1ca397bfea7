#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvel::simulador {

// One service offered by the simulated server.
struct ServicoSimulado {
    QString codigo;
    QString nome;
    QString prefixo; // in front of every ticket number of the service
    bool prefixoDefinido = false; // false: the initial of the name
};

// Everything the simulator is started with, from the command line and the
// optional settings file.
struct ConfiguracaoSimulador {
    QString endereco = QStringLiteral("127.0.0.1");
    int porta = 6502; // TCP; HTTP listens on porta + 8. 0 picks a free pair.
    QList<ServicoSimulado> servicos;
    QHash<QString, QStringList> servicosPorGuiche; // desk -> service codes (default: all)
    QStringList impressoras;
    QString versao = QStringLiteral("3.9.1.0");
    QString hashSenha; // lower-case hexadecimal MD5 of the administrator password; empty: none
    int taviso = 10;
    bool raut = false;
    QString segredo; // access secret shared with the clients (needed when raut is on)
    QString tabela; // replace-all passes of the access code; empty: the built-in ones
    bool modoHttp = true; // desks may log on over HTTP (cnx); false answers 404 there
    int taxa = 0; // seconds between demo tickets; 0: none
    int senhasIniciais = 0; // demo tickets issued at start
    int limiteDemonstracao = 40; // the demo stream pauses while this many tickets wait
    QString log = QStringLiteral("-"); // "-": standard output; empty: nowhere
    int bloco = 8192; // waiting lists longer than this go out in chunks; 0: never
    QString lista = QStringLiteral("mensagem"); // mensagem, arquivo or http
    QString pastaLista; // folder of the list file (lista = arquivo)
};

// The services used when none is given: the two of a client's first run.
QList<ServicoSimulado> ServicosPadrao();

// Reads the arguments (without the program name) into `cfg`. Returns false
// with a message in `erro` on a bad option or value. `ajuda` is set when
// --help was asked, `versao` when --version was.
bool LerArgumentos(const QStringList &argumentos, ConfiguracaoSimulador &cfg, QString *erro,
    bool *ajuda = nullptr, bool *versao = nullptr);

// Reads a settings file of "chave = valor" lines (the option names without
// "--"; "#" starts a comment line). Same result rules as LerArgumentos.
bool LerArquivoConfiguracao(const QString &caminho, ConfiguracaoSimulador &cfg, QString *erro);

// Checks the whole configuration once everything is read; fills the default
// services and prefixes.
bool ValidarConfiguracao(ConfiguracaoSimulador &cfg, QString *erro);

QString TextoAjuda();

} // namespace quorvel::simulador
