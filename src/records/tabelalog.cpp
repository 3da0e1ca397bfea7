/*
 * Turns the raw text of the activity log into a table and writes that table out as delimited text.
 * The constructor only finds where each line lies in m_conteudo; a value is searched for by its
 * tag each time it is requested, for a cell and for the export alike. The spans in m_linhas are
 * offsets into m_conteudo, so the two must stay together. Rows run from the last line of the log
 * to the first.
 */
#include "records/tabelalog.h"

#include "records/gravacaoarquivo.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace quorvel {

const QStringList &TabelaLog::Cabecalhos()
{
    static const QStringList cabecalhos { QStringLiteral("Código"), QStringLiteral("Servidor"),
        QStringLiteral("Guichê"), QStringLiteral("Senha"), QStringLiteral("Identidade"),
        QStringLiteral("Operação"), QStringLiteral("Atendimento"), QStringLiteral("Confirmação"),
        QStringLiteral("Data/Hora"), QStringLiteral("Operador") };
    return cabecalhos;
}

// Same order as Cabecalhos, since one column index serves both lists; a name moved in one alone
// would put values under the wrong heading.
const QList<QByteArray> &TabelaLog::Elementos()
{
    static const QList<QByteArray> elementos { "codigo", "host", "guiche", "senha", "identidade", "operacao",
        "atendimento", "confirmacao", "data_hora", "operador" };
    return elementos;
}

TabelaLog::TabelaLog(const QByteArray &conteudo)
    : m_conteudo(conteudo)
{
    const char *const dados = m_conteudo.constData();
    const qsizetype tamanho = m_conteudo.size();
    const bool soLf = !m_conteudo.contains('\r');
    m_linhas.reserve(soLf ? m_conteudo.count('\n') + 1 : tamanho / 64);
    qsizetype inicio = 0;
    while (inicio < tamanho) {
        qsizetype fim;
        if (soLf) {
            const void *quebra = std::memchr(dados + inicio, '\n', size_t(tamanho - inicio));
            fim = quebra ? static_cast<const char *>(quebra) - dados : tamanho;
        } else {
            fim = inicio;
            while (fim < tamanho && dados[fim] != '\n' && dados[fim] != '\r')
                ++fim;
        }
        m_linhas.append({ inicio, fim - inicio });
        inicio = fim + 1;
        // CR LF counts as one break: in "a\r\nb" the first row ends at 1 and the second starts at
        // 3, with no empty row between them.
        if (!soLf && fim < tamanho && dados[fim] == '\r' && inicio < tamanho && dados[inicio] == '\n')
            ++inicio;
    }
    // Records are appended at the end of the log, so reversing puts the newest at row 0, shown as
    // code 1.
    std::reverse(m_linhas.begin(), m_linhas.end());
}

TabelaLog TabelaLog::lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    const QByteArray conteudo = arquivo.readAll();
    // A read that fails midway yields an empty table rather than part of the log.
    return arquivo.error() == QFileDevice::NoError ? TabelaLog(conteudo) : TabelaLog();
}

QByteArrayView TabelaLog::valor(qsizetype linha, int coluna) const
{
    const Linha &l = m_linhas.at(linha);
    const QByteArrayView texto = QByteArrayView(m_conteudo).sliced(l.inicio, l.tamanho);
    const QByteArray &nome = Elementos().at(coluna);
    // Sixteen bytes hold the longest name, 11 letters as in "confirmacao", plus the three of
    // "</>"; a name over 13 would overrun fechamento.
    char abertura[16];
    char fechamento[16];
    const qsizetype n = nome.size();
    abertura[0] = '<';
    std::memcpy(abertura + 1, nome.constData(), size_t(n));
    abertura[n + 1] = '>';
    fechamento[0] = '<';
    fechamento[1] = '/';
    std::memcpy(fechamento + 2, nome.constData(), size_t(n));
    fechamento[n + 2] = '>';
    const qsizetype posicao = texto.indexOf(QByteArrayView(abertura, n + 2));
    if (posicao < 0)
        return {};
    const qsizetype comeco = posicao + n + 2;
    const qsizetype fim = texto.indexOf(QByteArrayView(fechamento, n + 3), comeco);
    // A value whose closing tag is missing runs to the end of its line.
    return fim < 0 ? texto.sliced(comeco) : texto.sliced(comeco, fim - comeco);
}

QString TabelaLog::campo(qsizetype linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= NumeroColunas)
        return {};
    if (coluna == Codigo)
        return QString::number(linha + 1);
    return QString::fromUtf8(valor(linha, coluna));
}

QByteArrayView TabelaLog::campoBruto(qsizetype linha, int coluna) const
{
    // Codigo is refused as well, because its number is computed from the row and not read from the
    // log.
    if (linha < 0 || linha >= m_linhas.size() || coluna <= Codigo || coluna >= NumeroColunas)
        return {};
    return valor(linha, coluna);
}

namespace {

void anexarValor(QByteArray &saida, QByteArrayView valor, const QByteArray &texto)
{
    saida += texto;
    // An empty texto would be found again and again without moving inicio on, so it must not reach
    // the loop below. There each texto inside the value is doubled: with a double quote, a"b
    // becomes "a""b".
    if (texto.isEmpty() || !valor.contains(texto)) {
        saida += valor;
    } else {
        qsizetype inicio = 0;
        for (qsizetype achado; (achado = valor.indexOf(texto, inicio)) >= 0; inicio = achado + texto.size()) {
            saida += valor.sliced(inicio, achado - inicio);
            saida += texto;
            saida += texto;
        }
        saida += valor.sliced(inicio);
    }
    saida += texto;
}

} // namespace

QByteArray TabelaLog::exportar(
    const QString &delimitadorCampo, const QString &delimitadorTexto, bool cabecalho) const
{
    const QByteArray campo = delimitadorCampo.toUtf8();
    const QByteArray texto = delimitadorTexto.toUtf8();
    QByteArray saida;
    saida.reserve(m_conteudo.size() + m_linhas.size() * (16 + 10 * (campo.size() + 2 * texto.size())));
    if (cabecalho) {
        for (int coluna = 0; coluna < NumeroColunas; ++coluna) {
            if (coluna > 0)
                saida += campo;
            anexarValor(saida, Elementos().at(coluna), texto);
        }
        saida += '\n';
    }
    for (qsizetype linha = 0; linha < m_linhas.size(); ++linha) {
        // Numbered as campo does, so a row keeps its grid code in the exported text.
        anexarValor(saida, QByteArray::number(linha + 1), texto);
        for (int coluna = Host; coluna < NumeroColunas; ++coluna) {
            saida += campo;
            anexarValor(saida, valor(linha, coluna), texto);
        }
        saida += '\n';
    }
    return saida;
}

bool TabelaLog::exportarArquivo(const QString &caminho, const QString &delimitadorCampo,
    const QString &delimitadorTexto, bool cabecalho) const
{
    const QByteArray conteudo = exportar(delimitadorCampo, delimitadorTexto, cabecalho);
    return GravacaoArquivo::Substituir(caminho, conteudo).ok();
}

} // namespace quorvel
