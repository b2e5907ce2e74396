// Items of a group.
#include "menuctl/MenuItems.h"

namespace Lystra {

// Owns the items of a group and passes painting and mouse events on to them in list order. Item
// and Delete go by position, while painting and clicks go by the Index stored in the item, so the
// two have to agree. Add takes positions 1 to Count() + 1, or whatever lIndex comes first into an
// empty list; otherwise it returns nullptr and the new item is freed.
MenuItem* MenuItems::Add(const QString& sCaption, int lIndex, int lButtonHeight,
                         const QImage& picture)
{
    auto item = std::make_unique<MenuItem>();
    item->Caption = sCaption;
    item->Index = lIndex;
    item->ButtonHeight = lButtonHeight;
    item->Button = picture;
    MenuItem* novo = item.get();
    const int n = Count();
    if (n == 0 || lIndex == n + 1)
        itens_.push_back(std::move(item));
    else if (lIndex == 1)
        itens_.insert(itens_.begin(), std::move(item));
    else if (lIndex - 1 >= 1 && lIndex - 1 <= n)
        itens_.insert(itens_.begin() + (lIndex - 1), std::move(item));
    else
        return nullptr;
    return novo;
}

void MenuItems::Delete(int lIndex)
{
    if (lIndex >= 1 && lIndex <= Count())
        itens_.erase(itens_.begin() + (lIndex - 1));
}

MenuItem* MenuItems::Item(int lIndex) const
{
    if (lIndex < 1 || lIndex > Count())
        return nullptr;
    return itens_[lIndex - 1].get();
}

bool MenuItems::Paint(int lTopMenuItemDisplayed, int lIconStart, int lMenuCur, int lClipY)
{
    // A group without items has nothing to scroll to: it counts as drawn whole.
    bool resultado = true;
    for (auto& item : itens_)
        resultado = item->PaintButton(lTopMenuItemDisplayed, lIconStart, lMenuCur, lClipY);
    return resultado;
}

int MenuItems::MouseProcess(int iMousePosition, int x, int y)
{
    int resultado = 0;
    for (auto& item : itens_) {
        // The loop goes on after a hit, because HitTest also erases the border of an item the
        // point has left.
        if (!item->HitTest(iMousePosition, x, y))
            continue;
        // A release counts just on the item pressed last: pressing 2 and releasing on 3 gives 0.
        if (iMousePosition == -1 || iMousePosition == 0)
            resultado = item->Index;
        else if (item->Index == PressedItem)
            resultado = item->Index;
        if (iMousePosition == -1)
            PressedItem = item->Index;
    }
    return resultado;
}

}  // namespace Lystra
