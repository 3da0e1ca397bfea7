#pragma once

#include <cups/cups.h>

namespace quorvel {

// libcups, opened the first time the printers are listed or a job is sent.
// Linked into the program, it and what it brings (TLS, Kerberos, Avahi) would
// be loaded at every start, for printing that happens at a confirmation.
struct BibliotecaCups {
    decltype(&cupsGetDests2) GetDests2 = nullptr;
    decltype(&cupsGetDest) GetDest = nullptr;
    decltype(&cupsFreeDests) FreeDests = nullptr;
    decltype(&cupsLastErrorString) LastErrorString = nullptr;
    decltype(&cupsCreateJob) CreateJob = nullptr;
    decltype(&cupsStartDocument) StartDocument = nullptr;
    decltype(&cupsWriteRequestData) WriteRequestData = nullptr;
    decltype(&cupsFinishDocument) FinishDocument = nullptr;
    decltype(&cupsCancelJob2) CancelJob2 = nullptr;

    // The library with every function above, or null when it cannot be
    // opened (no printing then).
    static const BibliotecaCups *Abrir();
};

} // namespace quorvel
