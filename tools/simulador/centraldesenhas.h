#pragma once

#include "configuracaosimulador.h"
#include "filadeatendimento.h"
#include "pedido.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace quorvel::simulador {

// A text the server writes after a request, and to whom.
struct Envio {
    enum class Destino {
        Remetente, // the connection (or, over HTTP, the desk) that asked
        Todos, // every connected client
    };
    Destino destino;
    QString texto;
};

// What one request did.
struct Resultado {
    int err = 0; // 0: carried out; the HTTP reply's err
    QString motivo; // why not, for the operator
    QString complemento; // further elements of the HTTP reply
    QList<Envio> envios;
    QStringList eventos; // what happened, one log line each
    bool filasMudaram = false;
    bool listaAoRemetente = false; // the asker gets the waiting list now
    QString guiche; // the desk that asked (without "-"), when known
};

// The queues, tickets and desks of the simulated server, with no network:
// each request comes in as a Pedido and goes out as a Resultado.
class CentralDeSenhas {
public:
    // Error codes of the HTTP replies (err).
    enum Erro {
        Aceito = 0,
        PedidoInvalido = 1,
        AtendimentoNaoLiberado = 2,
        ImpressaoBloqueada = 3,
        SenhaNaoEncontrada = 4,
        CodigoAcessoInvalido = 5,
        LimiteAtingido = 6,
        AcaoDesconhecida = 9,
    };

    static constexpr qsizetype MaximoSenhasEmEspera = 100000;
    static constexpr qsizetype MaximoGuiches = 1000;

    explicit CentralDeSenhas(const ConfiguracaoSimulador &cfg);

    void definirRelogio(std::function<QDateTime()> relogio) { m_relogio = std::move(relogio); }

    // Carries out a tagged command, a delimited frame or an HTTP operation.
    Resultado executar(const Pedido &pedido);

    // Issues one ticket for the given services (codes or names).
    Resultado emitir(const QStringList &servicos, const QString &nome, const QString &numero,
        const QString &impressora, const QString &origem);
    // One ticket of the demo stream (nothing while the stream is paused).
    Resultado emitirDemonstracao();
    // The operator logon and logoff of the HTTP side.
    Resultado operador(bool entrada, const QString &guiche, const QString &nome, const QString &codigoAcesso);

    QString quadroAto(const QString &guiche) const;
    QString respostaConexao(const QString &guiche) const;
    QString respostaEspera() const;
    // Waiting-list rows "numero|codigo|id|nome|estado|atendimento|nome",
    // oldest first.
    QStringList linhasEspera() const;
    qsizetype senhasEmEspera() const;

    const FilaDeAtendimento *fila(const QString &codigoOuNome) const;
    QString letreiro() const { return m_letreiro; }

    // The desk as the server keeps it: without a leading "-", "03" as "3".
    static QString ChaveGuiche(const QString &guiche);
    // A name or number as stored: no control characters nor "<", ">", "|",
    // ";" or "%FDM%", blanks trimmed, at most 120 characters.
    static QString LimparTexto(const QString &texto);

private:
    struct Senha {
        QString numero;
        QString id;
        QString nome;
        quint64 ordem = 0;
        QStringList filas; // codes of the queues it waits in
        bool chamada = false;
        bool emAtendimento = false;
    };
    struct Chamada {
        QString numero, id, codigo, nome;
    };
    struct Guiche {
        QString rotulo;
        QString idAtual;
        bool temChamada = false;
        Chamada ultima;
        QHash<QString, Chamada> ultimaPorServico;
        QString operador;
        bool logado = false;
    };

    Resultado chamar(const Pedido &p);
    Resultado repetir(const Pedido &p);
    Resultado reiniciarContador(const Pedido &p);
    Resultado ausente(const Pedido &p);
    Resultado alterar(const Pedido &p);
    Resultado confirmar(const Pedido &p);
    Resultado encaminhar(const Pedido &p);
    Resultado imprimir(const Pedido &p);
    Resultado bloquear(const Pedido &p, bool bloquear);
    Resultado pedirAto(const Pedido &p);
    Resultado ultimoNumero(const Pedido &p);
    Resultado excluir(const Pedido &p);
    Resultado associar(const Pedido &p);

    FilaDeAtendimento *resolver(const QString &codigoOuNome);
    bool liberado(const QString &guiche, const FilaDeAtendimento &fila) const;
    QList<const FilaDeAtendimento *> filasDoGuiche(const QString &guiche) const;
    Guiche &guiche(const QString &chave);
    QString novaIdentidade();
    QString estado(const Senha &s) const;
    void porNaFila(Senha &s, FilaDeAtendimento &fila, quint64 ordem);
    void tirarDaFila(Senha &s, FilaDeAtendimento &fila);
    void tirarDeTodas(Senha &s);
    void talvezDescartar(const QString &id);
    void anunciar(Resultado &r, Senha &s, const FilaDeAtendimento &fila, const QString &gch,
        const QString &rotulo, bool oculto);
    static Resultado Falha(int err, const QString &motivo, const QString &guiche = {});

    ConfiguracaoSimulador m_cfg;
    std::vector<FilaDeAtendimento> m_filas;
    QHash<QString, QStringList> m_servicosPorGuiche; // by desk key
    QHash<QString, Senha> m_senhas;
    QHash<QString, Guiche> m_guiches;
    Guiche m_guicheAvulso; // for desks past MaximoGuiches
    std::function<QDateTime()> m_relogio;
    quint64 m_proximaOrdem = 1;
    quint64 m_serial = 0;
    qsizetype m_proximoDemonstracao = 0;
    quint64 m_emitidasDemonstracao = 0;
    QString m_letreiro;
    QString m_codigoAcesso;
};

} // namespace quorvel::simulador
