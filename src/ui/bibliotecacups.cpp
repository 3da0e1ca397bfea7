#include "ui/bibliotecacups.h"

#include <QLibrary>

namespace quorvel {

namespace {

template <typename F> bool resolver(QLibrary &biblioteca, const char *nome, F &funcao)
{
    funcao = reinterpret_cast<F>(biblioteca.resolve(nome));
    return funcao != nullptr;
}

} // namespace

const BibliotecaCups *BibliotecaCups::Abrir()
{
    // Opened once, kept for the rest of the run.
    static const BibliotecaCups *const cups = []() -> const BibliotecaCups * {
        static QLibrary biblioteca(QStringLiteral("cups"), 2);
        static BibliotecaCups b;
        if (!biblioteca.load())
            return nullptr;
        const bool completa = resolver(biblioteca, "cupsGetDests2", b.GetDests2)
            && resolver(biblioteca, "cupsGetDest", b.GetDest)
            && resolver(biblioteca, "cupsFreeDests", b.FreeDests)
            && resolver(biblioteca, "cupsLastErrorString", b.LastErrorString)
            && resolver(biblioteca, "cupsCreateJob", b.CreateJob)
            && resolver(biblioteca, "cupsStartDocument", b.StartDocument)
            && resolver(biblioteca, "cupsWriteRequestData", b.WriteRequestData)
            && resolver(biblioteca, "cupsFinishDocument", b.FinishDocument)
            && resolver(biblioteca, "cupsCancelJob2", b.CancelJob2);
        return completa ? &b : nullptr;
    }();
    return cups;
}

} // namespace quorvel
