#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

namespace hexolo {

// An axis-aligned rectangle; in screen space it is in pixels with y growing upward from the
// bottom edge, X/Y being the bottom-left corner.
struct UiRect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vec2 Min() const { return {X, Y}; }
    constexpr Vec2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vec2 Size() const { return {Width, Height}; }
    constexpr Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= X && p.x <= X + Width && p.y >= Y && p.y <= Y + Height;
    }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    constexpr UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
        float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    static constexpr UiRect FromMinMax(Vec2 min, Vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace hexolo
