#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace hexolo {

// A symbol for each of the nine tile colours, for players who cannot tell the colours apart:
// circle, triangle, square, diamond, star, plus, cross, a triangle pointing down and a ring.
// Each is drawn on the top face of a stack's top tile while `Shown` is on (the settings'
// colour symbols switch).
struct TileSymbols {
    static constexpr int32_t Count = 9;
    static bool Shown;

    // The symbol of a colour id as flat convex polygons inside the unit circle; the last one's
    // for ids out of range.
    static const std::vector<std::vector<Vec2>>& Shape(int32_t colorId);
    // The symbol's mesh sized for a tile's top face (made once per colour).
    static MeshRef Mark(int32_t colorId);
};

}  // namespace hexolo
