#pragma once

class QCoreApplication;

namespace quorvel {

// Installs Qt's own Brazilian-Portuguese texts (the buttons of message boxes
// and the like) from the system's Qt translations. A missing catalogue
// leaves the texts untranslated. True when the catalogue was installed.
bool CarregarTraducaoQt(QCoreApplication &aplicacao);

} // namespace quorvel
