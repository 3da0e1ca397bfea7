/*
 * Turns command-line arguments and "key = value" files into a ConfiguracaoSimulador, then checks
 * the result as a whole. LerArgumentos splits arguments into name and value,
 * LerArquivoConfiguracao does the same for lines, and both hand each pair to AplicarOpcao, so an
 * option obeys the same limits from either source. ValidarConfiguracao must run after all reading,
 * because it fills in standard services and missing prefixes and checks rules that span several
 * options. Failures return false with a message in `erro`, when given; options applied before the
 * failure stay in cfg.
 */
#include "configuracaosimulador.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace quorvel::simulador {

namespace {

// Characters that would break a frame, a tag or a list row of the protocol.
bool TemCaractereProibido(const QString &texto, const QString &proibidos)
{
    // Codes below 0x20 are refused whatever the list says, so tabs and line breaks never get
    // through. Empty text passes; callers that need a value test for that themselves.
    for (const QChar c : texto) {
        if (c.unicode() < 0x20 || proibidos.contains(c))
            return true;
    }
    return false;
}

// Both bounds are inclusive. `destino` is written only on success, so a refused value leaves the
// earlier setting in place; text that overflows an int fails in toInt and is refused like any
// other non-number.
bool LerInteiro(const QString &valor, int minimo, int maximo, int &destino)
{
    bool ok = false;
    const int n = valor.trimmed().toInt(&ok);
    if (!ok || n < minimo || n > maximo)
        return false;
    destino = n;
    return true;
}

// Anything outside the two lists is an error rather than false, so a typo such as "ture" is
// reported and `destino` keeps its value.
bool LerBooleano(const QString &valor, bool &destino)
{
    const QString v = valor.trimmed().toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("sim")) {
        destino = true;
        return true;
    }
    // "não" is a UTF-16 literal because QLatin1String would read the two UTF-8 bytes of "ã" as two
    // characters and never match.
    if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("nao")
        || v == QStringLiteral("não")) {
        destino = false;
        return true;
    }
    return false;
}

// Splits "a=b" at the first "="; false when there is none or a side is empty.
bool Par(const QString &valor, QString &esquerda, QString &direita)
{
    // Only the first "=" splits, so "3=A=B" gives "3" and "A=B". A missing "=" (-1) and a leading
    // one (0) both fail here.
    const qsizetype igual = valor.indexOf(QLatin1Char('='));
    if (igual <= 0)
        return false;
    esquerda = valor.left(igual).trimmed();
    direita = valor.mid(igual + 1).trimmed();
    // The right side may be empty: "3=" succeeds with an empty `direita`, and callers that need
    // text there must check it.
    return !esquerda.isEmpty();
}

// Applies one option (name without "--"). `erro` gets a message on failure.
bool AplicarOpcao(const QString &nome, const QString &valor, ConfiguracaoSimulador &cfg, QString *erro)
{
    auto falha = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    // Built before the name is looked up, since most branches share this message.
    const QString invalido = QStringLiteral("valor inválido para --%1: \"%2\"").arg(nome, valor);
    if (nome == QLatin1String("porta")) {
        // The ceiling is 65527 because HTTP listens at the port plus 8: 65527 + 8 = 65535, the
        // last valid port. 0 is let through as the request for free ports.
        if (!LerInteiro(valor, 0, 65535 - 8, cfg.porta))
            return falha(invalido);
    } else if (nome == QLatin1String("endereco")) {
        if (valor.trimmed().isEmpty())
            return falha(invalido);
        cfg.endereco = valor.trimmed();
    } else if (nome == QLatin1String("servico")) {
        ServicoSimulado s;
        // The separate name test is needed because Par accepts an empty right side, and
        // ValidarConfiguracao later reads the name's first character.
        if (!Par(valor, s.codigo, s.nome) || s.nome.isEmpty())
            return falha(QStringLiteral("--servico espera CODIGO=NOME: \"%1\"").arg(valor));
        cfg.servicos << s;
    } else if (nome == QLatin1String("prefixo")) {
        QString codigo, prefixo;
        const qsizetype igual = valor.indexOf(QLatin1Char('='));
        if (igual <= 0)
            return falha(QStringLiteral("--prefixo espera CODIGO=PREFIXO: \"%1\"").arg(valor));
        codigo = valor.left(igual).trimmed();
        prefixo = valor.mid(igual + 1).trimmed();
        bool achou = false;
        // The service must already be in the list, so --prefixo has to follow its --servico;
        // standard services added by ValidarConfiguracao come too late for it. Repeated codes
        // aren't refused until then, hence no break at the first match.
        for (ServicoSimulado &s : cfg.servicos) {
            if (s.codigo == codigo) {
                s.prefixo = prefixo;
                // Tells a chosen empty prefix from an absent one: after "3=CAIXA", the prefix
                // option "3=" keeps the numbers bare, whereas without it ValidarConfiguracao would
                // derive "C".
                s.prefixoDefinido = true;
                achou = true;
            }
        }
        if (!achou)
            return falha(QStringLiteral("--prefixo: atendimento \"%1\" não declarado antes").arg(codigo));
    } else if (nome == QLatin1String("guiche")) {
        QString guiche, lista;
        if (!Par(valor, guiche, lista))
            return falha(QStringLiteral("--guiche espera GUICHE=COD,COD: \"%1\"").arg(valor));
        QStringList codigos;
        // Empty parts are dropped, so "1,,2" gives 1 and 2. Whether the codes exist is checked in
        // ValidarConfiguracao, which lets --guiche come before --servico.
        for (const QString &c : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
            codigos << c.trimmed();
        cfg.servicosPorGuiche.insert(guiche, codigos);
    } else if (nome == QLatin1String("impressora")) {
        if (valor.trimmed().isEmpty() || TemCaractereProibido(valor, QStringLiteral("<>")))
            return falha(invalido);
        cfg.impressoras << valor.trimmed();
    } else if (nome == QLatin1String("versao")) {
        if (TemCaractereProibido(valor, QStringLiteral("<>")))
            return falha(invalido);
        cfg.versao = valor.trimmed();
    } else if (nome == QLatin1String("hash-senha")) {
        // Lowercased before the match, so upper-case digits are accepted and the stored form is
        // uniform. An empty value is valid and means no password.
        const QString h = valor.trimmed().toLower();
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
        if (!h.isEmpty() && !hex.match(h).hasMatch())
            return falha(QStringLiteral("--hash-senha espera o MD5 da senha em 32 dígitos hexadecimais"));
        cfg.hashSenha = h;
    } else if (nome == QLatin1String("taviso")) {
        if (!LerInteiro(valor, 0, 86400, cfg.taviso))
            return falha(invalido);
    } else if (nome == QLatin1String("raut")) {
        if (!LerBooleano(valor, cfg.raut))
            return falha(invalido);
    } else if (nome == QLatin1String("segredo")) {
        // Kept exactly as given, blanks included, because they would change the access code. A
        // value from a configuration file has already lost its outer blanks in
        // LerArquivoConfiguracao.
        cfg.segredo = valor;
    } else if (nome == QLatin1String("tabela")) {
        cfg.tabela = valor;
    } else if (nome == QLatin1String("modo-http")) {
        if (!LerBooleano(valor, cfg.modoHttp))
            return falha(invalido);
    } else if (nome == QLatin1String("taxa")) {
        if (!LerInteiro(valor, 0, 86400, cfg.taxa))
            return falha(invalido);
    } else if (nome == QLatin1String("senhas-iniciais")) {
        if (!LerInteiro(valor, 0, 10000, cfg.senhasIniciais))
            return falha(invalido);
    } else if (nome == QLatin1String("limite-demo")) {
        // The upper bound equals CentralDeSenhas::MaximoSenhasEmEspera.
        if (!LerInteiro(valor, 1, 100000, cfg.limiteDemonstracao))
            return falha(invalido);
    } else if (nome == QLatin1String("log")) {
        cfg.log = valor.trimmed();
    } else if (nome == QLatin1String("bloco")) {
        // Two ranges are valid: 0, which turns blocks off, and 16 to 16777216. LerInteiro has to
        // store the number before the second test can see it, so 10 is already in cfg.bloco when
        // it is refused.
        if (!LerInteiro(valor, 0, 16 * 1024 * 1024, cfg.bloco) || (cfg.bloco > 0 && cfg.bloco < 16))
            return falha(invalido + QStringLiteral(" (0, ou de 16 em diante)"));
    } else if (nome == QLatin1String("lista")) {
        const QString v = valor.trimmed();
        if (v != QLatin1String("mensagem") && v != QLatin1String("arquivo") && v != QLatin1String("http"))
            return falha(QStringLiteral("--lista espera mensagem, arquivo ou http"));
        cfg.lista = v;
    } else if (nome == QLatin1String("pasta-lista")) {
        cfg.pastaLista = valor.trimmed();
    } else {
        return falha(QStringLiteral("opção desconhecida: --%1").arg(nome));
    }
    return true;
}

} // namespace

QList<ServicoSimulado> ServicosPadrao()
{
    // The final true marks the prefixes as chosen, so ValidarConfiguracao leaves them alone.
    return { { QStringLiteral("1"), QStringLiteral("PREFERENCIAL"), QStringLiteral("P"), true },
        { QStringLiteral("2"), QStringLiteral("GERAL"), QStringLiteral("G"), true } };
}

// Expects the list without the program name, which would be refused as an unexpected argument.
// Options apply from left to right, so for single-valued ones the last wins, and a --config file
// overrides what precedes it and yields to what follows.
bool LerArgumentos(
    const QStringList &argumentos, ConfiguracaoSimulador &cfg, QString *erro, bool *ajuda, bool *versao)
{
    for (int i = 0; i < argumentos.size(); ++i) {
        const QString arg = argumentos.at(i);
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            // The flag is only ever set to true, so the caller must initialise it. Reading goes
            // on, and a later bad argument still makes the call fail.
            if (ajuda)
                *ajuda = true;
            continue;
        }
        if (arg == QLatin1String("--version")) {
            if (versao)
                *versao = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--"))) {
            if (erro)
                *erro = QStringLiteral("argumento inesperado: \"%1\"").arg(arg);
            return false;
        }
        QString nome = arg.mid(2);
        QString valor;
        // Handles "--name=value" as well as "--name value". In "--servico=3=CAIXA" the first "="
        // ends the name, leaving "3=CAIXA" for AplicarOpcao to split again.
        const qsizetype igual = nome.indexOf(QLatin1Char('='));
        if (igual >= 0) {
            valor = nome.mid(igual + 1);
            nome = nome.left(igual);
        } else {
            if (i + 1 >= argumentos.size()) {
                if (erro)
                    *erro = QStringLiteral("falta o valor de --%1").arg(nome);
                return false;
            }
            // The next argument is taken whatever it looks like, even with leading dashes, and the
            // increment keeps the loop from reading it as an option.
            valor = argumentos.at(++i);
        }
        if (nome == QLatin1String("config")) {
            if (!LerArquivoConfiguracao(valor, cfg, erro))
                return false;
        } else if (!AplicarOpcao(nome, valor, cfg, erro)) {
            return false;
        }
    }
    return true;
}

bool LerArquivoConfiguracao(const QString &caminho, ConfiguracaoSimulador &cfg, QString *erro)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = QStringLiteral("não foi possível ler %1: %2").arg(caminho, arquivo.errorString());
        return false;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (arquivo.size() > 1024 * 1024) {
        if (erro)
            *erro = QStringLiteral("%1 é grande demais").arg(caminho);
        return false;
    }
    const QString texto = QString::fromUtf8(arquivo.readAll());
    // "\r\n" must come first: otherwise a Windows line end would match as two breaks and the
    // reported line numbers would run ahead.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    int numero = 0;
    for (const QString &linhaBruta : texto.split(quebra)) {
        // Counts blank and comment lines too, so messages match what an editor shows.
        ++numero;
        const QString linha = linhaBruta.trimmed();
        // "#" starts a comment only at the beginning of a line; in "log = a#b" it belongs to the
        // value.
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0) {
            if (erro)
                *erro = QStringLiteral("%1, linha %2: esperado \"chave = valor\"").arg(caminho).arg(numero);
            return false;
        }
        const QString chave = linha.left(igual).trimmed();
        const QString valor = linha.mid(igual + 1).trimmed();
        // Refusing this key keeps a file from including itself, directly or through another, and
        // recursing without end.
        if (chave == QLatin1String("config")) {
            if (erro)
                *erro = QStringLiteral("%1, linha %2: \"config\" não pode ser aninhado")
                            .arg(caminho)
                            .arg(numero);
            return false;
        }
        // A local message is collected first so that the path and line number can be put before
        // it.
        QString motivo;
        if (!AplicarOpcao(chave, valor, cfg, &motivo)) {
            if (erro)
                *erro = QStringLiteral("%1, linha %2: %3").arg(caminho).arg(numero).arg(motivo);
            return false;
        }
    }
    return true;
}

bool ValidarConfiguracao(ConfiguracaoSimulador &cfg, QString *erro)
{
    auto falha = [&](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    // Standard services appear only when none was declared; a single --servico replaces both.
    if (cfg.servicos.isEmpty())
        cfg.servicos = ServicosPadrao();
    QSet<QString> codigos;
    for (ServicoSimulado &s : cfg.servicos) {
        // Stricter than for names: a comma would split a code in --guiche lists, and "|" would
        // shift the columns of a waiting-list row. Names may hold blanks and "=".
        if (TemCaractereProibido(s.codigo, QStringLiteral("=|<>,;& \"")))
            return falha(QStringLiteral("código de atendimento inválido: \"%1\"").arg(s.codigo));
        if (TemCaractereProibido(s.nome, QStringLiteral("|<>;")))
            return falha(QStringLiteral("nome de atendimento inválido: \"%1\"").arg(s.nome));
        if (codigos.contains(s.codigo))
            return falha(QStringLiteral("atendimento repetido: \"%1\"").arg(s.codigo));
        codigos.insert(s.codigo);
        if (!s.prefixoDefinido) {
            // Relies on the name being non-empty, as --servico ensures. "caixa" gives "C", while
            // "(X)" gives no prefix because "(" is neither letter nor digit.
            const QChar primeira = s.nome.at(0).toUpper();
            s.prefixo = primeira.isLetterOrNumber() ? QString(primeira) : QString();
        }
        if (TemCaractereProibido(s.prefixo, QStringLiteral("=|<>,;& \"")))
            return falha(QStringLiteral("prefixo inválido: \"%1\"").arg(s.prefixo));
    }
    // Runs after the loop above because it needs the complete set of codes. A desk with an empty
    // list passes.
    for (auto it = cfg.servicosPorGuiche.cbegin(); it != cfg.servicosPorGuiche.cend(); ++it) {
        for (const QString &c : it.value()) {
            if (!codigos.contains(c))
                return falha(
                    QStringLiteral("--guiche %1: atendimento \"%2\" não declarado").arg(it.key(), c));
        }
    }
    // Tested here rather than when --raut is read, since the secret may come later in the
    // arguments. CodigoAcessoEsperado computes the expected code from it.
    if (cfg.raut && cfg.segredo.isEmpty())
        return falha(
            QStringLiteral("--raut 1 exige o segredo de acesso (--segredo ou QUORVEL_SIMULADOR_SEGREDO)"));
    return true;
}

// Defaults and option names are plain text here, not taken from ConfiguracaoSimulador or
// AplicarOpcao, so a change there must be repeated by hand.
QString TextoAjuda()
{
    return QStringLiteral(
        "Uso: quorvel-simulador [opções]\n"
        "Servidor de filas simulado para demonstração, treinamento e testes do Quorvel Cliente.\n"
        "\n"
        "  --porta N             porta TCP (padrão 6502; HTTP em N+8; 0 escolhe portas livres)\n"
        "  --endereco IP         endereço de escuta (padrão 127.0.0.1)\n"
        "  --servico COD=NOME    um atendimento (repetível; padrão 1=PREFERENCIAL e 2=GERAL)\n"
        "  --prefixo COD=TEXTO   prefixo dos números do atendimento (padrão: inicial do nome)\n"
        "  --guiche G=COD,COD    atendimentos que o guichê G chama (padrão: todos)\n"
        "  --impressora NOME     impressora do servidor (repetível)\n"
        "  --versao TEXTO        versão anunciada (padrão 3.9.1.0)\n"
        "  --hash-senha MD5      MD5 em hexadecimal da senha de administrador (padrão: nenhuma)\n"
        "  --taviso N            intervalo de consulta HTTP em segundos (padrão 10)\n"
        "  --raut 0|1            exige código de acesso no logon HTTP (padrão 0)\n"
        "  --segredo TEXTO       segredo de acesso (ou a variável QUORVEL_SIMULADOR_SEGREDO)\n"
        "  --tabela TEXTO        trocas do código de acesso em pares (\"ak bm cp dr et fw\")\n"
        "  --modo-http 0|1       aceitar o logon de guichês via HTTP (1)\n"
        "  --taxa N              emite uma senha de demonstração a cada N segundos (padrão 0: não)\n"
        "  --senhas-iniciais N   emite N senhas de demonstração ao iniciar (padrão 0)\n"
        "  --limite-demo N       pausa a demonstração enquanto N senhas esperam (padrão 40)\n"
        "  --log ARQUIVO         registro de eventos (padrão \"-\": saída padrão)\n"
        "  --bloco N             listas maiores que N caracteres vão em blocos <m> (padrão 8192; 0: nunca)\n"
        "  --lista MODO          lista de espera como mensagem, arquivo ou http (padrão mensagem)\n"
        "  --pasta-lista DIR     pasta do arquivo da lista (modo arquivo)\n"
        "  --config ARQUIVO      lê opções de um arquivo de linhas \"chave = valor\"\n"
        "  --help, --version\n");
}

} // namespace quorvel::simulador
