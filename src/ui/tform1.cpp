#include "ui/tform1.h"

#include "app/cliente.h"
#include "app/versao.h"

namespace quorvel {

TForm1::TForm1(Cliente &cliente, QWidget *parent) : QMainWindow(parent), m_cliente(cliente)
{
    setWindowTitle(TituloAplicacao);
}

} // namespace quorvel
