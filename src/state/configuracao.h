#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvel {

// The settings record: one field per key of QuorvelCli.ini. The keys, their
// types and their values (start, first run, unreadable) are declared once, in
// the table of chavesconfiguracao.h.
struct TConfiguracao {
    // Every field at its start value from the table. The start values that
    // only the running program knows (main window geometry, the centred
    // TForm8, paths in the data directory) stay 0 or empty until
    // ChavesConfiguracao::AplicarValoresDaExecucao.
    TConfiguracao();

    // Every field empty, false or zero: what the table starts from.
    struct Vazio { };
    explicit TConfiguracao(Vazio) { }

    QString guiche_id;
    QString host_ip;
    int32_t porta_tcp {};
    int32_t form_left {};
    int32_t form_top {};
    int32_t form_width {};
    int32_t form_height {};
    int32_t form_imprimir_left {};
    int32_t form_imprimir_top {};
    bool multiplas_filas {};
    bool exibir_nome_associado_neste_guiche {};
    bool nao_exibir_senha_lista_espera {};
    bool nao_exibir_numero_guiche {};
    bool restaurar_janela {};
    bool conectar_iniciar {};
    bool chamar_numero_especifico {};
    bool chamar_senha_fora_ordem {};
    bool associar_nome_senha {};
    int8_t comportamento {};
    bool ocultar_janela {};
    QString txt_guiche;
    int32_t tempo_alerta {};
    bool permitir_uma_instancia {};
    bool permitir_excluir_senha {};
    bool permitir_alterar_letreiro_servidor {};
    bool permitir_reiniciar_desligar_servidor {};
    bool confirmar_senha_encaminhar {};
    bool emitir_alerta_sonoro {};
    bool chamar_proximo_apos_confirmar {};
    bool auto_incrementar_senha_impressa {};
    bool auto_conectar {};
    int32_t tempo_auto_conexao {};
    bool exibir_senhas_em_espera_atendimentos {};
    int16_t indice_atendimento {};
    QStringList tipo_atendimento;
    bool receptor_usb_com_fio_ativar {};
    bool receptor_usb_com_fio_botoes_extras {};
    int32_t receptor_usb_com_fio_diferenca_eixo {};
    bool receptor_usb_sem_fio_ativar {};
    QString receptor_usb_sem_fio_porta;
    QStringList receptor_usb_sem_fio_botao;
    int32_t receptor_usb_temporizacao {};
    int32_t receptor_usb_intervalo_apos_pressionar {};
    bool receptor_usb_capturar_comandos {};
    QStringList receptor_usb_acao;
    bool imprimir_confirmacao {};
    bool imprimir_solicitar_confirmacao {};
    bool imprimir_arquivo_ativar {};
    QString imprimir_arquivo_nome;
    int16_t impressora {};
    int16_t impressora_servidor {};
    bool imprimir_substituir_acentos {};
    QString modelo_impressao;
    QString operador_nome;
    bool confirmar_desconectado {};
    bool permitir_des_bloquear_impressao {};
    bool encaminhar_multiplas_filas {}; // key "encaminhar_multiplas-filas"
    bool classificar_confirmacao {};
    bool classificar_aviso_inicio {};
    bool classificar_aviso_fim {};
    QString classificar_som_aviso_inicio;
    QString classificar_som_aviso_fim;
    QString tocador_som_linux;
};

} // namespace quorvel
