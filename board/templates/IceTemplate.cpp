#include "board/CellHexa.h"
#include "board/CellIce.h"
#include "board/IceMarks.h"
#include "board/templates/BoardLooks.h"
#include "board/templates/BoardTemplates.h"
#include "board/templates/TemplateParts.h"
#include "engine/core/World.h"
#include "engine/render/Shapes.h"

namespace hexolo::BoardTemplates {

using namespace TemplateParts;

namespace {

using Polygons = std::vector<std::vector<Vec2>>;

constexpr float kShellRadius = TileRadius * 1.06f;
constexpr float kShellHeight = TileHeight * 1.1f;
// Marks on the shell's top sort ahead of it (and of the tile under it) from anywhere on it.
constexpr float kMarkBias = 0.3f;

// Two glossy streaks across the top, from the upper left, in a hexagon of radius 1.
Polygons Gloss() {
    return {{{-0.72f, 0.18f}, {-0.62f, 0.10f}, {-0.24f, 0.70f}, {-0.38f, 0.70f}},
            {{-0.48f, -0.18f}, {-0.38f, -0.24f}, {0.10f, 0.56f}, {-0.02f, 0.60f}}};
}

// The cracks of a stage: none while the ice is whole (count 3), a star from one blow at count
// 2, shattered at count 1. A hexagon of radius 1; dark lines with a light edge beside them.
Polygons Cracks(int count, float halfWidth, Vec2 shift) {
    Polygons out;
    if (count >= 3) return out;
    const Vec2 blow{0.22f, -0.16f};
    const std::vector<std::vector<Vec2>> rays = {
        {blow, {0.48f, 0.02f}, {0.80f, 0.06f}},
        {blow, {0.30f, 0.36f}, {0.36f, 0.72f}},
        {blow, {-0.10f, 0.10f}, {-0.50f, 0.30f}},
        {blow, {0.04f, -0.46f}, {-0.18f, -0.74f}},
    };
    const std::vector<std::vector<Vec2>> more = {
        {blow, {0.56f, -0.40f}, {0.66f, -0.56f}},
        {{-0.10f, 0.10f}, {-0.34f, -0.20f}, {-0.74f, -0.22f}},
        {{0.30f, 0.36f}, {0.02f, 0.52f}, {-0.14f, 0.80f}},
        // A ring round the blow.
        {{0.48f, -0.10f},
         {0.38f, 0.12f},
         {0.16f, 0.16f},
         {-0.02f, 0.0f},
         {0.0f, -0.30f},
         {0.24f, -0.42f},
         {0.48f, -0.10f}},
    };
    auto add = [&](const std::vector<std::vector<Vec2>>& lines) {
        for (std::vector<Vec2> line : lines) {
            for (Vec2& p : line) p = p + shift;
            AddPolyline(out, line, halfWidth);
        }
    };
    add(rays);
    if (count <= 1) add(more);
    return out;
}

// One ice look: a frosted shell round the tile with gloss and the cracks of its count on top.
Object* CreateLook(World& world, Object* root, int count, IceMarks& marks) {
    const BoardLooks& looks = BoardLooks::Get();
    const MeshRef shell = Shapes::HexPrism(kShellRadius, kShellHeight);
    Object* look =
        MeshObject(world, root, "IceLook" + std::to_string(count), shell, looks.Ice[count - 1]);
    // Marks lie on the top face (+y), their x-y plane turned onto it.
    const Vec3 turn{90, 0, 0};
    auto mark = [&](const char* name, const Polygons& polygons, const MaterialRef& mat, float lift,
                    float bias) {
        if (polygons.empty()) return;
        marks.Marks.push_back(SurfaceMark(world, look, name, Scaled(polygons, kShellRadius * 0.95f),
                                          mat, {0, kShellHeight + lift, 0}, turn, bias));
    };
    mark("Gloss", Gloss(), looks.IceGloss, 0.00002f, kMarkBias);
    mark("CrackLight", Cracks(count, 0.035f, {-0.025f, 0.025f}), looks.IceCrackLight, 0.00003f,
         kMarkBias + 0.01f);
    mark("Crack", Cracks(count, 0.028f, {}), looks.IceCrack, 0.00004f, kMarkBias + 0.02f);
    look->SetActive(false);
    return look;
}

}  // namespace

CellIce* CreateIce(World& world, Object* parent) {
    const BoardLooks& looks = BoardLooks::Get();
    Object* root = world.CreateObject("Ice", parent);
    root->SetLocalEulerAngles(CellHexa::RestRotation);
    auto* ice = root->AddComponent<CellIce>();
    auto* marks = root->AddComponent<IceMarks>();
    for (int i = 0; i < 3; ++i) {
        ice->IceObject.push_back(CreateLook(world, root, i + 1, *marks));
        ice->CrackObject.push_back(CreateCrack(world, root, "IceCrack" + std::to_string(i),
                                               TileRadius * 0.3f, looks.IceBit));
    }
    return ice;
}

}  // namespace hexolo::BoardTemplates
