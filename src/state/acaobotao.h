#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// NomesAcoesBotao: the names of the button-box actions, by index 0 to 12.
const QStringList &NomesAcoesBotao();

// Indices of NomesAcoesBotao the code looks at.
enum IndiceAcaoBotao {
    AcaoImprimirSenha = 0,
    AcaoChamarProxima = 1,
    AcaoRepetir = 2,
    AcaoReiniciarContador = 3,
    AcaoReiniciarComputador = 4,
    AcaoDesligarComputador = 5,
    AcaoPausarVideo = 6,
    AcaoPararPrograma = 7,
    AcaoClassificarIgnorar = 8, // 8 to 12: classification 0 to 4
    AcaoClassificarOtimo = 12,
};

// TAcaoBotao, one configured button, as stored in a receptor_usb_acao entry:
// the code as the enclosing tag around codigo, descricao (the code), acao,
// atendimento (service code), guiche and impressora (server printer index).
struct TAcaoBotao {
    QString codigo; // always empty
    QString descricao;
    int acao = -1; // -1 when not a number
    QString atendimento;
    QString guiche;
    int impressora = -1; // -1 when none or not a number

    // The entry text.
    QString Texto() const;
    // Reads the fields of `texto`, the element named `botao` (found by plain
    // search, as every tag).
    static TAcaoBotao Ler(const QString &botao, const QString &texto);
    // Reads an entry whose enclosing tag is its own descricao.
    static TAcaoBotao DeTexto(const QString &texto);
    // The entry of `acoes` for the code `botao`: the first one holding an
    // element of that name. False when there is none.
    static bool Encontrar(const QStringList &acoes, const QString &botao, TAcaoBotao &acao);
};

// An entry exists for `botao`: one of `acoes` holds "<descricao>" + botao +
// "</descricao>".
bool ExisteAcaoBotao(const QStringList &acoes, const QString &botao);

} // namespace quorvel
