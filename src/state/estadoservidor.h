#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvel {

// What the primary server announced: its services and printers, its version,
// the administrator password digest, and whether operations travel by HTTP.
// Changed only through the setters, so every reader hears of a change.
class EstadoServidor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One "codigo=nome" text per service, as announced.
    const QStringList &AtendimentosServidor() const { return m_atendimentos; }
    // The names of those services (the configuration dialog offers them).
    const QStringList &AtendimentosOferecidos() const { return m_oferecidos; }
    const QStringList &ImpressorasServidor() const { return m_impressoras; }
    QString VersaoServidor() const { return m_versao; }
    // "<>" asks nothing, otherwise "<" + lowercase hex MD5 + ">".
    QString HashSenhaAcesso() const { return m_hashSenha; }
    bool ModoHttp() const { return m_modoHttp; }

    // The code of the service named `nome`, and the name of code `codigo`;
    // empty when unknown.
    QString CodigoAtendimento(const QString &nome) const;
    QString DescricaoAtendimento(const QString &codigo) const;
    // The service list names a service `nome` (whose code may be empty).
    bool AtendimentoListado(const QString &nome) const;

    void setAtendimentosServidor(const QStringList &atendimentos);
    // Forgets the offered names (the link was dropped); the services stay.
    void esquecerAtendimentosOferecidos();
    void setImpressorasServidor(const QStringList &impressoras);
    void setVersaoServidor(const QString &versao);
    void setHashSenhaAcesso(const QString &hash);
    void setModoHttp(bool http);

signals:
    void atendimentosMudaram();
    void impressorasMudaram();
    void versaoMudou(const QString &versao);
    void hashSenhaMudou();
    void modoHttpMudou(bool http);

private:
    QStringList m_atendimentos;
    QStringList m_oferecidos;
    QStringList m_impressoras;
    QString m_versao = QStringLiteral("0");
    QString m_hashSenha = QStringLiteral("<>");
    bool m_modoHttp = false;
};

} // namespace quorvel
