/*
 * Turns 2D outlines into meshes and hangs them as objects in the world. Shapes are first worked
 * out as lists of corners, which can be clipped or scaled, and SurfaceMark then makes one flat
 * mesh of them. MeshObject and AddRenderer do the attaching for the marks and the debris alike.
 * The functions keep no state between calls.
 */
#include "board/templates/TemplateParts.h"

#include <cmath>
#include <numbers>

#include "board/DebrisBody.h"
#include "board/ItemCrack.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace hexolo::TemplateParts {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kDebrisPieces = 4;

}  // namespace

MeshRenderer* AddRenderer(Object* obj, MeshRef mesh, std::vector<MaterialRef> mats) {
    auto* renderer = obj->AddComponent<MeshRenderer>();
    renderer->MeshData = std::move(mesh);
    renderer->Materials = std::move(mats);
    return renderer;
}

Object* MeshObject(World& world, Object* parent, std::string name, MeshRef mesh, MaterialRef mat) {
    Object* obj = world.CreateObject(std::move(name), parent);
    // Count the slots before the mesh is moved away on the next line. A mesh without submeshes
    // still gets one slot.
    const size_t slots = std::max<size_t>(1, mesh->SubMeshes.size());
    AddRenderer(obj, std::move(mesh), std::vector<MaterialRef>(slots, std::move(mat)));
    return obj;
}

MeshRef Merge(const Mesh& base, const Mesh& extra, const Vec3& offset) {
    auto mesh = std::make_shared<Mesh>(base);
    // The appended corners start here, so `extra`'s indices shift by this much. `base` is left as
    // it was, because `mesh` is a copy.
    const auto first = static_cast<uint32_t>(mesh->Positions.size());
    for (const Vec3& p : extra.Positions) mesh->Positions.push_back(p + offset);
    for (const Mesh::SubMesh& sub : extra.SubMeshes) {
        Mesh::SubMesh moved;
        for (uint32_t i : sub.Indices) moved.Indices.push_back(i + first);
        mesh->SubMeshes.push_back(std::move(moved));
    }
    return mesh;
}

std::vector<Vec2> Hexagon(Vec2 centre, float radius) {
    std::vector<Vec2> points;
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 3 * static_cast<float>(i);
        points.push_back(centre + Vec2{radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

// The ends must differ, since their difference gives the direction. From (0, 0) to (1, 0) with
// half width 0.1 the corners are (-0.06, -0.1), (1.06, -0.1), (1.06, 0.1) and (-0.06, 0.1),
// anticlockwise.
std::vector<Vec2> Stroke(Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 along = (b - a).Normalized();
    const Vec2 side = Vec2{-along.y, along.x} * halfWidth;
    // A little past each end, so strokes of a polyline meet without a notch.
    const Vec2 ext = along * (halfWidth * 0.6f);
    return {a - ext - side, b + ext - side, b + ext + side, a - ext + side};
}

void AddPolyline(std::vector<std::vector<Vec2>>& out, const std::vector<Vec2>& points,
                 float halfWidth) {
    // Written as i + 1 < size because size - 1 would wrap round on an empty list; fewer than two
    // points add nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back(Stroke(points[i], points[i + 1], halfWidth));
}

std::vector<Vec2> ClipStrip(const std::vector<Vec2>& polygon, float y0, float y1) {
    // Sutherland-Hodgman against the two lines.
    auto clip = [](const std::vector<Vec2>& in, float y, bool keepAbove) {
        std::vector<Vec2> out;
        auto inside = [&](Vec2 p) { return keepAbove ? p.y >= y : p.y <= y; };
        for (size_t i = 0; i < in.size(); ++i) {
            const Vec2 a = in[i], b = in[(i + 1) % in.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) {
                // The ends lie on opposite sides of the line, so b.y - a.y is not zero. From y 0
                // to y 4 with the line at 1, t is 0.25.
                const float t = (y - a.y) / (b.y - a.y);
                out.push_back(a + (b - a) * t);
            }
        }
        return out;
    };
    // The second cut works on what the first left; a polygon wholly outside the strip comes back
    // empty.
    return clip(clip(polygon, y0, true), y1, false);
}

std::vector<std::vector<Vec2>> Scaled(std::vector<std::vector<Vec2>> polygons, float s) {
    for (auto& polygon : polygons)
        for (Vec2& p : polygon) p = p * s;
    return polygons;
}

Object* SurfaceMark(World& world, Object* parent, std::string name,
                    const std::vector<std::vector<Vec2>>& polygons, MaterialRef mat, Vec3 at,
                    Vec3 euler, float bias) {
    Object* obj =
        MeshObject(world, parent, std::move(name), Shapes::FlatPolygons(polygons), std::move(mat));
    obj->SetLocalPosition(at);
    obj->SetLocalEulerAngles(euler);
    obj->GetComponent<MeshRenderer>()->DepthBias = bias;
    return obj;
}

ItemCrack* CreateCrack(World& world, Object* parent, std::string name, float pieceSize,
                       const MaterialRef& mat) {
    Object* obj = world.CreateObject(std::move(name), parent);
    auto* crack = obj->AddComponent<ItemCrack>();
    const MeshRef piece = Shapes::Box(pieceSize, pieceSize, pieceSize);
    for (int i = 0; i < kDebrisPieces; ++i) {
        Object* bit = MeshObject(world, obj, "Piece" + std::to_string(i), piece, mat);
        const float a = 2 * kPi * static_cast<float>(i) / kDebrisPieces;
        bit->SetLocalPosition({pieceSize * std::cos(a), pieceSize * std::sin(a), 0});
        crack->RigidbodyList.push_back(bit->AddComponent<DebrisBody>());
    }
    // Switching off the parent hides all the pieces at once.
    obj->SetActive(false);
    return crack;
}

}  // namespace hexolo::TemplateParts
