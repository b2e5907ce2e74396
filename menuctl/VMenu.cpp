// One group of the vertical menu.
#include "menuctl/VMenu.h"

namespace Lystra {

VMenu::VMenu()
{
    SetButtonHeight(18);
}

void VMenu::SetControl(Superficie* s)
{
    control_ = s;
    UpArrow.Parent = s;
    DownArrow.Parent = s;
}

int VMenu::TopMenuItem()
{
    if (topMenuItem_ == 0)
        topMenuItem_ = 1;
    return topMenuItem_;
}

void VMenu::SetTopMenuItem(int v)
{
    if (v != 0)
        topMenuItem_ = v;
}

void VMenu::SetButtonHeight(int v)
{
    buttonHeight_ = v;
    UpArrow.ButtonHeight = v;
    DownArrow.ButtonHeight = v;
}

// Takes the width from the control and the height from buttonHeight_, so both must be set before
// this call. With width 113, height 18 and v = 18 the rectangle is {0, 18, 113, 36}.
void VMenu::SetButtonTop(int v)
{
    buttonTop_ = v;
    buttonRect_ = {0, v, control_ ? control_->ScaleWidth() : 0, v + buttonHeight_};
}

MenuItem* VMenu::AddMenuItem(const QString& sCaption, int lMenuItemIndex, const QImage& picture)
{
    MenuItem* item = Itens.Add(sCaption, lMenuItemIndex, buttonHeight_, picture);
    if (item) {
        // The item gets both pointers as they are now; a later change of control_ or ImageCache in
        // the group is not passed on to it.
        item->Parent = control_;
        item->Cache = ImageCache;
    }
    return item;
}

void VMenu::HideButton(int iThisButton)
{
    if (iThisButton == 1)
        UpArrow.Hide();
    else
        DownArrow.Hide();
}

void VMenu::PaintItems(int lIconStart, int lMenuCur, int lClipY, int lMax)
{
    if (Itens.Paint(TopMenuItem(), lIconStart, lMenuCur, lClipY))
        DownArrow.Hide();
    else
        DownArrow.Show(0, lMax - lMenuCur + 1, lMax);
    if (TopMenuItem() < 2)
        UpArrow.Hide();
    else
        UpArrow.Show(lMenuCur, 0, lMax);
}

// A click is a press and then a release over the same arrow: the press stores -1, and the release
// gives 100 or -100 only if it finds that -1. A move leaves a stored -1 alone.
int VMenu::MouseProcessForArrows(int iMousePosition, int x, int y)
{
    int resultado = 0;
    for (int i = 0; i < 2; ++i) {
        Arrow& seta = i == 0 ? DownArrow : UpArrow;
        if (seta.HitTest(iMousePosition, x, y)) {
            if (iMousePosition == 1) {
                if (ArrowState[i] == -1)
                    resultado = i == 1 ? 100 : -100;
                ArrowState[i] = 1;
            } else if (iMousePosition == -1) {
                ArrowState[i] = -1;
            } else if (ArrowState[i] != -1) {
                ArrowState[i] = 0;
            }
        } else if (iMousePosition == 1) {
            // A release away from the arrow forgets its press, so a later release over it is no
            // click.
            ArrowState[i] = 1;
        }
    }
    return resultado;
}

}  // namespace Lystra
