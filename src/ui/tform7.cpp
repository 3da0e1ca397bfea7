#include "ui/tform7.h"

#include "ports/versao.h"

namespace quorvel {

TForm7::TForm7(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Encaminhar senha"));
}

} // namespace quorvel
