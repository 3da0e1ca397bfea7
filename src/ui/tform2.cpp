#include "ui/tform2.h"

#include "ports/versao.h"
#include "ui/centralizar.h"

namespace quorvel {

TForm2::TForm2(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(TituloAplicacao + QStringLiteral(" - Configuração"));
    CentralizarNaTela(*this);
}

} // namespace quorvel
