/*
 * Puts together the set of windows: the main one as it stands, and for each of the others a recipe
 * that runs on the first obter(). The recipes keep bare pointers, so the main window, the client
 * and the printer list must outlive any handle that may still build a window.
 */
#include "ui/formulariosprograma.h"

#include "app/cliente.h"
#include "ui/tform1.h"
#include "ui/tform10.h"
#include "ui/tform11.h"
#include "ui/tform12.h"
#include "ui/tform13.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"
#include "ui/tform5.h"
#include "ui/tform6.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tform9.h"

namespace quorvel {

Formularios FormulariosDoPrograma(TForm1 &principal, Cliente &cliente, const Impressoras &impressoras)
{
    // The lambdas capture by value; with pointers that copies an address, whereas capturing the
    // reference parameters would try to copy the objects themselves.
    TForm1 *p = &principal;
    Cliente *c = &cliente;
    const Impressoras *i = &impressoras;
    Formularios f;
    f.Form1 = p;
    f.Form2 = Formulario<TForm2>::AoPrimeiroUso([=] { return new TForm2(*c, *i, p); });
    f.Form3 = Formulario<TForm3>::AoPrimeiroUso([=] { return new TForm3(*c, p); });
    f.Form4 = Formulario<TForm4>::AoPrimeiroUso([=] { return new TForm4(p); });
    f.Form5 = Formulario<TForm5>::AoPrimeiroUso([=] { return new TForm5(*c, p); });
    f.Form6 = Formulario<TForm6>::AoPrimeiroUso([=] { return new TForm6(p); });
    f.Form7 = Formulario<TForm7>::AoPrimeiroUso([=] { return new TForm7(p); });
    f.Form8 = Formulario<TForm8>::AoPrimeiroUso([=] { return new TForm8(*c, p); });
    f.Form9 = Formulario<TForm9>::AoPrimeiroUso([=] { return new TForm9(c->servidor(), p); });
    f.Form10 = Formulario<TForm10>::AoPrimeiroUso([=] { return new TForm10(p); });
    f.Form11 = Formulario<TForm11>::AoPrimeiroUso([=] { return new TForm11(*c, p); });
    f.Form12 = Formulario<TForm12>::AoPrimeiroUso([=] { return new TForm12(p); });
    f.Form13 = Formulario<TForm13>::AoPrimeiroUso([=] {
        auto *form13 = new TForm13(p);
        // Done inside the recipe, so whoever gets the window from obter() finds it already
        // attached to the client.
        form13->ligar(*c);
        return form13;
    });
    return f;
}

} // namespace quorvel
