#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel {

// The activity log as the viewer shows and exports it: the lines of the log
// from the newest (row 0, code 1) to the oldest. The text is kept whole and
// each field is taken from its line when asked for, so a log of any size
// opens at once and a copy of the table costs nothing.
class TabelaLog {
public:
    // Columns of the viewer's grid and of the export, in order.
    enum Coluna {
        Codigo,
        Host,
        Guiche,
        Senha,
        Identidade,
        Operacao,
        Atendimento,
        Confirmacao,
        DataHora,
        Operador,
        NumeroColunas
    };

    TabelaLog() = default;
    // `conteudo`: the log file's bytes (lines ended by LF, CR LF or CR).
    explicit TabelaLog(const QByteArray &conteudo);
    // The log file; a missing or unreadable file gives an empty table.
    static TabelaLog lerArquivo(const QString &caminho);

    qsizetype quantidade() const { return m_linhas.size(); }
    bool vazia() const { return m_linhas.isEmpty(); }

    // Column `coluna` of row `linha`: the number for Codigo, otherwise the
    // text of the line's element (empty when the element is missing, the
    // rest of the line when its closing tag is).
    QString campo(qsizetype linha, int coluna) const;
    // The same text as UTF-8 bytes inside the table, without a copy (empty for
    // Codigo or a row or column out of range); valid while the table lives.
    QByteArrayView campoBruto(qsizetype linha, int coluna) const;

    // The delimited text of the export: an optional header line with the
    // element names, then one line per row in table order, each value
    // enclosed in `delimitadorTexto` (any occurrence of it inside a value
    // doubled) and separated by `delimitadorCampo`; lines end with LF.
    QByteArray exportar(
        const QString &delimitadorCampo, const QString &delimitadorTexto, bool cabecalho) const;
    // Writes the export to `caminho`, replacing it. False when it could not.
    bool exportarArquivo(const QString &caminho, const QString &delimitadorCampo,
        const QString &delimitadorTexto, bool cabecalho) const;

    // Grid headers: "Código", "Servidor", ... "Operador".
    static const QStringList &Cabecalhos();
    // Element names, as in the export's header line: "codigo", "host", ...
    static const QList<QByteArray> &Elementos();

private:
    QByteArrayView valor(qsizetype linha, int coluna) const;

    struct Linha {
        qsizetype inicio;
        qsizetype tamanho;
    };
    QByteArray m_conteudo;
    QList<Linha> m_linhas; // newest first
};

} // namespace quorvel
