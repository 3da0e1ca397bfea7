#include "ui/tform9.h"

#include "ports/versao.h"
#include "ui/centralizar.h"

namespace quorvel {

TForm9::TForm9(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(TituloAplicacao + QStringLiteral(" - Importar lista de nomes associados"));
    CentralizarNaTela(*this);
}

} // namespace quorvel
