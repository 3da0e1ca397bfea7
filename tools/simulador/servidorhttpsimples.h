#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace quorvel::simulador {

struct RequisicaoHttp {
    QString par; // address:port of the client
    QString metodo; // "GET"
    QString alvo; // the request target as sent
    QString caminho; // the path, percent-decoded
    QList<QPair<QString, QString>> parametros; // the query, in order, percent-decoded
};

struct RespostaHttp {
    int status = 200;
    QString corpo;
    QByteArray tipo = "text/plain; charset=utf-8";
};

// A small HTTP/1.x server for GET requests. Each connection carries one
// request and is closed after the reply. The request target may hold raw
// spaces (older clients send them): it is everything between the method and
// the last " HTTP/". Query values are split at "&" and "=" and their
// percent-escapes decoded as UTF-8 ("+" stays "+"). The head of a request is
// bounded (16 KiB), an idle connection is closed after 10 s.
class ServidorHttpSimples : public QObject {
    Q_OBJECT
public:
    using Atendente = std::function<RespostaHttp(const RequisicaoHttp &)>;

    static constexpr qsizetype TamanhoMaximoCabecalho = 16 * 1024;
    static constexpr int MaximoConexoes = 256;

    explicit ServidorHttpSimples(Atendente atendente, QObject *parent = nullptr);

    bool escutar(const QHostAddress &endereco, quint16 porta);
    void fechar() { m_servidor.close(); }
    quint16 porta() const { return m_servidor.serverPort(); }
    QString erro() const { return m_servidor.errorString(); }

    static QString DecodificarPercentual(const QString &texto);
    static QList<QPair<QString, QString>> LerConsulta(const QString &consulta);

signals:
    // A request that could not be read (the text says why).
    void requisicaoRecusada(const QString &par, const QString &motivo);

private:
    void novaConexao();
    void lerDados(QTcpSocket *socket);
    void responder(QTcpSocket *socket, const RespostaHttp &resposta);

    QTcpServer m_servidor;
    Atendente m_atendente;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace quorvel::simulador
