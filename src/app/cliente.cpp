#include "app/cliente.h"

#include "app/relogio.h"

namespace quorvel {

Cliente::Cliente(const Portas &portas, QObject *parent)
    : QObject(parent), Mensagens(*portas.relogio), m_portas(portas)
{
}

Cliente::~Cliente() = default;

} // namespace quorvel
