/*
 * Defines the colour symbols as lists of convex polygons and turns them into meshes on demand. The
 * helpers build outlines around the origin, AllShapes gathers them into one table indexed by
 * colour id, and Shape reads that table. Mark scales a shape to the tile and keeps the resulting
 * mesh for later calls.
 */
#include "board/TileSymbols.h"

#include <array>
#include <cmath>
#include <numbers>

#include "board/templates/BoardTemplates.h"
#include "board/templates/TemplateParts.h"
#include "engine/render/Shapes.h"

namespace hexolo {

bool TileSymbols::Shown = false;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Polygons = std::vector<std::vector<Vec2>>;

// A regular polygon of `n` corners, the first at `phase` radians.
std::vector<Vec2> Regular(int n, float radius, float phase) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        // Corners run counter-clockwise with y up. With n = 4 and phase 0 they fall at 0, 90, 180
        // and 270 degrees, which makes the diamond.
        const float a = phase + 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> Rect(Vec2 centre, Vec2 half) {
    return {{centre.x - half.x, centre.y - half.y},
            {centre.x + half.x, centre.y - half.y},
            {centre.x + half.x, centre.y + half.y},
            {centre.x - half.x, centre.y + half.y}};
}

std::vector<Vec2> Turned(std::vector<Vec2> polygon, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // Both coordinates are computed from the old p before it is assigned, so the new x does not
    // leak into y.
    for (Vec2& p : polygon) p = {p.x * c - p.y * s, p.x * s + p.y * c};
    return polygon;
}

// A five-pointed star: its inner pentagon and a triangle on each side.
Polygons Star() {
    const std::vector<Vec2> outer = Regular(5, 1.f, kPi / 2);
    // The inner corners are turned by 36 degrees, half the step between points, so each lies
    // midway between two points.
    const std::vector<Vec2> inner = Regular(5, 0.42f, kPi / 2 + kPi / 5);
    Polygons out{inner};
    // Triangle i joins point i to the inner corners beside it: for i = 0, inner[4] at 54 degrees,
    // inner[0] at 126 and outer[0] at 90. That order runs clockwise, so the loop below swaps the
    // first two corners to match the counter-clockwise pentagon, which its size of five leaves
    // untouched.
    for (int i = 0; i < 5; ++i) out.push_back({inner[(i + 4) % 5], inner[i], outer[i]});
    // The points sit between the inner corners either side of them.
    for (auto& tri : out)
        if (tri.size() == 3) std::swap(tri[0], tri[1]);
    return out;
}

// A ring of trapezoids.
Polygons Ring() {
    Polygons out;
    constexpr int kPieces = 16;
    const std::vector<Vec2> o = Regular(kPieces, 0.95f, 0), in = Regular(kPieces, 0.6f, 0);
    for (int i = 0; i < kPieces; ++i) {
        // The last piece wraps round to corner 0 and closes the ring.
        const int j = (i + 1) % kPieces;
        out.push_back({in[i], o[i], o[j], in[j]});
    }
    return out;
}

const std::array<Polygons, TileSymbols::Count>& AllShapes() {
    static const std::array<Polygons, TileSymbols::Count> shapes = [] {
        // Two bars crossing at the centre. Their corners reach sqrt(0.81 + 0.09), about 0.95, and
        // so stay inside the unit circle; the cross reuses them turned by 45 degrees.
        const Polygons plus = {Rect({0, 0}, {0.9f, 0.3f}), Rect({0, 0}, {0.3f, 0.9f})};
        return std::array<Polygons, TileSymbols::Count>{
            Polygons{Regular(24, 0.9f, 0)},                                // circle
            Polygons{Regular(3, 1.f, kPi / 2)},                            // triangle
            Polygons{Rect({0, 0}, {0.7f, 0.7f})},                          // square
            Polygons{Regular(4, 1.f, 0)},                                  // diamond
            Star(),                                                        // star
            plus,                                                          // plus
            Polygons{Turned(plus[0], kPi / 4), Turned(plus[1], kPi / 4)},  // cross
            Polygons{Regular(3, 1.f, -kPi / 2)},                           // triangle pointing down
            Ring(),                                                        // ring
        };
    }();
    return shapes;
}

}  // namespace

const std::vector<std::vector<Vec2>>& TileSymbols::Shape(int32_t colorId) {
    const auto& shapes = AllShapes();
    if (colorId < 0 || colorId >= Count) return shapes.back();
    return shapes[static_cast<size_t>(colorId)];
}

MeshRef TileSymbols::Mark(int32_t colorId) {
    static std::array<MeshRef, Count> meshes;
    // Ids out of range share the last slot, so -1 and 9 both use mesh 8 and the cache index stays
    // valid.
    const int32_t id = colorId < 0 || colorId >= Count ? Count - 1 : colorId;
    MeshRef& mesh = meshes[static_cast<size_t>(id)];
    if (!mesh) {
        mesh = Shapes::FlatPolygons(
            TemplateParts::Scaled(Shape(id), BoardTemplates::TileRadius * 0.45f));
    }
    return mesh;
}

}  // namespace hexolo
