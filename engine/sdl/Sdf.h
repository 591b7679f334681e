#pragma once

#include <span>

#include "engine/math/Vector.h"

// Signed distances in pixels (negative inside) of the 2D shapes the sprite atlas is drawn from.
namespace hexolo::Sdf {

float Circle(Vec2 p, Vec2 centre, float radius);
// A box of half extents `half` with corners rounded by `radius`.
float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius);
// A stroke of the given half width between two points (round ends).
float Capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
// Any simple polygon, corners in order.
float Polygon(Vec2 p, std::span<const Vec2> corners);
// A ring of the given half width around a circle.
float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float a, float cut) {
    return a > -cut ? a : -cut;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}

}  // namespace hexolo::Sdf
