#pragma once

#include "state/configuracao.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

namespace quorvel {

// The field of TConfiguracao that holds a key. Its type is the key's type:
// text, list of texts (one line per entry), boolean ("1"/"0"), integer (32
// bits), small integer (16 bits) or the 8-bit `comportamento`.
using CampoConfiguracao = std::variant<QString TConfiguracao::*, QStringList TConfiguracao::*,
    bool TConfiguracao::*, int32_t TConfiguracao::*, int16_t TConfiguracao::*, int8_t TConfiguracao::*>;

// A value of the table: fixed, or one that only the running program knows.
struct ValorConfiguracao {
    enum class Origem : uint8_t {
        Nenhum, // texts and lists are never unreadable
        Fixo,
        JanelaEsquerda, // the main window as laid out
        JanelaTopo,
        JanelaLargura,
        JanelaAltura,
        CentroEsquerda, // TForm8 centred on the screen
        CentroTopo,
        PastaDeDados, // the data directory followed by `texto`
        ComoInicio, // first run: the start value (a path in the data directory)
    };

    ValorConfiguracao() = default;
    ValorConfiguracao(Origem o, QString t = {})
        : origem(o)
        , texto(std::move(t))
    {
    }
    ValorConfiguracao(bool b)
        : origem(Origem::Fixo)
        , numero(b)
    {
    }
    ValorConfiguracao(int n)
        : origem(Origem::Fixo)
        , numero(n)
    {
    }
    // Texts as u"..."_s: static data, so a record at its start values copies
    // them without touching a reference count.
    ValorConfiguracao(QString t)
        : origem(Origem::Fixo)
        , texto(std::move(t))
    {
    }
    ValorConfiguracao(const char *) = delete; // would otherwise be taken as a boolean
    ValorConfiguracao(QStringList l)
        : origem(Origem::Fixo)
        , lista(std::move(l))
    {
    }

    Origem origem = Origem::Nenhum;
    int32_t numero = 0; // booleans and integers
    QString texto;
    QStringList lista;
};

// What only the running program knows, for the values that depend on it.
struct ValoresDaExecucao {
    QString diretorioDados; // ends in "/"
    QRect janelaPrincipal;
    QPoint imprimirCentrado; // ArquivoConfiguracao::Centralizar for TForm8
};

// One key of QuorvelCli.ini.
struct ChaveConfiguracao {
    // What the configuration dialog does with the key on OK.
    enum class Dialogo : uint8_t {
        Nao, // no control of the dialog edits it
        Copia, // a control shows it and gives it back
        Mescla, // `tipo_atendimento`: the chosen services merge into the desk's (MesclarAtendimentos)
    };
    // How the key's lines look in a save (the first-run file writes every key
    // as "key = value", one line per list entry, with no empty line).
    enum Formato : uint8_t {
        Normal = 0,
        SemBrancoAposIgual = 1, // "key =value"
        LinhaVaziaDepois = 2, // one empty line follows the key's lines
        LinhaQuandoVazia = 4, // list: one line with an empty value when it is empty (first run as well)
    };

    const char *nome; // in the file; compared without regard to ASCII letter case on reading
    CampoConfiguracao campo;
    ValorConfiguracao inicio; // before the file is read; also when the key is missing
    ValorConfiguracao primeiraExecucao; // written in the first-run file
    ValorConfiguracao ilegivel; // taken when the value cannot be converted
    int posicaoPrimeiraExecucao; // 1-based line order in the first-run file; a save follows the table
    Dialogo dialogo;
    uint8_t formato = Normal;
    // List: whether a read value becomes an entry (null: every value).
    bool (*aceitar)(const QString &valor) = nullptr;
};

// The settings table: every key of QuorvelCli.ini declared once, in the order
// of a save. Reading, writing, the first-run file, the start values of
// TConfiguracao and the configuration dialog's copy all come from it.
class ChavesConfiguracao {
public:
    static const std::vector<ChaveConfiguracao> &Tabela();

    // A record at the table's start values; those decided at run time are
    // 0 or empty (see AplicarValoresDaExecucao). TConfiguracao() copies it.
    static const TConfiguracao &Inicio();

    // Gives the start values decided at run time (main window geometry, the
    // centred TForm8, the paths in the data directory) from `execucao`.
    static void AplicarValoresDaExecucao(TConfiguracao &cfg, const ValoresDaExecucao &execucao);

    // Stores `valor` in the key's field of `cfg`. A value that is not fixed
    // is taken from `execucao`; Nenhum and ComoInicio leave the field as it is.
    static void Atribuir(TConfiguracao &cfg, const ChaveConfiguracao &chave, const ValorConfiguracao &valor,
        const ValoresDaExecucao &execucao = {});

    // After OK in the configuration dialog: copies into `para` every key that
    // a control of the dialog edits (Dialogo::Copia) from `de`. The desk's
    // services (Dialogo::Mescla) and the keys the dialog does not edit stay.
    static void CopiarChavesEditadasNoDialogo(const TConfiguracao &de, TConfiguracao &para);
};

} // namespace quorvel
