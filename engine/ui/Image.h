#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace hexolo {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left/Right; vertical: Bottom/Top; radial: the edge the
// sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

// A sprite (a name the renderer resolves, such as "rounded", "circle", "icon_heart") or, with
// no sprite, a flat colour quad.
class Image : public Graphic {
  public:
    std::string Sprite;
    FillMethod Fill = FillMethod::None;
    FillOrigin Origin = FillOrigin::Left;
    float FillAmount = 1;         // 0..1
    bool FillClockwise = true;    // radial only
    bool PreserveAspect = false;  // fit the sprite's aspect inside the rectangle, centred

    Image() = default;
    explicit Image(Color tint, std::string sprite = {}) : Sprite(std::move(sprite)) { Tint = tint; }
};

}  // namespace hexolo
