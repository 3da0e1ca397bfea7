#pragma once

#include "state/configuracao.h"

#include <QByteArray>
#include <QDateTime>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quorvel {

// The settings file QuorvelCli.ini: reading its lines into a TConfiguracao and
// building its text, for a save or for the first run. No file is kept open and
// nothing here touches a window.
class ArquivoConfiguracao {
public:
    // Called for every `comportamento` line, in file order, after the value
    // was stored: the services list changes its selection mode at once.
    using ComportamentoLido = std::function<void(int8_t)>;

    // Splits a file's text into lines; LF, CR LF and CR all end a line. A
    // leading byte-order mark is dropped.
    static QStringList Linhas(const QByteArray &conteudo);

    // Applies the lines, in order, to `cfg` (which holds the start values).
    // Unknown keys are ignored; later lines of a single-valued key win.
    static void Ler(const QStringList &linhas, TConfiguracao &cfg, const ComportamentoLido &aoLer = {});

    // Reads the file at `caminho` into `cfg`. False, with `cfg` untouched,
    // when the file cannot be read.
    static bool Carregar(const QString &caminho, TConfiguracao &cfg, const ComportamentoLido &aoLer = {});

    // "# Quorvel Cliente v3.9.1 / Arquivo de configuração atualizado em dd/mm/yyyy hh:nn:ss"
    // ("criado em" for the first-run file).
    static QString Cabecalho(bool primeiraExecucao, const QDateTime &momento);

    // The text of a save: the whole record in file order, UTF-8, every line
    // ending in LF.
    static QByteArray Gerar(const TConfiguracao &cfg, const QDateTime &momento);

    // The text of the first-run file. `inicio` gives the two path start values;
    // TForm8 is placed at the centre of the screen.
    static QByteArray GerarPrimeiraExecucao(
        const TConfiguracao &inicio, QSize tela, QSize janelaImprimir, const QDateTime &momento);

    // Top-left corner that centres a window of size `janela` on a screen of
    // size `tela` (integer halves).
    static QPoint Centralizar(QSize tela, QSize janela);

    // Replaces the file at `caminho` with `conteudo` through a temporary file
    // and a rename, so the old file stays whole when anything fails.
    static bool Salvar(const QString &caminho, const QByteArray &conteudo);

    // Value conversions of the file, exposed for the dialogs that edit them.
    // Whole number with an optional sign and an optional "$" (hexadecimal)
    // that fits in 32 bits signed; nullopt otherwise.
    static std::optional<int32_t> LerInteiro(const QString &valor);
    // A number (true unless zero) or the word true/false in any case.
    static std::optional<bool> LerBooleano(const QString &valor);

    // `NomeOperador`: the login name when `operadorNome` is the placeholder
    // "%USERNAME%" (in any letter case), else `operadorNome` itself.
    static QString ResolverNomeOperador(const QString &operadorNome, const QString &usuario);

    // The selection mode that behaviour `comportamento` gives the services
    // list: true for multiple selection (1), false for single selection (0 and
    // 2, which also restart the rotation), nullopt to leave it as it is.
    static std::optional<bool> SelecaoMultiplaPara(int comportamento);
};

} // namespace quorvel
