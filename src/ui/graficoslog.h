#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtPlugin>

class QWidget;

namespace quorvel {

// The log viewer's charts, drawn by a module of their own
// (libquorvel-graficos.so, beside the program or in its library folder): Qt
// Charts and the OpenGL libraries it brings are loaded the first time the
// viewer is opened, not at every start of the program.
class GraficosLog {
public:
    struct Serie {
        QString nome;
        QList<int> valores; // one per label
    };

    virtual ~GraficosLog() = default;

    // A chart view named `nome` in `pai`.
    virtual QWidget *criarVista(QWidget *pai, const QString &nome) = 0;
    // Replaces the chart of `vista` (made by criarVista) by bars per label:
    // each series side by side, or stacked.
    virtual void desenhar(QWidget *vista, const QString &titulo, const QStringList &rotulos,
        const QList<Serie> &series, bool empilhadas)
        = 0;

    // The module, loaded on the first call; null when it is not there (the
    // viewer then shows no charts).
    static GraficosLog *Carregar();
};

} // namespace quorvel

#define QuorvelGraficosLog_iid "br.com.quorvel.Cliente.GraficosLog/1"
Q_DECLARE_INTERFACE(quorvel::GraficosLog, QuorvelGraficosLog_iid)
