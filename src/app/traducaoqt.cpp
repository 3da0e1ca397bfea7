/*
 * Loads Qt's Portuguese catalogue into a translator owned by the application.
 */
#include "app/traducaoqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace quorvel {

bool CarregarTraducaoQt(QCoreApplication &aplicacao)
{
    auto *traducao = new QTranslator(&aplicacao);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(traducao)) {
        // Otherwise the parent would keep the unused translator until it is destroyed.
        delete traducao;
        return false;
    }
    return true;
}

} // namespace quorvel
