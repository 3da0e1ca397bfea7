#include "ui/tform11.h"

#include "ports/versao.h"

namespace quorvel {

TForm11::TForm11(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Aguardando classificação do atendido"));
    resize(450, 250);
}

} // namespace quorvel
