#pragma once

#include "state/configuracao.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace quorvel {

class AtendimentosGuiche;
class Dialogos;
class ListaMensagens;
class Relogio;
struct AvisosClassificacao;

// What the settings file needs from the main window before it is read: its
// own start geometry (centred, laid-out size), the screen, and the size of
// TForm8, which the first-run file centres on the screen.
struct InicioConfiguracao {
    QRect janela;
    QSize tela;
    QSize janelaImprimir;
};

// The settings of this run: the record TConfiguracao read once from
// QuorvelCli.ini, the operator name NomeOperador derived from it, and the
// file itself. Everyone reads the record through Valores(); it changes only
// through the intents below, each of which saves what it must and emits
// configuracaoMudou(), which every view follows.
class EstadoConfiguracao : public QObject {
    Q_OBJECT
public:
    // `usuario` is the login name that the placeholder "%USERNAME%" stands for.
    // `diretorioConfiguracao` (ending in "/", or empty for none) is the
    // administrator's folder whose QuorvelCli.ini, when there is one, is the
    // first-run file instead of the built-in one.
    EstadoConfiguracao(const QString &diretorioDados, const QString &diretorioConfiguracao,
        const QString &usuario, AtendimentosGuiche &atendimentos, ListaMensagens &mensagens,
        Dialogos &dialogos, const Relogio &relogio, QObject *parent = nullptr);

    const TConfiguracao &Valores() const { return m_valores; }
    // The effective operator name of every command and log record.
    const QString &NomeOperador() const { return m_nomeOperador; }
    const QString &Usuario() const { return m_usuario; }
    // DiretorioDados + "QuorvelCli.ini".
    QString Arquivo() const;
    // The file this run's settings come from: Arquivo(), or while it does
    // not exist the administrator's first-run file when there is one.
    QString ArquivoALer() const;

    // Reads the settings file once, at the first showing (or writes the
    // first-run file and goes on with its values), fills the desk's services
    // with their selection and derives NomeOperador. A file that exists but cannot be read leaves the
    // start values, says so once in the message list, and is never saved over
    // in this run. Emits geometriaCarregada() and configuracaoMudou().
    void Carregar(const InicioConfiguracao &inicio);
    // Writes the whole record with the desk's services in their present order
    // and the selected row. A failure shows "Erro ao salvar configuração!" and
    // keeps the values in memory. True when the file was written.
    bool Salvar();
    // "Excluir e sair": the file is deleted and never written again in this run.
    void ExcluirArquivo();

    // The whole record at once (what a load gives).
    void DefinirValores(const TConfiguracao &valores);
    // The main window moved or was resized: the next save writes it there.
    void GuardarGeometriaJanela(const QRect &geometria);
    // TForm8 moved: likewise.
    void GuardarPosicaoImprimir(const QPoint &posicao);
    // The desk field changed: the desk of every command from now on, saved at
    // the next save.
    void DefinirGuiche(const QString &guiche);
    // The choices of the print-at-server window, saved at the next save.
    void GuardarEscolhasImpressaoServidor(bool multiplasFilas, bool autoIncrementar, int impressoraServidor);
    // The forwarding dialog's "several queues" choice, saved at the next save.
    void GuardarEncaminharMultiplasFilas(bool multiplasFilas);
    // The sound settings TForm11 was closed with; the file is written at once.
    void GuardarAvisosClassificacao(const AvisosClassificacao &avisos);
    // OK in the configuration dialog: the keys the dialog edits, from
    // `valores` (`impressora` only when the system knew some printer), and
    // NomeOperador derived again. Saving is the caller's next step.
    void AplicarEdicao(const TConfiguracao &valores, bool manterImpressora);

signals:
    // Some value changed: every view shows the values again.
    void configuracaoMudou();
    // The stored geometry was read: the windows move there.
    void geometriaCarregada();

private:
    void alterar(const std::function<void(TConfiguracao &)> &mudanca);
    void derivarNomeOperador();

    // The text of the first-run file: the administrator's, or the built-in one.
    QByteArray primeiraExecucao(const TConfiguracao &inicio, const InicioConfiguracao &janelas) const;

    QString m_diretorioDados;
    QString m_primeiraExecucaoAdministrador; // empty without a configuration folder
    QString m_usuario;
    AtendimentosGuiche &m_atendimentos;
    ListaMensagens &m_mensagens;
    Dialogos &m_dialogos;
    const Relogio &m_relogio;
    TConfiguracao m_valores;
    QString m_nomeOperador;
    bool m_ilegivel = false;
    bool m_excluida = false;
};

} // namespace quorvel
