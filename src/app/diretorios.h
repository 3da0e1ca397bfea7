#pragma once

#include "link/codigoacesso.h"
#include "link/vigilancialigacao.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorvel {

// Where the program and its data live, decided once at start from the
// program's directory, the command-line arguments, the environment and the
// read-only deployment file QuorvelCli.xml: the one beside the program, or
// for an installed client (not portable) the one in its configuration
// folder.
struct Diretorios {
    // The configuration folder of an installed client. The environment
    // variable QUORVEL_PASTA_CONFIGURACAO names another one (tests use it).
    static inline const QString PastaConfiguracaoPadrao = QStringLiteral("/etc/quorvel-cliente/");

    QString DiretorioPrograma; // ends in "/"
    QString DiretorioDados; // ends in "/"
    // The sounds that come with the program (alerta.wav, ...), played when a
    // bare sound name is not in the working directory: "../share/quorvel-cliente/"
    // from the program's directory, so /usr/share/quorvel-cliente/ when installed.
    QString DiretorioSons; // ends in "/"; empty: none
    // The administrator's folder with QuorvelCli.xml and the first-run
    // QuorvelCli.ini; ends in "/". Empty in portable mode, where the
    // program's folder holds everything.
    QString DiretorioConfiguracao;
    bool ModoPortavel = false;
    // Build number: "0" without QuorvelCli.xml, empty when the file lacks the tag.
    QString VersaoConstrucao = QStringLiteral("0");
    // "<" + lowercase MD5 hex digest of the initial administrator password +
    // ">", "<>" when the deployment sets none, or HashSenhaRecusada when it
    // sets one that is not a digest (every protected operation is refused).
    QString HashSenhaInicial = QStringLiteral("<>");
    // The access-code scheme of the HTTP logon: `segredo_acesso` and
    // `tabela_codigo_acesso` when the deployment sets them, else built-in.
    EsquemaCodigoAcesso EsquemaAcesso = EsquemaCodigoAcesso::Padrao();
    // The joystick device node of the wired button box: `dispositivo_receptor_usb`.
    QString DispositivoReceptorUsb = QStringLiteral("/dev/input/js0");
    // What the first showing puts into the message list about these
    // decisions (a `dir` naming no folder); also written to standard error.
    QStringList Avisos;
    // How the TCP links notice a server that vanished without closing them:
    // `tcp_keepalive_ocioso`, `tcp_keepalive_intervalo`, `tcp_keepalive_sondas`,
    // `tcp_tempo_limite_envio` (seconds), else the defaults.
    VigilanciaLigacao Vigilancia;

    // `diretorioPrograma`: the directory of the program file. `argumentos`:
    // the command-line arguments without the program itself.
    static Diretorios Decidir(
        const QString &diretorioPrograma, const QStringList &argumentos, const QProcessEnvironment &ambiente);

    // True when one of `argumentos`, without surrounding blanks and in any
    // letter case, is `nome` ("portavel", "cartorio").
    static bool TemArgumento(const QStringList &argumentos, const QString &nome);

    // `caminho` with a "/" appended when it does not end in one.
    static QString ComBarra(const QString &caminho);
};

} // namespace quorvel
