#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace quorvel {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;

// One of the process's windows: handed in built, or built the first time it
// is needed (the program builds only the main window at start; the others
// cost start-up time most operators would wait for and never use). Copies
// share the window: whoever asks first builds it for all.
template <typename T> class Formulario {
public:
    Formulario() = default;
    // A window already built (or none).
    Formulario(T *janela)
        : m_estado(std::make_shared<Estado>())
    {
        m_estado->janela = janela;
    }
    // A window `criar` builds when it is first needed.
    static Formulario AoPrimeiroUso(std::function<T *()> criar)
    {
        Formulario f;
        f.m_estado = std::make_shared<Estado>();
        f.m_estado->criar = std::move(criar);
        return f;
    }

    // The window, built now if it was not; null when there is none.
    T *obter() const
    {
        if (!m_estado)
            return nullptr;
        if (!m_estado->janela && m_estado->criar) {
            m_estado->janela = std::exchange(m_estado->criar, {})();
            const auto aoCriar = std::exchange(m_estado->aoCriar, {});
            for (const auto &f : aoCriar)
                f(m_estado->janela);
        }
        return m_estado->janela;
    }
    // The window if it was built; never builds it.
    T *existente() const { return m_estado ? m_estado->janela : nullptr; }
    // There is a window, built or to be built.
    bool disponivel() const { return m_estado && (m_estado->janela || m_estado->criar); }
    // `f` runs with the window once it is built: now, when it is.
    void quandoCriado(std::function<void(T *)> f) const
    {
        if (!m_estado)
            return;
        if (m_estado->janela)
            f(m_estado->janela);
        else if (m_estado->criar)
            m_estado->aoCriar.push_back(std::move(f));
    }

    // As a plain pointer (tests hand in and use windows built by hand).
    operator T *() const { return obter(); }
    T *operator->() const { return obter(); }

private:
    struct Estado {
        T *janela = nullptr;
        std::function<T *()> criar;
        std::vector<std::function<void(T *)>> aoCriar;
    };
    std::shared_ptr<Estado> m_estado;
};

// The thirteen windows of the process. The main window reaches the others
// through here.
//
//   TForm1   main window: the desk's buttons, waiting list, services, calls, messages
//   TForm2   configuration dialog (OK hands an EdicaoConfiguracao to the core)
//   TForm3   about: images and the client's and server's versions
//   TForm4   administrator password prompt
//   TForm5   activity-log viewer
//   TForm6   what changed, newest first
//   TForm7   forwarding, and association of a name with a waiting ticket
//   TForm8   printing tickets at the server (not modal)
//   TForm9   import of associated names
//   TForm10  special call of a chosen ticket
//   TForm11  waiting for the served person's rating on the button box
//   TForm12  change of service of a waiting ticket
//   TForm13  the server's last HTTP reply (not modal)
//
// Windows read the core through its owners' const views and signals, and act
// through the client's intents; none of them writes core state directly.
struct Formularios {
    TForm1 *Form1 = nullptr;
    Formulario<TForm2> Form2;
    Formulario<TForm3> Form3;
    Formulario<TForm4> Form4;
    Formulario<TForm5> Form5;
    Formulario<TForm6> Form6;
    Formulario<TForm7> Form7;
    Formulario<TForm8> Form8;
    Formulario<TForm9> Form9;
    Formulario<TForm10> Form10;
    Formulario<TForm11> Form11;
    Formulario<TForm12> Form12;
    Formulario<TForm13> Form13;
};

} // namespace quorvel
