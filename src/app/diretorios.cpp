#include "app/diretorios.h"

#include "operations/senhaacesso.h"

#include "link/codec.h"
#include "ports/diagnostico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quorvel {

namespace {

// Checks the form alone: exactly 32 ASCII hex digits in either case. Code units are compared so
// that digits of other scripts are refused.
bool ehDigestoMd5(const QString &texto)
{
    if (texto.size() != 32)
        return false;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        const bool hexa = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!hexa)
            return false;
    }
    return true;
}

// The file exists but could not be read: its values stay as they were.
void avisarLeitura(const QFile &xml)
{
    qCWarning(categoriaConfiguracao).noquote()
        << UmaLinha(QStringLiteral("Não foi possível ler %1: %2").arg(xml.fileName(), xml.errorString()));
}

// Data stay where they were decided before the file was read: said on
// standard error at once, and in the window at the first showing.
void avisarDir(Diretorios &d, const QString &dir, const QString &arquivoXml)
{
    const QString dados = Diretorios::ComBarra(d.DiretorioDados);
    const QString motivo
        = QFileInfo::exists(dir) ? QStringLiteral("não é uma pasta") : QStringLiteral("não existe");
    qCWarning(categoriaConfiguracao).noquote()
        << UmaLinha(QStringLiteral("A pasta de dados \"%1\" indicada em %2 %3; os dados ficam em %4.")
                        .arg(dir, arquivoXml, motivo, dados));
    d.Avisos << UmaLinha(
        QStringLiteral(": A pasta de dados \"%1\" indicada em QuorvelCli.xml %2: os dados ficam em %3.")
            .arg(dir, motivo, dados));
}

} // namespace

// The whole argument must match: " PORTAVEL " does, "--portavel" does not.
bool Diretorios::TemArgumento(const QStringList &argumentos, const QString &nome)
{
    for (const QString &argumento : argumentos)
        if (argumento.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Diretorios::ComBarra(const QString &caminho)
{
    return caminho.endsWith(QLatin1Char('/')) ? caminho : caminho + QLatin1Char('/');
}

Diretorios Diretorios::Decidir(
    const QString &diretorioPrograma, const QStringList &argumentos, const QProcessEnvironment &ambiente)
{
    Diretorios d;
    d.DiretorioPrograma = ComBarra(diretorioPrograma);
    d.DiretorioSons
        = ComBarra(QDir::cleanPath(d.DiretorioPrograma + QStringLiteral("../share/quorvel-cliente")));
    d.ModoPortavel = TemArgumento(argumentos, QStringLiteral("portavel"));
    if (d.ModoPortavel) {
        d.DiretorioDados = d.DiretorioPrograma;
    } else {
        QString dados = ambiente.value(QStringLiteral("HOME"));
        if (dados.isEmpty())
            dados = ambiente.value(QStringLiteral("TEMP"));
        if (dados.isEmpty())
            dados = ambiente.value(QStringLiteral("TMP"));
        if (dados.isEmpty())
            dados = QStringLiteral("/tmp/");
        d.DiretorioDados = dados;
        const QString configuracao = ambiente.value(QStringLiteral("QUORVEL_PASTA_CONFIGURACAO"));
        d.DiretorioConfiguracao = configuracao.isEmpty() ? PastaConfiguracaoPadrao : ComBarra(configuracao);
    }

    // The file beside the program wins (a desk deployed by copying a folder).
    QString arquivoXml = d.DiretorioPrograma + QStringLiteral("QuorvelCli.xml");
    if (!QFileInfo::exists(arquivoXml) && !d.DiretorioConfiguracao.isEmpty())
        arquivoXml = d.DiretorioConfiguracao + QStringLiteral("QuorvelCli.xml");
    QFile xml(arquivoXml);
    if (xml.exists() && xml.open(QIODevice::ReadOnly)) {
        const QByteArray bruto = xml.readAll();
        if (xml.error() != QFileDevice::NoError)
            avisarLeitura(xml);
        else {
            const QString texto = QString::fromUtf8(bruto);
            d.VersaoConstrucao = ExtrairTag(QStringLiteral("versao_construcao"), texto);
            const QString dir = ExtrairTag(QStringLiteral("dir"), texto);
            if (!dir.isEmpty() && QFileInfo(dir).isDir())
                d.DiretorioDados = dir;
            else if (!dir.isEmpty())
                avisarDir(d, dir, arquivoXml);
            const QString segredo = ExtrairTag(QStringLiteral("segredo_acesso"), texto);
            if (!segredo.isEmpty())
                d.EsquemaAcesso.segredo = segredo;
            const QString tabela = ExtrairTag(QStringLiteral("tabela_codigo_acesso"), texto).trimmed();
            if (!tabela.isEmpty())
                d.EsquemaAcesso.tabela = tabela;
            const QString dispositivo
                = ExtrairTag(QStringLiteral("dispositivo_receptor_usb"), texto).trimmed();
            if (!dispositivo.isEmpty())
                d.DispositivoReceptorUsb = dispositivo;
            d.Vigilancia = VigilanciaLigacao::DoXml(texto);
            // Absent: no password. Present but not a digest: refuse, rather
            // than silently turning the password off.
            if (texto.contains(QLatin1String("<hash_senha_administrador>"))) {
                const QString digesto
                    = ExtrairTag(QStringLiteral("hash_senha_administrador"), texto).trimmed();
                d.HashSenhaInicial = ehDigestoMd5(digesto)
                    ? QLatin1Char('<') + digesto.toLower() + QLatin1Char('>')
                    : HashSenhaRecusada;
            }
        }
    } else if (xml.exists()) {
        avisarLeitura(xml);
    }
    d.DiretorioDados = ComBarra(d.DiretorioDados);
    return d;
}

} // namespace quorvel
