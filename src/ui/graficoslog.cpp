#include "ui/graficoslog.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace quorvel {

GraficosLog *GraficosLog::Carregar()
{
    static GraficosLog *const graficos = []() -> GraficosLog * {
        const QString nome = QStringLiteral("libquorvel-graficos.so");
        const QString programa = QCoreApplication::applicationDirPath();
        // Beside the program (the build folder, a portable copy), in its
        // library folder relative to it (an installed or unpacked package);
        // then Qt's library paths (QT_PLUGIN_PATH).
        const QStringList lugares { programa + QLatin1Char('/') + nome,
            QDir::cleanPath(programa + QStringLiteral("/" QUORVEL_MODULOS_RELATIVO)) + QLatin1Char('/')
                + nome,
            QStringLiteral("quorvel-graficos") };
        for (const QString &lugar : lugares) {
            QPluginLoader carregador(lugar);
            if (auto *g = qobject_cast<GraficosLog *>(carregador.instance()))
                return g;
        }
        return nullptr;
    }();
    return graficos;
}

} // namespace quorvel
