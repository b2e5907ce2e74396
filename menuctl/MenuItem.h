#pragma once
// One item of a group: a 32 x 32 picture with its caption under it, its
// place on the surface, its border state and whether a point hits it.

#include "menuctl/Superficie.h"

namespace Lystra {

class LYSTRA_EXPORTA MenuItem {
public:
    QString Caption, Key, Tag, PictureURL;
    int Index = 0;
    QImage Button;  // the item's picture
    int State = 0;  // border drawn: 1 raised, -1 sunken, 0 none
    int CaptionX = 0, CaptionY = 0;
    Retangulo HitRect, BorderRect;
    bool Visible = false;
    bool Pressed = false;
    bool Cut = false;  // the clip line cuts the picture
    Superficie* Parent = nullptr;
    Superficie* Cache = nullptr;
    int ButtonHeight = 18;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    void SetLeft(int v) { left_ = v; right_ = v + 32; }
    void SetTop(int v) { top_ = v; bottom_ = v + 32; }

    // Draws the item; true when it was handled whole.
    bool PaintButton(int lTopMenuItem, int lIconStart, int lMenuCur, int lClipY);
    // -1 button down, 0 move, 1 button up; true when the point is on the item.
    bool HitTest(int iMousePosition, int x, int y);
    void DrawBorder(int iDirection);

private:
    int left_ = 0, top_ = 0, right_ = 32, bottom_ = 32;
};

}  // namespace Lystra
