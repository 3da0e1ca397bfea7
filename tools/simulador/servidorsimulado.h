#pragma once

#include "centraldesenhas.h"
#include "configuracaosimulador.h"
#include "leitordecomandos.h"
#include "registroeventos.h"
#include "servidorhttpsimples.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <vector>

class QTcpSocket;

namespace quorvel::simulador {

// The simulated queue server: the TCP side on the configured port, the HTTP
// side on port + 8, the queues (CentralDeSenhas), the waiting-list pushes,
// the demo stream and the event log.
class ServidorSimulado : public QObject {
    Q_OBJECT
public:
    static constexpr int MaximoClientes = 500;
    // Under load the waiting list goes out at most this often (each push is
    // the whole list to every desk). A desk still receiving an earlier push
    // is skipped and gets the newest list once it has taken the earlier one,
    // so a slow reader never holds more than one list ahead of its answers.
    static constexpr int IntervaloMinimoEsperaMs = 250;
    static constexpr qint64 MaximoSaidaPendente = 16 * 1024 * 1024; // per client

    explicit ServidorSimulado(const ConfiguracaoSimulador &cfg, QObject *parent = nullptr);
    ~ServidorSimulado() override;

    // Opens the log and listens; false with the reason in `erro`.
    bool iniciar(QString *erro);

    quint16 portaTcp() const { return m_tcp.serverPort(); }
    quint16 portaHttp() const { return m_http.porta(); }
    QString endereco() const { return m_endereco.toString(); }
    int clientesConectados() const { return int(m_conexoes.size()); }
    // Bytes read from the TCP clients since the start.
    qint64 bytesLidos() const { return m_bytesLidos; }

    CentralDeSenhas &central() { return m_central; }
    RegistroEventos &registro() { return m_registro; }

    // Where the waiting list is offered in the "arquivo" and "http" modes.
    QString caminhoArquivoLista() const;
    QString urlLista() const;

    // Pushes the waiting list to every client now.
    void enviarEspera();

private:
    struct Conexao {
        QTcpSocket *socket = nullptr;
        LeitorDeComandos leitor;
        QString par;
        QString guiche; // the desk it last spoke for
        bool fechada = false;
        bool esperaAtrasada = false; // skipped a push: owed the newest list
    };

    void novaConexao();
    void lerDados(Conexao *c);
    void remover(Conexao *c);
    void tratar(Conexao *c, const LeitorDeComandos::Item &item);
    void aplicar(const Resultado &r, Conexao *remetente, const QString &par);
    void enviar(Conexao *c, const QString &texto);
    // One message for many connections: encoded and made fit for the log once.
    struct Mensagem {
        QByteArray bytes;
        QString registro;
    };
    static Mensagem Preparar(const QString &texto);
    void enviar(Conexao *c, const Mensagem &m);
    // The bytes written, unless the client stopped reading (then closed); no log.
    bool escrever(Conexao *c, const QByteArray &bytes);
    void agendarEspera();
    QStringList mensagensEspera();
    void enviarEspera(Conexao *c);
    RespostaHttp atenderHttp(const RequisicaoHttp &req);

    ConfiguracaoSimulador m_cfg;
    CentralDeSenhas m_central;
    RegistroEventos m_registro;
    QHostAddress m_endereco;
    QTcpServer m_tcp;
    ServidorHttpSimples m_http;
    std::vector<std::unique_ptr<Conexao>> m_conexoes;
    QTimer m_demonstracao;
    bool m_esperaAgendada = false;
    QElapsedTimer m_ultimaEspera; // since the last push of the waiting list
    std::vector<Mensagem> m_espera; // the last push, for the desks that skipped it
    qint64 m_bytesLidos = 0;
    std::unique_ptr<QTemporaryDir> m_pastaTemporaria;
};

} // namespace quorvel::simulador
