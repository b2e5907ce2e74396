// Groups of the vertical menu and their drawing.
#include "menuctl/Menus.h"

namespace Lystra {

// Keeps the groups in order and draws the menu as a stack: the buttons up to the open group at the
// top, its items below them, the remaining buttons at the bottom. Paint compares LastMenuCur with
// MenuCur to choose between a full repaint and a slide, then draws the open group and stores the
// new button positions that later clicks are tested against. Scrolling shifts the pixels already
// on the surface before the items are painted again. The surfaces are borrowed pointers, and
// drawing is skipped while either is missing or empty.
VMenu* Menus::Add(const QString& sCaption, int lIndex, Superficie* surface)
{
    auto grupo = std::make_unique<VMenu>();
    grupo->Caption = sCaption;
    grupo->Index = lIndex;
    grupo->SetControl(surface);
    grupo->SetButtonHeight(ButtonHeight);
    VMenu* novo = grupo.get();
    const int n = Count();
    if (n == 0 || lIndex == n + 1)
        grupos_.push_back(std::move(grupo));
    else if (lIndex == 1)
        grupos_.insert(grupos_.begin(), std::move(grupo));
    else if (lIndex - 1 >= 1 && lIndex - 1 <= n)
        grupos_.insert(grupos_.begin() + (lIndex - 1), std::move(grupo));
    else
        return nullptr;
    return novo;
}

void Menus::Delete(int lIndex)
{
    if (lIndex >= 1 && lIndex <= Count())
        grupos_.erase(grupos_.begin() + (lIndex - 1));
}

VMenu* Menus::Item(int lIndex) const
{
    if (lIndex < 1 || lIndex > Count())
        return nullptr;
    return grupos_[lIndex - 1].get();
}

int Menus::TotalMenuItems() const
{
    int total = 0;
    for (const auto& g : grupos_)
        total += g->MenuItemCount();
    return total;
}

QString Menus::Caption(int lIndex) const
{
    const VMenu* g = Item(lIndex);
    return g ? g->Caption : QString();
}

void Menus::SetCaption(int lIndex, const QString& s)
{
    if (VMenu* g = Item(lIndex))
        g->Caption = s;
}

int Menus::IsMenuButtonClicked(int x, int y) const
{
    for (const auto& g : grupos_)
        if (g->IsMenuSelected(x, y))
            return g->Index;
    return 0;
}

// Group buttons react to the press alone, and a press on one is not offered to the items. lHitType
// is left as it came in when nothing was hit, so the caller has to set it beforehand.
int Menus::MouseProcess(int iMousePosition, int x, int y, int& lHitType)
{
    int resultado = 0;
    if (iMousePosition == -1) {
        resultado = IsMenuButtonClicked(x, y);
        if (resultado != 0)
            lHitType = 1;
    }
    VMenu* aberto = Item(MenuCur);
    if (!aberto)
        return resultado;
    if (resultado == 0) {
        const int n = aberto->Itens.MouseProcess(iMousePosition, x, y);
        if (iMousePosition == 1 && n > 0) {
            lHitType = 2;
            resultado = n;
        }
    }
    // The arrows get the event even when a button or an item has taken it. A scroll is reported
    // through lHitType and leaves the result unchanged.
    const int seta = aberto->MouseProcessForArrows(iMousePosition, x, y);
    if (seta == 100) {
        ScrollUp();
        lHitType = 3;
    } else if (seta == -100) {
        ScrollDown();
        lHitType = 4;
    }
    return resultado;
}

bool Menus::PodeDesenhar() const
{
    return Count() > 0 && Menu && !Menu->Vazia() && Cache && !Cache->Vazia();
}

void Menus::Paint()
{
    // On the first paint there is no earlier group to slide from; making the two equal leads to
    // the full repaint.
    if (LastMenuCur == 0)
        LastMenuCur = MenuCur;
    // A slide needs both groups on the surface as it was drawn: after the
    // number of groups changed, or to or from a group that does not exist,
    // everything is painted again.
    const bool desliza = !NumberOfMenusChanged && LastMenuCur >= 1 && LastMenuCur <= Count() &&
                         MenuCur >= 1 && MenuCur <= Count();
    if (LastMenuCur == MenuCur || !desliza)
        PaintMenuButtons();
    else if (LastMenuCur < MenuCur)
        SlideToLaterMenu();
    else
        SlideToEarlierMenu();
    PaintOpenMenu();
    PlaceMenuButtons();
    // Updated last, because the slides above still need the group that was open before.
    LastMenuCur = MenuCur;
}

// Buttons up to the open group stack from the top, the later ones from the bottom. With height
// 300, 4 groups, group 2 open and h 18, the tops are 0, 18, 264 and 282.
int Menus::ButtonTopOf(int k) const
{
    const int h = ButtonHeight;
    if (k <= MenuCur)
        return (k - 1) * h;
    return (Menu ? Menu->ScaleHeight() : 0) - (Count() - k + 1) * h;
}

int Menus::LowerButtonsTop() const
{
    return (Menu ? Menu->ScaleHeight() : 0) - (Count() - MenuCur) * ButtonHeight;
}

void Menus::PaintMenuButtons()
{
    if (!Menu || Menu->Vazia())
        return;
    // The surface is cleared before the test for groups, so that removing the last group also
    // wipes its button.
    if (NumberOfMenusChanged) {
        Menu->Cls();
        NumberOfMenusChanged = false;
    }
    if (!PodeDesenhar())
        return;
    const int h = ButtonHeight;
    const int w = Menu->ScaleWidth();
    auto botao = [&](int k) {
        const int y = ButtonTopOf(k);
        Menu->Copia(*Cache, 0, 0, w, h, 0, y);
        const QString& legenda = grupos_[k - 1]->Caption;
        Menu->Escreve(legenda, w / 2 - Menu->TextWidth(legenda, true) / 2, y + 2, CorLegenda(), true);
    };
    const int n = Count();
    for (int k = 1; k <= qMin(MenuCur, n); ++k)
        botao(k);
    // With MenuCur 0 no group is open and the whole stack is drawn at the bottom.
    for (int k = n; k >= qMax(MenuCur + 1, 1); --k)
        botao(k);
}

// Moves the buttons of groups o + 1 to c from the bottom stack to the top one, a pixel a step. y0
// is where they stop, e where they start and b the lower end of the moving area. With height 300,
// 4 groups, h 18, o 1 and c 3 these are 18, 246 and 282.
void Menus::SlideToLaterMenu()
{
    if (!PodeDesenhar())
        return;
    const int h = ButtonHeight, s = Menu->ScaleHeight(), w = Menu->ScaleWidth(), n = Count();
    const int c = MenuCur, o = LastMenuCur;
    const int y0 = o * h;
    const int b = s - (n - c) * h;
    const int e = s - (n - o) * h;
    int passo = 0;
    for (;;) {
        Menu->Copia(*Menu, 0, y0 + 1, w, passo == 0 ? b - 1 - y0 : b - y0 - passo, 0, y0);
        // The first step leaves row b - 1 vacant and fills it from the cache. Later steps copy one
        // row less each time but include a filled row, which erases the trail.
        if (passo == 0)
            Menu->Copia(*Cache, 0, h + 3, w, 1, 0, b - 1);
        Menu->AtualizaTela();
        if (y0 >= e - (passo + 1) - 1)
            break;
        ++passo;
    }
    // The loop stops one pixel short: in the example, after 227 steps the buttons are at 19, and
    // this copy puts them at 18.
    Menu->Copia(*Menu, 0, e - (passo + 1), w, b - y0 - passo - 1, 0, y0);
}

// The reverse slide: the buttons of groups c + 1 to o go down from y0 until they rest on the
// bottom stack, whose top is b. With height 300, 4 groups, h 18, o 3 and c 1 they cover 18 to 54
// and need 228 steps to end at 282.
void Menus::SlideToEarlierMenu()
{
    if (!PodeDesenhar())
        return;
    const int h = ButtonHeight, s = Menu->ScaleHeight(), w = Menu->ScaleWidth(), n = Count();
    const int c = MenuCur, o = LastMenuCur;
    const int y0 = c * h;
    const int b = s - (n - o) * h;
    int passo = 0;
    do {
        if (passo == 0) {
            Menu->Copia(*Menu, 0, y0, w, b - 1 - y0, 0, y0 + 1);
            Menu->Copia(*Cache, 0, h + 3, w, 1, 0, y0);
        } else {
            // The source starts one row above the buttons, so the filled row follows them down and
            // wipes the row they leave.
            Menu->Copia(*Menu, 0, y0 + passo - 1, w, b - y0 - passo, 0, y0 + passo);
        }
        Menu->AtualizaTela();
        ++passo;
    } while (o * h + passo < b);
    const int d = (o - c) * h;
    Menu->Copia(*Menu, 0, y0 + passo - 1, w, d + 1, 0, b - d - 1);
}

// Number of cached pictures before the first item shown, which PaintButton adds to its own slot.
// With groups of 3 and 5 items, group 2 open and top item 2, it is 3 + 2 - 1 = 4.
int Menus::FirstIconIndex()
{
    int antes = 0;
    for (int k = 1; k < MenuCur && k <= Count(); ++k)
        antes += grupos_[k - 1]->MenuItemCount();
    VMenu* aberto = Item(MenuCur);
    return antes + (aberto ? aberto->TopMenuItem() : 1) - 1;
}

void Menus::PaintOpenMenu()
{
    VMenu* aberto = Item(MenuCur);
    if (!aberto || !PodeDesenhar())
        return;
    aberto->PaintItems(FirstIconIndex(), MenuCur, LowerButtonsTop(), Count());
}

void Menus::PlaceMenuButtons()
{
    for (auto& g : grupos_)
        g->SetButtonTop(ButtonTopOf(g->Index));
}

void Menus::ScrollUp()
{
    VMenu* aberto = Item(MenuCur);
    if (!aberto)
        return;
    aberto->SetTopMenuItem(aberto->TopMenuItem() - 1);
    aberto->HideButton(1);
    if (PodeDesenhar()) {
        const int w = Menu->ScaleWidth(), h = ButtonHeight;
        const int y1 = MenuCur * h, e = LowerButtonsTop();
        // 32 steps of 2 pixels make the 64 pixels between two items, so the shifted picture lines
        // up with the items painted afterwards.
        for (int i = 0; i < 32; ++i) {
            Menu->Copia(*Menu, 0, y1, w, e - y1 - 2, 0, y1 + 2);
            Menu->Copia(*Cache, 0, h + 3, w, 2, 0, y1);
            Menu->AtualizaTela();
        }
    }
    PaintOpenMenu();
    PlaceMenuButtons();
}

void Menus::ScrollDown()
{
    VMenu* aberto = Item(MenuCur);
    if (!aberto)
        return;
    aberto->SetTopMenuItem(aberto->TopMenuItem() + 1);
    aberto->HideButton(0);
    if (PodeDesenhar()) {
        const int w = Menu->ScaleWidth(), h = ButtonHeight;
        const int y1 = MenuCur * h, e = LowerButtonsTop();
        for (int i = 0; i < 32; ++i) {
            // This copy also reads the two rows below e, which belong to the lower buttons. The
            // strip has to be drawn after it to cover them at e - 2.
            Menu->Copia(*Menu, 0, y1 + 2, w, e - y1, 0, y1);
            Menu->Copia(*Cache, 0, h + 3, w, 2, 0, e - 2);
            Menu->AtualizaTela();
        }
    }
    PaintOpenMenu();
    PlaceMenuButtons();
}

}  // namespace Lystra
