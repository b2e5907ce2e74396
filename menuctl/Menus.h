#pragma once
// The groups of the vertical menu in order, and everything drawn across
// them: the group buttons, the open group, the slide from one open group to
// another and the scrolling of the open group.

#include "menuctl/VMenu.h"

namespace Lystra {

class LYSTRA_EXPORTA Menus {
public:
    int ButtonHeight = 18;
    Superficie* Menu = nullptr;   // the visible surface
    Superficie* Cache = nullptr;  // the hidden picture cache
    int MenuCur = 0;
    int LastMenuCur = 0;
    bool NumberOfMenusChanged = false;

    VMenu* Add(const QString& sCaption, int lIndex, Superficie* surface);
    void Delete(int lIndex);
    VMenu* Item(int lIndex) const;  // nullptr when absent
    int Count() const { return static_cast<int>(grupos_.size()); }
    int TotalMenuItems() const;
    QString Caption(int lIndex) const;
    void SetCaption(int lIndex, const QString& s);

    // Index of the first group whose button holds the point, or 0.
    int IsMenuButtonClicked(int x, int y) const;
    // -1 button down, 0 move, 1 button up; lHitType becomes 1 (group button),
    // 2 (item released), 3 (scrolled up) or 4 (scrolled down).
    int MouseProcess(int iMousePosition, int x, int y, int& lHitType);

    void Paint();
    void PaintMenuButtons();
    void SlideToLaterMenu();
    void SlideToEarlierMenu();
    void PaintOpenMenu();
    void PlaceMenuButtons();
    int FirstIconIndex();
    int LowerButtonsTop() const;
    // Top of the button of group k for the current open group.
    int ButtonTopOf(int k) const;
    void ScrollUp();
    void ScrollDown();

private:
    bool PodeDesenhar() const;
    std::vector<std::unique_ptr<VMenu>> grupos_;
};

}  // namespace Lystra
