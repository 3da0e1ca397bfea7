#include "ui/tform10.h"

#include "ports/versao.h"

namespace quorvel {

TForm10::TForm10(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Chamar senha especial"));
}

} // namespace quorvel
