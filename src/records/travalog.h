#pragma once

namespace quorvel {

class RegistroAtividades;

// Holds LogOcupado around one GravarLog of the writers that must not
// interleave (the call announced for this desk, the forward through the
// secondary server, name association, the call of a chosen ticket):
//
//     { TravaLog trava(cliente.Registro); cliente.GravarLog(...); }
//
// While another writer holds it, the constructor waits, letting pending
// events run. Everything runs on one thread, so a holder can only be a caller
// further up the stack, which cannot go on until this one returns: after a
// short wait the record is written anyway instead of freezing the window.
// The destructor gives the flag back as it found it.
class TravaLog {
public:
    explicit TravaLog(RegistroAtividades &registro, int esperaMaximaMs = 1000);
    ~TravaLog();
    TravaLog(const TravaLog &) = delete;
    TravaLog &operator=(const TravaLog &) = delete;

private:
    RegistroAtividades &m_registro;
    bool m_anterior;
};

} // namespace quorvel
