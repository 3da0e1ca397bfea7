/*
 * Parses the command line into flags and builds the texts printed for help, version and ignored
 * arguments. Ler does not print or exit; it records what was asked, and unknown arguments are
 * collected for AvisoDesconhecido.
 */
#include "app/argumentos.h"

#include "ports/versao.h"

namespace quorvel {

// Flags add up in any order; when an action is given more than once, the last name given wins.
Argumentos Argumentos::Ler(const QStringList &argumentos)
{
    Argumentos a;
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        // The raw text is kept beside the trimmed one because the warning quotes the argument as
        // typed.
        const QString &bruto = argumentos.at(i);
        const QString arg = bruto.trimmed();
        if (arg == QLatin1String("--acao")) {
            a.pedirAcao = true;
            // The next argument is consumed whatever it is: "--acao --help" asks for an action
            // named "--help" and leaves `ajuda` false. As the last argument, "--acao" sets
            // pedirAcao with an empty name.
            if (i + 1 < argumentos.size())
                a.acao = argumentos.at(++i).trimmed();
        } else if (arg.startsWith(QLatin1String("--acao="))) {
            a.pedirAcao = true;
            // 7 is the length of "--acao=", so "--acao=chamar" gives "chamar" and "--acao=" an
            // empty name.
            a.acao = arg.mid(7).trimmed();
        } else if (arg.compare(QLatin1String("portavel"), Qt::CaseInsensitive) == 0)
            a.portavel = true;
        else if (arg.compare(QLatin1String("cartorio"), Qt::CaseInsensitive) == 0)
            a.cartorio = true;
        else if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            a.ajuda = true;
        else if (arg == QLatin1String("--version"))
            a.versao = true;
        else if (!arg.isEmpty())
            a.desconhecidos << bruto;
    }
    return a;
}

QString Argumentos::AvisoDesconhecido(const QString &argumento)
{
    QString semTracos = argumento.trimmed();
    // Takes off one leading dash or slash per pass: "--portavel" and "/portavel" both become
    // "portavel". Text made only of these ends up empty, which stops the loop and gets the general
    // hint.
    while (semTracos.startsWith(QLatin1Char('-')) || semTracos.startsWith(QLatin1Char('/')))
        semTracos.remove(0, 1);
    const QString aviso = QStringLiteral("Argumento desconhecido ignorado: \"%1\"").arg(argumento);
    if (semTracos.compare(QLatin1String("portavel"), Qt::CaseInsensitive) == 0)
        return aviso + QStringLiteral("; sem traços, \"portavel\" guarda os dados na pasta do programa.");
    if (semTracos.compare(QLatin1String("cartorio"), Qt::CaseInsensitive) == 0)
        return aviso
            + QStringLiteral("; sem traços, \"cartorio\" usa o modelo de impressão de uma só linha.");
    return aviso + QStringLiteral(" (veja --help).");
}

QString Argumentos::TextoAjuda()
{
    return QStringLiteral("Uso: quorvel-cliente [portavel] [cartorio]\n"
                          "     quorvel-cliente --acao chamar|repetir|ausente|confirmar|exibir\n"
                          "\n"
                          "%1 %2: cliente de guichê do sistema de chamada de senhas.\n"
                          "\n"
                          "  portavel      guarda todos os arquivos de dados na pasta do programa\n"
                          "  cartorio      usa o modelo de impressão de uma só linha\n"
                          "  --acao NOME   pede ao Quorvel Cliente aberto nesta sessão a ação NOME e sai:\n"
                          "                0 executada, 1 recusada, 2 nenhum cliente aberto, 3 erro\n"
                          "  --help        mostra esta ajuda e sai\n"
                          "  --version     mostra a versão e sai\n")
        .arg(TituloAplicacao, VersaoPrograma);
}

QString Argumentos::TextoVersao(const QString &versaoConstrucao)
{
    return TituloAplicacao + QLatin1Char(' ') + VersaoPrograma + QStringLiteral(" (construção ")
        + versaoConstrucao + QStringLiteral(")\n");
}

} // namespace quorvel
