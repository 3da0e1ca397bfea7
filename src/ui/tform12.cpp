#include "ui/tform12.h"

#include "ports/versao.h"

namespace quorvel {

TForm12::TForm12(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Alterar atendimento"));
}

} // namespace quorvel
