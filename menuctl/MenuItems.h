#pragma once
// The ordered items of one group, and the item on which the last press that
// hit an item happened (a release over that same item is a click).

#include "menuctl/MenuItem.h"

#include <memory>
#include <vector>

namespace Lystra {

class LYSTRA_EXPORTA MenuItems {
public:
    MenuItem* Add(const QString& sCaption, int lIndex, int lButtonHeight, const QImage& picture);
    void Delete(int lIndex);
    MenuItem* Item(int lIndex) const;  // nullptr when absent
    int Count() const { return static_cast<int>(itens_.size()); }

    // Paints every item in order; gives the last item's result (true when empty).
    bool Paint(int lTopMenuItemDisplayed, int lIconStart, int lMenuCur, int lClipY);
    // Number of the item under the point (on release only the pressed item), or 0.
    int MouseProcess(int iMousePosition, int x, int y);

    int PressedItem = 0;

private:
    std::vector<std::unique_ptr<MenuItem>> itens_;
};

}  // namespace Lystra
