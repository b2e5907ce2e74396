// One item of a group.
#include "menuctl/MenuItem.h"

namespace Lystra {

// Lays out, paints and hit-tests one item. PaintButton works out the item's rectangles for the
// current scroll position and clip line, and DrawBorder and HitTest rely on what it leaves in
// Visible, HitRect and BorderRect. After a scroll or a change of open group the item must
// therefore be painted before mouse events reach it. State remembers the border last drawn, so
// that HitTest redraws on a change and not on each mouse move.
bool MenuItem::PaintButton(int lTopMenuItem, int lIconStart, int lMenuCur, int lClipY)
{
    if (Index < lTopMenuItem) {  // scrolled out above
        Visible = false;
        return true;
    }
    if (!Parent || Parent->Vazia())
        return false;
    const int h = ButtonHeight;
    const int w = Parent->ScaleWidth();
    const int p = Index - lTopMenuItem + 1;
    SetLeft(w / 2 - 16);
    // Items are 64 pixels apart, the first one 32 below the top of the open group's button: with h
    // 18, lMenuCur 2 and p 1 the top is 32 + 18 = 50.
    SetTop(64 * p - 32 + (lMenuCur - 1) * h);
    if (lClipY < top_) {  // below the items area
        Visible = false;
        return false;
    }
    Cut = lClipY < bottom_;
    Visible = true;
    const int alturaTexto = Parent->TextHeight(Caption);
    CaptionX = w / 2 - Parent->TextWidth(Caption) / 2;
    CaptionY = top_ + 36;
    HitRect = {left_ - 6, top_ - 6, right_ + 6, top_ + 32 + alturaTexto + 5};
    BorderRect = {left_ - 2, top_ - 2, right_ + 2, bottom_ + 2};
    if (Cut) {
        HitRect.Bottom = lClipY;
        BorderRect.Bottom = lClipY;
    }
    // The cache row is the item's place among the items of all groups. With 3 items in earlier
    // groups and top item 2, lIconStart is 4; item 4 has p 3, so row 7, at y 36 + 224 = 260.
    if (Cache)
        Parent->Copia(*Cache, 0, 2 * h + 32 * (p + lIconStart), 32, Cut ? lClipY - top_ : 32, left_,
                      top_);
    if (Cut)
        return false;
    if (lClipY > CaptionY + alturaTexto) {
        Parent->Escreve(Caption, CaptionX, CaptionY, 0);
        return true;
    }
    const Retangulo corte{0, CaptionY, w, lClipY};
    Parent->Escreve(Caption, CaptionX, CaptionY, 0, false, &corte);
    return false;
}

void MenuItem::DrawBorder(int iDirection)
{
    if (!Visible || !Parent)
        return;
    State = iDirection;
    const Retangulo& r = BorderRect;
    // An uncut border is 32 + 2 + 2 pixels high. A cut one ends at the clip line and gets no
    // bottom edge.
    const bool inteiro = r.Altura() == 36;
    switch (iDirection) {
    case 1:
        Parent->DesenhaBorda(r, Borda::ElevadaExterna, true, true, true, inteiro);
        break;
    case -1:
        Parent->DesenhaBorda(r, Borda::AfundadaInterna, true, true, true, inteiro);
        break;
    default: {
        const int cor = CorFundo();
        Parent->Linha(r.Left, r.Top, r.Right - 1, r.Top, cor);
        Parent->Linha(r.Left, r.Top, r.Left, r.Bottom - 1, cor);
        Parent->Linha(r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, cor);
        if (inteiro)
            Parent->Linha(r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, cor);
        break;
    }
    }
}

bool MenuItem::HitTest(int iMousePosition, int x, int y)
{
    const bool dentro = Visible && HitRect.Contem(x, y);
    if (!dentro) {
        // A plain move outside keeps Pressed, so dragging back onto the item shows it sunken
        // again.
        if (iMousePosition != 0)
            Pressed = false;
        if (State != 0)
            DrawBorder(0);
        return false;
    }
    switch (iMousePosition) {
    case 1:
        if (State == -1 || State == 0)
            DrawBorder(1);
        Pressed = false;
        break;
    case -1:
        if (State != -1)
            DrawBorder(-1);
        Pressed = true;
        break;
    default:
        if (State == 0)
            DrawBorder(Pressed ? -1 : 1);
        break;
    }
    return true;
}

}  // namespace Lystra
