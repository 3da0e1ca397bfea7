/*
 * Computes the rectangle of each control for a window size with integer arithmetic, touching no
 * widget. Aplicar() works on a copy of the table it receives, so its result depends only on its
 * arguments and rounding does not build up over resizes. Several rectangles are derived from ones
 * placed earlier in the same call, so the order of its steps matters. At the laid-out size the
 * formulas give back the values of the table.
 */
#include "app/layoutjanela.h"

#include <QtGlobal>

namespace quorvel {

namespace {

constexpr int LarguraProjetada = 500;
constexpr int AlturaProjetada = 440;

// Rounds num / den (den > 0, num >= 0) to the nearest integer, ties to even.
int arredondarPar(qint64 num, qint64 den)
{
    // Comparing twice the remainder with den avoids fractions: 5 / 2 leaves a tie on the even 2
    // and stays 2, 7 / 2 leaves a tie on the odd 3 and becomes 4.
    const qint64 q = num / den;
    const qint64 dobroResto = 2 * (num % den);
    if (dobroResto > den || (dobroResto == den && q % 2 != 0))
        return int(q + 1);
    return int(q);
}

} // namespace

QSize LayoutJanela::tamanhoProjetado()
{
    return { LarguraProjetada, AlturaProjetada };
}

const LayoutJanela::Geometrias &LayoutJanela::projetado()
{
    // Left column from x = 6 (L0), 229 wide; right column from x = 243,
    // 219 wide; the small buttons at W - 34. Rows that follow the bottom edge
    // sit at the offsets of Aplicar() for H0 = 440.
    static const Geometrias geometrias {
        { QStringLiteral("ConectarDesconectarBitBtn"), { 6, 6, 129, 52 } },
        { QStringLiteral("EditGuiche"), { 144, 6, 76, 28 } },
        { QStringLiteral("ButtonGuicheDecrementa"), { 144, 36, 36, 22 } },
        { QStringLiteral("ButtonGuicheIncrementa"), { 184, 36, 36, 22 } },
        { QStringLiteral("ChamarBitBtn"), { 243, 6, 219, 52 } },
        { QStringLiteral("ButtonRepetir"), { 466, 6, 28, 52 } },
        { QStringLiteral("LabelSenhaEmEspera"), { 6, 64, 229, 16 } },
        { QStringLiteral("LabelTipoAtendimento"), { 243, 64, 219, 16 } },
        { QStringLiteral("ListBoxSenha"), { 6, 82, 229, 125 } },
        { QStringLiteral("ListBoxAtendimento"), { 243, 82, 219, 125 } },
        { QStringLiteral("SpeedButtonMoverAcima"), { 466, 82, 28, 28 } },
        { QStringLiteral("SpeedButtonMoverAbaixo"), { 466, 114, 28, 28 } },
        { QStringLiteral("SpeedButtonSalvar"), { 466, 146, 28, 28 } },
        { QStringLiteral("LabelNesteGuiche"), { 6, 219, 110, 18 } },
        { QStringLiteral("ComboBoxNesteGuiche"), { 120, 215, 78, 26 } },
        { QStringLiteral("ButtonNesteGuicheRepetir"), { 205, 215, 28, 26 } },
        { QStringLiteral("ButtonEncaminharSenha"), { 120, 245, 114, 26 } },
        { QStringLiteral("ChamarNumeroLabel"), { 6, 279, 112, 18 } },
        { QStringLiteral("EditChamar"), { 120, 275, 114, 26 } },
        { QStringLiteral("ButtonConfirmarAtendimento"), { 243, 215, 219, 26 } },
        { QStringLiteral("EditConfirmacao"), { 243, 245, 219, 26 } },
        { QStringLiteral("ComboBoxConfirmarAtendimento"), { 243, 275, 219, 26 } },
        { QStringLiteral("ButtonAusente"), { 243, 305, 219, 26 } },
        { QStringLiteral("MsgListBox"), { 6, 338, 488, 96 } },
    };
    return geometrias;
}

int LayoutJanela::Metade(int n)
{
    const int q = n / 2; // toward zero
    // An odd n is an exact half, and q is its neighbour nearer zero. It stays when even (5 gives
    // 2), else the result steps away from zero (7 gives 4, -7 gives -4).
    if (n % 2 == 0 || q % 2 == 0)
        return q;
    return n > 0 ? q + 1 : q - 1;
}

int LayoutJanela::LarguraMensagens(int largura, int larguraProjetada)
{
    // Guards the preconditions of arredondarPar(): a positive divisor and no negative numerator.
    if (larguraProjetada <= 0 || largura < 0)
        return 488;
    // Widened to 64 bits before multiplying, so a large width cannot overflow. 750 in a layout of
    // 500 gives 732.
    return arredondarPar(qint64(largura) * 488, larguraProjetada);
}

LayoutJanela::Geometrias LayoutJanela::Aplicar(
    const Geometrias &projetado, QSize tamanhoProjetado, QSize tamanho)
{
    Geometrias g = projetado;
    const int W = qMax(tamanho.width(), tamanhoProjetado.width());
    const int H = qMax(tamanho.height(), tamanhoProjetado.height());
    // The table must hold each name used below: operator[] would insert a null rectangle for a
    // missing one, and an insertion can invalidate the references kept across later calls.
    auto ref = [&g](const char *nome) -> QRect & { return g[QLatin1String(nome)]; };
    auto colocar = [](QRect &r, int left, int top) { r.moveTo(left, top); };

    for (const char *nome :
        { "ButtonRepetir", "SpeedButtonSalvar", "SpeedButtonMoverAcima", "SpeedButtonMoverAbaixo" })
        colocar(ref(nome), W - 34, ref(nome).top());

    const int L0 = ref("ListBoxSenha").left();
    // For W = 500 this is 229. The 42 pixels taken off cover the margins and the column of small
    // buttons.
    const int S = Metade(W - 42);
    ref("ListBoxSenha").setWidth(S);

    // With W = 500 the right column starts at 243 and is 219 wide, ending 4 pixels before the
    // small buttons at 466.
    const int esquerdaDireita = L0 + S + 8;
    const int larguraDireita = Metade(W - 42) - 10;
    const struct {
        const char *nome;
        int top;
    } colunaDireita[] = { { "ButtonConfirmarAtendimento", H - 225 },
        { "ComboBoxConfirmarAtendimento", H - 165 }, { "ButtonAusente", H - 135 } };
    for (const auto &c : colunaDireita) {
        QRect &r = ref(c.nome);
        colocar(r, esquerdaDireita, c.top);
        r.setWidth(larguraDireita);
    }
    // Read only after the loop has placed it, since the controls below take their left edge, width
    // or height from it.
    const QRect confirmar = ref("ButtonConfirmarAtendimento");

    // The connect button gives up 100 pixels of the left column to the desk number and its two
    // buttons: S = 229 gives 129, and 144 for the edit.
    const int B = S - 100;
    ref("ConectarDesconectarBitBtn").setWidth(B);
    colocar(ref("EditGuiche"), B + 15, ref("EditGuiche").top());
    colocar(ref("ButtonGuicheDecrementa"), B + 15, ref("ButtonGuicheDecrementa").top());
    colocar(ref("ButtonGuicheIncrementa"), B + 55, ref("ButtonGuicheIncrementa").top());

    ref("LabelSenhaEmEspera").setWidth(S);

    QRect &atendimento = ref("ListBoxAtendimento");
    colocar(atendimento, confirmar.left(), atendimento.top());
    atendimento.setWidth(confirmar.width());
    // Both lists end 8 pixels above the confirm button: for H = 440 its top is 215, the height 125
    // and the lists run from 82 to 207.
    atendimento.setHeight(confirmar.top() - 90);
    ref("ListBoxSenha").setHeight(confirmar.top() - 90);

    for (const char *nome : { "ChamarBitBtn", "LabelTipoAtendimento" }) {
        QRect &r = ref(nome);
        colocar(r, atendimento.left(), r.top());
        r.setWidth(atendimento.width());
    }

    QRect &mensagens = ref("MsgListBox");
    mensagens.setWidth(LarguraMensagens(W, tamanhoProjetado.width()));
    colocar(mensagens, mensagens.left(), H - 102);

    colocar(ref("ChamarNumeroLabel"), L0, H - 161);
    colocar(ref("LabelNesteGuiche"), ref("LabelNesteGuiche").left(), H - 221);

    QRect &neste = ref("ComboBoxNesteGuiche");
    // The width must be set before the repeat button is placed, which follows the combo's right
    // edge: 78 wide at 120 puts that button at 205.
    neste.setWidth(Metade(S) - 36);
    colocar(neste, L0 + Metade(S), H - 225);
    colocar(ref("ButtonNesteGuicheRepetir"), neste.left() + neste.width() + 7, neste.top());

    QRect &encaminhar = ref("ButtonEncaminharSenha");
    encaminhar.setWidth(Metade(S));
    colocar(encaminhar, L0 + Metade(S), H - 195);

    QRect &confirmacao = ref("EditConfirmacao");
    colocar(confirmacao, confirmar.left(), confirmar.top() + 30);
    confirmacao.setWidth(confirmar.width());

    QRect &chamar = ref("EditChamar");
    // Copies the left edge and width of ButtonEncaminharSenha, so that one has to be placed first.
    colocar(chamar, encaminhar.left(), H - 165);
    chamar.setWidth(encaminhar.width());
    return g;
}

} // namespace quorvel
