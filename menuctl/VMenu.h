#pragma once
// One group of the vertical menu: its button, its items and its two scroll
// arrows.

#include "menuctl/Arrow.h"
#include "menuctl/MenuItems.h"

namespace Lystra {

class LYSTRA_EXPORTA VMenu {
public:
    VMenu();

    QString Caption;
    int Index = 0;
    MenuItems Itens;
    Superficie* ImageCache = nullptr;
    Arrow UpArrow{1};
    Arrow DownArrow{-1};
    int ArrowState[2] = {0, 0};  // 0 the down arrow, 1 the up arrow: -1 pressed, 1 released, 0 moved

    Superficie* Control() const { return control_; }
    void SetControl(Superficie* s);
    int TopMenuItem();
    void SetTopMenuItem(int v);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int v);
    int ButtonTop() const { return buttonTop_; }
    void SetButtonTop(int v);
    const Retangulo& ButtonRect() const { return buttonRect_; }

    MenuItem* AddMenuItem(const QString& sCaption, int lMenuItemIndex, const QImage& picture);
    void DeleteMenuItem(int lMenuItemIndex) { Itens.Delete(lMenuItemIndex); }
    MenuItem* MenuItemItem(int lMenuItemIndex) const { return Itens.Item(lMenuItemIndex); }
    int MenuItemCount() const { return Itens.Count(); }
    void UpBitmap(const QImage& imagem) { UpArrow.Bitmap = imagem; }
    void DownBitmap(const QImage& imagem) { DownArrow.Bitmap = imagem; }
    bool IsMenuSelected(int x, int y) const { return buttonRect_.Contem(x, y); }
    // 1 hides the up arrow, any other value the down arrow.
    void HideButton(int iThisButton);

    void PaintItems(int lIconStart, int lMenuCur, int lClipY, int lMax);
    // 100 when the up arrow was released over itself, -100 the down arrow, else 0.
    int MouseProcessForArrows(int iMousePosition, int x, int y);

private:
    Superficie* control_ = nullptr;
    int topMenuItem_ = 1;
    int buttonHeight_ = 18;
    int buttonTop_ = 0;
    Retangulo buttonRect_;
};

}  // namespace Lystra
