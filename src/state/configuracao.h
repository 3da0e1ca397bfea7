/*
 * Holds the settings as plain data, with no checks of its own, so code that fills a field has to
 * keep its value in range. ListaEspera reads the alert time and two display switches from it at
 * the start of a processing run, and the host address for an error message. The in-class
 * initialisers make a default-constructed record complete before anything is loaded into it.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace quorvel {

// The settings record: one field per key of QuorvelCli.ini, holding its start
// value until the file is read.
struct TConfiguracao {
    QString guiche_id = QStringLiteral("1");
    QString host_ip = QStringLiteral("127.0.0.1");
    // 32 bits wide because ports run up to 65535, while int16_t ends at 32767.
    int32_t porta_tcp = 6502;
    int32_t form_left = 0; // centred on screen at creation
    int32_t form_top = 0;
    int32_t form_width = 0; // laid-out size at creation
    int32_t form_height = 0;
    int32_t form_imprimir_left = 0;
    int32_t form_imprimir_top = 0;
    bool multiplas_filas = false;
    bool exibir_nome_associado_neste_guiche = false;
    // Reaches the waiting list calculation as ocultarSenha; changing it makes ListaEspera
    // calculate the lines afresh, even for an unchanged list.
    bool nao_exibir_senha_lista_espera = false;
    bool nao_exibir_numero_guiche = false;
    bool restaurar_janela = false;
    bool conectar_iniciar = false;
    bool chamar_numero_especifico = false;
    bool chamar_senha_fora_ordem = false;
    bool associar_nome_senha = false;
    int8_t comportamento = 0;
    bool ocultar_janela = false;
    QString txt_guiche = QStringLiteral("GUICHÊ");
    // Minutes a ticket may wait. With 15 and three overdue tickets, the waiting list announces "Há
    // 3 senhas com mais de 15 min de espera."
    int32_t tempo_alerta = 15;
    bool permitir_uma_instancia = false;
    bool permitir_excluir_senha = true;
    bool permitir_alterar_letreiro_servidor = true;
    bool permitir_reiniciar_desligar_servidor = false;
    bool confirmar_senha_encaminhar = false;
    bool emitir_alerta_sonoro = false;
    bool chamar_proximo_apos_confirmar = false;
    bool auto_incrementar_senha_impressa = false;
    bool auto_conectar = false;
    int32_t tempo_auto_conexao = 10;
    // Handed on as somenteAtendimentosGuiche. Like the alert time, it belongs to the settings
    // ListaEspera compares before reusing a remembered result.
    bool exibir_senhas_em_espera_atendimentos = false;
    int16_t indice_atendimento = -1;
    QStringList tipo_atendimento;
    bool receptor_usb_com_fio_ativar = false;
    bool receptor_usb_com_fio_botoes_extras = false;
    int32_t receptor_usb_com_fio_diferenca_eixo = 256;
    bool receptor_usb_sem_fio_ativar = false;
    QString receptor_usb_sem_fio_porta;
    QStringList receptor_usb_sem_fio_botao;
    int32_t receptor_usb_temporizacao = 100;
    int32_t receptor_usb_intervalo_apos_pressionar = 500;
    bool receptor_usb_capturar_comandos = false;
    QStringList receptor_usb_acao;
    bool imprimir_confirmacao = false;
    bool imprimir_solicitar_confirmacao = false;
    bool imprimir_arquivo_ativar = false;
    QString imprimir_arquivo_nome; // data directory + "impressao_cliente.txt"
    int16_t impressora = -1;
    int16_t impressora_servidor = 0;
    bool imprimir_substituir_acentos = true;
    QString modelo_impressao; // data directory + "modelo_impressao_cliente.txt"
    // Kept here as literal text; the record itself replaces nothing in it.
    QString operador_nome = QStringLiteral("%USERNAME%");
    bool confirmar_desconectado = false;
    bool permitir_des_bloquear_impressao = false;
    bool encaminhar_multiplas_filas = false; // key "encaminhar_multiplas-filas"
    bool classificar_confirmacao = false;
    bool classificar_aviso_inicio = false;
    bool classificar_aviso_fim = false;
    QString classificar_som_aviso_inicio;
    QString classificar_som_aviso_fim;
    QString tocador_som_linux = QStringLiteral("play");
};

} // namespace quorvel
