#pragma once
// One scroll arrow of a group (up or down): where it is drawn, how it looks
// (raised or pressed) and whether a point hits it.

#include "menuctl/Superficie.h"

namespace Lystra {

class LYSTRA_EXPORTA Arrow {
public:
    explicit Arrow(int arrowType) : ArrowType(arrowType) {}

    QImage Bitmap;
    Superficie* Parent = nullptr;
    int ArrowType;  // 1 up, -1 down
    int ButtonHeight = 18;
    bool IsDisplayed = false;
    Retangulo Rect;     // 16 x 16
    int DrawnState = 1;  // 1 raised, -1 sunken
    bool Pressed = false;

    // Places and draws the arrow; the up arrow is not shown when menusAtTop is 0.
    void Show(int menusAtTop, int menusAtBottom, int totalMenus);
    void Hide();
    bool HitTest(int iMousePosition, int x, int y);
    void DrawBorder(int iDirection);
    void Reset();
};

}  // namespace Lystra
