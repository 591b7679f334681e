#include <cmath>
#include <numbers>

#include "board/CellLabel.h"
#include "board/CellLane.h"
#include "board/StackShadow.h"
#include "board/StackSymbol.h"
#include "board/templates/BoardLooks.h"
#include "board/templates/BoardTemplates.h"
#include "board/templates/TemplateParts.h"
#include "engine/camera/Collider2D.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"

namespace hexolo::BoardTemplates {

using namespace TemplateParts;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Layers of one soft shadow, offset away from the light (which comes from the upper left).
MeshRef ShadowLayers() {
    constexpr Vec2 kOffset{0.035f, -0.06f};
    std::vector<std::vector<Vec2>> layers;
    for (float radius : {0.40f, 0.43f, 0.46f, 0.49f}) layers.push_back(Hexagon(kOffset, radius));
    return Shapes::FlatPolygons(layers, true);
}

void AddStackSymbol(CellLane* cell) {
    cell->Owner().AddComponent<StackSymbol>()->Holder = cell->HexaObject;
}

void AddStackShadow(World& world, CellLane* cell) {
    static const MeshRef layers = ShadowLayers();
    Object* obj =
        MeshObject(world, cell->MoveObject, "StackShadow", layers, BoardLooks::Get().Shadow);
    auto* renderer = obj->GetComponent<MeshRenderer>();
    renderer->Visible = false;
    obj->SetLocalPosition(StackShadow::kRest);
    auto* shadow = obj->AddComponent<StackShadow>();
    shadow->Holder = cell->HexaObject;
    shadow->Shadow = renderer;
}

// A padlock lying on the plate: a gold body with the lock score on it under a steel shackle.
void AddPadlock(World& world, CellLane* cell) {
    const BoardLooks& looks = BoardLooks::Get();
    Object* lock = world.CreateObject("Lock", &cell->Owner());
    lock->SetLocalPosition({0, 0.0f, -0.06f});
    cell->ObjectLock = lock;
    constexpr float kBodyW = 0.34f, kBodyH = 0.23f, kDepth = 0.06f, kBodyY = -0.07f;
    MeshObject(world, lock, "Body", Shapes::BevelBox(kBodyW, kBodyH, kDepth, 0.03f), looks.LockBody)
        ->SetLocalPosition({0, kBodyY, 0});
    // The shackle: an arch of short bars over the body, its legs going into it.
    constexpr float kArchR = 0.09f, kBar = 0.04f, kLegs = 0.06f;
    constexpr float kArchY = kBodyY + kBodyH / 2 + kLegs;
    constexpr int kPieces = 8;
    const MeshRef leg = Shapes::Box(kBar, kLegs + 0.02f, kDepth * 0.6f);
    for (float x : {-kArchR, kArchR})
        MeshObject(world, lock, "ShackleLeg", leg, looks.LockSteel)
            ->SetLocalPosition({x, kArchY - kLegs / 2 - 0.01f, 0.004f});
    const float piece = kPi * kArchR / kPieces + 0.01f;
    const MeshRef bar = Shapes::Box(piece, kBar, kDepth * 0.6f);
    for (int i = 0; i < kPieces; ++i) {
        const float a = kPi * (static_cast<float>(i) + 0.5f) / kPieces;
        Object* part = MeshObject(world, lock, "Shackle", bar, looks.LockSteel);
        part->SetLocalPosition({kArchR * std::cos(a), kArchY + kArchR * std::sin(a), 0.004f});
        part->SetLocalEulerAngles({0, 0, a * 180.f / kPi - 90.f});
    }
    // The plate's face is larger than the padlock and tilted away: sorted by their middles, the
    // shackle would come behind it.
    for (const Object* part : lock->Children())
        if (auto* renderer = part->GetComponent<MeshRenderer>()) renderer->DepthBias = 0.12f;
    Object* label = world.CreateObject("TextCountLock", lock);
    label->SetLocalPosition({0, kBodyY - 0.005f, -kDepth / 2 - 0.01f});
    cell->TextCountLock = label->AddComponent<CellLabel>();
    cell->TextCountLock->Size = 0.16f;
    cell->TextCountLock->Tint = Color::FromHex(0x5a3a08);
    lock->SetActive(false);
}

// A round green button with a white play sign: the cell opens for a watched advert.
void AddWatchButton(World& world, CellLane* cell) {
    const BoardLooks& looks = BoardLooks::Get();
    Object* watch = MeshObject(world, &cell->Owner(), "Watch", Shapes::NGonPlate(24, 0.24f, 0.05f),
                               looks.WatchRim);
    watch->SetLocalPosition({0, 0, -0.05f});
    cell->ObjectWatch = watch;
    MeshObject(world, watch, "Face", Shapes::NGonPlate(24, 0.2f, 0.02f), looks.Watch)
        ->SetLocalPosition({0, 0, -0.02f});
    const std::vector<std::vector<Vec2>> sign = {
        {{-0.065f, -0.105f}, {0.115f, 0}, {-0.065f, 0.105f}}};
    SurfaceMark(world, watch, "Play", sign, looks.WatchMark, {0.01f, 0, -0.045f}, {}, 0.05f);
    watch->SetActive(false);
}

}  // namespace

CellLane* CreateCell(World& world, Object* parent, std::string name) {
    const BoardLooks& looks = BoardLooks::Get();
    Object* root = world.CreateObject(std::move(name), parent);
    auto* cell = root->AddComponent<CellLane>();
    root->AddComponent<PolygonCollider2D>()->Points = Hexagon({}, PlateRadius);

    // The plate (slot 0, whose look changes) on its share of the board's base (slot 1).
    static const MeshRef plateMesh =
        Shapes::BevelPlate(PlateRadius * 0.95f, PlateThickness, 0.05f, PlateRadius * 1.12f, 0.3f);
    Object* plate = MeshObject(world, root, "Plate", plateMesh, looks.Plate);
    cell->LaneObject = plate->GetComponent<MeshRenderer>();
    cell->LaneObject->Materials = {looks.Plate, looks.Base};

    cell->MoveObject = world.CreateObject("MoveObject", root);
    cell->HexaObject = world.CreateObject("HexaObject", cell->MoveObject);
    cell->HexaObject->SetLocalScale(Vec3::One() * HolderScale);
    AddStackShadow(world, cell);
    AddStackSymbol(cell);
    AddPadlock(world, cell);
    AddWatchButton(world, cell);
    return cell;
}

}  // namespace hexolo::BoardTemplates
