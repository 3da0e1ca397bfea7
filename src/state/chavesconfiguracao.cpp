#include "state/chavesconfiguracao.h"

#include <type_traits>

namespace quorvel {

namespace {

using namespace Qt::Literals::StringLiterals;

using T = TConfiguracao;
using O = ValorConfiguracao::Origem;
using D = ChaveConfiguracao::Dialogo;
using F = ChaveConfiguracao::Formato;

// The key's name is its field's name.
#define CHAVE(campo) #campo, &T::campo

ValorConfiguracao naPastaDeDados(const char *arquivo)
{
    return ValorConfiguracao(O::PastaDeDados, QString::fromUtf8(arquivo));
}

bool naoVazio(const QString &valor)
{
    return !valor.isEmpty();
}

// A button action is a tagged record: without its action it means nothing.
bool temAcao(const QString &valor)
{
    return valor.contains(QLatin1String("<acao>")) && valor.contains(QLatin1String("</acao>"));
}

template <class Tipo> Tipo convertido(const ValorConfiguracao &valor)
{
    if constexpr (std::is_same_v<Tipo, QString>)
        return valor.texto;
    else if constexpr (std::is_same_v<Tipo, QStringList>)
        return valor.lista;
    else if constexpr (std::is_same_v<Tipo, bool>)
        return valor.numero != 0;
    else
        return static_cast<Tipo>(valor.numero);
}

template <class Tipo> Tipo daExecucao(const ValorConfiguracao &valor, const ValoresDaExecucao &execucao)
{
    if constexpr (std::is_same_v<Tipo, QString>) {
        return valor.origem == O::PastaDeDados ? execucao.diretorioDados + valor.texto : QString();
    } else if constexpr (std::is_arithmetic_v<Tipo>) {
        switch (valor.origem) {
        case O::JanelaEsquerda:
            return static_cast<Tipo>(execucao.janelaPrincipal.x());
        case O::JanelaTopo:
            return static_cast<Tipo>(execucao.janelaPrincipal.y());
        case O::JanelaLargura:
            return static_cast<Tipo>(execucao.janelaPrincipal.width());
        case O::JanelaAltura:
            return static_cast<Tipo>(execucao.janelaPrincipal.height());
        case O::CentroEsquerda:
            return static_cast<Tipo>(execucao.imprimirCentrado.x());
        case O::CentroTopo:
            return static_cast<Tipo>(execucao.imprimirCentrado.y());
        default:
            return Tipo {};
        }
    } else {
        return Tipo {};
    }
}

} // namespace

const std::vector<ChaveConfiguracao> &ChavesConfiguracao::Tabela()
{
    // One line per key, in the place it takes in a save. Adding a setting: one
    // line here (the next free first-run number puts it last in that file)
    // and, when the configuration dialog edits it, its control.
    // clang-format off
    static const std::vector<ChaveConfiguracao> tabela {
        //  key                                            start              first run          unreadable  line, dialog[, save format[, list entries]]
        { CHAVE(guiche_id),                                u"1"_s,            u"1"_s,            {},       1, D::Copia },
        { CHAVE(host_ip),                                  u"127.0.0.1"_s,    u"127.0.0.1"_s,    {},       2, D::Copia },
        { CHAVE(porta_tcp),                                6502,              6502,              6502,     3, D::Copia },
        { CHAVE(form_left),                                O::JanelaEsquerda, 50,                50,       5, D::Nao },
        { CHAVE(form_top),                                 O::JanelaTopo,     50,                50,       6, D::Nao },
        { CHAVE(form_width),                               O::JanelaLargura,  500,               500,      7, D::Nao },
        { CHAVE(form_height),                              O::JanelaAltura,   300,               300,      8, D::Nao },
        { CHAVE(form_imprimir_left),                       O::CentroEsquerda, O::CentroEsquerda, 50,       9, D::Nao },
        { CHAVE(form_imprimir_top),                        O::CentroTopo,     O::CentroTopo,     50,      10, D::Nao },
        { CHAVE(multiplas_filas),                          false,             false,             false,   16, D::Nao },
        { CHAVE(exibir_nome_associado_neste_guiche),       false,             false,             false,   17, D::Copia },
        { CHAVE(nao_exibir_senha_lista_espera),            false,             false,             false,   18, D::Copia },
        { CHAVE(nao_exibir_numero_guiche),                 false,             false,             false,   19, D::Copia },
        { CHAVE(restaurar_janela),                         false,             false,             false,   11, D::Copia, F::SemBrancoAposIgual },
        { CHAVE(conectar_iniciar),                         false,             true,              false,   12, D::Copia, F::SemBrancoAposIgual },
        { CHAVE(chamar_numero_especifico),                 false,             false,             false,   13, D::Copia },
        { CHAVE(chamar_senha_fora_ordem),                  false,             false,             false,   14, D::Copia },
        { CHAVE(associar_nome_senha),                      false,             false,             false,   15, D::Copia },
        { CHAVE(comportamento),                            0,                 0,                 0,        4, D::Copia },
        { CHAVE(ocultar_janela),                           false,             false,             false,   33, D::Copia },
        { CHAVE(txt_guiche),                               u"GUICHÊ"_s,       u"GUICHÊ"_s,       {},      34, D::Copia },
        { CHAVE(tempo_alerta),                             15,                15,                15,      35, D::Copia },
        { CHAVE(permitir_uma_instancia),                   false,             false,             false,   24, D::Copia },
        { CHAVE(permitir_excluir_senha),                   true,              true,              false,   25, D::Copia },
        { CHAVE(permitir_alterar_letreiro_servidor),       true,              true,              false,   26, D::Copia },
        { CHAVE(permitir_reiniciar_desligar_servidor),     false,             false,             false,   27, D::Copia },
        { CHAVE(confirmar_senha_encaminhar),               false,             false,             false,   20, D::Copia },
        { CHAVE(emitir_alerta_sonoro),                     false,             false,             false,   21, D::Copia },
        { CHAVE(chamar_proximo_apos_confirmar),            false,             false,             false,   22, D::Copia },
        { CHAVE(auto_incrementar_senha_impressa),          false,             false,             false,   23, D::Nao },
        { CHAVE(auto_conectar),                            false,             true,              false,   28, D::Copia },
        { CHAVE(tempo_auto_conexao),                       10,                10,                250,     29, D::Copia },
        { CHAVE(exibir_senhas_em_espera_atendimentos),     false,             false,             false,   30, D::Copia },
        { CHAVE(indice_atendimento),                       -1,                -1,                -1,      31, D::Nao, F::LinhaVaziaDepois },
        { CHAVE(tipo_atendimento),                         QStringList(),     QStringList { u"PREFERENCIAL"_s, u"GERAL"_s },
                                                                                                 {},      32, D::Mescla, F::LinhaVaziaDepois },
        { CHAVE(receptor_usb_com_fio_ativar),              false,             false,             false,   36, D::Copia },
        { CHAVE(receptor_usb_com_fio_botoes_extras),       false,             false,             false,   37, D::Copia },
        { CHAVE(receptor_usb_com_fio_diferenca_eixo),      256,               256,               256,     38, D::Nao },
        { CHAVE(receptor_usb_sem_fio_ativar),              false,             false,             false,   39, D::Copia },
        { CHAVE(receptor_usb_sem_fio_porta),               QString(),         QString(),         {},      40, D::Copia },
        { CHAVE(receptor_usb_sem_fio_botao),               QStringList(),     QStringList(),     {},      41, D::Copia, F::LinhaQuandoVazia, naoVazio },
        { CHAVE(receptor_usb_temporizacao),                100,               100,               100,     42, D::Copia },
        { CHAVE(receptor_usb_intervalo_apos_pressionar),   500,               500,               500,     43, D::Copia },
        { CHAVE(receptor_usb_capturar_comandos),           false,             false,             false,   44, D::Copia },
        { CHAVE(receptor_usb_acao),                        QStringList(),     QStringList(),     {},      45, D::Copia, F::LinhaQuandoVazia | F::LinhaVaziaDepois, temAcao },
        { CHAVE(imprimir_confirmacao),                     false,             false,             false,   46, D::Copia },
        { CHAVE(imprimir_solicitar_confirmacao),           false,             false,             false,   47, D::Copia },
        { CHAVE(imprimir_arquivo_ativar),                  false,             false,             false,   48, D::Copia },
        { CHAVE(imprimir_arquivo_nome),                    naPastaDeDados("impressao_cliente.txt"),
                                                                              O::ComoInicio,     {},      49, D::Copia },
        { CHAVE(impressora),                               -1,                -1,                -1,      50, D::Copia },
        { CHAVE(impressora_servidor),                      0,                 0,                 0,       51, D::Nao },
        { CHAVE(imprimir_substituir_acentos),              true,              true,              true,    52, D::Copia },
        { CHAVE(modelo_impressao),                         naPastaDeDados("modelo_impressao_cliente.txt"),
                                                                              O::ComoInicio,     {},      53, D::Copia },
        { CHAVE(operador_nome),                            u"%USERNAME%"_s,   u"%USERNAME%"_s,   {},      54, D::Copia },
        { CHAVE(confirmar_desconectado),                   false,             false,             false,   55, D::Copia },
        { CHAVE(permitir_des_bloquear_impressao),          false,             false,             false,   56, D::Copia },
        { "encaminhar_multiplas-filas",
                      &T::encaminhar_multiplas_filas,      false,             false,             false,   57, D::Nao },
        { CHAVE(classificar_confirmacao),                  false,             false,             false,   58, D::Copia },
        { CHAVE(classificar_aviso_inicio),                 false,             true,              true,    59, D::Nao },
        { CHAVE(classificar_aviso_fim),                    false,             true,              true,    60, D::Nao },
        { CHAVE(classificar_som_aviso_inicio),             QString(),         u"ClassificarAvisoInicio.wav"_s,
                                                                                                 {},      61, D::Nao },
        { CHAVE(classificar_som_aviso_fim),                QString(),         u"ClassificarAvisoFim.wav"_s,
                                                                                                 {},      62, D::Nao },
        { CHAVE(tocador_som_linux),                        u"play"_s,         u"play"_s,         {},      63, D::Nao },
    };
    // clang-format on
    return tabela;
}

#undef CHAVE

const TConfiguracao &ChavesConfiguracao::Inicio()
{
    static const TConfiguracao inicio = [] {
        TConfiguracao cfg { TConfiguracao::Vazio {} };
        for (const ChaveConfiguracao &chave : Tabela())
            if (chave.inicio.origem == O::Fixo)
                Atribuir(cfg, chave, chave.inicio);
        return cfg;
    }();
    return inicio;
}

void ChavesConfiguracao::AplicarValoresDaExecucao(TConfiguracao &cfg, const ValoresDaExecucao &execucao)
{
    for (const ChaveConfiguracao &chave : Tabela())
        if (chave.inicio.origem != O::Fixo)
            Atribuir(cfg, chave, chave.inicio, execucao);
}

void ChavesConfiguracao::Atribuir(TConfiguracao &cfg, const ChaveConfiguracao &chave,
    const ValorConfiguracao &valor, const ValoresDaExecucao &execucao)
{
    if (valor.origem == O::Nenhum || valor.origem == O::ComoInicio)
        return;
    std::visit(
        [&](auto campo) {
            using Tipo = std::remove_reference_t<decltype(cfg.*campo)>;
            cfg.*campo
                = valor.origem == O::Fixo ? convertido<Tipo>(valor) : daExecucao<Tipo>(valor, execucao);
        },
        chave.campo);
}

void ChavesConfiguracao::CopiarChavesEditadasNoDialogo(const TConfiguracao &de, TConfiguracao &para)
{
    for (const ChaveConfiguracao &chave : Tabela())
        if (chave.dialogo == ChaveConfiguracao::Dialogo::Copia)
            std::visit([&](auto campo) { para.*campo = de.*campo; }, chave.campo);
}

} // namespace quorvel
