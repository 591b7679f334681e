/*
 * Works out signed distances from a point to simple 2D shapes, with no shared state: the round
 * shapes measure to a centre or segment and take off a radius.
 */
#include "engine/sdl/Sdf.h"

#include <algorithm>
#include <cmath>

namespace hexolo::Sdf {

float Circle(Vec2 p, Vec2 centre, float radius) {
    return (p - centre).Length() - radius;
}

float RoundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    Vec2 d = p - centre;
    Vec2 q{std::abs(d.x) - half.x + radius, std::abs(d.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    // The floor of 1e-6 avoids dividing by zero when a equals b; the stroke is then a circle.
    float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f), 0.f, 1.f);
    return (pa - ba * h).Length() - halfWidth;
}

// Needs at least one corner. Keeps the smallest squared distance to an edge, and flips the sign
// for each edge crossed level with p.
float Polygon(Vec2 p, std::span<const Vec2> v) {
    size_t n = v.size();
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        Vec2 b = w - e * std::clamp(Dot(w, e) / std::max(Dot(e, e), 1e-6f), 0.f, 1.f);
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Ring(Vec2 p, Vec2 centre, float radius, float halfWidth) {
    return std::abs((p - centre).Length() - radius) - halfWidth;
}

}  // namespace hexolo::Sdf
