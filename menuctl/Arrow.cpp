// Scroll arrow of a group.
#include "menuctl/Arrow.h"

namespace Lystra {

// Returns early without touching Rect or IsDisplayed, so an arrow already shown keeps its state.
// With ButtonHeight 18, two menus at the top put the up arrow at 2 * 18 + 6 = 42; three at the
// bottom of a 300 high surface put the other at 294 - 54 = 240.
void Arrow::Show(int menusAtTop, int menusAtBottom, int)
{
    if (!Parent || !Parent->Visible || Parent->Vazia())
        return;
    const int left = Parent->ScaleWidth() - 22;
    int top;
    if (ArrowType == 1) {
        if (menusAtTop == 0)
            return;
        top = menusAtTop * ButtonHeight + 6;
    } else {
        top = (Parent->ScaleHeight() - 6) - ButtonHeight * menusAtBottom;
    }
    // Both have to be set before DrawBorder, which does nothing while IsDisplayed is false and
    // draws at Rect.
    Rect = {left, top, left + 16, top + 16};
    IsDisplayed = true;
    DrawBorder(1);
}

void Arrow::Hide()
{
    if (IsDisplayed && Parent)
        Parent->PreencheRetangulo(Rect, CorFundo());
    IsDisplayed = false;
}

bool Arrow::HitTest(int iMousePosition, int x, int y)
{
    const bool dentro = IsDisplayed && Rect.Contem(x, y);
    switch (iMousePosition) {
    case 1:
        if (dentro && DrawnState == -1)
            DrawBorder(1);
        Pressed = false;
        break;
    case -1:
        if (dentro) {
            if (DrawnState != -1)
                DrawBorder(-1);
            Pressed = true;
        } else {
            if (DrawnState == -1)
                DrawBorder(1);
            Pressed = false;
        }
        break;
    // Pressed is left alone here, so a held arrow rises when the point leaves it and sinks again
    // when it returns.
    default:
        if (dentro) {
            if (DrawnState == 1 && Pressed)
                DrawBorder(-1);
        } else if (DrawnState == -1) {
            DrawBorder(1);
        }
        break;
    }
    return dentro;
}

void Arrow::DrawBorder(int iDirection)
{
    if (!IsDisplayed || !Parent)
        return;
    if (iDirection == 1) {
        Parent->DesenhaImagem(Bitmap, Rect.Left, Rect.Top);
        Parent->DesenhaBorda(Rect, Borda::Elevada);
        DrawnState = 1;
    } else if (iDirection == -1) {
        Parent->DesenhaImagem(Bitmap, Rect.Left + 1, Rect.Top + 1, 15, 15);
        Parent->DesenhaBorda(Rect, Borda::Afundada);
        DrawnState = -1;
    }
}

// Unlike Hide, paints nothing: the picture stays until the surface is redrawn.
void Arrow::Reset()
{
    Pressed = false;
    IsDisplayed = false;
}

}  // namespace Lystra
