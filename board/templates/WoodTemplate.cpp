#include "board/CellHexa.h"
#include "board/CellWood.h"
#include "board/CoveredMarks.h"
#include "board/templates/BoardLooks.h"
#include "board/templates/BoardTemplates.h"
#include "board/templates/TemplateParts.h"
#include "engine/core/World.h"
#include "engine/render/Shapes.h"

namespace hexolo::BoardTemplates {

using namespace TemplateParts;

namespace {

using Polygons = std::vector<std::vector<Vec2>>;

constexpr float kLayerRadius = PlateRadius * 0.92f;
constexpr float kLayerHeight = 0.04f;
constexpr int kPlanks = 4;
constexpr float kSeam = 0.018f;  // the gap between planks, where the dark body shows
constexpr float kMarkBias = 0.25f;

// Plank k of a layer: a strip of the layer's top, across it.
std::vector<Vec2> Plank(int k) {
    const float span = kLayerRadius * 0.866f * 0.94f;  // the flat top's half height, inset
    const float h = (2 * span - (kPlanks - 1) * kSeam) / kPlanks;
    const float y0 = -span + static_cast<float>(k) * (h + kSeam);
    return ClipStrip(Hexagon({}, kLayerRadius * 0.95f), y0, y0 + h);
}

// Nail heads at both ends of every plank (the whole top layer).
Polygons Nails() {
    Polygons out;
    const float span = kLayerRadius * 0.866f * 0.94f;
    const float h = (2 * span - (kPlanks - 1) * kSeam) / kPlanks;
    for (int k = 0; k < kPlanks; ++k) {
        const float y = -span + static_cast<float>(k) * (h + kSeam) + h / 2;
        const float x = kLayerRadius * (0.62f - 0.26f * std::abs(y) / span);
        for (float side : {-1.f, 1.f}) out.push_back(Hexagon({side * x, y}, 0.016f));
    }
    return out;
}

// The cracks of layer `layer`, seen once the layers above it are gone: none on the top layer,
// a split across two planks on the middle one, splits and splinters all over the last.
Polygons Cracks(int layer) {
    Polygons out;
    const float r = kLayerRadius;
    const float w = 0.012f;
    if (layer >= 2) return out;
    AddPolyline(out,
                {{-0.10f * r, 0.55f * r},
                 {0.02f * r, 0.30f * r},
                 {-0.06f * r, 0.05f * r},
                 {0.08f * r, -0.22f * r}},
                w);
    if (layer == 0) {
        AddPolyline(out, {{0.55f * r, 0.40f * r}, {0.30f * r, 0.30f * r}, {0.34f * r, 0.08f * r}},
                    w);
        AddPolyline(out,
                    {{-0.62f * r, -0.20f * r},
                     {-0.38f * r, -0.30f * r},
                     {-0.30f * r, -0.55f * r},
                     {-0.12f * r, -0.66f * r}},
                    w);
        AddPolyline(out, {{0.20f * r, -0.45f * r}, {0.44f * r, -0.52f * r}}, w);
        AddPolyline(out, {{-0.56f * r, 0.36f * r}, {-0.34f * r, 0.22f * r}}, w);
    }
    return out;
}

// One layer: a dark slab with planks (and nails on the top layer) and the cracks of its stage.
Object* CreateLayer(World& world, Object* root, int layer) {
    const BoardLooks& looks = BoardLooks::Get();
    static const MeshRef slab = Shapes::HexPrism(kLayerRadius, kLayerHeight);
    Object* obj = MeshObject(world, root, "WoodLayer" + std::to_string(layer), slab, looks.Wood);
    obj->SetLocalEulerAngles(CellHexa::RestRotation);
    // Layers stack toward the viewer, in front of the plate.
    obj->SetLocalPosition({0, 0, -0.03f - kLayerHeight * static_cast<float>(layer)});
    // Marks lie on the top face (+y), their x-y plane turned onto it; the layer above hides
    // them (CreateWood tells them which it is).
    auto* marks = obj->AddComponent<CoveredMarks>();
    const Vec3 turn{90, 0, 0};
    for (int k = 0; k < kPlanks; ++k)
        marks->Marks.push_back(SurfaceMark(world, obj, "Plank" + std::to_string(k), {Plank(k)},
                                           looks.Plank[(k + layer) % 3],
                                           {0, kLayerHeight + 0.0005f, 0}, turn, kMarkBias));
    if (layer == 2)
        marks->Marks.push_back(SurfaceMark(world, obj, "Nails", Nails(), looks.Nail,
                                           {0, kLayerHeight + 0.001f, 0}, turn, kMarkBias + 0.01f));
    const Polygons cracks = Cracks(layer);
    if (!cracks.empty())
        marks->Marks.push_back(SurfaceMark(world, obj, "Cracks", cracks, looks.WoodCrack,
                                           {0, kLayerHeight + 0.001f, 0}, turn, kMarkBias + 0.01f));
    return obj;
}

}  // namespace

CellWood* CreateWood(World& world, Object* parent) {
    const BoardLooks& looks = BoardLooks::Get();
    Object* root = world.CreateObject("Wood", parent);
    auto* wood = root->AddComponent<CellWood>();
    for (int i = 0; i < 3; ++i) {
        wood->WoodObject.push_back(CreateLayer(world, root, i));
        wood->CrackObject.push_back(
            CreateCrack(world, root, "WoodCrack" + std::to_string(i), 0.06f, looks.WoodBit));
    }
    for (int i = 0; i + 1 < 3; ++i)
        wood->WoodObject[i]->GetComponent<CoveredMarks>()->Cover = wood->WoodObject[i + 1];
    return wood;
}

}  // namespace hexolo::BoardTemplates
