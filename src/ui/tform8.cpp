#include "ui/tform8.h"

#include "ports/versao.h"

namespace quorvel {

TForm8::TForm8(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Imprimir senha no servidor"));
}

} // namespace quorvel
