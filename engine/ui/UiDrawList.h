#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace hexolo {

class Canvas;
class Object;
class TextMeasurer;
class World;

// One point of a triangle fan: screen pixels and texture coordinates (0..1 across the sprite,
// v up).
struct UiVertex {
    Vec2 Position;
    Vec2 Uv;
};

// One thing to draw, in screen pixels (y up from the bottom edge). Draw the list in order.
//  - Quad: the sprite (or a flat colour when Sprite is empty) over Corners with UvMin..UvMax,
//    tinted Tint. Horizontal and vertical fills are already applied (Corners and UVs cover the
//    filled part only). A radial fill gives Fan instead: a triangle fan (Fan[0] the centre)
//    to draw in place of the quad.
//  - Text: Text drawn in one style at FontSize pixels, Bold, Tint, filling Rect (the run's
//    advance x line height box).
// Rect is the shape before rotation; Rotation turns it by degrees counter-clockwise about its
// centre, which gives Corners. When Clipped, draw only inside Clip (a scroll view's mask).
struct UiDrawItem {
    enum class Kind { Quad, Text };
    Kind Type = Kind::Quad;
    const Object* Source = nullptr;

    UiRect Rect;
    float Rotation = 0;
    std::array<Vec2, 4> Corners{};  // bottom-left, top-left, top-right, bottom-right
    Color Tint = Color::White();

    std::string Sprite;
    Vec2 UvMin{0, 0}, UvMax{1, 1};
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1;
    std::vector<UiVertex> Fan;

    std::string Text;
    float FontSize = 0;
    bool Bold = false;

    bool Clipped = false;
    UiRect Clip;
};

struct UiDrawOptions {
    const TextMeasurer* Measurer = nullptr;  // null: the headless measurer
    // Width / height of a sprite, for PreserveAspect; null or <= 0: keep the rectangle.
    std::function<float(std::string_view sprite)> SpriteAspect;
};

// Everything to draw for one canvas, in draw order: children after parents, siblings in
// order. Inactive objects, disabled graphics, fully transparent items and empty fills are
// left out.
std::vector<UiDrawItem> CollectUiDrawItems(const Canvas& canvas, const UiDrawOptions& options = {});
// All canvases of the world in SortOrder, then scene order.
std::vector<UiDrawItem> CollectUiDrawItems(World& world, const UiDrawOptions& options = {});

// The canvases of the world in draw order.
std::vector<Canvas*> CanvasesInOrder(World& world);

// Corners and UVs of a horizontal or vertical fill within the local rect; a radial fill's fan.
// Exposed for tests and for anything that draws fills itself.
struct FillGeometry {
    UiRect Rect;
    Vec2 UvMin{0, 0}, UvMax{1, 1};
    std::vector<Vec2> FanLocal;  // radial: centre first, then the arc, in the rect's space
    std::vector<Vec2> FanUv;
};
FillGeometry ComputeFill(const UiRect& rect, FillMethod method, FillOrigin origin, float amount,
                         bool clockwise);

}  // namespace hexolo
